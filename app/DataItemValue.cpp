/*
 * Puts field values into the elements of a data item, either as a label with its unit or as a
 * label over a progress bar. The level layout is built once by AddDataItemLevelLayout, and the
 * pair it returns is handed to ShowDataItemLevel at each update. Both display functions compare
 * with what the elements already hold and lay out again only on a change, which keeps repeated
 * updates cheap. Long presses are turned into the item's context command.
 */
#include "app/DataItemValue.h"

#include "app/LumtraApp.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

constexpr int kLevelMinimumFont = 12;
constexpr int kLevelLabelPadding = 2;
// Only a starting value, replaced by the first ShowDataItemLevel.
constexpr int kLevelBarValue = 50;
constexpr int kLevelBarHeight = 16;
constexpr int kLevelBarMargin = 5;
// The item must be taller than this: at 31 there is no bar, at 32 there is.
constexpr int kLevelBarFromHeight = 31;

TPDAUIEngineElement* FindIn(TPDAUIEngineElement* element, const char* wanted) {
  // The cast gives null for a null element as well as for one that is not a box, so callers need
  // no test of their own.
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
  return box != nullptr ? box->FindElementById(wanted, false) : nullptr;
}

}  // namespace

void ShowDataItemValue(TLumtraApp* application, TPDAUIEngineElement* host,
                       TPDAUIEngineElementAutoFitLabel* valueLabel, const TValCampo& value, TColorIG colour) {
  // The text is set afresh each time, so a unit appended below does not pile up from one update to
  // the next.
  valueLabel->label = value.text;
  valueLabel->foreground[StateNormal] = colour;
  DString unit = application->engine.unidades.Nombre_Unidad(value.unit, false);
  TPDAUIEngineElement* units = FindIn(host, "lblPolivalentDataItemUnits");
  if (units == nullptr) units = FindIn(host, "lblUnits");
  if (units == nullptr && host != nullptr && host->parent != nullptr) {
    // From here on `host` is the parent, because the box that holds the units label is the one to
    // lay out again.
    host = host->parent;
    units = FindIn(host, "lblUnits");
  }
  if (units == nullptr) {
    if (unit.Length() > 0) valueLabel->label << " " << unit;
    return;
  }
  if (units->label.Strcmp(unit.c_str()) == 0) return;
  units->label = unit;
  host->Relayout();
}

TDataItemLevel AddDataItemLevelLayout(TPDAUIEngineElementBox* item, float scale, TDibIG* frame,
                                      TDibIG* fill) {
  TDataItemLevel level;
  // Clears the item's own margin; the spacing comes from the label's padding and the bar's margin
  // instead.
  item->margin = TPDAUIEngineMargins();
  auto* label = new TPDAUIEngineElementAutoFitLabel();
  label->foreground[StateNormal] = item->foreground[StateNormal];
  label->font = item->font;
  label->align = AlignCenter;
  label->flex = 1;
  label->minimumFontSize = kLevelMinimumFont;
  label->padding.left = label->padding.right = kLevelLabelPadding;
  item->AddChild(label, nullptr, nullptr);

  auto* bar = new TPDAUIEngineElementProgressBar();
  bar->value = kLevelBarValue;
  bar->flex = 1;
  bar->imageName = "commonProgressBarFull";
  // Scaled sizes are cut to whole pixels: at a scale of 1.5 the bar is at most 24 high and its
  // margin is 7, from 7.5.
  bar->maximumHeight = static_cast<int>(static_cast<float>(kLevelBarHeight) * scale);
  const int edge = static_cast<int>(static_cast<float>(kLevelBarMargin) * scale);
  bar->margin.left = bar->margin.top = bar->margin.right = bar->margin.bottom = edge;
  item->AddChild(bar, nullptr, nullptr);
  TPDAUIEngineBackground& background = bar->background[StateNormal];
  background.kind = BackgroundImage;
  background.imageName = "commonProgressBar";
  // Frame and fill are assigned directly next to their names, and either may be null when the
  // image lookup found nothing.
  background.image = frame;
  bar->image = fill;
  item->layout = LayoutTable;
  item->layoutColumns = 1;
  item->layoutRows = 2;
  level.label = label;
  level.bar = bar;
  return level;
}

void ShowDataItemLevel(TPDAUIEngineElementBox* item, const TDataItemLevel& level, const TValCampo& value,
                       TColorIG colour) {
  if (level.label == nullptr || level.bar == nullptr) return;
  level.label->label = value.text;
  level.label->foreground[StateNormal] = colour;
  level.bar->value = static_cast<int>(value.number);
  // The height is read at each update, so an item that has been resized gains or loses its bar the
  // next time a value is shown.
  const bool withBar = item->height > kLevelBarFromHeight && value.number > 0;
  level.bar->visible = withBar;
  const int rows = withBar ? 2 : 1;
  // The item's row count doubles as the memory of the last state. A 40 high item going from 55 to
  // 0 drops from two rows to one and is laid out again; going from 55 to 54 it is not.
  if (rows == item->layoutRows) return;
  item->layoutRows = rows;
  item->Relayout();
}

bool RaiseDataItemContextMenu(TPDAUIEngineElement* item, int x, int y, bool* handled) {
  if (item->onContextMenuCommand.Length() == 0) return false;
  TRectIG screen = item->GetScreenRect();
  // Set before the command is raised, so the press counts as handled whatever the command returns.
  if (handled != nullptr) *handled = true;
  // The press is relative to the item and the command takes screen coordinates: a press at 5, 7 in
  // an item whose corner is at 100, 200 is raised at 105, 207.
  return item->RaiseCommand(item->onContextMenuCommand, screen.left + x, screen.top + y, true);
}
