// The container element: owns its children, arranges them by one of eighteen layout
// kinds, paints its decoration and then its children, and routes hit tests into them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"
#include "uiengine/elements/Element.h"

class TPDAUIEngineElementVScrollBar;

// Values of the "layout" attribute, as the field and the compiled record hold them.
enum TPDAUIEngineLayout {
  LayoutVertical = 0,
  LayoutVerticalInverted = 1,
  LayoutHorizontal = 2,
  LayoutHorizontalInverted = 3,
  LayoutHorizontalAutoLeftToRightLayout = 4,
  LayoutFlow = 5,
  LayoutAbsolute = 6,
  LayoutStack = 7,
  LayoutStackInverted = 8,
  LayoutVerticalScroll = 9,
  LayoutTable = 10,
  LayoutCardVertical = 11,
  LayoutCardHorizontal = 12,
  LayoutAuto = 13,
  LayoutHorizontalSpaced = 14,
  LayoutVerticalSpaced = 15,
  LayoutHorizontalInvertedSpaced = 16,
  LayoutText = 17,
};
constexpr int kLayoutKindCount = 18;

class TPDAUIEngineElementBox : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementBox();
  ~TPDAUIEngineElementBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* HitTest(int x, int y) override;
  TPDAUIEngineElement* FindByNumericId(int id) override;
  TPDAUIEngineElement* FindByClass(const DString& className) override;
  void CollectDescendants(VectorP<TPDAUIEngineElement>& list, bool onlyVisibleAndEnabled) override;
  TRectIG GetScreenRect() override;
  TRectIG GetScreenRectScrolled() override;
  void OnMouseWheel(int x, int y, int delta) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void DetachFromPage() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;
  int PrepareFont() override;
  void Translate() override;
  int GetMemorySize() override;

  // Slots the box adds after the element's.
  virtual void AddChild(TPDAUIEngineElement* child, TPDAUIEngineXml* node, TFicheroKDX* stream);
  virtual void InsertChild(TPDAUIEngineElement* child, int index, TPDAUIEngineXml* node, TFicheroKDX* stream);
  virtual void RemoveChild(TPDAUIEngineElement* child);
  // With report set, a missing id shows a message and ends the program.
  virtual TPDAUIEngineElement* FindElementById(const DString& id, bool report);

  int CountVisibleChildren();
  int IndexOfChild(TPDAUIEngineElement* element);
  int IndexOfVisibleChild(TPDAUIEngineElement* element);
  void RemoveAllChildren();

  int32_t layout;  // TPDAUIEngineLayout
  int32_t layoutColumns;
  int32_t layoutRows;
  int32_t layoutCardIndex;
  int32_t layoutTableSkipCells;
  VectorP<TPDAUIEngineElement> children;     // owning
  TPDAUIEngineElementVScrollBar* scrollBar;  // owned; only for LayoutVerticalScroll
  bool showVerticalScrollBarFloating;
  float boxScale;  // 0 = the skin's layout scale
  bool paintAsFocused;
  bool drawInInvertOrder;

  // The Text layout lays labels out as paragraphs and turns their word break on once it
  // has measured them. Labels are widgets: the label class installs this query, which
  // answers whether an element is a label and, with enableWordBreak, turns its word
  // break on. Without it every child of a Text box is laid out inline.
  using LabelQuery = bool (*)(TPDAUIEngineElement* element, bool enableWordBreak);
  static LabelQuery labelQuery;
  // Colour backgrounds leave out what opaque child boxes paint over; off, they fill whole
  // (tests compare the two).
  static bool skipCoveredBackground;

 private:
  bool UsesBoxScale();
  int PreferredContentHeight(int availableWidth);
  int PreferredContentWidth(int availableHeight);
  void LoadChildren(TPDAUIEngineXml* node);
  void LoadScrollBarSettings(TPDAUIEngineXml* node);
  void ReadCompiledTail(TFicheroKDX& stream);
  void ReadCompiledChildren(TFicheroKDX& stream, int count);
  void WriteScrollBarSettings(TFicheroKDX& stream);
  void ReplaceScrollBar(TPDAUIEngineElementVScrollBar* bar);
  void PaintScrolledChildren(IDC& dc, int x, int y, const TRectIG& content);
  void PaintBackground(IDC& dc, int x, int y, const TPDAUIEngineBackground& back, const TRectIG& rect);
  void CollectChildCovers(IDC& dc, int ox, int oy, const TRectIG& clip, std::vector<TRectIG>& covers);
  static std::vector<TRectIG> UncoveredPieces(const TRectIG& area, const std::vector<TRectIG>& covers);
  TPDAUIEngineElement* HitTestChildren(int x, int y, bool fromLast, bool needsBackground);
};

// Copies the drawing context's clip rectangle; true when no clip is set.
bool GetClipRect(IDC& dc, TRectIG& rect);
