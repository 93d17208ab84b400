/*
 * Loads a page from its compiled form or, failing that, from XML, places it on the screen and
 * moves the focus among its elements by key. LoadPage leads through LoadPageFile to Load, which
 * resets the page, records the skin state it is built with and reads the content. NeedsRebuild
 * compares that record with the current skin, and Reload builds the page again in the rectangle it
 * had. Close and RequestReload set flags and ask for a repaint; the page object stays in place.
 * Focus and pop-up calls first climb out of the iframes, so one page holds that state.
 */
#include "uiengine/elements/Page.h"

#include "platform/engine/FicheroKDX.h"
#include "platform/win32/UserTypes.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/CompiledPage.h"
#include "uiengine/elements/IFrame.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

// Last byte of a compiled page. SaveCompiled writes it and ReadCompiledTail checks it, which shows
// up a reader that fell out of step with the writer.
constexpr char kPageEnd = '_';

// Maximum sizes from this value up leave the page the whole screen in that direction.
constexpr int kCentredBelow = 2048;

// Null sends FocusUp and FocusDown to plain previous and next order instead of moving by table
// cells.
TPDAUIEngineElementBox* ParentTable(TPDAUIEngineElement* element) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element->parent);
  return box != nullptr && box->layout == LayoutTable ? box : nullptr;
}

bool CanTakeFocus(TPDAUIEngineElement* element) {
  return element->visible && element->isFocusable && element->enabled;
}

// Sets the landscape flag for the length of a page-file lookup and puts it back after.
class ScopedOrientation {
 public:
  // The flag is saved before the early return, so the destructor puts back the right value even
  // when nothing was changed. While a skin is compiled the page's own wishes are ignored; if both
  // are set, portrait wins.
  ScopedOrientation(TPDAUIEngine* engine, bool forcePortrait, bool forceLandscape)
      : skin_(engine->skin), saved_(engine->skin.landscape) {
    if (engine->skinCompilingMode) return;
    if (forcePortrait)
      skin_.landscape = false;
    else if (forceLandscape)
      skin_.landscape = true;
  }
  ~ScopedOrientation() { skin_.landscape = saved_; }
  ScopedOrientation(const ScopedOrientation&) = delete;
  ScopedOrientation& operator=(const ScopedOrientation&) = delete;

 private:
  TPDAUIEngineSkinSettings& skin_;
  bool saved_;
};

}  // namespace

// The page is its own `page` from the start. The climbs in Outermost and SetFocus rely on this:
// they stop when a holder's page is the page they are already at.
TPDAUIEngineElementPage::TPDAUIEngineElementPage(TPDAUIEngine* owner)
    : loadedLandscape(false),
      loadedLanguage(0),
      loadedScale(1.0f),
      resources(owner),
      paintElement(nullptr),
      captureElement(nullptr),
      auxElement(nullptr),
      keyDownElement(nullptr),
      focus(nullptr),
      popups(5, 5, false),
      timers(5, 5),
      shown(false),
      result(0),
      closed(false),
      reloadRequested(false),
      loading(0),
      fullScreen(true),
      modal(false),
      avoidChangeFocus(false),
      avoidPreviousPageBackgroundEffect(false),
      transitionTick(0),
      dispatching(false),
      forcePortrait(false),
      forceLandscape(false),
      downloads(this),
      animating(false),
      focusToFirstVisibleElementOnLoad(false),
      keepOnReload(false),
      transition(TransitionNone),
      transitionImage(nullptr),
      transitionAlpha(0) {
  tag = "page";
  engine = owner;
  page = this;
  background[StateNormal].kind = BackgroundColor;
  background[StateNormal].color = TColoresIG::F_Gray;
  flex = 1;
}

TPDAUIEngineElementPage::~TPDAUIEngineElementPage() {
  // The download manager was built with a pointer to this page, so it is detached before the
  // page's members go.
  downloads.Detach();
}

// Fills the page from a compiled stream, from an XML node, or from neither, as Reload does when no
// override steps in. The page argument is ignored, because the elements inside belong to this
// page.
void TPDAUIEngineElementPage::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage*,
                                   TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                   TFicheroKDX* stream) {
  ResetForLoad(owner);
  if (stream != nullptr) {
    // Marker and tag are read just to move the stream on to the box's data; their values are not
    // used.
    char marker = 0;
    DString storedTag;
    *stream >> marker >> storedTag;
    TPDAUIEngineElementBox::Load(owner, this, parentElement, nullptr, stream);
    ReadCompiledTail(*stream);
  } else {
    TPDAUIEngineElementBox::Load(owner, this, parentElement, node, nullptr);
    if (node != nullptr) ReadAttributes(*node);
  }
  // Set after the box's load, so a page has flex 1 whatever that load left there.
  flex = 1;
  if (engine != nullptr) engine->OnPageLoaded(this);
}

