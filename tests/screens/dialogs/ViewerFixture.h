// The application of AppTest with the real viewer screens registered, and in place of the
// start-up that is not there yet the text callbacks the road sign draws with and the
// three engine callbacks these screens rely on: the
// text-view and photo-view requests reach the application and the language-changed
// callback copies the language into the skin settings. Restart() ends the headless
// program and starts it again on the same device folder.
#pragma once

#include <string>

#include "app/AppFixture.h"
#include "uiengine/Command.h"

namespace app_test {

class ViewerTest : public AppTest {
 protected:
  explicit ViewerTest(platform::DisplayConfig screen = {240, 320, 96})
      : ViewerTest(AppSetup{screen, nullptr, nullptr}) {}
  explicit ViewerTest(const AppSetup& setup) : AppTest(setup), setup_(setup) { Prepare(); }
  ~ViewerTest() override { engine_test::ResetLanguageTable(); }

  // A screen made by the factory and shown on top, replying "<name>End" to the root page.
  TLumtraScreen* Open(const char* className, const TScreenArguments& arguments = {}) {
    TLumtraScreen* page = app->CreateScreen(className, arguments);
    EXPECT_NE(page, nullptr) << className;
    if (page == nullptr) return nullptr;
    page->closeCommand.name = className;
    page->closeCommand.name << "End";
    page->closeCommand.sender = nullptr;
    ui().ShowPage(page, nullptr);
    Pump();
    return page;
  }
  // A tap long enough after the previous one not to make a double click with it.
  void Press(TPDAUIEngineElement* element) {
    RunFor(500);
    Tap(element);
  }
  template <class T>
  T* TopAs() {
    return dynamic_cast<T*>(Top());
  }

  // The replies that reached the root page: name and result, in order.
  struct Reply {
    std::string name;
    int result;
  };
  std::vector<Reply> replies;

  void Restart() {
    // What the program's exit does: the pages go, the engine writes its settings.
    ui().Quit();
    ui().CloseFinishedPages();
    if (ui().IsOnStack(root)) ui().ClosePage(root, false);
    app->engine.Close(true);
    app.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    fakes.made.clear();
    app = setup_.makeApp ? setup_.makeApp() : std::make_unique<TLumtraApp>();
    DString error;
    ASSERT_TRUE(app->engine.Inicializa0());
    ASSERT_TRUE(app->engine.Inicializa1(error)) << error.c_str();
    ASSERT_TRUE(app->engine.Inicializa2(error)) << error.c_str();
    static int restarts = 0;
    std::string className = "ORVAPOCKETRESTART" + std::to_string(++restarts);
    app->uiEngine =
        new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app->mainWindow = ui().window;
    app->InstallUIEngineCallbacks();
    ui().skinsPath = "\\skins";
    DString name = "default";
    ASSERT_TRUE(ui().LoadSkin(name, "day", "", "", error)) << error.c_str();
    RegisterCoreScreens(app->screens);
    fakes.Register(app->screens, "TPageMain");
    root = app->CreateScreen("TPageMain", {});
    app->mainPage = root;
    ui().ShowPage(root, nullptr);
    Prepare();
  }

 private:
  void Prepare() {
    RegisterViewerScreens(app->screens);
    ui().InstallTextCallbacks(true);  // the sign's letters
    TOrvaneEngineInterface& engine = app->engine;
    engine.SetCallbackTextViews(
        [](void* user, const DString& text, const DString& title, int32_t mode) {
          return static_cast<TLumtraApp*>(user)->ShowTextView(text.c_str(), title.c_str(), mode) != 0;
        },
        app.get());
    engine.SetCallbackFotoViews(
        [](void* user, const DString& file, const DString& text, int32_t mode) {
          return static_cast<TLumtraApp*>(user)->ShowFotoView(file.c_str(), text.c_str(), mode) != 0;
        },
        app.get());
    engine.SetCallbackLanguageChanged(&CopyLanguage, app.get());
    CopyLanguage(app.get());
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      replies.push_back({command.name.c_str(), command.result});
      return false;
    };
  }
  static void CopyLanguage(void* user) {
    auto* application = static_cast<TLumtraApp*>(user);
    TintConfig& language = application->engine.config.language;
    if (!language.loaded) language.ReadVal2();
    application->uiEngine->skin.idLang = language;
    application->uiEngine->skin.rtl = application->engine.GetIdioma_IsRightToLeft() != 0;
  }

  AppSetup setup_;
};

}  // namespace app_test
