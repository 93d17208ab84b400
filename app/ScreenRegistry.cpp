/*
 * Fills a screen factory with makers for the page classes, so that openers can ask for pages by
 * name. RegisterCoreScreens is the way in: it registers the message box and then calls the other
 * groups, and RegisterSearchScreens in turn calls two more. Registering builds no page. When a
 * page is asked for, its maker reads any arguments by position in the order the opener gave them,
 * calls the constructor with new and sometimes sets further fields. The typed reads throw when an
 * argument is missing or of another kind, so opener and maker have to change together.
 */
#include "app/ScreenRegistry.h"

#include "app/PageContextMenu.h"
#include "app/PageMapToolbar.h"
#include "app/PageMenu.h"
#include "app/ScreenFactory.h"
#include "platform/engine/MonitorProc.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/data/PageListas.h"
#include "screens/data/PagePolivalentData.h"
#include "screens/data/PagePolivalentDataSelector.h"
#include "screens/data/PagePolivalentDataSelectorField.h"
#include "screens/data/PagePolivalentDataSelectorTemplate.h"
#include "screens/data/PageProperties.h"
#include "screens/data/PageRadars.h"
#include "screens/data/PageSatellites.h"
#include "screens/data/PageShowInMap.h"
#include "screens/data/PageSpeedAlert.h"
#include "screens/data/PageStatus.h"
#include "screens/data/PageToolbarButtonsSelector.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageAdvice.h"
#include "screens/dialogs/PageBatteryLow.h"
#include "screens/dialogs/PageBlocker.h"
#include "screens/dialogs/PageChooseLanguage.h"
#include "screens/dialogs/PageHelpAbout.h"
#include "screens/dialogs/PageImageViewer.h"
#include "screens/dialogs/PageInitialSteps.h"
#include "screens/dialogs/PageInputComboBox.h"
#include "screens/dialogs/PageInputOptionsBox.h"
#include "screens/dialogs/PageInputSaveFiles.h"
#include "screens/dialogs/PageLoading.h"
#include "screens/dialogs/PageTextViewer.h"
#include "screens/dialogs/PageUIEngineStatus.h"
#include "screens/search/PageChooseCountry.h"
#include "screens/search/PageChooseLocation.h"
#include "screens/search/PageCoordinatesInputBox.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PageMenuGotoByCourseAndDistance.h"
#include "screens/search/PageMenuItinerary.h"
#include "screens/search/PageMenuMyDestinations.h"
#include "screens/search/PageMenuMyDestinationsManager.h"
#include "screens/search/PageMenuMyDestinationsManagerNew.h"
#include "screens/search/PageMenuHistoric.h"
#include "screens/search/PageMenuPOIDetail.h"
#include "screens/search/PageMenuPOIS.h"
#include "screens/search/PageMenuPOISBdNyme.h"
#include "screens/search/PageMenuPOISByName.h"
#include "screens/search/PageMenuPOISByNameDetails.h"
#include "screens/search/PageRouteSimulator.h"

void RegisterCoreScreens(TScreenFactory& factory) {
  factory.Register("TPageMessageBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMessageBox(application, arguments.Int(0));
  });
  // The program's start makes this one call: the groups below join it here.
  RegisterSearchScreens(factory);
  // The order of the groups matters only where two of them use the same class name, because the
  // later registration would replace the earlier.
  RegisterViewerScreens(factory);
  RegisterDataScreens(factory);
  RegisterMapViewScreens(factory);
  RegisterMapScreens(factory);
  RegisterNoticeScreens(factory);
  RegisterPropertyScreens(factory);
  RegisterToolScreens(factory);
  RegisterInputDialogScreens(factory);
  RegisterDataFieldScreens(factory);
  RegisterMenuScreens(factory);
  RegisterStatusScreens(factory);
  RegisterFileChooserScreens(factory);
  RegisterTextEntryScreens(factory);
  RegisterPlaceHistoryScreens(factory);
  RegisterMenuDialogScreens(factory);
}