// Brings the page back to a state fit for a first or a repeated load, then notes the skin settings
// that NeedsRebuild will compare. Without skin settings the earlier notes stay as they were.
void TPDAUIEngineElementPage::ResetForLoad(TPDAUIEngine* owner) {
  layout = LayoutVertical;
  engine = owner;
  resources.owner = owner;
  page = this;
  // These point at elements of the previous content, so they must not outlive it.
  paintElement = captureElement = auxElement = keyDownElement = focus = nullptr;
  result = 0;
  closed = false;
  reloadRequested = false;
  margin = TPDAUIEngineMargins();
  padding.left = padding.top = padding.right = padding.bottom = 0;
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  if (skin == nullptr) return;
  loadedSkinName = skin->name;
  loadedLandscape = skin->landscape;
  loadedLanguage = skin->idLang;
  loadedDefaultSkinName = skin->defaultSkinName;
  loadedTheme = skin->theme;
  loadedTheme2 = skin->theme2;
  loadedScale = skin->scale;
}

// The fields are read in the order SaveCompiled writes them; a change to one needs the same change
// in the other. A wrong end byte brings up a message, but what was read stays in the page.
void TPDAUIEngineElementPage::ReadCompiledTail(TFicheroKDX& stream) {
  char end = 0;
  stream >> avoidChangeFocus >> avoidPreviousPageBackgroundEffect >> focusToFirstVisibleElementOnLoad >>
      transition >> end;
  if (end != kPageEnd && engine != nullptr)
    engine->ShowMessageBox("Error opening page, last byte must be '_'.", "Open page");
}

void TPDAUIEngineElementPage::ReadAttributes(TPDAUIEngineXml& node) {
  avoidChangeFocus = node.GetAttributeBool("avoidChangeFocus", avoidChangeFocus);
  avoidPreviousPageBackgroundEffect =
      node.GetAttributeBool("avoidPreviousPageBackgroundEffect", avoidPreviousPageBackgroundEffect);
  // A missing or unknown word gives TransitionNone, whereas the boolean attributes around it keep
  // their present value when absent.
  DString word = node.GetAttribute("transition", "");
  transition = word.Strcmp("rtl") == 0      ? TransitionRtl
               : word.Strcmp("fadein") == 0 ? TransitionFadeIn
                                            : TransitionNone;
  focusToFirstVisibleElementOnLoad =
      node.GetAttributeBool("focusToFirstVisibleElementOnLoad", focusToFirstVisibleElementOnLoad);
}

void TPDAUIEngineElementPage::LoadPage(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                       TPDAUIEngineElement* parentElement, const DString& pageName) {
  LoadPageFile(owner, pageArgument, parentElement, pageName, true);
}

// Tries the compiled form first and falls back to XML when there is none or the caller rules it
// out. Translate and PrepareFont come last because they work on the loaded content, whichever form
// it came from.
void TPDAUIEngineElementPage::LoadPageFile(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                           TPDAUIEngineElement* parentElement, const DString& pageName,
                                           bool allowCompiled) {
  name = pageName;
  name.A_Minusculas(false);
  resources.owner = owner;
  if (!allowCompiled || !LoadCompiledForm(owner, pageArgument, parentElement))
    LoadXmlForm(owner, pageArgument, parentElement);
  Translate();
  PrepareFont();
}

// Returns false when no compiled page could be opened. The error text is then dropped, since the
// caller goes on to the XML form, which reports its own failure.
bool TPDAUIEngineElementPage::LoadCompiledForm(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                               TPDAUIEngineElement* parentElement) {
  DString found = name;
  DString error;
  TFicheroKDX* file;
  {
    // The scope covers the lookup alone. Load must run after it ends, because ResetForLoad records
    // the landscape flag, and a forced value there would later look to NeedsRebuild like a change
    // of orientation.
    ScopedOrientation orientation(owner, forcePortrait, forceLandscape);
    file = resources.OpenCompiledPage(found, error);
  }
  if (file == nullptr) return false;
  CompiledPageBuffer compiledPage(file);
  fileName = name;
  // The page's own Load, not a screen's override: screens call LoadPage from theirs.
  TPDAUIEngineElementPage::Load(owner, pageArgument, parentElement, nullptr, &compiledPage.Stream());
  return true;
}

