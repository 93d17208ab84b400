/*
 * Shows the rows of a combo box as a list on a page of their own and hands the picked row back.
 * Load fills the list, asks for the OK button's state through "refreshbuttons" and scrolls to the
 * current row; Choose later writes the list's selection into the combo box. The two share nothing
 * but the row index, so the list must keep the combo box's row order. The combo box is looked up
 * afresh at each use.
 */
#include "screens/dialogs/PageInputComboBox.h"

#include "app/GadgetElementoGPSAutoPintable.h"
#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ComboBox.h"

TPageInputComboBox::TPageInputComboBox(TLumtraApp* owner, const DString& titleText,
                                       TPDAUIEngineElementComboBox* comboBox)
    : TLumtraScreen(owner, "TPageInputComboBox"),
      title(titleText),
      lblTitle(nullptr),
      lstItems(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr),
      comboPage_(comboBox != nullptr ? comboBox->page : nullptr),
      comboId_(comboBox != nullptr ? comboBox->numericId : 0) {}

TPageInputComboBox::~TPageInputComboBox() = default;

TPDAUIEngineElementComboBox* TPageInputComboBox::ComboBox() {
  // The stack is asked before the page pointer is followed, since a page that has left the stack
  // may no longer exist.
  if (comboPage_ == nullptr || engine == nullptr || !engine->IsOnStack(comboPage_)) return nullptr;
  return dynamic_cast<TPDAUIEngineElementComboBox*>(comboPage_->FindByNumericId(comboId_));
}

void TPageInputComboBox::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                              TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  if (title.Length() > 0) lblTitle->label = title;
  TPDAUIEngineElementComboBox* combo = ComboBox();
  if (lstItems == nullptr || combo == nullptr) return;
  CopyRows(*combo);
  // This needs the selection set by CopyRows: OK is enabled only for an index of 0 or more.
  RaiseCommand("refreshbuttons", 0, 0, false);
  Relayout();
  if (lstItems->selectedIndex >= 0) lstItems->ScrollToItem(lstItems->selectedIndex);
}

void TPageInputComboBox::CopyRows(TPDAUIEngineElementComboBox& combo) {
  const TPDAUIEngineElementListBox& from = *combo.listBox;
  for (int i = 0; i < from.items.count; ++i) lstItems->items.Inserta(&from.items[i]);
  lstItems->showImage = from.showImage;
  lstItems->showLabel = from.showLabel;
  lstItems->minimumItemWidth = from.minimumItemWidth;
  // A negative index carries over too: no row is scrolled to and OK stays disabled until a row is
  // selected.
  lstItems->selectedIndex = combo.GetSelectedIndex();
  // A gadget of this type draws its own rows. The painter is a static function, so the page
  // travels along as its context.
  if (dynamic_cast<TGadgetElementoGPSAutoPintable*>(&combo) != nullptr) {
    lstItems->customPaint = true;
    lstItems->customItemPainterContext = this;
    lstItems->customItemPainter = &TPageInputComboBox::PaintRow;
  }
}

// The gadget paints its option by row number: the row is found among the list's own copies.
void TPageInputComboBox::PaintRow(void* context, IDC* dc, int left, int top, int right, int bottom,
                                  TPDAUIEngineElementListBox::ListBoxItem* item, bool selected,
                                  bool showLabel) {
  auto* page = static_cast<TPageInputComboBox*>(context);
  auto* gadget = dynamic_cast<TGadgetElementoGPSAutoPintable*>(page->ComboBox());
  if (gadget == nullptr || dc == nullptr) return;
  // The painter receives an item but no row number, so the item's address is compared with each
  // row; an item outside the list paints nothing.
  for (int row = 0; row < page->lstItems->items.count; ++row) {
    if (&page->lstItems->items[row] == item) {
      gadget->PaintItem(*dc, left, top, right, bottom, row, selected, showLabel);
      return;
    }
  }
}

bool TPageInputComboBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) return true;
  if (name.Strcmp("refreshbuttons") == 0) {
    btnOk->enabled = lstItems != nullptr && lstItems->selectedIndex >= 0;
    btnOk->Invalidate();
    return true;
  }
  if (name.Strcmp("cancel") == 0) {
    Close(0);
    return true;
  }
  // Taken here because it would otherwise fall through to Choose and close the page.
  if (name.Strcmp("orvaEngine_datosModificados") == 0) return true;
  if (name.Strcmp("pageSizeChanged") == 0) return TPDAUIEngineElementPage::OnEvent(command);
  // Whatever name was not taken above counts as a choice. A new command that must not close the
  // page needs its own branch before this line.
  Choose();
  return true;
}

void TPageInputComboBox::Choose() {
  if (TPDAUIEngineElementComboBox* combo = ComboBox()) {
    combo->SetSelectedIndex(lstItems != nullptr ? lstItems->selectedIndex : -1);
  } else {
    // The combo box is gone, so the close command must not carry a pointer to it as its sender.
    // This has to happen before Close.
    closeCommand.sender = nullptr;
  }
  Close(1);
}
