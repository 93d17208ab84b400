// The facade's tool-bar command list in force: the on-road list while the tool-bar mode
// is on, else the list of routing mode 3 in that mode and the off-road list otherwise. The
// map page shows it and the tool-bar buttons selector edits it.
#pragma once

class TOrvaneEngineInterface;
class TVectorComandas;

TVectorComandas& ToolBarListInForce(TOrvaneEngineInterface& engine);