// An empty text counts as a failed read: the user gets a message with the file name, the engine is
// told to abort and the page stays without new content.
void TPDAUIEngineElementPage::LoadXmlForm(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                          TPDAUIEngineElement* parentElement) {
  DString file = name + ".xml";
  DString error;
  DString text;
  {
    ScopedOrientation orientation(owner, forcePortrait, forceLandscape);
    text = resources.ReadSkinFile(file, error);
  }
  fileName = file;
  if (text.Length() == 0) {
    DString message = "Error loading ";
    message << file << ": " << error;
    owner->ShowMessageBox(message, "Open page");
    owner->Abort();
    return;
  }
  TPDAUIEngineXml document;
  document.Parse(text.data());
  // Templates are merged before the style sheet is applied, so that the nodes they bring in are
  // styled as well.
  ExpandUserControls(document);
  owner->skin.styleSheet.Apply(&document);
  TPDAUIEngineElementPage::Load(owner, pageArgument, parentElement, &document, nullptr);
}

// Merges each user-control template into its node; a missing template leaves the node as
// it is, and the control then loads it itself.
void TPDAUIEngineElementPage::ExpandUserControls(TPDAUIEngineXml& document) {
  VectorP<TPDAUIEngineXml> controls(10, 10, false);
  document.FindAllChildren("usercontrol", controls);
  for (int i = 0; i < controls.count; i++) {
    TPDAUIEngineXml* node = controls.slots[i];
    DString file = node->GetAttribute("type", "") + ".xml";
    DString error;
    DString text = resources.ReadSkinFile(file, error);
    if (text.Length() == 0) continue;
    TPDAUIEngineXml templateDocument;
    templateDocument.Parse(text.data());
    node->MergeFrom(&templateDocument);
    // Marks the node as already merged, so that its control can tell it from one whose template is
    // still to be loaded.
    node->SetAttribute("usercontrolexpanded", "true");
  }
}

// Works out the page's rectangle from the screen size, its maximum size and its margins. A page in
// an iframe leaves this to the iframe, which gives it its place. Without skin settings the page's
// present size stands in for the screen.
void TPDAUIEngineElementPage::Relayout() {
  if (dynamic_cast<TPDAUIEngineElementIFrame*>(parent) != nullptr) {
    parent->Relayout();
    return;
  }
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  int screenWidth = skin != nullptr ? skin->width : width;
  int screenHeight = skin != nullptr ? skin->height : height;
  int x = 0, y = 0, w = screenWidth, h = screenHeight;
  // Centres first, then takes the margins off the centred area. On a screen 1000 wide, a maximum
  // of 600 gives x = 500 - 300 = 200 and w = 600; a left margin of 20 then makes them 220 and 580,
  // and a right margin of 30 leaves w = 550. The vertical direction below works alike.
  if (maximumWidth < kCentredBelow) {
    w = maximumWidth;
    x = screenWidth / 2 - maximumWidth / 2;
    fullScreen = false;
  }
  if (margin.left != 0) {
    x += margin.left;
    w -= margin.left;
    fullScreen = false;
  }
  if (margin.right != 0) {
    w -= margin.right;
    fullScreen = false;
  }
  if (maximumHeight < kCentredBelow) {
    h = maximumHeight;
    y = screenHeight / 2 - maximumHeight / 2;
    fullScreen = false;
  }
  if (margin.top != 0) {
    y += margin.top;
    h -= margin.top;
    fullScreen = false;
  }
  if (margin.bottom != 0) {
    h -= margin.bottom;
    fullScreen = false;
  }
  SetBounds(x, y, w, h);
}

void TPDAUIEngineElementPage::Paint(IDC& dc, int x, int y) {
  if (visible) TPDAUIEngineElementBox::Paint(dc, x, y);
}

// With button 0 on an enabled page that has a command, the release counts as handled whatever the
// command does; the return value is the command's own result. Other releases go straight to the
// element's handler.
bool TPDAUIEngineElementPage::OnMouseUp(int x, int y, int button, bool* handled) {
  if (button != 0 || !enabled || onCommand.Length() == 0)
    return TPDAUIEngineElement::OnMouseUp(x, y, button, handled);
  bool raised = RaiseCommand(onCommand, x, y, true);
  if (handled != nullptr) *handled = true;
  return raised;
}

