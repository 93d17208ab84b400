// Base of everything a skin page shows: tree links, geometry, box model, per-state
// decoration, commands, focus/press/hover state and an optional periodic timer.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/elements/Decorations.h"

class IDC;
class TDibIG;
class TFicheroKDX;
class TPDAUIEngine;
class TPDAUIEngineCommand;
class TPDAUIEngineElementPage;
class TPDAUIEngineXml;

class TPDAUIEngineElement {
 public:
  TPDAUIEngineElement();
  TPDAUIEngineElement(const TPDAUIEngineElement&) = delete;
  TPDAUIEngineElement& operator=(const TPDAUIEngineElement&) = delete;

  // Virtual operations, in slot order.
  virtual ~TPDAUIEngineElement();
  virtual void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                    TPDAUIEngineXml* node, TFicheroKDX* stream);
  virtual int GetPreferredHeight(int availableWidth);
  virtual int GetPreferredWidth(int availableHeight);
  virtual void SetBounds(int left, int top, int width, int height);
  virtual void Paint(IDC& dc, int x, int y);
  virtual TPDAUIEngineElement* HitTest(int x, int y);
  virtual TPDAUIEngineElement* FindByNumericId(int id);
  virtual TPDAUIEngineElement* FindByClass(const DString& className);
  virtual TPDAUIEngineElement* GetNextSibling();
  virtual TPDAUIEngineElement* GetPreviousSibling();
  virtual void CollectDescendants(VectorP<TPDAUIEngineElement>& list, bool onlyVisibleAndEnabled);
  virtual void CollectAncestors(VectorP<TPDAUIEngineElement>& list);
  virtual TRectIG GetScreenRect();
  virtual TRectIG GetScreenRectScrolled();
  virtual TPDAUIEngineElementPage* GetPage();
  virtual void OnMouseEnter(int x, int y, int button);
  // a and b are carried through untouched for the engine.
  virtual void OnMouseDown(int x, int y, int button, int a, int b);
  virtual void OnMouseMove(int x, int y, int button, bool* handled, int a, int b);
  virtual void OnMouseWheel(int x, int y, int delta);
  virtual bool OnMouseUp(int x, int y, int button, bool* handled);
  virtual void OnMouseLeave(int x, int y, int button);
  virtual void OnDoubleClick(int x, int y, double elapsedMs);
  virtual bool OnLongPress(int x, int y, bool* handled);
  // The flags are the keys manager's: handled, and "suppress the character and key-up".
  virtual void OnKeyDown(int key, bool* handled, bool* suppress);
  virtual void OnKeyChar(int character, bool* handled, bool* suppress, int extra);
  virtual void OnKeyUp(int key, bool* handled, int heldMs);
  virtual bool Press();
  virtual void Release();
  virtual void OnGotFocus(TPDAUIEngineElement* other);
  virtual void OnLostFocus(TPDAUIEngineElement* other);
  virtual void OnDropFiles(Vector<DString>& files, int x, int y);
  virtual void OnTimer();
  virtual bool OnEvent(TPDAUIEngineCommand& command);
  virtual void DetachFromPage();
  virtual void CopyFrom(TPDAUIEngineElement* other);
  virtual bool RaiseCommand(const DString& name, int x, int y, bool withSound);
  virtual void SaveCompiled(TFicheroKDX& stream);
  virtual int PrepareFont();
  virtual void Relayout();
  virtual void EnsureVisible();
  virtual void Translate();
  virtual void EnsureId();
  virtual bool IsEffectivelyVisible();
  virtual bool HasContent();
  virtual int GetMemorySize();

  void StartTimer();
  void StopTimer();
  void Invalidate();
  bool IsFocused();
  // The state whose decoration shows: Disabled, then Pressed, Focus (or shown as focused
  // though it is not), Hover, else Normal.
  int CurrentVisualState(bool showAsFocused = false);
  bool IsShownAsPopup();
  // A new element of the same tag from the engine's factory, loaded with nothing and
  // given this element's state; owned by the caller.
  TPDAUIEngineElement* Clone();

  // Elements alive in the process (constructed and not yet destroyed).
  static int LiveCount();

  TPDAUIEngine* engine;
  TPDAUIEngineElementPage* page;
  TPDAUIEngineElement* parent;
  DString tag;
  DString id;
  int32_t numericId;
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
  int32_t minimumHeight;
  int32_t minimumWidth;
  int32_t maximumHeight;
  int32_t maximumWidth;
  TPDAUIEngineBorder border[kVisualStateCount];
  TPDAUIEnginePadding padding;
  TPDAUIEngineMargins margin;
  TColorIG foreground[kVisualStateCount];
  TPDAUIEngineBackground background[kVisualStateCount];
  int32_t pack;   // TPDAUIEngineAlign
  int32_t align;  // TPDAUIEngineAlign
  TPDAUIEngineFontDescriptor font;
  TPDAUIEngineShortcut shortcut;
  bool visible;
  bool enabled;
  int32_t flex;
  int32_t colspan;
  int32_t rowspan;
  TDibIG* image;  // borrowed from a resource cache
  DString imageName;
  DString label;
  DString onCommand;
  DString onCommandSound;
  DString onContextMenuCommand;
  bool isFocusable;
  bool isClickable;
  int32_t focusToRestore;
  bool pressed;
  bool hover;
  int32_t timerInterval;
  uint32_t timerStartTick;
  uint32_t timerLastFire;
  bool timerRunning;
  DString class_;
  bool allowMouseDownAfterPopupClose;
  bool avoidPaddingRescale;
  // The screens' own value or pointer for a row or gadget; never loaded, saved or copied.
  intptr_t userValue;

 private:
  void LoadAttributes(TPDAUIEngineXml* node);
  void LoadBoxModel(TPDAUIEngineXml* node, float scale);
  void LoadDecorations(TPDAUIEngineXml* node);
  void LoadFont(TPDAUIEngineXml* node, float scale);
  void SetShortcutText(const DString& text);
  void ReadCompiledRecord(TFicheroKDX& stream);
  void ApplyThemeColors();
  bool ContextMenusEnabled();
};
