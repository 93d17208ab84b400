// The map screen: the map view, the next-manoeuvre and distance gadgets, the data-field
// strip and the tool bar built from the engine's settings and command lists, buttons and
// panels kept in step with the engine every 2000 ms, short notices, a photo panel, the
// speed lock, and the map's and data fields' context menus. The root page hosts it in
// its "pageMap" frame.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "platform/engine/Comandas.h"

class TGadgetVisor2D;
class TGadgetPolivalentDataItem;
class TPDAUIEngineElementBox;
class TPDAUIEngineElementMenu;
class TPDAUIEngineElementSliderBox;
class TPDAUIEngineElementToolBar;

// Buttons, menus and child pages reach this page as named commands through OnEvent, which offers
// each to the private event handlers in turn. The handlers run engine commands by id and then
// mostly call Refresh and Invalidate, so the screen follows a change without waiting for the next
// timer tick.
class TPageMap : public TLumtraScreen {
 public:
  static constexpr int kRefreshMs = 2000;

  explicit TPageMap(TLumtraApp* application);
  ~TPageMap() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnMouseWheel(int x, int y, int delta) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  int RequiresOpenGL() override;
  bool IsAnimating() override;

  void Refresh() override;
  void ShowAutoHideMessage(const DString& text);
  bool ShowPhotoView(const char* imageFile, const char* caption, int mode);
  // Runs on the loadPolivalentDataFields command, which orvaEngine_datosModificados raises before
  // it refreshes the page.
  void BuildDataFieldStrip();
  void BuildToolBar();
  void SaveSlideTemplate();
  void RestoreSlideTemplate();
  // The tool bar's command list for the engine's modes: 3 on road, 5 in routing mode 3,
  // else 4.
  TVectorComandas& ToolBarCommands();

  // Shared by both context menus, which empty and refill it before each showing. It is a member,
  // not a local, so the entries still exist when the user picks one after the showing method has
  // returned.
  TVectorComandas contextCommands;
  TGadgetVisor2D* mapView = nullptr;  // owned by its box
  // Copied to config.mapSoftFullScreen each time showFullScreenSoft flips it.
  bool softFullScreen = false;
  bool templateContainerShown = true;

  TPDAUIEngineElement* btnZoomIn = nullptr;
  TPDAUIEngineElement* btnZoomOut = nullptr;
  TPDAUIEngineElement* btnShowPageRadars = nullptr;
  // After a change of 3D mode the handler reads which of btn3D, btn3DPlus and btn2D is visible to
  // choose its notice, so Refresh must run first.
  TPDAUIEngineElement* btn3D = nullptr;
  TPDAUIEngineElement* btn3DPlus = nullptr;
  TPDAUIEngineElement* btn2D = nullptr;
  TPDAUIEngineElement* btnTMCEventsOn = nullptr;
  TPDAUIEngineElement* btnTMCEventsOff = nullptr;
  TPDAUIEngineElement* btnAutoCenter = nullptr;
  TPDAUIEngineElement* btnMute = nullptr;
  TPDAUIEngineElement* lblTime = nullptr;  // optional
  TPDAUIEngineElement* btnChangeView = nullptr;
  // One menu element serves the map and the data fields; its old children are removed before each
  // build.
  TPDAUIEngineElementMenu* ctmContextMenu = nullptr;
  TPDAUIEngineElementBox* boxGadgetVisor2D = nullptr;
  TPDAUIEngineElementBox* boxPolivalentDataTemplate = nullptr;
  TPDAUIEngineElement* boxPolivalentDataTemplateContainer = nullptr;
  TPDAUIEngineElement* usercontrolMapInfoNext = nullptr;
  TPDAUIEngineElement* usercontrolMapInfoCurrent = nullptr;
  TPDAUIEngineElementBox* boxAutoHideMessage = nullptr;
  TPDAUIEngineElement* lblAutoHideMessage = nullptr;
  TPDAUIEngineElement* boxToolbarContainer = nullptr;
  TPDAUIEngineElementToolBar* tlbMainToolBar = nullptr;
  TPDAUIEngineElement* btnChangeViewButtons = nullptr;
  TPDAUIEngineElementBox* boxNavigationNextDistanceGadget = nullptr;
  TPDAUIEngineElement* boxNavigationNextDistance = nullptr;
  // Hiding the panel also removes its children, so the next photo starts from an empty box.
  TPDAUIEngineElementBox* boxMainFotoView = nullptr;
  TPDAUIEngineElement* boxNavigation = nullptr;
  TPDAUIEngineElement* boxNextManuobreContainerHead = nullptr;
  TPDAUIEngineElement* boxMenu = nullptr;
  // changeView steps this slider, chageViewButtons steps sliderBoxButtons.
  TPDAUIEngineElementSliderBox* sliderBox = nullptr;
  TPDAUIEngineElementSliderBox* sliderBoxButtons = nullptr;
  TPDAUIEngineElementBox* boxNextManuobre = nullptr;
  TPDAUIEngineElement* boxNextManuobreContainer = nullptr;
  TPDAUIEngineElement* btnTrackStop = nullptr;
  TPDAUIEngineElement* btnTrackActivate = nullptr;
  TPDAUIEngineElement* btnNavigationMenu = nullptr;
  TPDAUIEngineElement* usercontrolGraph = nullptr;

 private:
  void FindElements();
  void AddMapView();
  void AddNextManoeuvre();
  void AddDistanceField();
  bool PointerDevice();
  // Callers preset tick to 0 and both flags to true, then read a nonzero tick as "switched on".
  bool CommandState(int id, int32_t& tick, bool& visible, bool& enabled);
  bool Show(TPDAUIEngineElement* element, bool visible);
  void RefreshSpeedLock();
  void ShowRadarAlert();
  bool RadarsShown();
  bool CurrentSlideHides();
  bool StripShowsTime();
  void AdvanceSliderToStart();
  DString SlideCounter();
  void AddStripItem(TPDAUIEngineElementBox& container, TPDAUIEngineElement& itemTemplate, int field,
                    int variant);
  // Lets one handler reuse another by name, as changePanningRotating does with changeRotating and
  // changePanning.
  void RaiseOnSelf(const char* name, TPDAUIEngineElement* sender);
  void Notice(const char* key);
  // Returns whether the command answered nonzero; -1 is sent when the caller has no value to give.
  bool Run(int id, int value = -1);
  bool RunAndRefresh(int id, const char* noticeKey);
  // Each of the five handlers below returns true when the name is one of its own, even if nothing
  // could be done for it. False means only "not my name" and lets OnEvent try the next one.
  bool OnMapEvent(TPDAUIEngineCommand& command);
  bool OnPanelEvent(TPDAUIEngineCommand& command);
  bool OnScreenEvent(TPDAUIEngineCommand& command);
  bool OnWindowMessage(TPDAUIEngineCommand& command);
  bool OnPrefixEvent(TPDAUIEngineCommand& command);
  void OnZoom(TPDAUIEngineCommand& command, int id);
  void OnMovingMapArrows();
  void OnClose(TPDAUIEngineCommand& command);
  void NextManoeuvreAction();
  void ShowMenu();
  void ShowMapContextMenu();
  void ShowDataFieldContextMenu(TPDAUIEngineCommand& command);
  void OnMenuItemClicked(TPDAUIEngineCommand& command);
  void OnMenuItemClickedEnd(TPDAUIEngineCommand& command);
  // replyName must be a name that OnEvent knows, since the opened page's end is reported under it.
  void OpenWithReply(int id, TPDAUIEngineElement* sender, const char* replyName);
};