// The page is where a command raised on it ends up: it goes to the page's own OnEvent instead of
// up to a parent. Position and sound are not used here.
bool TPDAUIEngineElementPage::RaiseCommand(const DString& commandName, int, int, bool) {
  TPDAUIEngineCommand command(this, commandName);
  OnEvent(command);
  return command.result != 0;
}

// Marks the page and keeps the result for whoever removes it. From here on SetFocus does nothing
// on this page and NeedsRebuild answers false.
void TPDAUIEngineElementPage::Close(uint8_t value) {
  closed = true;
  result = value;
  Invalidate();
}

void TPDAUIEngineElementPage::RequestReload() {
  reloadRequested = true;
  Invalidate();
}

// Sets a flag on the page and one on the engine: the first tells which page wants the reload, the
// second that some page does.
bool TPDAUIEngineElementPage::DeferReload() {
  if (engine == nullptr || engine->pagesLoading == 0) return false;
  reloadRequested = true;
  engine->reloadsDeferred = true;
  return true;
}

void TPDAUIEngineElementPage::Reload() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  if (keepOnReload) {
    // The page keeps its content, so just the orientation is noted; otherwise NeedsRebuild would
    // go on reporting the turn of the screen.
    if (skin != nullptr) loadedLandscape = skin->landscape;
    return;
  }
  // Must be asked before the scope below opens, since that scope marks this page as being loaded.
  if (DeferReload()) return;
  TPDAUIEngine* owner = engine;
  TPageLoadScope reloading(owner, this);
  // The load scales the page's geometry by the skin's scale again: the page keeps the
  // rectangle it was shown in.
  const int shownLeft = left, shownTop = top, shownWidth = width, shownHeight = height;
  // The old content goes before the new load, while the focused element still exists and can be
  // told that it loses the focus.
  DetachFromPage();
  // A virtual call: a screen's override runs here and loads its page file by name, so no node or
  // stream is needed.
  Load(owner, nullptr, nullptr, nullptr, nullptr);
  Translate();
  // Sent once the new elements exist and are translated, so the handler can find and fill them.
  TPDAUIEngineCommand load(nullptr, "load");
  OnEvent(load);
  SetBounds(shownLeft, shownTop, shownWidth, shownHeight);
  // Cleared at the end, so a request made while the page was reloading counts as served by this
  // reload.
  reloadRequested = false;
  Invalidate();
}

// The order matters: the focus is given up while its element is still there, then the box lets go
// of its content, and then the image cache is emptied. The backgrounds drop their image pointers
// so that none outlasts the cache.
void TPDAUIEngineElementPage::DetachFromPage() {
  SetFocus(nullptr, false);
  TPDAUIEngineElementBox::DetachFromPage();
  resources.Clear();
  for (TPDAUIEngineBackground& b : background) b.image = nullptr;
}

void TPDAUIEngineElementPage::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << avoidChangeFocus << avoidPreviousPageBackgroundEffect << focusToFirstVisibleElementOnLoad
         << transition << kPageEnd;
}

// Counts the page object, its children, the scroll bar and the cache. sizeof sees this class
// alone, so members that a derived screen adds are not in the sum.
int TPDAUIEngineElementPage::GetMemorySize() {
  int total = static_cast<int>(sizeof(*this));
  for (int i = 0; i < children.count; i++) total += children.slots[i]->GetMemorySize();
  if (scrollBar != nullptr) total += scrollBar->GetMemorySize();
  return total + resources.GetMemoryUsed();
}

void TPDAUIEngineElementPage::OnFocusChanged(TPDAUIEngineElement*) {}

int TPDAUIEngineElementPage::RequiresOpenGL() {
  return 0;
}

bool TPDAUIEngineElementPage::IsAnimating() {
  return animating;
}

void TPDAUIEngineElementPage::SetAnimating(bool value) {
  animating = value;
}

// A page inside an iframe also counts as top when the page holding that iframe is the top one.
bool TPDAUIEngineElementPage::IsTopPage() {
  if (engine == nullptr) return false;
  TPDAUIEngineElementPage* top = engine->GetTopPage();
  if (top == nullptr) return false;
  return top == this || (parent != nullptr && parent->page == top);
}

