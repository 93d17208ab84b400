// The registration calls that fill the screen factory, one per group of screens; the
// application makes them when it starts.
#pragma once

class TScreenFactory;

// The screens the application core opens itself (the message box), then every group below.
void RegisterCoreScreens(TScreenFactory& factory);
// The map page.
void RegisterMapScreens(TScreenFactory& factory);
// The search and destination screens: the address search and the country chooser.
void RegisterSearchScreens(TScreenFactory& factory);
// The name searches of POI files, their group entries and the POI detail page.
void RegisterPoiNameScreens(TScreenFactory& factory);
// The place chooser, the favourites with their manager, and the itinerary (called by
// RegisterSearchScreens).
void RegisterDestinationScreens(TScreenFactory& factory);
// The viewers and informative screens: the text and image viewers, the about page, the
// language chooser, the start-up advice and the UI engine's status report.
void RegisterViewerScreens(TScreenFactory& factory);
// The data tree and the element lists.
void RegisterDataScreens(TScreenFactory& factory);
// The map views and coordinates: pick on map, point by course and distance, the
// coordinates input and show in map.
void RegisterMapViewScreens(TScreenFactory& factory);
// The progress page, the screen-lock notice, the battery warning and the first-start steps.
void RegisterNoticeScreens(TScreenFactory& factory);
// The property sheet of elements and settings groups.
void RegisterPropertyScreens(TScreenFactory& factory);
// The volume page, where-am-I, the track graph, the skin manager and the remote data
// download (ToolScreensRegistry.cpp).
void RegisterToolScreens(TScreenFactory& factory);
// The save-files page and the option and combo-list dialogs.
void RegisterInputDialogScreens(TScreenFactory& factory);
// The data-field pages, their editor, the field and template choosers and the tool-bar
// buttons selector.
void RegisterDataFieldScreens(TScreenFactory& factory);
// The text entry page and the online service's login (TextEntryScreensRegistry.cpp).
void RegisterTextEntryScreens(TScreenFactory& factory);
// The history, the POIs near a reference and the route simulator.
void RegisterPlaceHistoryScreens(TScreenFactory& factory);
// The main menu, the map's tool-bar page and the page of a menu in window mode.
void RegisterMenuScreens(TScreenFactory& factory);
// The GPS and device status screens: satellites, status, speed cameras, speed alert.
void RegisterStatusScreens(TScreenFactory& factory);
// The file and folder choosers (FileChooserScreensRegistry.cpp).
void RegisterFileChooserScreens(TScreenFactory& factory);
// The plain and icon menus and the key assignment page (MenuDialogsRegistry.cpp).
void RegisterMenuDialogScreens(TScreenFactory& factory);
