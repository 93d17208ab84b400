// What comes next on the route: the engine's instruction as a plain text or a drawn road
// sign, or else the name of the road ahead, in one line or a few. Taps show more or fewer
// lines; a sign longer than the panel allows opens in the text viewer. A button offers the
// attachments of the next route point.
#pragma once

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementLabel;
class TUserControlSignpost;

class TUserControlMapInfoNext : public TLumtraUserControl {
 public:
  explicit TUserControlMapInfoNext(TLumtraApp* application);
  ~TUserControlMapInfoNext() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Reads the fields into the children; a sign is laid out again only with a drawing
  // context.
  void Refresh(IDC* idc);

  enum Mode { NoText = 0, Instruction = 1, RoadName = 3 };

  TPDAUIEngineElementLabel* textLabel = nullptr;  // "lblText"
  TUserControlSignpost* sign = nullptr;           // "usercontrolSignpost"
  TPDAUIEngineElement* attachmentsButton = nullptr;
  TPDAUIEngineElement* moreButton = nullptr;
  TPDAUIEngineElement* lessButton = nullptr;
  TPDAUIEngineElementBox* moreLessBox = nullptr;
  int mode = NoText;
  bool embedded = false;  // inside a data item: every line, no buttons, no taps
  bool expanded = true;   // the user asked for more lines
  int configuredLines;    // infoPanelMaxLines, read once
  int lineLimit = 1;
  int shownLines = 1;
  int neededLines = 0;
  int laidOutMode = 0;
  int laidOutLines = 1;
  DString viewerTitle;

 private:
  void ShowNoText();
  void ShowRoadName(const DString& name);
  void ShowInstruction(const DString& text, IDC* idc);
  void ShowPlainInstruction(const DString& text);
  void ShowSignInstruction(const DString& text, IDC* idc);
  int LinesWithin(int needed, bool wasInstruction) const;
  void UpdateAttachmentsButton();
  void UpdateMoreLess(bool textOrSignSwapped);
  void OnTap();
  void Collapse();
  int LabelWidth() const;
};