// A language or theme change rebuilds only the top page at once; a page below is rebuilt
// when it comes back on top (the theme's colours are taken while a page loads).
bool TPDAUIEngineElementPage::NeedsRebuild() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  if (skin == nullptr) return false;
  // Small scale changes are tolerated: a page loaded at 1.0 stays at 1.5, a difference of exactly
  // 0.5, but is rebuilt at 1.75.
  float scaleChange = skin->scale - loadedScale;
  if (scaleChange < 0.0f) scaleChange = -scaleChange;
  const bool sameTheme =
      skin->theme.Strcmp(loadedTheme.c_str()) == 0 && skin->theme2.Strcmp(loadedTheme2.c_str()) == 0;
  bool same = skin->name.Strcmp(loadedSkinName.c_str()) == 0 &&
              skin->defaultSkinName.Strcmp(loadedDefaultSkinName.c_str()) == 0 &&
              skin->landscape == loadedLandscape && (skin->idLang == loadedLanguage || !IsTopPage()) &&
              (sameTheme || !IsTopPage()) && scaleChange <= 0.5f;
  return !same && !closed;
}

// ---------------------------------------------------------------------------------------
// Focus and pop-ups, always on the outermost page: a page shown in an iframe hands them to
// the page that holds the iframe.

TPDAUIEngineElementPage* TPDAUIEngineElementPage::Outermost() {
  // Stops at a page without a parent, at a parent that belongs to no page, or at one whose page is
  // this same page, which would otherwise loop for ever.
  TPDAUIEngineElementPage* outer = this;
  while (outer->parent != nullptr && outer->parent->page != nullptr && outer->parent->page != outer)
    outer = outer->parent->page;
  return outer;
}

// Climbs like Outermost but asks permission at each level: a closed page on the way stops the
// change, and so does avoidChangeFocus unless forced. Force does not get past a closed page.
void TPDAUIEngineElementPage::SetFocus(TPDAUIEngineElement* element, bool force) {
  TPDAUIEngineElementPage* target = this;
  for (;;) {
    if (target->closed) return;
    if (!force && target->avoidChangeFocus) return;
    TPDAUIEngineElement* holder = target->parent;
    if (holder == nullptr || holder->page == nullptr || holder->page == target) break;
    target = holder->page;
  }
  target->MoveFocus(element);
}

// Works by numeric id and looks the element up in this page's tree, so one that is not there
// leaves the page without a focus. Null becomes -1, meaning no element is wanted.
void TPDAUIEngineElementPage::MoveFocus(TPDAUIEngineElement* element) {
  int wanted = element != nullptr ? element->numericId : -1;
  TPDAUIEngineElement* old = focus;
  if (old != nullptr) {
    // Cleared before the old element is told, so that a focus set by its OnLostFocus handler can
    // be recognised below. That choice then stands and the one asked for is dropped.
    focus = nullptr;
    // An element that no longer has this page's engine is not told.
    if (old->engine == engine) {
      TPDAUIEngineElement* next = FindByNumericId(wanted);
      old->OnLostFocus(next);
      if (focus != nullptr) {
        OnFocusChanged(focus);
        return;
      }
    }
  }
  // Looked up again rather than reusing `next`, because the handler just called may have changed
  // the elements.
  focus = FindByNumericId(wanted);
  if (focus == nullptr) return;
  focus->OnGotFocus(old);
  focus->EnsureVisible();
  OnFocusChanged(focus);
}

// Puts the pop-up on the outermost page and moves the focus to it or to the first descendant that
// can take it. If there is none, the focus stays where it was.
void TPDAUIEngineElementPage::ShowPopup(TPDAUIEngineElement* element) {
  TPDAUIEngineElementPage* outer = Outermost();
  outer->popups.Inserta(element);
  // Must be noted before the focus moves. An id is kept instead of a pointer, so an element gone
  // by the time of closing is simply not found; 0 means there was no focus.
  element->focusToRestore = outer->focus != nullptr ? outer->focus->numericId : 0;
  if (element->isFocusable) {
    outer->SetFocus(element, false);
  } else {
    VectorP<TPDAUIEngineElement> descendants(20, 20, false);
    element->CollectDescendants(descendants, true);
    for (int i = 0; i < descendants.count; i++) {
      TPDAUIEngineElement* candidate = descendants.slots[i];
      if (!CanTakeFocus(candidate)) continue;
      outer->SetFocus(candidate, false);
      break;
    }
  }
  outer->Invalidate();
}

