// The map view: paints the engine viewer's map into its inner rectangle, hands presses,
// drags, releases, the wheel, double taps, long presses and dropped files to the viewer in
// screen coordinates, and tells the engine where on the screen the car is drawn, from the
// skin's own-position entries. The map screens create it in code.
#pragma once

#include "platform/engine/GraphicTypes.h"
#include "uiengine/elements/Canvas.h"

class TLumtraApp;
class TVisor_OrvanePocket;

class TGadgetVisor2D : public TPDAUIEngineElementCanvas {
 public:
  explicit TGadgetVisor2D(TLumtraApp* application);
  ~TGadgetVisor2D() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  void OnMouseWheel(int x, int y, int delta) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnDoubleClick(int x, int y, double elapsedMs) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  void OnDropFiles(Vector<DString>& files, int x, int y) override;

  // The own-position points for a rectangle and a skin entry ("x;y;landscape x;landscape
  // y", percent of the rectangle): the first point (the middle row at the car's column)
  // and the car's point. An entry of another length puts the car at (0, 0).
  static void OwnPositionPoints(const TRectIG& rect, const DString& entry, bool landscape, TPointIG& first,
                                TPointIG& own);

  TLumtraApp* application;  // not owned
  bool pointerMoved = false;
  bool mapOnly = false;  // chooses the full-screen own-position entries
  TRectIG screenRect;    // where the view lies on the screen, from the last SetBounds

 private:
  TVisor_OrvanePocket* Viewer();
  TPointIG ScreenPoint(int x, int y) const;
  const DString& OwnPositionEntry(TVisor_OrvanePocket& viewer);
};
