/*
 * Builds a slider of data-field pages from the layout text and handles the buttons, presses and
 * menus on it. Layout entry 0 makes no page, so card 0 shows entry 1, and page numbers given to
 * the engine are the card index plus one. BuildPages clones a page template for each entry and
 * fills its slots with clones of the field template, whose userValue holds the field id.
 * ShowContextMenu notes the pressed slot, RunMenuItem sends it with the command, and a successful
 * reply rebuilds the pages from the layout.
 */
#include "screens/data/PagePolivalentData.h"

#include <string>

#include "app/DataFieldLayout.h"
#include "app/GadgetPolivalentDataItem.h"
#include "app/LumtraApp.h"
#include "app/UserControlGraph.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

constexpr int kRefreshMs = 200;
const char kMenuEvent[] = "showContextMenu";
const char kMenuHideEvent[] = "showGadgetVisor2DContextMenuEnd";

TPDAUIEngineElementBox* AsBox(TPDAUIEngineElement* element) {
  return dynamic_cast<TPDAUIEngineElementBox*>(element);
}

void Hide(TPDAUIEngineElement* element) {
  if (element != nullptr) element->visible = false;
}

// The 1-based place, among the gadgets of a card's elements, of the first one `matches`
// accepts; 0 for none.
template <class Match>
int FirstGadgetSlot(const VectorP<TPDAUIEngineElement>& elements, Match matches) {
  // Only gadgets are counted, so labels and boxes between them do not shift the number: for box,
  // gadget, label, gadget, a match on the last one gives 2.
  int count = 0;
  for (int i = 0; i < elements.count; i++) {
    auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(elements.slots[i]);
    if (gadget == nullptr) continue;
    count++;
    if (matches(*gadget)) return count;
  }
  return 0;
}

}  // namespace

TPagePolivalentData::TPagePolivalentData(TLumtraApp* owner) : TLumtraScreen(owner, "TPagePolivalentData") {}

TPagePolivalentData::~TPagePolivalentData() = default;

void TPagePolivalentData::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  const bool overRoot = OverRootPage();
  // The two buttons exclude each other: directly over the main page the map button shows,
  // elsewhere the cancel button.
  btnCancel->visible = !overRoot;
  btnMap->visible = overRoot;
  // The templates serve only as sources for clones and must not show themselves. The clones are
  // made visible one by one later.
  for (TPDAUIEngineElementBox* box : boxPageTemplate) box->visible = false;
  boxFieldTemplate->visible = false;
  // Pages come before RefreshButtons, which reads the current card and the number of cards for the
  // title.
  BuildPages();
  // 200 ms gives about five repaints a second.
  timerInterval = kRefreshMs;
  StartTimer();
  RefreshButtons();
}

void TPagePolivalentData::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  boxSlider = dynamic_cast<TPDAUIEngineElementSliderBox*>(FindElementById("boxSlider", true));
  for (int t = 0; t < kTemplates; t++) boxPageTemplate[t] = AsBox(FindElementById(TemplateBoxId(t), true));
  boxFieldTemplate = AsBox(FindElementById("boxFieldTemplate", true));
  btnPrevious = FindElementById("btnPrevious", true);
  btnNext = FindElementById("btnNext", true);
  btnCancel = FindElementById("btnCancel", true);
  btnMap = FindElementById("btnMap", true);
  ctmContextMenu = dynamic_cast<TPDAUIEngineElementMenu*>(FindElementById("ctmContextMenu", true));
}

// While loading, the screen may not be on the stack yet: then the page below is the top.
bool TPagePolivalentData::OverRootPage() {
  VectorP<TPDAUIEngineElementPage>& stack = engine->pages;
  int self = -1;
  for (int i = 0; i < stack.count; i++)
    if (stack.slots[i] == this) self = i;
  // This stays null when the screen is the bottom page or the stack is empty, and the answer is
  // then false.
  TPDAUIEngineElementPage* below = nullptr;
  if (self > 0)
    below = stack.slots[self - 1];
  else if (self < 0 && stack.count > 0)
    below = stack.slots[stack.count - 1];
  return below != nullptr && IsScreen(below, "TPageMain");
}