void RegisterSearchScreens(TScreenFactory& factory) {
  // (title, purpose)
  factory.Register("TPageMenuAddress", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuAddress(application, arguments.Text(0), arguments.Int(1));
  });
  // The argument list is left unnamed where a page needs only the application. Anything an opener
  // passes to such a page is ignored, not refused.
  factory.Register("TPageChooseCountry", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageChooseCountry(application);
  });
  // These two groups are reached through this function, so a call from RegisterCoreScreens as well
  // would only repeat their registrations.
  RegisterPoiNameScreens(factory);
  RegisterDestinationScreens(factory);
}

// The place chooser, the favourites and the itinerary.
void RegisterDestinationScreens(TScreenFactory& factory) {
  // (title, purpose, hide the current and cursor rows)
  factory.Register("TPageChooseLocation", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The third value is read as an int although it answers a yes-or-no question. An opener has to
    // pass 1 or 0, since true would be stored as a bool and the read would throw.
    return new TPageChooseLocation(application, arguments.Text(0), arguments.Int(1), arguments.Int(2));
  });
  // (purpose)
  factory.Register("TPageMenuMyDestinations", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuMyDestinations(application, arguments.Int(0));
  });
  // (mode)
  factory.Register("TPageMenuMyDestinationsManager",
                   [](TLumtraApp* application, const TScreenArguments& arguments) {
                     return new TPageMenuMyDestinationsManager(application, arguments.Int(0));
                   });
  // (place copied, mode)
  factory.Register("TPageMenuMyDestinationsManagerNew",
                   [](TLumtraApp* application, const TScreenArguments& arguments) {
                     // The stored pointer is dereferenced here, so it must not be null and the
                     // place must live until the page is made. The type has to match exactly: a
                     // TGeoCode given through a base-class pointer would be remembered as the base
                     // and the read would throw std::bad_cast.
                     return new TPageMenuMyDestinationsManagerNew(application, *arguments.Object<TGeoCode>(0),
                                                                  arguments.Int(1));
                   });
  // () then the list type
  factory.Register("TPageMenuItinerary", [](TLumtraApp* application, const TScreenArguments& arguments) {
    auto* page = new TPageMenuItinerary(application);
    // listType is a field and not a constructor argument, so it is set afterwards. An empty list
    // leaves what the constructor chose; the Itinerary command passes 1.
    if (arguments.Count() > 0) page->listType = arguments.Int(0);
    return page;
  });
}

void RegisterPoiNameScreens(TScreenFactory& factory) {
  // (title, purpose, POI file)
  factory.Register("TPageMenuPOISByName", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuPOISByName(application, arguments.Text(0), arguments.Int(1), arguments.Text(2));
  });
  factory.Register("TPageMenuPOISBdNyme", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuPOISBdNyme(application, arguments.Text(0), arguments.Int(1), arguments.Text(2));
  });
  // (group) copied
  factory.Register("TPageMenuPOISByNameDetails",
                   [](TLumtraApp* application, const TScreenArguments& arguments) {
                     return new TPageMenuPOISByNameDetails(application, *arguments.Object<TGeoCode>(0));
                   });
  // (place, reference, use the reference's position) copied
  factory.Register("TPageMenuPOIDetail", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // Both pointers are dereferenced before the constructor runs, so the reference place must be
    // given even when the third argument is false.
    return new TPageMenuPOIDetail(application, *arguments.Object<TGeoCode>(0), *arguments.Object<TGeoCode>(1),
                                  arguments.Bool(2));
  });
}

void RegisterPlaceHistoryScreens(TScreenFactory& factory) {
  // (purpose)
  factory.Register("TPageMenuHistoric", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuHistoric(application, arguments.Int(0));
  });
  // (title, purpose, POI file, category numbers)
  factory.Register("TPageMenuPOIS", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // All four slots must be filled. PoiDatabase puts the command's text in the third and
    // cmdSearchPOI puts it in the fourth, each with a default DString in the other.
    return new TPageMenuPOIS(application, arguments.Text(0), arguments.Int(1), arguments.Text(2),
                             arguments.Text(3));
  });
  factory.Register("TPageRouteSimulator", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageRouteSimulator(application);
  });
}

