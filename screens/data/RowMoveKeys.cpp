/*
 * Turns a left or right key on a focused check box into a moveUp or moveDown command for the page.
 */
#include "screens/data/RowMoveKeys.h"

#include "uiengine/Command.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/CheckBox.h"

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

}  // namespace

bool SendRowMoveKey(TPDAUIEngineElementPage& page, int key) {
  if (key != kKeyLeft && key != kKeyRight) return false;
  auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(page.focus);
  if (check == nullptr) return false;
  TPDAUIEngineCommand command(check, key == kKeyLeft ? "moveUp" : "moveDown");
  // The key counts as used even if the page moves nothing.
  page.OnEvent(command);
  return true;
}