// Takes the pop-up off the list and gives the focus back to the element that had it. An element
// not in the list still gets its hide command sent, and the page is left without a focus.
void TPDAUIEngineElementPage::ClosePopup(TPDAUIEngineElement* element) {
  TPDAUIEngineElementPage* outer = Outermost();
  bool restored = false;
  for (int i = 0; i < outer->popups.count; i++) {
    if (outer->popups.slots[i] != element) continue;
    outer->popups.Elimina(i);
    if (element->focusToRestore != 0) {
      if (TPDAUIEngineElement* previous = outer->FindByNumericId(element->focusToRestore)) {
        outer->SetFocus(previous, false);
        restored = true;
      }
    }
    outer->Invalidate();
    break;
  }
  outer->SendMenuHideCommand(element);
  // With nothing to go back to, the focus is dropped directly, without OnLostFocus, because it may
  // still point into the pop-up.
  if (!restored) outer->focus = nullptr;
}

// A menu tells its page that it went away, whether or not it was open.
void TPDAUIEngineElementPage::SendMenuHideCommand(TPDAUIEngineElement* element) {
  auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(element);
  if (menu == nullptr || menu->onHideCommand.Length() == 0) return;
  TPDAUIEngineCommand command(menu, menu->onHideCommand);
  OnEvent(command);
}

// Closes the newest first, so the focus steps back through the pop-ups in the reverse of their
// opening. The count is read anew on each pass, since a hide command can change the list.
void TPDAUIEngineElementPage::CloseAllPopups() {
  TPDAUIEngineElementPage* outer = Outermost();
  while (outer->popups.count > 0) outer->ClosePopup(outer->popups.slots[outer->popups.count - 1]);
}

// ---------------------------------------------------------------------------------------
// Key navigation

// A focusable entry, or, for a box that scrolls with a visible, focusable bar, the bar in
// its place.
TPDAUIEngineElement* TPDAUIEngineElementPage::FocusCandidate(TPDAUIEngineElement* entry) {
  if (entry->isFocusable && entry->IsEffectivelyVisible()) return entry;
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(entry);
  if (box == nullptr || box->layout != LayoutVerticalScroll || box->scrollBar == nullptr) return nullptr;
  TPDAUIEngineElementVScrollBar* bar = box->scrollBar;
  // A bar that already has the focus is passed over, so the key moves on instead of staying on it.
  if (bar->visible && bar->isFocusable && !bar->IsFocused()) return bar;
  return nullptr;
}

int TPDAUIEngineElementPage::IndexOfFocus(VectorP<TPDAUIEngineElement>& entries) {
  for (int i = 0; i < entries.count; i++)
    if (entries.slots[i] == focus) return i;
  return -1;
}

// Scans from `start` in the given direction, wrapping, each entry at most once.
void TPDAUIEngineElementPage::FocusFirstCandidate(VectorP<TPDAUIEngineElement>& entries, int start,
                                                  int step) {
  int n = entries.count;
  for (int k = 0; k < n; k++) {
    // The double remainder keeps the index in range in both directions. With 5 entries, start 1
    // and step -1, the fourth try is 1 - 3 = -2; its remainder -2 plus 5 gives 3. A start of 5,
    // just past the end, becomes 0.
    int i = ((start + step * k) % n + n) % n;
    if (TPDAUIEngineElement* candidate = FocusCandidate(entries.slots[i])) {
      SetFocus(candidate, false);
      return;
    }
  }
}

void TPDAUIEngineElementPage::FocusNext() {
  TPDAUIEngineElementPage* outer = Outermost();
  if (outer != this) return outer->FocusNext();
  VectorP<TPDAUIEngineElement> entries(40, 40, false);
  CollectDescendants(entries, true);
  if (entries.count == 0) return;
  if (focus == nullptr) {
    for (int i = 0; i < entries.count; i++) {
      if (!entries.slots[i]->isFocusable) continue;
      SetFocus(entries.slots[i], false);
      return;
    }
    return;
  }
  int at = IndexOfFocus(entries);
  FocusFirstCandidate(entries, at < 0 ? 0 : at + 1, 1);
}

void TPDAUIEngineElementPage::FocusPrevious() {
  TPDAUIEngineElementPage* outer = Outermost();
  if (outer != this) return outer->FocusPrevious();
  VectorP<TPDAUIEngineElement> entries(40, 40, false);
  CollectDescendants(entries, true);
  if (entries.count == 0) return;
  if (focus == nullptr) return FocusLastButFirst(entries);
  int at = IndexOfFocus(entries);
  // Both the first entry and a focus missing from the list (-1) start the scan at the last entry.
  FocusFirstCandidate(entries, at <= 0 ? entries.count - 1 : at - 1, -1);
}