void TPagePolivalentData::BuildPages() {
  const TDataFieldLayout layout = ReadLayoutInForce(application->engine.config);
  boxSlider->RemoveAllChildren();
  // A layout of four entries gives three cards.
  for (size_t i = 1; i < layout.entries.size(); i++) AddPage(layout.entries[i]);
  // The stored page may name one the layout no longer has.
  int current = application->engine.config.dataFieldPage.GetValor();
  // With three cards a stored page of 4 becomes 2. With no cards it becomes -1, which the next
  // line turns into 0.
  if (current >= boxSlider->children.count) current = boxSlider->children.count - 1;
  boxSlider->layoutCardIndex = current < 0 ? 0 : current;
  boxSlider->previousIndex = -1;
  if (focusToFirstVisibleElementOnLoad) SetFocus(btnNext, false);
  Relayout();
}

void TPagePolivalentData::AddPage(const TDataFieldEntry& entry) {
  // A template number out of range falls back on the first template.
  const int templateNumber = entry.Template();
  auto* pageBox = AsBox(
      boxPageTemplate[templateNumber >= 0 && templateNumber < kTemplates ? templateNumber : 0]->Clone());
  if (pageBox == nullptr) return;
  pageBox->visible = true;
  boxSlider->AddChild(pageBox, nullptr, nullptr);
  VectorP<TPDAUIEngineElement> descendants(0, 16, false);
  pageBox->CollectDescendants(descendants, false);
  std::vector<TPDAUIEngineElementBox*> slots;
  // Slots are recognised by their class, and the order in which they are collected decides which
  // field goes where.
  for (int i = 0; i < descendants.count; i++)
    if (descendants.slots[i]->class_.Strcmp("fieldContainer") == 0)
      if (TPDAUIEngineElementBox* slot = AsBox(descendants.slots[i])) slots.push_back(slot);
  // Missing ids are filled up with the empty-slot id, so that an unused slot still holds a field
  // that can be pressed to choose one: two ids on a template of four slots give two empty fields.
  std::vector<int> ids = entry.Ids();
  while (static_cast<int>(ids.size()) < TemplateSlotCount(templateNumber)) ids.push_back(kEmptySlotField);
  size_t free = 0;
  for (int id : ids) {
    // An id of 0 takes no slot, and the next id moves up: 7, 0, 9 fill the first two slots with 7
    // and 9.
    if (id == 0) continue;
    TPDAUIEngineElementBox* field = NewField(id);
    if (free < slots.size())
      slots[free++]->AddChild(field, nullptr, nullptr);
    else
      delete field;  // more ids than slots: the rest are not shown
  }
}

TPDAUIEngineElementBox* TPagePolivalentData::NewField(int id) {
  auto* field = AsBox(boxFieldTemplate->Clone());
  // The clone copies a template that Load has hidden, so it has to be shown again.
  field->visible = true;
  field->flex = 1;
  // ShowContextMenu reads the field id from here, and SlotOf compares it with the gadget's own.
  field->userValue = id;
  field->onContextMenuCommand = kMenuEvent;
  // The field template must contain both labels, since their texts are written straight away.
  TPDAUIEngineElement* title = field->FindElementById("lblTitle", true);
  TPDAUIEngineElement* units = field->FindElementById("lblUnits", true);
  application->engine.Abreviacion_Campo(static_cast<TEnumCampo>(id), title->label);
  // This puts in the gadget that shows the value; SlotOf and SlotReference later find the field by
  // it.
  TGadgetPolivalentDataItem::ReplaceValueBox(application, *field, id, false, kMenuEvent, false);
  units->label = application->engine.Str_Unidad_Campo(static_cast<TEnumCampo>(id));
  if (units->label.Length() == 0) Hide(units);
  // These two kinds show the value box alone. The units text is hidden here even when the engine
  // supplies one.
  if (id == kEmptySlotField || id == kCampoRumbo) {
    Hide(title);
    Hide(units);
  }
  if (id == kCampoRumbo) {
    TPDAUIEngineBackground& background = field->background[StateNormal];
    background.kind = BackgroundColor;
    background.color = TColorIG(0xFFFF);
    background.alpha = 1;
  }
  if (id == kCampoSinUnidades) Hide(units);
  return field;
}

