/*
 * Fills a box with buttons cloned from a template, one for each command that is not a separator.
 * AddCommandButtons derives the image names from the command id, has AddTemplateButton clone and
 * insert the button, then sets its state from the viewer.
 */
#include "screens/data/CommandButtons.h"

#include "app/ElementLook.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/Visor.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Button.h"

namespace {

const char kCommandImage[] = "commonCommand";

}  // namespace

TPDAUIEngineElement* AddTemplateButton(TPDAUIEngineElementBox& box, TPDAUIEngineElement& buttonTemplate,
                                       int index, const DString& label, const char* event,
                                       const DString& image, const DString& pressedImage) {
  TPDAUIEngineElement* button = buttonTemplate.Clone();
  button->id = "";
  button->visible = true;
  button->enabled = true;
  button->label = label;
  button->onCommand = event;
  // Drops the image pointer that came with the clone, as this button goes by its own image name.
  button->image = nullptr;
  button->imageName = image;
  if (auto* pressable = dynamic_cast<TPDAUIEngineElementButton*>(button))
    pressable->imagePressedName = pressedImage;
  box.InsertChild(button, index, nullptr, nullptr);
  CopyLook(*button, buttonTemplate);
  return button;
}

void AddCommandButtons(TPDAUIEngineElementBox& box, TPDAUIEngineElement& buttonTemplate,
                       TVectorComandas& commands, TVisor_OrvanePocket& viewer) {
  // Starts behind index 0 and grows only when a button is added, so separators leave no gap.
  int position = 1;
  for (int i = 0; i < commands.Count(); ++i) {
    TItemComanda& item = commands[i];
    if (item.id == cmdSeparator) continue;
    // Id 57 gives commonCommand57 and commonCommand57Pressed.
    DString image(kCommandImage);
    image << item.id;
    DString pressed = image;
    pressed << "Pressed";
    TPDAUIEngineElement* button =
        AddTemplateButton(box, buttonTemplate, position++, item.Nombre, "menuItemClicked", image, pressed);
    // The item's address is stored, not a copy, so the items must stay in place for as long as
    // this value is used.
    button->userValue = reinterpret_cast<intptr_t>(&item);
    int32_t scratch = 0, tick = 0;
    viewer.GetCommandState(item.id, scratch, tick, button->visible, button->enabled, item.parameter.c_str());
    button->pressed = tick != 0;
  }
}

bool LeadsToTheMap(int32_t id) {
  return id == cmdGoToIt || id == cmdFollowRoute || id == cmdFollowTrack;
}
