// The application side of the engine for tests: the callbacks the navigator's application
// installs, answering as it does and recording what reached it, plus small pages and
// elements that log what the engine hands them.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/StringNomFitx.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"

namespace uiengine_test {

// A command that reached the application's command handler.
struct RunCommand {
  // Parsed with atoi from the text after the prefix, so a text without digits gives 0.
  int number;
  // The text after the first comma, or the argument handed to the callback when there is no comma.
  std::string argument;
  int value;
};

// Stands in for the application: a test installs it on an engine, sets fields such as
// displayAsleep or inputLocked to choose the answers, and reads the counters and lists afterwards.
// The engine holds plain function pointers, so each callback is a static function or a lambda
// without captures that finds its object through the user data.
class FakeApplication {
 public:
  // Installs every callback on the engine, with this object as the user data.
  void Install(TPDAUIEngine& engine) {
    // This pointer comes back as the first argument of each callback, so the object must stay at
    // this address for as long as the engine can call it.
    engine.callbackUserData = this;
    engine.CallbackTranslateText = &TranslateText;
    engine.CallbackPlaySound = &PlaySound;
    engine.CallbackSetVolume = [](void* u, int v) { Self(u)->volume = v; };
    engine.CallbackGetVolume = [](void* u) { return Self(u)->volume; };
    engine.CallbackGetMute = [](void* u) { return Self(u)->mute; };
    engine.CallbackSetMute = [](void* u, bool m) { Self(u)->mute = m; };
    engine.CallbackLoadSkinTheme = [](void*, int, int) {};
    engine.CallbackWakeUpClick = &WakeUpClick;
    engine.CallbackModalLoopQuit = [](void* u) { Self(u)->modalLoopQuits++; };
    // The three page callbacks only count the request and answer 1; no page is opened.
    engine.CallbackShowTextInputPage = [](void* u, TPDAUIEngineElementTextBox*, int) {
      Self(u)->textInputPages++;
      return 1;
    };
    engine.CallbackShowComboBoxPage = [](void* u, TPDAUIEngineElementComboBox*, int) {
      Self(u)->comboBoxPages++;
      return 1;
    };
    engine.CallbackShowMenuPage = [](void* u, TPDAUIEngineElementMenu*, int, int) {
      Self(u)->menuPages++;
      return 1;
    };
    engine.CallbackSetBrightness = [](void* u, int level) { Self(u)->brightness = level; };
    engine.CallbackGetBrightness = [](void* u) { return Self(u)->brightness; };
    engine.CallbackCreateUserControl = &CreateUserControl;
    engine.CallbackExecuteCommand = &ExecuteCommand;
    // Goes straight to Run and so past the input lock check in ExecuteCommand, which lets 548
    // through as well.
    engine.CallbackLockedTap = [](void* u, int, int) { Self(u)->Run(548, "", 0); };
    // Keeps only the latest geometry, as one comma-separated text that a test can compare in a
    // single step.
    engine.CallbackSaveWindowGeometry = [](void* u, int mode, int left, int top, int width, int height) {
      Self(u)->geometry = std::to_string(mode) + "," + std::to_string(left) + "," + std::to_string(top) +
                          "," + std::to_string(width) + "," + std::to_string(height);
    };
    engine.CallbackSaveScreenOrientation = [](void* u, int degrees, int) {
      // Turns degrees into the codes of the DMDO constants, where 270 is 4 and not 3. Other angles
      // give 0.
      Self(u)->orientationCode = degrees == 90 ? 1 : degrees == 180 ? 2 : degrees == 270 ? 4 : 0;
    };
  }

  std::vector<RunCommand> commands;       // through the command handler
  std::vector<std::string> otherTexts;    // texts taken without being commands
  std::vector<std::string> sounds;        // sound files played, with their parameter
  std::vector<std::string> userControls;  // user-control tags asked for
  bool inputLocked = false;               // the application's view of the engine's input lock
  bool displayAsleep = false;
  bool mute = false;
  int volume = 0;
  int brightness = 0;
  int modalLoopQuits = 0;
  int textInputPages = 0;
  int comboBoxPages = 0;
  int menuPages = 0;
  // -1 until an orientation has been saved, as 0 is a real code.
  int orientationCode = -1;
  std::string geometry;
  // Runs inside the command handler, after the command is recorded.
  std::function<void(const RunCommand&)> onCommand;

 private:
  // The cast is right only because Install stores a FakeApplication pointer as the user data.
  static FakeApplication* Self(void* user) { return static_cast<FakeApplication*>(user); }

  void Run(int number, const std::string& argument, int value) {
    // Recorded before onCommand runs, so the handler already finds the command in the list. It
    // gets a reference into that list, which holds until the next command is recorded.
    commands.push_back({number, argument, value});
    if (onCommand) onCommand(commands.back());
  }

  // A press while the display is off only switches it on.
  static bool WakeUpClick(void* u) {
    // Answers with the old state and clears it, so only the first press after falling asleep is
    // reported as a wake-up.
    bool asleep = Self(u)->displayAsleep;
    Self(u)->displayAsleep = false;
    return asleep;
  }