void RegisterViewerScreens(TScreenFactory& factory) {
  // (title, text, signpost)
  factory.Register("TPageTextViewer", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The last argument must be a real bool: a 1 would be stored as an int and Bool(2) would
    // throw.
    return new TPageTextViewer(application, arguments.Text(0), arguments.Text(1), arguments.Bool(2));
  });
  // (image file, title)
  factory.Register("TPageImageViewer", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The file comes before the title here, while the text viewer takes its title first. Both are
    // DStrings, so the typed reads cannot notice a swap.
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

namespace {

// The type filter comes as the engine's list (ended by -1) or, from openers without one,
// as the number 0.
const int32_t* TypeFilter(const TScreenArguments& arguments, int i) {
  // The plain 0 is stored as an int and not as a null pointer, so it has to be recognised by its
  // kind before Object is tried, which would throw. Any other number gives a null filter as well.
  if (std::holds_alternative<int>(arguments[i])) return nullptr;
  // Constness is dropped when types are compared, so a list given as int32_t* or as const int32_t*
  // is accepted. Only its address is passed on.
  return arguments.Object<const int32_t>(i);
}

}  // namespace

void RegisterDataScreens(TScreenFactory& factory) {
  // (root, mode, type filter, show OK, title, root row), then the fields an opener may set:
  // context-menu flags and the include flag.
  factory.Register("TPageArbolDeDatos", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The first six arguments are required. DataBranch, for example, sends element, 0, 0, false,
    // title, false, 2, false: the second 0 becomes a null filter, and the final 2 and false go to
    // the fields set below.
    auto* tree = new TPageArbolDeDatos(application, arguments.Object<TElementoGPS>(0), arguments.Int(1),
                                       TypeFilter(arguments, 2), arguments.Bool(3), arguments.Text(4),
                                       arguments.Bool(5));
    // Position decides which field is meant. Seven arguments set only the flags and eight set
    // both, so the include flag cannot be given without the flags before it; absent ones keep the
    // constructor's values.
    if (arguments.Count() > 6) tree->contextMenuFlags = arguments.Int(6);
    if (arguments.Count() > 7) tree->includeFlag = arguments.Bool(7);
    return tree;
  });
  // (parent element, context-menu kind, list flags)
  factory.Register("TPageListas", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageListas(application, arguments.Object<TElementoGPS>(0), arguments.Int(1),
                           arguments.Int(2));
  });
}

void RegisterMapViewScreens(TScreenFactory& factory) {
  // (title, purpose)
  factory.Register("TPageMenuChooseWithMap", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuChooseWithMap(application, arguments.Text(0), arguments.Int(1));
  });
  // (purpose)
  factory.Register("TPageMenuGotoByCourseAndDistance",
                   [](TLumtraApp* application, const TScreenArguments& arguments) {
                     return new TPageMenuGotoByCourseAndDistance(application, arguments.Int(0));
                   });
  // (field name, coordinate text)
  factory.Register("TPageCoordinatesInputBox",
                   [](TLumtraApp* application, const TScreenArguments& arguments) {
                     return new TPageCoordinatesInputBox(application, arguments.Text(0), arguments.Text(1));
                   });
  // (element)
  factory.Register("TPageShowInMap", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The argument must have been given as a TElementoGPS pointer, which is why ShowHome converts
    // its TGeoCode first. A null one is passed on to the page.
    return new TPageShowInMap(application, arguments.Object<TElementoGPS>(0));
  });
}

// Progress, screen lock, battery warning and first-start steps.
void RegisterNoticeScreens(TScreenFactory& factory) {
  factory.Register("TPageLoading", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // Two values go to the constructor and four are set as fields, all before the caller gets the
    // page and can show it. There is no count check, so an opener has to supply all six.
    auto* page = new TPageLoading(application, arguments.Bool(0), arguments.Bool(1));
    page->monitor = arguments.Object<TMonitorProc>(2);
    page->message = arguments.Text(3);
    page->title = arguments.Text(4);
    // This is the address of a bool, kept as an object argument, and not a flag read with Bool.
    // The page and the opener share the one variable.
    page->engineCancel = arguments.Object<bool>(5);
    return page;
  });
  factory.Register("TPageBlocker", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageBlocker(application, arguments.Int(0), arguments.Text(1), arguments.Text(2),
                            arguments.Text(3), arguments.Text(4));
  });
  factory.Register("TPageBatteryLow", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageBatteryLow(application);
  });
  factory.Register("TPageInitialSteps", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageInitialSteps(application, arguments.Text(0));
  });
}

