/*
 * Loads a page from the skin file named at construction, then runs the subclass hook; the creating
 * function compares names to choose between the gallery and this plain page.
 */
#include "app/SkinPage.h"

#include "app/GalleryPage.h"

TSkinPage::TSkinPage(TPDAUIEngine* engine, std::string fileName)
    : TPDAUIEngineElementPage(engine), fileName_(std::move(fileName)) {}

void TSkinPage::Load(TPDAUIEngine* engine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parent,
                     TPDAUIEngineXml*, TFicheroKDX*) {
  LoadPage(engine, this, parent, fileName_.c_str());
  OnPageFileLoaded();
}

TPDAUIEngineElementPage* CreateSkinPage(TPDAUIEngine* engine, const std::string& name) {
  if (name == TPageGallery::kFileName) return new TPageGallery(engine);
  return new TSkinPage(engine, name);
}
