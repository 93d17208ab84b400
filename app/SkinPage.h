// Pages shown by their skin file name, for the pages that no screen class owns yet, and
// the one place that turns a page name into its page object: the gallery gets its sample
// rows and keyboard, every other name is shown as its file describes it.
#pragma once

#include <string>

#include "uiengine/elements/Page.h"

class TSkinPage : public TPDAUIEngineElementPage {
 public:
  TSkinPage(TPDAUIEngine* engine, std::string fileName);
  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;

 protected:
  // Runs after the page file is loaded (and again after every reload).
  virtual void OnPageFileLoaded() {}

 private:
  std::string fileName_;
};

// An unloaded page for the skin page of that name, owned by the caller.
TPDAUIEngineElementPage* CreateSkinPage(TPDAUIEngine* engine, const std::string& name);
