/*
 * Turns key events into commands by a list of definitions read from an XML file, and passes on to
 * the top page the keys that no definition has used. OnKeyDown and OnKeyUp translate the key, keep
 * the list of pressed keys and call RunPass, which tests the definitions against that list and
 * delivers the commands. CheckDefinitions runs the same pass on a timer tick, for keys that are
 * being held. An entry in the list remembers when its key went down, when it last fired and
 * whether the page may still see it, so the entry must exist before a pass and go away at the
 * release.
 */
#include "uiengine/KeysManager.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Page.h"

namespace {

constexpr int kShift = 16;
constexpr int kCtrl = 17;
constexpr int kAlt = 18;
constexpr int kLeft = 37;
constexpr int kDown = 40;
constexpr int kF11 = 122;
// A press released within this time is short; held longer it is long.
constexpr uint32_t kLongPressMs = 650;

// The words of "when", indexed by TPDAUIEngineKeyWhen.
const char* const kWhenWords[] = {"press",       "pressed", "shortpressed",
                                  "longpressed", "unpress", "twokeyspress"};
constexpr int kWhenCount = sizeof(kWhenWords) / sizeof(kWhenWords[0]);

// Commands that still run while the screen is locked: the lock page itself and the few
// that must stay reachable from it.
const TComandasOrvane kAllowedWhileLocked[] = {cmdLockedTap, cmdToggleDisplayOff, cmdToggleScreenLock,
                                               cmdShowUIEngineStatus};
const char kEngineCommandPrefix[] = "OrvaEngCommand:";

// The value of a "when" word; -1 for a word the file format does not know.
int WhenValue(const DString& word) {
  for (int when = 0; when < kWhenCount; ++when)
    if (word.Strcmp(kWhenWords[when]) == 0) return when;
  return -1;
}

// Builds the full text of an allowed command, prefix and number, and compares it whole, so a
// command with anything added to it stays blocked.
bool AllowedWhileLocked(const DString& command) {
  for (TComandasOrvane allowed : kAllowedWhileLocked) {
    DString text(kEngineCommandPrefix);
    text << int32_t{allowed};
    if (command.Strcmp(text.c_str()) == 0) return true;
  }
  return false;
}

// Only moves the ends of the view; the caller's text must outlive the result.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// True for an optional sign followed by decimal digits only, as the file writes numbers;
// leading blanks are harmless.
bool IsDecimal(const char* text) {
  while (*text == ' ') ++text;
  if (*text == '-' || *text == '+') ++text;
  if (*text == 0) return false;
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

DString Decimal(int32_t value) {
  DString text;
  text << int(value);
  return text;
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

TPDAUIEngineXml* AddChild(TPDAUIEngineXml& root, const char* tag) {
  auto* node = new TPDAUIEngineXml();
  node->tag = tag;
  node->parent = &root;
  root.children.Inserta(node);
  return node;
}

}  // namespace

TPDAUIEngineKeysManager::TPDAUIEngineKeysManager(TPDAUIEngine* owner)
    : engine(owner),
      replacements(10, 10),
      definitions(10, 10),
      pressed(10, 10),
      ctrl(false),
      alt(false),
      shift(false) {}

TPDAUIEngineKeysManager::~TPDAUIEngineKeysManager() {
  engine = nullptr;
}

// ---- key file ----

bool TPDAUIEngineKeysManager::Load(const DString& path) {
  // The file is read into separate lists, and the current ones are replaced only at the end. A
  // file that cannot be opened, or that yields no entry, returns false with the present keys still
  // working.
  TFicheroKDX file;
  DString error;
  if (!file.Abre(path, KDX_TEXT_READ, error)) return false;
  int size = file.FileSize();
  DString text;
  bool readWhole = file.Lee_Todo_Str(text);
  file.CierraEx();

  // Dropped only once the file is open, so a failed open keeps the problems of the load before it.
  loadProblems.clear();
  if (!readWhole)
    Report("the file could not be read to its end");
  else if (text.Length() < size)
    Report("the file holds a zero byte; what follows it was not read");
  TPDAUIEngineXml root;
  // A document that does not parse still gives the entries read before the fault.
  if (text.data() == nullptr || !root.Parse(text.data()))
    Report("the file is not a well-formed key file; only the entries before the fault were read");
  Vector<TKeyReplace> readReplacements(10, 10);
  Vector<TKeyDefinition> readDefinitions(10, 10);
  ReadDocument(root, readReplacements, readDefinitions);
  // An empty file, or one cut short before its first entry, would leave every key as it
  // is; the caller then falls back to the default file.
  if (readDefinitions.count == 0 && readReplacements.count == 0) {
    Report("the file holds no key definition or replacement; the keys were left as they were");
    return false;
  }
  // From here on nothing can fail, so the old entries may go. A partly readable file does replace
  // them, with the entries that were read.
  replacements.Vacia(true);
  definitions.Vacia(true);
  for (int i = 0; i < readReplacements.count; ++i) replacements.Inserta(&readReplacements[i]);
  for (int i = 0; i < readDefinitions.count; ++i) definitions.Inserta(&readDefinitions[i]);
  return true;
}

void TPDAUIEngineKeysManager::ReadDocument(TPDAUIEngineXml& root, Vector<TKeyReplace>& readReplacements,
                                           Vector<TKeyDefinition>& readDefinitions) {
  // A wrong root name is only reported; its children are still read as entries.
  if (root.tag.Length() > 0 && root.tag.Strcmp("keysDefinitions") != 0)
    Report(std::string("the root element is <") + root.tag.c_str() + ">, not <keysDefinitions>");
  for (int i = 0; i < root.children.count; ++i) {
    TPDAUIEngineXml& node = *root.children[i];
    if (node.tag.Strcmp("keyReplace") == 0)
      ReadReplacement(node, readReplacements);
    else if (node.tag.Strcmp("keyDefinition") == 0)
      ReadDefinition(node, readDefinitions);
    else if (node.tag.Strcmp("#text") == 0)
      Report("text outside the entries was ignored");
    else
      Report(std::string("the element <") + node.tag.c_str() + "> was ignored");
  }
}

void TPDAUIEngineKeysManager::ReadReplacement(TPDAUIEngineXml& node, Vector<TKeyReplace>& list) {
  TKeyReplace replacement;
  ReadKeyCode(node, "from", replacement.from);
  ReadKeyCode(node, "to", replacement.to);
  replacement.comments = node.GetAttribute("comments", "");
  list.Inserta(&replacement);
}

void TPDAUIEngineKeysManager::ReadDefinition(TPDAUIEngineXml& node, Vector<TKeyDefinition>& list) {
  TKeyDefinition definition;
  ReadKeyCode(node, "key", definition.key);
  ReadKeyCode(node, "key2", definition.key2);
  // A missing "when" means unpress, the same as an unknown word, but only the unknown word is
  // reported.
  DString when = node.GetAttribute("when", "unpress");
  definition.when = WhenValue(when);
  if (definition.when < 0) {
    Report(std::string("when=\"") + when.c_str() + "\" is not known; taken as unpress");
    definition.when = KeyWhenUnpress;
  }
  // Kept as written, so that saving gives the same text back.
  definition.onlyInPages = node.GetAttribute("onlyInPages", "");
  // An absent or empty page list is stored as "*", so the definition applies on all pages and is
  // saved that way.
  if (definition.onlyInPages.Length() == 0) definition.onlyInPages = "*";
  definition.command = node.GetAttribute("command", "");
  definition.commandAux = node.GetAttribute("commandAux", "");
  definition.break_ = node.GetAttributeBool("break", false);
  definition.comments = node.GetAttribute("comments", "");
  definition.editable = node.GetAttributeBool("editable", false);
  definition.title = node.GetAttribute("title", "");
  list.Inserta(&definition);
}

void TPDAUIEngineKeysManager::ReadKeyCode(TPDAUIEngineXml& node, const char* name, int32_t& code) {
  code = node.GetAttributeInt(name, 0, 1.0f);
  const char* written = node.FindAttribute(name);
  // A missing or empty attribute is not reported, as key2 is of use only to twokeyspress. Other
  // text is reported together with the number it was read as, and the entry is kept.
  if (written != nullptr && *written != 0 && !IsDecimal(written))
    Report(std::string(name) + "=\"" + written + "\" is not a decimal number; read as " +
           std::to_string(code));
}

void TPDAUIEngineKeysManager::Report(std::string problem) {
  // A problem goes both to the debug output and to loadProblems, so it can still be read after
  // loading.
  problem.insert(0, "Key file: ");
  OutputDebugStringW(platform::ToUtf16(problem).c_str());
  loadProblems.push_back(std::move(problem));
}

bool TPDAUIEngineKeysManager::Save(const DString& path) {
  TPDAUIEngineXml root;
  root.tag = "keysDefinitions";
  for (int i = 0; i < replacements.count; ++i) {
    const TKeyReplace& replacement = replacements[i];
    TPDAUIEngineXml* node = AddChild(root, "keyReplace");
    node->SetAttribute("from", Decimal(replacement.from).c_str());
    node->SetAttribute("to", Decimal(replacement.to).c_str());
    node->SetAttribute("comments", replacement.comments.c_str());
  }
  for (int i = 0; i < definitions.count; ++i) {
    const TKeyDefinition& definition = definitions[i];
    TPDAUIEngineXml* node = AddChild(root, "keyDefinition");
    node->SetAttribute("key", Decimal(definition.key).c_str());
    node->SetAttribute("key2", Decimal(definition.key2).c_str());
    // A value outside the table has no word to write. The attribute is then left out, and Load
    // reads the entry back as unpress.
    if (definition.when >= 0 && definition.when < kWhenCount)
      node->SetAttribute("when", kWhenWords[definition.when]);
    node->SetAttribute("onlyInPages", definition.onlyInPages.c_str());
    node->SetAttribute("break", Bool(definition.break_));
    node->SetAttribute("command", definition.command.c_str());
    node->SetAttribute("comments", definition.comments.c_str());
    node->SetAttribute("editable", Bool(definition.editable));
    node->SetAttribute("title", definition.title.c_str());
    node->SetAttribute("commandAux", definition.commandAux.c_str());
  }
  DString text = root.ToText(0);

  // Written whole: a full card or a crash leaves the user's earlier definitions in place.
  std::string problem;
  if (platform::WriteFileWhole(platform::HostPath(path.c_str()), text.c_str(), size_t(text.Length()),
                               &problem))
    return true;
  OutputDebugStringW(platform::ToUtf16("Key file: " + problem).c_str());
  return false;
}

// ---- key events ----

void TPDAUIEngineKeysManager::ReplaceKey(int& key) {
  // The first match wins and its result is not looked up again: with 1 to 2 and 2 to 3 in the
  // list, key 1 gives 2, not 3.
  for (int i = 0; i < replacements.count; ++i) {
    if (replacements[i].from != key) continue;
    key = replacements[i].to;
    return;
  }
}

// The arrows follow the screen, so that "up" stays up however the device is held.
void TPDAUIEngineKeysManager::RotateKey(int& key) {
  if (key < kLeft || key > kDown) return;
  int turns = 0;
  switch (engine->skin.rotation) {
    case 90:
      turns = 1;
      break;
    case 180:
      turns = 2;
      break;
    case 270:
      turns = 3;
      break;
    default:
      return;
  }
  // The codes 37 to 40 are left, up, right, down, which is clockwise order, so a quarter turn is
  // one step. At 90 degrees left (37) becomes up (38), and down (40) wraps round to left (37).
  key = kLeft + (key - kLeft + turns) % 4;
}

void TPDAUIEngineKeysManager::TranslateKey(int& key) {
  // Replacement comes first, so a key renamed to an arrow is turned with the screen as well.
  ReplaceKey(key);
  RotateKey(key);
}

TPDAUIEngineKeysManager::TKeyPressed* TPDAUIEngineKeysManager::FindPressed(int key) {
  // The pointer is good only until the list changes, so callers look the key up again after a
  // handler has run.
  for (int i = 0; i < pressed.count; ++i)
    if (pressed[i].key == key) return &pressed[i];
  return nullptr;
}

bool TPDAUIEngineKeysManager::IsPressed(int key) {
  return FindPressed(key) != nullptr;
}

bool TPDAUIEngineKeysManager::SetModifier(int key, bool down) {
  // Modifiers live only in these flags. The callers return as soon as this gives true, so they
  // never enter the pressed list and a definition for key 16, 17 or 18 cannot match.
  switch (key) {
    case kShift:
      shift = down;
      return true;
    case kCtrl:
      ctrl = down;
      return true;
    case kAlt:
      alt = down;
      return true;
    default:
      return false;
  }
}

bool TPDAUIEngineKeysManager::WokeUp() {
  return engine->CallbackWakeUpClick != nullptr && engine->CallbackWakeUpClick(engine->callbackUserData);
}

// A press that only switched the display on is swallowed whole: its repeats, its
// character and its release must not run the key's command once the display is awake.
bool TPDAUIEngineKeysManager::SwallowsWakeUp(int key, bool down) {
  // A listed key is swallowed without asking the callback again, which by then would see the
  // display on. The release is swallowed too and takes the key off the list, so the next press
  // counts.
  auto found = std::find(wakeKeys.begin(), wakeKeys.end(), key);
  if (found != wakeKeys.end()) {
    if (!down) wakeKeys.erase(found);
    return true;
  }
  // Only a press can start this; the release of a key that is not listed goes on as usual.
  if (!down || !WokeUp()) return false;
  wakeKeys.push_back(key);
  return true;
}

TPDAUIEngineElementPage* TPDAUIEngineKeysManager::TopPage() {
  return engine->GetTopPage();
}

// True means the key is used up. The caller's key is changed to the translated code. Definitions
// come before the page: the page gets the first press only if none of them fired.
bool TPDAUIEngineKeysManager::OnKeyDown(int& key) {
  TranslateKey(key);
  if (SetModifier(key, true)) return true;
  if (SwallowsWakeUp(key, true)) return true;
  TPDAUIEngineElementPage* page = TopPage();
  bool handled = false;
  bool suppress = false;
  if (IsPressed(key)) {
    // Auto-repeat: elements see every repeat, definitions only the first press.
    if (!engine->inputLocked && page != nullptr) SendKeyDown(page, key, &handled, &suppress);
    return false;
  }
  TKeyPressed entry;
  entry.key = key;
  entry.downTime = engine->GetTickCount();
  // The entry has to be in the list before the pass, because RunPass finds pressed keys only
  // there.
  pressed.Inserta(&entry);
  bool fired = RunPass(key, KeyStateJustPressed);
  // Ends the just-pressed state before the page sees the key, so later passes treat it as held.
  for (int i = 0; i < pressed.count; ++i) pressed[i].state = KeyStateHeld;
  if (fired) return true;

  // Fetched again because handlers run since the first call may have opened or closed a page.
  page = TopPage();
  if (engine->inputLocked || page == nullptr) return false;
  SendKeyDown(page, key, &handled, &suppress);
  // Remembers who took the press, so that its characters and its release reach the same element
  // even if the focus moves in between.
  if (handled) page->keyDownElement = page->focus;
  // Looked up afresh, since the element's handler may have let the entry be removed.
  if (TKeyPressed* held = FindPressed(key)) held->suppressed = suppress;
  return handled;
}

bool TPDAUIEngineKeysManager::OnKeyChar(int& character) {
  // Characters are text, not directions: only the renaming applies to them.
  ReplaceKey(character);
  if (WokeUp() || std::find(wakeKeys.begin(), wakeKeys.end(), character) != wakeKeys.end()) return true;
  if (engine->inputLocked) return true;
  bool matched = false;
  // Characters are compared with key codes, which agree for keys such as Return (13). The loop
  // runs backwards and checks the index again, because a handler can shorten the list during a
  // delivery.
  for (int i = pressed.count - 1; i >= 0; --i) {
    if (i >= pressed.count || pressed[i].key != character) continue;
    matched = true;
    TPDAUIEngineElementPage* page = TopPage();
    // A key that has fired a definition, or whose element asked for suppression, does not give its
    // character to the page.
    if (pressed[i].suppressed || page == nullptr) continue;
    bool handled = false;
    bool suppress = false;
    SendKeyChar(page, character, &handled, &suppress);
    if (suppress && i < pressed.count) pressed[i].suppressed = true;
    if (handled) return true;
  }
  // The page has already had its chance through the loop, or was not meant to see the character,
  // so it is not offered a second time.
  if (matched) return false;
  if (TPDAUIEngineElementPage* page = TopPage()) {
    bool handled = false;
    bool suppress = false;
    SendKeyChar(page, character, &handled, &suppress);
  }
  return false;
}

bool TPDAUIEngineKeysManager::OnKeyUp(int& key) {
  TranslateKey(key);
  if (SetModifier(key, false)) return true;
  if (SwallowsWakeUp(key, false)) return true;
  // Taken before any handler runs, so the time a command spends, for example in a modal page, does
  // not count as time the key was held.
  uint32_t now = engine->GetTickCount();
  // The state must change before the pass, since short-press and unpress definitions match only an
  // entry that is already marked released.
  for (int i = 0; i < pressed.count; ++i)
    if (pressed[i].key == key) pressed[i].state = KeyStateReleased;
  RunPass(key, KeyStateReleased);
  for (int i = pressed.count - 1; i >= 0; --i) {
    if (i >= pressed.count || pressed[i].key != key) continue;
    // Copied and removed before the page is called, as the handler may change the list. Removal
    // also comes before the tests below: a suppressed or locked key must leave the list too, or it
    // would count as held for good.
    TKeyPressed entry = pressed[i];
    pressed.Elimina(i);
    TPDAUIEngineElementPage* page = TopPage();
    if (entry.suppressed || page == nullptr || engine->inputLocked) continue;
    if (SendKeyUp(page, key, now - entry.downTime)) return true;
  }
  // F11 that no element took switches the window: from full screen or the task bar mode to
  // windowed, from other modes to full screen.
  if (engine->inputLocked || key != kF11) return false;
  int mode = engine->windowStatus;
  engine->SetWindowMode(mode == WindowModeWindowedTaskBar || mode == WindowModeFullScreen
                            ? WindowModeWindowed
                            : WindowModeFullScreen,
                        false);
  return true;
}

// The page cannot be closed under an element that is handling a key.
void TPDAUIEngineKeysManager::SendKeyDown(TPDAUIEngineElementPage* page, int key, bool* handled,
                                          bool* suppress) {
  TPDAUIEngineElement* receiver = page->focus != nullptr ? page->focus : page;
  // The old value is put back rather than false, so a nested delivery does not lift the protection
  // while the outer one is still running.
  bool wasDispatching = page->dispatching;
  page->dispatching = true;
  receiver->OnKeyDown(key, handled, suppress);
  page->dispatching = wasDispatching;
}

void TPDAUIEngineKeysManager::SendKeyChar(TPDAUIEngineElementPage* page, int character, bool* handled,
                                          bool* suppress) {
  // The element that took the press comes first, then the focus, then the page itself.
  TPDAUIEngineElement* receiver = page->keyDownElement != nullptr ? page->keyDownElement
                                  : page->focus != nullptr        ? page->focus
                                                                  : page;
  bool wasDispatching = page->dispatching;
  page->dispatching = true;
  receiver->OnKeyChar(character, handled, suppress, 0);
  page->dispatching = wasDispatching;
}

bool TPDAUIEngineKeysManager::SendKeyUp(TPDAUIEngineElementPage* page, int key, uint32_t heldMs) {
  TPDAUIEngineElement* receiver = page->keyDownElement != nullptr ? page->keyDownElement
                                  : page->focus != nullptr        ? page->focus
                                                                  : page;
  bool handled = false;
  bool wasDispatching = page->dispatching;
  page->dispatching = true;
  receiver->OnKeyUp(key, &handled, static_cast<int>(heldMs));
  page->dispatching = wasDispatching;
  // The pairing ends with the release, so the next key goes by the focus again.
  page->keyDownElement = nullptr;
  return handled;
}

// ---- matching ----

bool TPDAUIEngineKeysManager::CheckDefinitions() {
  // Key 0 with the held state is no press or release, so only pressed, longpressed and
  // twokeyspress definitions can match on a tick.
  return RunPass(0, KeyStateHeld);
}

// A pass serves one event: the key-down of eventKey (KeyStateJustPressed), its key-up
// (KeyStateReleased) or a timer tick (KeyStateHeld). Press and release definitions only
// match in the pass of their own key's event, so a handler that runs the timer (a modal
// page) cannot fire them again while the key event is still being handled.
bool TPDAUIEngineKeysManager::RunPass(int eventKey, int eventState) {
  uint32_t now = engine->GetTickCount();
  bool fired = false;
  // Handlers may open pages that change the lists, so nothing is held across a delivery.
  for (int i = 0; i < definitions.count; ++i) {
    const TKeyDefinition& definition = definitions[i];
    TKeyPressed* entry = FindPressed(definition.key);
    if (entry == nullptr) continue;
    bool ownEvent = entry->key == eventKey && entry->state == eventState;
    if (!Matches(definition, *entry, now, ownEvent)) continue;
    if (!AppliesToPage(definition, TopPage()) || definition.command.Length() == 0) continue;
    // Time since this key last fired, 0 for the first time: fired at 1000 and again at 1050 gives
    // 50. Unsigned subtraction stays right when the tick count wraps round.
    uint32_t elapsed = entry->lastFireTime != 0 ? now - entry->lastFireTime : 0;
    // Set before the lock test, so a long press on a locked screen reports the locked tap once and
    // not on every tick.
    entry->lastFireTime = now;
    if (engine->inputLocked && !AllowedWhileLocked(definition.command)) {
      if (engine->CallbackLockedTap != nullptr) engine->CallbackLockedTap(engine->callbackUserData, 0, 0);
      return false;
    }
    // The entry must be marked before Deliver, because it may no longer exist afterwards. The
    // break flag and both texts are copied for the same reason: a handler may replace the
    // definitions.
    entry->suppressed = true;
    fired = true;
    bool stop = definition.break_;
    Deliver(DString(definition.command), DString(definition.commandAux), elapsed);
    if (stop) return true;
  }
  return fired;
}

bool TPDAUIEngineKeysManager::Matches(const TKeyDefinition& definition, const TKeyPressed& entry,
                                      uint32_t now, bool ownEvent) {
  // Shared by all definitions of the key: once one has fired, short, long and two-key definitions
  // stay silent until the key is released and pressed again.
  bool neverFired = entry.lastFireTime == 0;
  bool released = ownEvent && entry.state == KeyStateReleased;
  switch (definition.when) {
    case KeyWhenPress:
      return ownEvent && entry.state == KeyStateJustPressed;
    case KeyWhenPressed:
      // Matches in every pass while the key is down, so the command repeats with the timer.
      return true;
    case KeyWhenShortPressed:
      // Exactly 650 ms still counts as short; 651 ms is long.
      return released && now - entry.downTime <= kLongPressMs && neverFired;
    case KeyWhenLongPressed:
      // Does not wait for the release: it fires in the first pass after the limit, normally a
      // timer tick.
      return now - entry.downTime > kLongPressMs && neverFired;
    case KeyWhenUnpress:
      return released;
    case KeyWhenTwoKeysPress: {
      // The order of pressing does not matter; the first pass that finds both keys down, with
      // neither having fired, matches.
      TKeyPressed* second = FindPressed(definition.key2);
      return second != nullptr && neverFired && second->lastFireTime == 0;
    }
    default:
      return false;
  }
}

// Whole page ids only: "main" must not fire on "mymain".
bool TPDAUIEngineKeysManager::AppliesToPage(const TKeyDefinition& definition, TPDAUIEngineElementPage* page) {
  // The star also holds when there is no page or the page has no id; a list of names then never
  // matches.
  if (definition.onlyInPages.Strcmp("*") == 0) return true;
  if (page == nullptr || page->id.Length() == 0) return false;
  std::string_view id = page->id.c_str();
  std::string_view list = definition.onlyInPages.c_str();
  for (;;) {
    size_t comma = list.find(',');
    // With no comma left, npos makes substr take the rest, so the last name is compared too. In
    // "main, radar" the second name matches the id "radar" once its blank is trimmed; case has to
    // agree.
    if (TrimBlanks(list.substr(0, comma)) == id) return true;
    if (comma == std::string_view::npos) return false;
    list.remove_prefix(comma + 1);
  }
}

// The top page gets the command first; what it leaves goes to the application.
void TPDAUIEngineKeysManager::Deliver(const DString& command, const DString& commandAux, uint32_t elapsed) {
  if (TPDAUIEngineElementPage* page = TopPage()) {
    TPDAUIEngineCommand event(nullptr, command);
    event.elapsedMs = static_cast<int32_t>(elapsed);
    page->OnEvent(event);
    // A page that marks the event as handled keeps the command from the application.
    if (event.handled) return;
  }
  if (engine->CallbackExecuteCommand == nullptr) return;
  // The application may replace the argument; the definition keeps its own text.
  DString argument = commandAux;
  // The callback needs a place for its answer, but nothing reads it: RunPass counts the definition
  // as fired whether or not anyone took the command.
  bool taken = false;
  engine->CallbackExecuteCommand(engine->callbackUserData, command, argument, static_cast<int>(elapsed),
                                 &taken);
}