// Without a focus the backward keys take the last focusable entry, never the first one.
void TPDAUIEngineElementPage::FocusLastButFirst(VectorP<TPDAUIEngineElement>& entries) {
  for (int i = entries.count - 1; i >= 1; i--) {
    if (!entries.slots[i]->isFocusable) continue;
    SetFocus(entries.slots[i], false);
    return;
  }
}

void TPDAUIEngineElementPage::FocusUp() {
  TPDAUIEngineElementPage* outer = Outermost();
  if (outer != this) return outer->FocusUp();
  if (focus == nullptr) return FocusPrevious();
  TPDAUIEngineElementBox* table = ParentTable(focus);
  if (table == nullptr) return FocusPrevious();
  // At least 1, because the row and column are found by dividing by it.
  int columns = table->layoutColumns > 0 ? table->layoutColumns : 1;
  int index = table->IndexOfChild(focus);
  int row = index / columns;
  int column = index % columns;
  if (row < 1) {
    // In the top row the table itself stands in as the starting point, so FocusPrevious searches
    // before the table and not in the neighbouring cell. It is set directly, so no focus events
    // are sent for it.
    focus = table;
    return FocusPrevious();
  }
  // With 3 columns, child 7 is in row 2, column 1, and the cell above is 1 + 3 * 1 = 4.
  int above = column + columns * (row - 1);
  TPDAUIEngineElement* target = above < table->children.count ? table->children.slots[above] : nullptr;
  if (target != nullptr && CanTakeFocus(target))
    SetFocus(target, false);
  else
    FocusPrevious();
}

void TPDAUIEngineElementPage::FocusDown() {
  TPDAUIEngineElementPage* outer = Outermost();
  if (outer != this) return outer->FocusDown();
  if (focus == nullptr) return FocusPrevious();
  TPDAUIEngineElementBox* table = ParentTable(focus);
  if (table == nullptr) return FocusNext();
  int columns = table->layoutColumns > 0 ? table->layoutColumns : 1;
  int index = table->IndexOfChild(focus);
  int row = index / columns;
  int column = index % columns;
  // With 3 columns, child 4 is in row 1, column 1, and the cell below is 1 + 3 * 2 = 7. In a short
  // last row that index may lie past the children, hence the test.
  int below = column + columns * (row + 1);
  if (below < table->children.count && CanTakeFocus(table->children.slots[below])) {
    SetFocus(table->children.slots[below], false);
    return;
  }
  // From the last row the search starts at the table's last child, so FocusNext goes on after it
  // instead of to the cell on the right. In other rows a cell below that cannot be used leads to
  // the next entry in order.
  if (row + 1 == table->layoutRows && table->children.count > 0)
    focus = table->children.slots[table->children.count - 1];
  FocusNext();
}

void TPDAUIEngineElementPage::OnKeyDown(int key, bool* handled, bool* suppress) {
  // The four arrow codes are consecutive, from VK_LEFT to VK_DOWN. With avoidChangeFocus they go
  // on to the box, for example to scroll; Tab is taken even then, though SetFocus refuses the
  // move.
  if (!avoidChangeFocus && key >= VK_LEFT && key <= VK_DOWN) {
    if (key == VK_LEFT) FocusPrevious();
    if (key == VK_RIGHT) FocusNext();
    if (key == VK_UP) FocusUp();
    if (key == VK_DOWN) FocusDown();
    *handled = *suppress = true;
  } else if (key == VK_TAB) {
    if (engine != nullptr && engine->keysManager.shift)
      FocusPrevious();
    else
      FocusNext();
    *handled = *suppress = true;
  }
  if (!*handled) TPDAUIEngineElementBox::OnKeyDown(key, handled, suppress);
}

// Escape released becomes a "cancel" command to the page itself, and the key counts as handled
// just when the command's handler says so. Other keys are left alone and do not reach the box.
void TPDAUIEngineElementPage::OnKeyUp(int key, bool* handled, int) {
  if (key != VK_ESCAPE) return;
  TPDAUIEngineCommand cancel(this, "cancel");
  OnEvent(cancel);
  *handled = cancel.handled;
}
