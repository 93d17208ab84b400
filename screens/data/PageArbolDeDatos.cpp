/*
 * Sets up the data tree page and routes its events. Load resolves the page's elements first, then
 * applies the mode, which decides whether OK can show and whether the selected element's commands
 * appear as buttons. From then on OnEvent looks each command up by name and calls the matching
 * handler. Handlers also chain through named commands: a context menu that ends raises the command
 * that rebuilds the buttons, and that one comes back through the same table. Destruction ends the
 * engine's list request with no element.
 */
#include "screens/data/PageArbolDeDatos.h"

#include <cstring>

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Menu.h"

namespace {

// The context-menu flags of a page opened without any (the data tree's own).
constexpr int32_t kTreeMenuFlags = 2;

}  // namespace

TPageArbolDeDatos::TPageArbolDeDatos(TLumtraApp* owner, TElementoGPS* rootElement, int pageMode,
                                     const int32_t* types, bool withOk, const DString& pageTitle,
                                     bool withRootRow)
    : TLumtraScreen(owner, "TPageArbolDeDatos"),
      lblTitle(nullptr),
      lstItems(nullptr),
      lblInfo(nullptr),
      ctmContextMenu(nullptr),
      boxButtons(nullptr),
      btnItemButtonTemplate(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr),
      root(rootElement),
      chosenElement(nullptr),
      mode(pageMode),
      contextMenuFlags(kTreeMenuFlags),
      acceptedTypes(types),
      showOk(withOk),
      title(pageTitle),
      showRootRow(withRootRow),
      checkInProgress(false),
      commandButtons(false),
      buttonsBoxVisible(true),
      includeFlag(false),
      retiredCommands_(0, 16, true) {
  // RunCommand puts a bare item pointer into its reply and CommandDone reads it later, while a new
  // menu or button fill may empty the list in between. The retired list keeps those earlier items
  // for such a reply.
  commands.retired = &retiredCommands_;
}

// The engine hears from the page once more whatever was answered before.
TPageArbolDeDatos::~TPageArbolDeDatos() {
  application->engine.EndLists(nullptr, 0, nullptr);
}

// The order matters: the page must be loaded before its ids can be found, and SetUpByMode writes
// to btnOk. The template stays hidden because only its shown clones serve as buttons.
void TPageArbolDeDatos::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                             TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  lblTitle->label = title.Length() > 0 ? title : engine->TranslateText("{B30}");
  SetUpByMode();
  boxButtons->visible = buttonsBoxVisible;
  ctmContextMenu->visible = false;
  btnItemButtonTemplate->visible = false;
}

// The casts are unchecked, so the page definition has to give these ids a list box, a menu and a
// box.
void TPageArbolDeDatos::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  lblInfo = FindElementById("lblInfo", true);
  ctmContextMenu = static_cast<TPDAUIEngineElementMenu*>(FindElementById("ctmContextMenu", true));
  boxButtons = static_cast<TPDAUIEngineElementBox*>(FindElementById("boxButtons", true));
  btnItemButtonTemplate = FindElementById("btnItemButtonTemplate", true);
  btnCancel = FindElementById("btnCancel", true);
  btnOk = FindElementById("btnOk", true);
}

// OK starts disabled in modes 1 and 2, and OnSelectedIndexChanged enables it once a row qualifies.
// Mode 1 also asks for initial focus, which makes OnLoad select row 0 when there is one. Another
// mode value leaves the constructor's settings.
void TPageArbolDeDatos::SetUpByMode() {
  switch (mode) {
    case 0:
      btnOk->visible = false;
      commandButtons = true;
      break;
    case 1:
      btnOk->visible = showOk;
      btnOk->enabled = false;
      commandButtons = false;
      focusToFirstVisibleElementOnLoad = true;
      break;
    case 2:
      btnOk->visible = showOk;
      btnOk->enabled = false;
      commandButtons = true;
      break;
    default:
      break;
  }
}

// Returns true for unknown names too; that no entry matched shows only in command.handled. Names
// are compared in full and the first match ends the search.
bool TPageArbolDeDatos::OnEvent(TPDAUIEngineCommand& command) {
  using Handler = void (*)(TPageArbolDeDatos & page, TPDAUIEngineCommand & command);
  static const struct {
    const char* name;
    Handler handler;
  } kHandlers[] = {
      {"load", [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnLoad(); }},
      {"listboxSelectedIndexChanged",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnSelectedIndexChanged(); }},
      {"listBoxElementSelected", [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnElementSelected(); }},
      {"listBoxElementCheckedUnchecked",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnCheckedUnchecked(); }},
      {"showContextMenu", [](TPageArbolDeDatos& p, TPDAUIEngineCommand& c) { p.ShowContextMenu(c); }},
      {"showContextMenuEnd",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) {
         // The menu's end can arrive when the page is already closed; then no buttons are rebuilt.
         if (!p.closed) p.RaiseCommand("showContextMenuAsButtons", 0, 0, false);
       }},
      {"showContextMenuAsButtons",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.ShowCommandButtons(); }},
      {"menuItemClicked", [](TPageArbolDeDatos& p, TPDAUIEngineCommand& c) { p.RunCommand(c); }},
      {"menuItemClickedEnd", [](TPageArbolDeDatos& p, TPDAUIEngineCommand& c) { p.CommandDone(c); }},
      {"refreshPathElementoGPSSeleccionado",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.RefreshPath(); }},
      {"orvaEngine_cambiadoObjetoSeleccionado",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnSelectedObjectChanged(); }},
      {"orvaEngine_datosModificados", [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnDataModified(); }},
      {"filterSelect", [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.AskFilter(); }},
      {"filterSelectEnd", [](TPageArbolDeDatos& p, TPDAUIEngineCommand& c) { p.FilterTyped(c); }},
      {"filterTrackCategoriesSelect",
       [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) {
         TPDAUIEngineCommand reply(nullptr, "filterTrackCategoriesSelectEnd");
         DString parameter("catfilters");
         p.application->ExecuteCommand(cmdSettingsGroup, &reply, -1, &parameter);
       }},
      {"filterTrackCategoriesSelectEnd", [](TPageArbolDeDatos&, TPDAUIEngineCommand&) {}},
      {"ok", [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnOk(); }},
      {"cancel", [](TPageArbolDeDatos& p, TPDAUIEngineCommand&) { p.OnCancel(); }},
  };
  for (const auto& entry : kHandlers) {
    if (command.name.Strcmp(entry.name) != 0) continue;
    entry.handler(*this, command);
    return true;
  }
  command.handled = false;
  return true;
}