  static void TranslateText(void*, DString& text, int) {
    std::string s = text.c_str();
    // Replaces each occurrence of the six-character tag. The loop ends because the replacement
    // does not contain the tag; other tags stay as they are.
    for (size_t at; (at = s.find("{R203}")) != std::string::npos;) s.replace(at, 6, "Satellites");
    text = s.c_str();
  }

  static void PlaySound(void* u, TStringNomFitx& file, int parameter) {
    Self(u)->sounds.push_back(std::string(file.c_str()) + "|" + std::to_string(parameter));
  }

  static TPDAUIEngineElement* CreateUserControl(void* u, DString& tag) {
    static const char* const kKnown[] = {"usercontrol/usercontrolBattery", "usercontrol/usercontrolCompass",
                                         "usercontrol/usercontrolVelocity",
                                         "usercontrol/usercontrolMapScale"};
    // Recorded before the lookup, so tags that are refused show up too.
    Self(u)->userControls.push_back(tag.c_str());
    for (const char* known : kKnown) {
      if (tag.Strcmp(known) != 0) continue;
      // The new control goes to the caller, and nothing here keeps it. An unknown tag gives null.
      auto* control = new TPDAUIEngineElementBox();
      control->tag = tag;
      return control;
    }
    return nullptr;
  }

  // "OrvaEngCommand:<number>[,<argument>]" runs a command; the modified-data notice is
  // taken; anything else is declined.
  static void ExecuteCommand(void* u, const DString& text, DString& argument, int value, bool* taken) {
    static const char kPrefix[] = "OrvaEngCommand:";
    std::string command = text.c_str();
    // Starting at position 0, compare copes with texts shorter than the prefix; they simply
    // differ.
    if (command.compare(0, std::strlen(kPrefix), kPrefix) != 0) {
      *taken = command == "orvaEngine_datosModificados";
      if (*taken) Self(u)->otherTexts.push_back(command);
      return;
    }
    std::string rest = command.substr(std::strlen(kPrefix));
    size_t comma = rest.find(',');
    // "OrvaEngCommand:1,abc" leaves "1,abc": the comma is at 1, the argument is "abc" and the
    // number 1. Without a comma the passed argument is used, and substr up to npos below takes the
    // whole rest as the number. A trailing comma gives an empty argument, not the passed one.
    std::string arg = comma == std::string::npos ? argument.c_str() : rest.substr(comma + 1);
    int number = std::atoi(rest.substr(0, comma).c_str());
    bool allowedWhileLocked = number == 548 || number == 549 || number == 551 || number == 577;
    *taken = true;
    // A command stopped by the lock still counts as taken, but it is neither recorded nor run.
    if (Self(u)->inputLocked && !allowedWhileLocked) return;
    Self(u)->Run(number, arg, value);
  }
};

// What reached an element, in order.
using EventLog = std::vector<std::string>;

// A leaf element that logs its input.
class LoggingElement : public TPDAUIEngineElement {
 public:
  // Sets up by hand the links to engine, page and parent. The engine link must come first, because
  // the numeric id is drawn from the engine's element counter; the owner therefore needs an engine
  // already.
  LoggingElement(TPDAUIEngineElementPage* owner, const char* elementId, int x, int y, int w, int h) {
    engine = owner->engine;
    page = owner;
    parent = owner;
    id = elementId;
    numericId = 1001 + engine->elementCounter++;
    left = x;
    top = y;
    width = w;
    height = h;
  }
  void OnMouseDown(int x, int y, int button, int, int) override {
    // Positions are logged just as the engine passes them, with the button last.
    Log("down", x, y, button);
    if (pressOnDown) pressed = true;
  }
  void OnMouseMove(int x, int y, int button, bool* handled, int, int) override {
    Log("move", x, y, button);
    *handled = handleMove;
  }
  bool OnMouseUp(int x, int y, int button, bool* handled) override {
    Log("up", x, y, button);
    *handled = handleUp;
    // Cleared on each release, whether or not pressOnDown set it.
    pressed = false;
    return true;
  }
  bool OnLongPress(int x, int y, bool* handled) override {
    Log("longpress", x, y, 0);
    *handled = true;
    return true;
  }
  void OnDoubleClick(int x, int y, double elapsed) override {
    // The elapsed time is cut to a whole number so that the log text is predictable.
    Log("doubleclick", x, y, static_cast<int>(elapsed));
  }
  void OnMouseWheel(int x, int y, int delta) override { Log("wheel", x, y, delta); }
  void OnTimer() override {
    // Logged before the handler runs, so the entry is there even while the handler sits in a modal
    // loop or closes the page.
    log.push_back("timer");
    if (onTimer) onTimer();
  }

  EventLog log;
  // Makes the element mark itself as pressed from press to release.
  bool pressOnDown = false;
  // This and handleUp choose what the element reports back as handled; a long press is reported as
  // handled regardless.
  bool handleMove = true;
  bool handleUp = true;
  std::function<void()> onTimer;