bool TPagePolivalentData::OnLongPress(int, int, bool* handled) {
  if (handled != nullptr) *handled = true;
  // The command has no sender, so ShowContextMenu takes the focused element as the field pressed.
  TPDAUIEngineCommand command(nullptr, kMenuEvent);
  OnEvent(command);
  return true;
}

void TPagePolivalentData::OnTimer() {
  // A repaint is all the timer does; the pages themselves are rebuilt only by BuildPages.
  Invalidate();
}

void TPagePolivalentData::ChangeView() {
  TPDAUIEngineCommand command(this, "changeView");
  OnEvent(command);
  // Card 0 after a step forward means the slider has wrapped: with three pages the calls go to 1,
  // to 2, then to 0 and close. Step has stored page 0 by then.
  if (boxSlider->layoutCardIndex == 0) Close(0);
}

bool TPagePolivalentData::OnEvent(TPDAUIEngineCommand& command) {
  // Nothing is left to do here, as Load has already built the pages.
  if (Is(command, "load")) {
  } else if (Is(command, "previous")) {
    Step(false);
  } else if (Is(command, "next") || Is(command, "changeView")) {
    Step(true);
  } else if (Is(command, "refreshButtons")) {
    RefreshButtons();
  } else if (Is(command, kMenuEvent)) {
    ShowContextMenu(command);
  } else if (Is(command, "menuItemClicked")) {
    RunMenuItem(command);
  } else if (Is(command, "menuItemClickedEnd")) {
    // A result of 0 keeps the pages as they are. Otherwise the command may have changed the
    // layout, so the cards are rebuilt first and the title and buttons follow from them.
    if (command.result != 0) {
      Invalidate();
      BuildPages();
      RefreshButtons();
    }
  } else if (Is(command, "zoomIn") || Is(command, "zoomOut")) {
    ZoomGraphs(Is(command, "zoomIn"));
  } else if (Is(command, "cancel")) {
    Close(0);
  } else {
    command.handled = false;
  }
  return true;
}

void TPagePolivalentData::Step(bool forward) {
  if (forward)
    boxSlider->ShowNext();
  else
    boxSlider->ShowPrevious();
  // Stored on each step, so that a rebuild of the pages comes back to the same card.
  application->engine.config.dataFieldPage = boxSlider->layoutCardIndex;
  RefreshButtons();
}

void TPagePolivalentData::RefreshButtons() {
  const TDataFieldLayout layout = ReadLayoutInForce(application->engine.config);
  const int current = boxSlider->layoutCardIndex < 0 ? 0 : boxSlider->layoutCardIndex;
  DString title;
  // Entry 0 has no card, hence the shift by one.
  const size_t entry = static_cast<size_t>(current) + 1;
  if (current >= 0 && entry < layout.entries.size() && layout.entries[entry].hasColon) {
    DString name(layout.entries[entry].Name().c_str());
    engine->TranslateTextInPlace(name, 0);
    if (name.Length() > 0) title << name << " ";
  }
  // A page without a name, or whose name is empty after translation, gets the general title text
  // instead.
  if (title.Length() == 0) title << engine->TranslateText("{H166}") << " ";
  // The second of four pages named Wind reads "Wind 2/4".
  title << current + 1 << "/" << boxSlider->CountVisibleChildren();
  lblTitle->label = title;
  // More than two entries means at least two pages; with a single page there is nowhere to step.
  const bool steps = layout.entries.size() > 2;
  btnPrevious->visible = steps;
  btnNext->visible = steps;
  Relayout();
  Invalidate();
}

