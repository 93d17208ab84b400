// Left and right on a focused check box of a row list move the row up or down: the page
// editor and the tool-bar buttons selector share this key handling.
#pragma once

class TPDAUIEngineElementPage;

// True (and the move sent to the page with the check box as sender) for left or right on a
// focused check box; false leaves the key to the page.
bool SendRowMoveKey(TPDAUIEngineElementPage& page, int key);
