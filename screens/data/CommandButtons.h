// An element's commands as buttons, built the same way by the data tree and the property
// sheet: clones of the page's button template in its "boxButtons", each raising
// "menuItemClicked", and what happens after such a command ran.
#pragma once

#include <cstdint>

#include "base/DString.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementBox;
class TVectorComandas;
class TVisor_OrvanePocket;

// A shown, enabled clone of the template with that label, event and images (by name),
// inserted into the box at that index with the template's colours.
TPDAUIEngineElement* AddTemplateButton(TPDAUIEngineElementBox& box, TPDAUIEngineElement& buttonTemplate,
                                       int index, const DString& label, const char* event,
                                       const DString& image, const DString& pressedImage);

// A button for each command but separators, at index 1, 2, ... of the box: the command's
// name, images "commonCommand" + id and + "Pressed", its state from the viewer. Each
// button's userValue is its command item.
void AddCommandButtons(TPDAUIEngineElementBox& box, TPDAUIEngineElement& buttonTemplate,
                       TVectorComandas& commands, TVisor_OrvanePocket& viewer);

// Commands after which nothing the page shows is worth keeping: the map takes over.
bool LeadsToTheMap(int32_t id);
