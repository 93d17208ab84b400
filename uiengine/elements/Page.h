// The root element of a screen: a box loaded from a page file, stacked and shown by the
// engine. It keeps the focus, the element references of the input dispatch, its pop-ups,
// its running element timers, its image cache and the command sent back when it closes.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/Command.h"
#include "uiengine/DownloadManager.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/elements/Box.h"

class TDibIG;

// Values of the "transition" attribute.
enum TPDAUIEnginePageTransition {
  TransitionNone = 0,
  TransitionRtl = 1,     // "rtl"
  TransitionFadeIn = 2,  // "fadein"
};

class TPDAUIEngineElementPage : public TPDAUIEngineElementBox {
 public:
  explicit TPDAUIEngineElementPage(TPDAUIEngine* engine);
  ~TPDAUIEngineElementPage() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void DetachFromPage() override;
  bool RaiseCommand(const DString& name, int x, int y, bool withSound) override;
  void SaveCompiled(TFicheroKDX& stream) override;
  void Relayout() override;
  int GetMemorySize() override;

  // Slots the page adds after the box's.
  virtual void Reload();
  virtual void RequestReload();
  // While a page is loading, a reload is only requested and runs once the stack settles;
  // true when it was put off so.
  bool DeferReload();
  virtual void LoadPage(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                        const DString& name);
  virtual void OnFocusChanged(TPDAUIEngineElement* element);
  // Above 0: the page needs OpenGL; below 0: it must not have it; 0: no vote.
  virtual int RequiresOpenGL();
  virtual bool IsAnimating();
  virtual void SetAnimating(bool value);

  void Close(uint8_t result);
  void SetFocus(TPDAUIEngineElement* element, bool force);
  void ShowPopup(TPDAUIEngineElement* element);
  void ClosePopup(TPDAUIEngineElement* element);
  void CloseAllPopups();
  void FocusNext();
  void FocusPrevious();
  void FocusUp();
  void FocusDown();
  bool IsTopPage();
  bool NeedsRebuild();
  // LoadPage, optionally passing over a compiled form (compiling a skin reads the XML).
  void LoadPageFile(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                    const DString& name, bool allowCompiled);
  // The page that holds this one through iframes, or this page.
  TPDAUIEngineElementPage* Outermost();

  DString loadedSkinName;
  bool loadedLandscape;
  int32_t loadedLanguage;
  float loadedScale;
  DString loadedDefaultSkinName;
  DString loadedTheme, loadedTheme2;  // the skin's two themes at the last load
  DString fileName;
  TPDAUIEngineResourceCache resources;
  TPDAUIEngineElement* paintElement;
  TPDAUIEngineElement* captureElement;
  TPDAUIEngineElement* auxElement;
  TPDAUIEngineElement* keyDownElement;
  TPDAUIEngineElement* focus;
  VectorP<TPDAUIEngineElement> popups;  // not owning, oldest first
  Vector<int32_t> timers;               // numeric ids of the elements whose timers run
  bool shown;
  uint8_t result;
  bool closed;
  bool reloadRequested;
  int32_t loading;  // its load, show or reload is under way (TPageLoadScope)
  bool fullScreen;
  bool modal;
  bool avoidChangeFocus;
  bool avoidPreviousPageBackgroundEffect;
  uint32_t transitionTick;  // engine tick of its last transition paint
  TPDAUIEngineCommand closeCommand;
  DString name;
  bool dispatching;
  bool forcePortrait;
  bool forceLandscape;
  TPDAUIEngineDownloadManager downloads;
  bool animating;
  bool focusToFirstVisibleElementOnLoad;
  bool keepOnReload;
  int32_t transition;       // TPDAUIEnginePageTransition
  TDibIG* transitionImage;  // not owned; only while a transition runs
  TRectIG transitionSourceRect;
  TRectIG transitionRect;
  int32_t transitionAlpha;

 private:
  void ResetForLoad(TPDAUIEngine* engine);
  void ReadCompiledTail(TFicheroKDX& stream);
  void ReadAttributes(TPDAUIEngineXml& node);
  bool LoadCompiledForm(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent);
  void LoadXmlForm(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent);
  void ExpandUserControls(TPDAUIEngineXml& document);
  void MoveFocus(TPDAUIEngineElement* element);
  void SendMenuHideCommand(TPDAUIEngineElement* element);
  TPDAUIEngineElement* FocusCandidate(TPDAUIEngineElement* entry);
  int IndexOfFocus(VectorP<TPDAUIEngineElement>& entries);
  void FocusFirstCandidate(VectorP<TPDAUIEngineElement>& entries, int start, int step);
  void FocusLastButFirst(VectorP<TPDAUIEngineElement>& entries);
};