void RegisterPropertyScreens(TScreenFactory& factory) {
  // (element, mode)
  factory.Register("TPageProperties", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageProperties(application, arguments.Object<TElementoGPS>(0), arguments.Int(1));
  });
}

// The save-files page and the option and combo-list dialogs.
void RegisterInputDialogScreens(TScreenFactory& factory) {
  // (mode, title, message)
  factory.Register("TPageInputSaveFiles", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // SaveFiles works the mode out as 0, 1 or 2 and leaves title and message as default DStrings.
    return new TPageInputSaveFiles(application, arguments.Int(0), arguments.Text(1), arguments.Text(2));
  });
  // (title, text, options, selected index, long layout)
  factory.Register("TPageInputOptionsBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The options are passed by address and dereferenced here, so the opener needs a non-null
    // pointer to a vector that lives at least until the page is made. The selected index is handed
    // on as given.
    return new TPageInputOptionsBox(application, arguments.Text(0), arguments.Text(1),
                                    *arguments.Object<const Vector<DString>>(2), arguments.Int(3),
                                    arguments.Bool(4));
  });
  // (title, combo box)
  factory.Register("TPageInputComboBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageInputComboBox(application, arguments.Text(0),
                                  arguments.Object<TPDAUIEngineElementComboBox>(1));
  });
}

// The data-field pages, their editor and choosers, and the tool-bar buttons selector.
void RegisterDataFieldScreens(TScreenFactory& factory) {
  factory.Register("TPagePolivalentData", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPagePolivalentData(application);
  });
  // (layout entry shown first)
  factory.Register(
      "TPagePolivalentDataSelector", [](TLumtraApp* application, const TScreenArguments& arguments) {
        // With no argument the page starts at entry 0; the cmdSelectDataFieldTemplate row sends a
        // number taken from the command.
        return new TPagePolivalentDataSelector(application, arguments.Count() > 0 ? arguments.Int(0) : 0);
      });
  // (slot reference, field now in the slot)
  factory.Register(
      "TPagePolivalentDataSelectorField", [](TLumtraApp* application, const TScreenArguments& arguments) {
        // Both numbers are required here, unlike the other two selectors, which fall back to 0.
        return new TPagePolivalentDataSelectorField(application, arguments.Int(0), arguments.Int(1));
      });
  // (template selected first; 0 none)
  factory.Register("TPagePolivalentDataSelectorTemplate", [](TLumtraApp* application,
                                                             const TScreenArguments& arguments) {
    return new TPagePolivalentDataSelectorTemplate(application, arguments.Count() > 0 ? arguments.Int(0) : 0);
  });
  factory.Register("TPageToolbarButtonsSelector", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageToolbarButtonsSelector(application);
  });
}

// The main menu, the map's tool-bar page and the page of a menu in window mode.
void RegisterMenuScreens(TScreenFactory& factory) {
  // (root command: -1 for the whole menu)
  factory.Register("TPageMenu", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // MainMenu sends -1 for cmdShowMenu and otherwise the command's id. An empty list counts as
    // -1.
    return new TPageMenu(application, arguments.Count() > 0 ? arguments.Int(0) : -1);
  });
  // (command list)
  factory.Register("TPageMapToolbar", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMapToolbar(application, arguments.Object<TVectorComandas>(0));
  });
  // (menu)
  factory.Register("TPageContextMenu", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageContextMenu(application, arguments.Object<TPDAUIEngineElementMenu>(0));
  });
}

// The four pages here take nothing but the application, so an empty argument list is enough, which
// is how cmdShowSatellites and cmdShowStatus open theirs through Plain.
void RegisterStatusScreens(TScreenFactory& factory) {
  factory.Register("TPageSatellites", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageSatellites(application);
  });
  factory.Register("TPageStatus", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageStatus(application);
  });
  factory.Register("TPageRadars", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageRadars(application);
  });
  factory.Register("TPageSpeedAlert", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageSpeedAlert(application);
  });
}
