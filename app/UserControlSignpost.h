// A road sign drawn by the engine's sign-post painter: the next-manoeuvre panel lays the
// sign out and sets its line count; the text viewer shows a sign text through its label.
#pragma once

#include "platform/engine/painters/SignPostPaint.h"
#include "uiengine/elements/UserControl.h"

class TLumtraApp;

class TUserControlSignpost : public TPDAUIEngineElementUserControl {
 public:
  // The sign needs nothing of the application.
  explicit TUserControlSignpost(TLumtraApp* application);
  ~TUserControlSignpost() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  void Paint(IDC& dc, int x, int y) override;

  // The font size the painter takes: the skin's size, before the layout scale.
  int UnscaledFontSize() const;

  TSignPostPaint painter;
  int lineCount = 5;
};