void TPagePolivalentData::ShowContextMenu(TPDAUIEngineCommand& command) {
  TOrvaneEngineInterface& facade = application->engine;
  if (!facade.config.dataFieldContextMenuEnabled) return;
  TPDAUIEngineElement* field = command.sender != nullptr ? command.sender : focus;
  if (field == nullptr) return;
  // An id of 0 marks an element that is no data field, and no menu opens for it.
  const int id = static_cast<int>(field->userValue);
  if (id == 0) return;
  // The slot has to be noted now: the later click comes from a menu item, which does not tell
  // which field was pressed.
  pressedSlot = SlotOf(field);
  contextCommands.Vacia();
  // An empty slot has no field to act on, so choosing one is all it offers.
  if (id == kEmptySlotField) {
    contextCommands.Anyade_Comanda(cmdSelectDataField);
  } else {
    facade.GetContextMenuPolivData(contextCommands, id);
    // Counting down keeps the indexes still to be visited valid after a removal.
    for (int i = contextCommands.Count() - 1; i >= 0; i--) {
      const int c = contextCommands[i].id;
      if (c == cmdRemoveDataField || c == cmdSelectDataFieldTemplate) contextCommands.Elimina(i);
    }
  }
  ctmContextMenu->RemoveAllChildren();
  application->BuildMenu(ctmContextMenu, &contextCommands, 0, "menuItemClicked", 0, id, 0, false);
  ctmContextMenu->Show(command.x, command.y, kMenuHideEvent);
}

// A sender without a command item (a skin's own button raising the name) is no menu click.
void TPagePolivalentData::RunMenuItem(TPDAUIEngineCommand& command) {
  auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(command.sender);
  if (item == nullptr || item->commandItem == nullptr) return;
  TItemComanda& entry = *item->commandItem;
  const int id = item->userValue2;
  intptr_t second = item->userValue1;
  // The page number is 1-based and so equals the index of the page's layout entry.
  const int page = boxSlider->layoutCardIndex + 1;
  if (entry.id == cmdSelectDataFieldTemplate) second = page;
  // Empty slots all carry the same id: only the slot pressed tells them apart.
  if (entry.id == cmdSelectDataField)
    second = page * 256 + (pressedSlot > 0 ? pressedSlot : SlotReference(id));
  TPDAUIEngineCommand reply(this, "menuItemClickedEnd", reinterpret_cast<intptr_t>(&entry));
  const DString parameter = entry.parameter;
  // An empty parameter is passed as null, not as an empty text.
  application->ExecuteCommand(entry.id, &reply, -1, parameter.Length() > 0 ? &parameter : nullptr, second,
                              intptr_t{id}, nullptr, intptr_t{0});
}

// Every element of the page shown; false when no page is shown.
bool TPagePolivalentData::CollectShownCard(VectorP<TPDAUIEngineElement>& descendants) {
  const int current = boxSlider->layoutCardIndex;
  // A slider without pages still has card index 0, so the upper bound is needed as well.
  if (current < 0 || current >= boxSlider->children.count) return false;
  boxSlider->children.slots[current]->CollectDescendants(descendants, true);
  return true;
}

// The 1-based place of the first gadget showing the field on the page shown; 0 for none,
// so that a field twice on a page answers for its first slot.
int TPagePolivalentData::SlotReference(int id) {
  VectorP<TPDAUIEngineElement> descendants(0, 32, false);
  if (!CollectShownCard(descendants)) return 0;
  return FirstGadgetSlot(descendants,
                         [id](const TGadgetPolivalentDataItem& gadget) { return gadget.fieldId == id; });
}

// The 1-based place of the gadget that is, or lies inside, the element pressed on the page
// shown; 0 when the element holds none.
int TPagePolivalentData::SlotOf(const TPDAUIEngineElement* pressed) {
  VectorP<TPDAUIEngineElement> descendants(0, 32, false);
  if (!CollectShownCard(descendants)) return 0;
  return FirstGadgetSlot(descendants, [pressed](const TGadgetPolivalentDataItem& gadget) {
    // The id must match before the parents are searched, so a larger container that carries no
    // matching id is not taken for its first field.
    if (pressed->userValue != gadget.fieldId) return false;
    for (const TPDAUIEngineElement* e = &gadget; e != nullptr; e = e->parent)
      if (e == pressed) return true;
    return false;
  });
}

void TPagePolivalentData::ZoomGraphs(bool in) {
  VectorP<TPDAUIEngineElement> descendants(0, 32, false);
  if (!CollectShownCard(descendants)) return;
  // Only graphs on the shown page change; those on other cards keep their zoom.
  for (int i = 0; i < descendants.count; i++) {
    auto* graph = dynamic_cast<TUserControlGraph*>(descendants.slots[i]);
    if (graph == nullptr) continue;
    if (in)
      graph->ZoomIn();
    else
      graph->ZoomOut();
  }
}