 private:
  // Builds entries such as "down 5,5,0": event, position, then a button, wheel delta or elapsed
  // time.
  void Log(const char* what, int x, int y, int extra) {
    log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                  std::to_string(extra));
  }
};

// A page with a fixed list of logging elements instead of a loaded tree.
class LoggingPage : public TPDAUIEngineElementPage {
 public:
  LoggingPage(TPDAUIEngine* owner, const char* pageId) : TPDAUIEngineElementPage(owner) { id = pageId; }

  // Reads nothing from the skin or the file arguments. It fills the base page's loaded fields with
  // the skin's current state, so the page counts as loaded under that skin, language and scale.
  void Load(TPDAUIEngine* owner, TPDAUIEngineElementPage*, TPDAUIEngineElement*, TPDAUIEngineXml*,
            TFicheroKDX*) override {
    engine = owner;
    page = this;
    loads++;
    loadedSkinName = owner->skin.name;
    loadedDefaultSkinName = owner->skin.defaultSkinName;
    loadedLandscape = owner->skin.landscape;
    loadedLanguage = owner->skin.idLang;
    loadedScale = owner->skin.scale;
  }
  void Relayout() override {
    relayouts++;
    // Only a full-screen page follows the skin's size; others keep the rectangle they were given.
    // Without an engine the size stays as it is.
    if (fullScreen) {
      left = top = 0;
      width = engine != nullptr ? engine->skin.width : width;
      height = engine != nullptr ? engine->skin.height : height;
    }
  }
  void Reload() override {
    // A reload that the base page puts off is not counted, so reloads shows only those that would
    // really run.
    if (!DeferReload()) reloads++;
  }
  void DetachFromPage() override {
    detaches++;
    // Drops the page's pointers to single elements, so none of them outlives the page's time on
    // the stack.
    captureElement = focus = keyDownElement = paintElement = auxElement = nullptr;
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    events.push_back(command.name.c_str());
    lastResult = command.result;
    lastSender = command.sender;
    lastX = command.x;
    lastY = command.y;
    // Only ever clears the flag; otherwise the value set by the sender stands. onEvent runs after
    // this and can still change it.
    if (!handlesEvents) command.handled = false;
    if (onEvent) onEvent(command);
    return true;
  }
  TPDAUIEngineElement* HitTest(int x, int y) override {
    // Goes from the last added to the first, so where elements overlap the later one wins. Null
    // means that no visible element is there.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if ((*it)->visible && RectContainsPoint((*it)->GetScreenRect(), TPointIG(x, y))) return it->get();
    return nullptr;
  }
  TPDAUIEngineElement* FindByNumericId(int wanted) override {
    // The page itself is checked before its elements, so it wins if an id occurs twice.
    if (numericId == wanted) return this;
    for (auto& item : items)
      if (item->numericId == wanted) return item.get();
    return nullptr;
  }
  // Entries written by the page itself start with "page", which tells them apart from what the
  // elements log.
  void OnMouseDown(int x, int y, int button, int, int) override {
    events.push_back("page down " + std::to_string(x) + "," + std::to_string(y) + "," +
                     std::to_string(button));
  }
  bool OnMouseUp(int x, int y, int button, bool*) override {
    events.push_back("page up " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(button));
    return true;
  }
  void OnMouseWheel(int x, int y, int delta) override {
    events.push_back("page wheel " + std::to_string(x) + "," + std::to_string(y) + "," +
                     std::to_string(delta));
  }
  void OnDoubleClick(int x, int y, double) override {
    events.push_back("page doubleclick " + std::to_string(x) + "," + std::to_string(y));
  }
  // The three key handlers report the key as handled, so the engine sees it as taken by the page.
  void OnKeyDown(int key, bool* handled, bool*) override {
    events.push_back("key down " + std::to_string(key));
    *handled = true;
  }
  void OnKeyChar(int character, bool* handled, bool*, int) override {
    events.push_back("char " + std::to_string(character));
    *handled = true;
  }
  void OnKeyUp(int key, bool* handled, int) override {
    events.push_back("key up " + std::to_string(key));
    *handled = true;
  }

  LoggingElement* Add(const char* elementId, int x, int y, int w, int h) {
    items.push_back(std::make_unique<LoggingElement>(this, elementId, x, y, w, h));
    // The page keeps ownership. The pointer stays valid when more elements are added, because
    // items holds pointers and not the elements themselves.
    return items.back().get();
  }

  std::vector<std::unique_ptr<LoggingElement>> items;
  EventLog events;
  bool handlesEvents = true;
  std::function<void(TPDAUIEngineCommand&)> onEvent;
  int loads = 0;
  int relayouts = 0;
  int reloads = 0;
  int detaches = 0;
  // -1 until the first event; this and the fields below describe only the latest one.
  int lastResult = -1;
  TPDAUIEngineElement* lastSender = nullptr;
  int lastX = 0;
  int lastY = 0;
};

}  // namespace uiengine_test
