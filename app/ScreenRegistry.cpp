#include "app/ScreenRegistry.h"

#include "app/ScreenFactory.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageChooseCountry.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/dialogs/PageAdvice.h"
#include "screens/dialogs/PageChooseLanguage.h"
#include "screens/dialogs/PageHelpAbout.h"
#include "screens/dialogs/PageImageViewer.h"
#include "screens/dialogs/PageTextViewer.h"
#include "screens/dialogs/PageUIEngineStatus.h"

void RegisterCoreScreens(TScreenFactory& factory) {
  factory.Register("TPageMessageBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMessageBox(application, arguments.Int(0));
  });
  // The program's start makes this one call: the groups below join it here.
  RegisterSearchScreens(factory);
  RegisterViewerScreens(factory);
}

void RegisterSearchScreens(TScreenFactory& factory) {
  // (title, purpose)
  factory.Register("TPageMenuAddress", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuAddress(application, arguments.Text(0), arguments.Int(1));
  });
  factory.Register("TPageChooseCountry", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageChooseCountry(application);
  });
}

void RegisterViewerScreens(TScreenFactory& factory) {
  // (title, text, signpost)
  factory.Register("TPageTextViewer", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageTextViewer(application, arguments.Text(0), arguments.Text(1), arguments.Bool(2));
  });
  // (image file, title)
  factory.Register("TPageImageViewer", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageImageViewer(application, arguments.Text(0), arguments.Text(1));
  });
  factory.Register("TPageHelpAbout", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageHelpAbout(application);
  });
  factory.Register("TPageChooseLanguage", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageChooseLanguage(application);
  });
  factory.Register("TPageAdvice", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageAdvice(application);
  });
  factory.Register("TPageUIEngineStatus", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageUIEngineStatus(application);
  });
}
