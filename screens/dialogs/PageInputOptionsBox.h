// The engine's option question: a title, a text and one radio button per option, one of
// which may be checked at the start. OK answers the engine with the checked option's
// index, cancel (or Escape) with no choice.
#pragma once

#include <vector>

#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"

class TPDAUIEngineElementRadioButton;

class TPageInputOptionsBox : public TLumtraScreen {
 public:
  TPageInputOptionsBox(TLumtraApp* application, const DString& title, const DString& text,
                       const Vector<DString>& options, int selectedIndex, bool longLayout);
  ~TPageInputOptionsBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The option checked last, -1 for none.
  int CheckedIndex() const;

  DString title;
  DString text;
  Vector<DString> options;
  int32_t selectedIndex;  // matches no option: none checked at the start
  bool longLayout;

  TPDAUIEngineElement* imgIcon;
  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* lblMessage;
  TPDAUIEngineElement* boxOptions;
  TPDAUIEngineElement* rbtTemplate;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;

 private:
  void AddOptions();

  // The button made for each option, in the options' order: the answer counts these, not
  // boxOptions' children, which may hold the template too.
  std::vector<TPDAUIEngineElementRadioButton*> buttons_;
};
