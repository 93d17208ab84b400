// A box whose content comes from a template file of the skin: the part of its tag after
// the first "/" plus ".xml", or the compiled page of that name. The application's user
// controls derive from it and set their tag to "usercontrol/" plus the template name.
#pragma once

#include "base/DString.h"
#include "uiengine/elements/Box.h"

class TPDAUIEngineResourceCache;

class TPDAUIEngineElementUserControl : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementUserControl();
  ~TPDAUIEngineElementUserControl() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Slot the user control adds after the box's: loads a compiled template file holding a
  // user-control record; nothing happens when there is none.
  virtual void LoadCompiled(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                            const DString& templateName);

  // Load, optionally passing over a compiled template (compiling a skin reads the XML).
  void LoadWithTemplate(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                        TPDAUIEngineXml* node, TFicheroKDX* stream, bool allowCompiled);
  // The tag after its first "/", or the whole tag.
  DString TemplateName() const;

  bool expanded;  // the template's content is in the element already

 private:
  bool LoadCompiledTemplate(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                            TPDAUIEngineResourceCache& files, const DString& name);
  void LoadXmlTemplate(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
                       TPDAUIEngineResourceCache& files, const DString& name);
};
