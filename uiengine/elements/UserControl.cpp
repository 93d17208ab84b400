/*
 * Fills a box with content kept in a separate template. Loading runs in two passes: the control's
 * own record or node is read first, then, unless the expanded flag says the content is already
 * there, the template is loaded into the same element. A compiled template is tried before the XML
 * one, and a control nested in its own template stays empty. Once a template is in, expanded is
 * set and saved with the control, so a compiled page that holds the content does not load it
 * again.
 */
#include "uiengine/elements/UserControl.h"

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/CompiledPage.h"
#include "uiengine/elements/Page.h"

namespace {

// Opens the compiled template and reads past its marker and tag; null without one.
std::unique_ptr<CompiledPageBuffer> OpenTemplate(TPDAUIEngineResourceCache& files, const DString& name) {
  DString found = name;
  DString error;
  TFicheroKDX* file = files.OpenCompiledPage(found, error);
  if (file == nullptr) return nullptr;
  auto buffer = std::make_unique<CompiledPageBuffer>(file);
  unsigned char marker = 0;
  DString storedTag;
  // The marker and tag come before the element's data; reading them leaves the stream where a Load
  // can begin.
  buffer->Stream() >> marker >> storedTag;
  return buffer;
}

// Whether a control of that template already holds the one being loaded.
bool InsideItsOwnTemplate(const TPDAUIEngineElement* parentElement, const DString& name) {
  // Starts at the parent and climbs to the root, so indirect nesting is found too: a template A
  // holding B, which holds A again, stops at the inner A.
  for (const TPDAUIEngineElement* e = parentElement; e != nullptr; e = e->parent) {
    auto* control = dynamic_cast<const TPDAUIEngineElementUserControl*>(e);
    if (control != nullptr && control->TemplateName().Strcmp(name.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

TPDAUIEngineElementUserControl::TPDAUIEngineElementUserControl() : expanded(false) {
  tag = "usercontrol";
}

TPDAUIEngineElementUserControl::~TPDAUIEngineElementUserControl() = default;

DString TPDAUIEngineElementUserControl::TemplateName() const {
  int slash = tag.strchr('/');
  // Only the first slash counts: "usercontrol/login" gives "login", and "usercontrol/a/b" gives
  // "a/b".
  return slash < 0 ? tag : tag.SubString(slash + 1);
}

void TPDAUIEngineElementUserControl::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  LoadWithTemplate(owner, pageArgument, parentElement, node, stream, true);
}

void TPDAUIEngineElementUserControl::LoadWithTemplate(TPDAUIEngine* owner,
                                                      TPDAUIEngineElementPage* pageArgument,
                                                      TPDAUIEngineElement* parentElement,
                                                      TPDAUIEngineXml* node, TFicheroKDX* stream,
                                                      bool allowCompiled) {
  // This first pass must come before the rest: the template name is taken from the tag and the XML
  // template uses the id and class, all of which should be the control's own by then.
  TPDAUIEngineElementBox::Load(owner, pageArgument, parentElement, node, stream);
  if (stream != nullptr)
    *stream >> expanded;
  else if (node != nullptr)
    expanded = node->GetAttributeBool("usercontrolexpanded", expanded);
  // Without an engine there is no cache to fall back on and no way to report an error, so the
  // control keeps just what the first pass read.
  if (expanded || owner == nullptr) return;
  TPDAUIEngineResourceCache& files = pageArgument != nullptr ? pageArgument->resources : owner->imageCache;
  DString name = TemplateName();
  if (InsideItsOwnTemplate(parentElement, name)) {
    // A template that holds its own control would nest without end, and holding it twice
    // would double the tree at every level: the control stays empty.
    owner->ShowMessageBox("Error opening page, elements nested too deeply.", "Open page");
    return;
  }
  if (allowCompiled && LoadCompiledTemplate(owner, pageArgument, parentElement, files, name)) return;
  LoadXmlTemplate(owner, pageArgument, parentElement, files, name);
}

bool TPDAUIEngineElementUserControl::LoadCompiledTemplate(TPDAUIEngine* owner,
                                                          TPDAUIEngineElementPage* pageArgument,
                                                          TPDAUIEngineElement* parentElement,
                                                          TPDAUIEngineResourceCache& files,
                                                          const DString& name) {
  std::unique_ptr<CompiledPageBuffer> compiledTemplate = OpenTemplate(files, name);
  if (compiledTemplate == nullptr) return false;
  // Calls the box's Load rather than the control's own: that one would read an expanded flag from
  // the stream and start the template search again.
  TPDAUIEngineElementBox::Load(owner, pageArgument, parentElement, nullptr, &compiledTemplate->Stream());
  expanded = true;
  return true;
}

// The template's root attributes override the node's, except the id (the control's own,
// else the template name) and the class.
void TPDAUIEngineElementUserControl::LoadXmlTemplate(TPDAUIEngine* owner,
                                                     TPDAUIEngineElementPage* pageArgument,
                                                     TPDAUIEngineElement* parentElement,
                                                     TPDAUIEngineResourceCache& files, const DString& name) {
  DString file = name + ".xml";
  DString error;
  DString text = files.ReadSkinFile(file, error);
  // An empty file counts as a failure just like an unreadable one. The user gets a message, the
  // engine is told to abort, and expanded stays false.
  if (text.Length() == 0) {
    DString message = "Error loading ";
    message << file << ": " << error;
    owner->ShowMessageBox(message, "Open userControl");
    owner->Abort();
    return;
  }
  TPDAUIEngineXml document;
  document.Parse(text.data());
  // Id and class are set before the style sheet is applied, so its rules see the values the
  // control will have. A control without an id, using the template "login", gets the id "login".
  document.SetAttribute("id", id.Length() > 0 ? id.c_str() : name.c_str());
  document.SetAttribute("class", class_.c_str());
  owner->skin.styleSheet.Apply(&document);
  TPDAUIEngineElementBox::Load(owner, pageArgument, parentElement, &document, nullptr);
  expanded = true;
}

void TPDAUIEngineElementUserControl::LoadCompiled(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                                  TPDAUIEngineElement* parentElement,
                                                  const DString& templateName) {
  // The template is opened through the page's resources, and unlike LoadWithTemplate there is no
  // fallback to the engine's cache.
  if (pageArgument == nullptr) return;
  std::unique_ptr<CompiledPageBuffer> compiledTemplate = OpenTemplate(pageArgument->resources, templateName);
  if (compiledTemplate == nullptr) return;
  // Here the stream does hold an expanded flag, so the control's Load is right. If the flag is
  // false, that Load goes on to look for a template by the tag, not by templateName. The qualified
  // name bypasses any override of Load in a derived class.
  TPDAUIEngineElementUserControl::Load(owner, pageArgument, parentElement, nullptr,
                                       &compiledTemplate->Stream());
}

void TPDAUIEngineElementUserControl::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  // Comes after the box's data, where LoadWithTemplate reads it.
  stream << expanded;
}

void TPDAUIEngineElementUserControl::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementBox::CopyFrom(other);
  // A source that is no user control leaves the flag as it was.
  if (auto* control = dynamic_cast<TPDAUIEngineElementUserControl*>(other)) expanded = control->expanded;
}
