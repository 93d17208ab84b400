/*
 * Gives map controls their skin loading, access to engine fields, scaling and a limit on costly
 * refreshes, and updates the unit labels beside them. Scale and paint time come from the UI
 * engine, with 1.0 and 0 standing in while there is none. A refresh asks RefreshDue, does its work
 * and calls StampRefresh, since asking alone does not move the stamp. A TVisibilityWatch has to be
 * made before that work, so that it can tell afterwards whether a relayout is needed.
 */
#include "app/LumtraUserControl.h"

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"

namespace {

TPDAUIEngineElement* FindInBox(TPDAUIEngineElement* element, const char* wanted) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
  return box != nullptr ? box->FindElementById(wanted, false) : nullptr;
}

}  // namespace

TLumtraUserControl::TLumtraUserControl(TLumtraApp* owner, const char* type) : application(owner) {
  tag << "/" << type;
}

TLumtraUserControl::~TLumtraUserControl() = default;

void TLumtraUserControl::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                              TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                              TFicheroKDX* stream) {
  // The element factory names a new element after its tag and a counter; a page that
  // merged the skin file into the node leaves that name unless the node gave its own.
  bool unnamed = node != nullptr && node->FindAttribute("id") == nullptr;
  TPDAUIEngineElementUserControl::Load(owner, pageArgument, parentElement, node, stream);
  if (unnamed) id = TemplateName();
}

bool TLumtraUserControl::ReadField(int field, TValCampo& value) {
  value.Clear();
  return application->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(field), value, false, false);
}

TPDAUIEngineElement* TLumtraUserControl::Child(const char* childId) {
  return FindElementById(childId, true);
}

float TLumtraUserControl::SkinScale() const {
  return engine != nullptr ? engine->skin.scale : 1.0f;
}

// Truncates toward zero: 7 at scale 1.5 is 10.5 and gives 10.
int TLumtraUserControl::Scaled(int n) const {
  return static_cast<int>(static_cast<float>(n) * SkinScale());
}

bool TLumtraUserControl::RefreshDue() const {
  uint32_t now = engine != nullptr ? engine->lastPaintTick : 0;
  // A stamp of 5000 makes a refresh due at 6001, not yet at 6000. Without an engine the time is 0
  // and nothing is ever due.
  return static_cast<uint32_t>(lastRefresh_ + 1000u) < now;
}

void TLumtraUserControl::StampRefresh() {
  lastRefresh_ = engine != nullptr ? engine->lastPaintTick : 0;
}

TVisibilityWatch::TVisibilityWatch(std::initializer_list<TPDAUIEngineElement*> elements) {
  // Each element is dereferenced here, so none may be null, and they must stay alive until the
  // last call of Changed.
  for (TPDAUIEngineElement* element : elements) seen_.emplace_back(element, element->visible);
}

// Compares with the state at construction, so a child hidden and shown again in between counts as
// unchanged.
bool TVisibilityWatch::Changed() const {
  for (const auto& [element, wasVisible] : seen_)
    if (element->visible != wasVisible) return true;
  return false;
}

TPDAUIEngineElement* FindUnitsLabel(TPDAUIEngineElement* element) {
  TPDAUIEngineElement* parent = element->parent;
  if (parent == nullptr) return nullptr;
  if (TPDAUIEngineElement* found = FindInBox(parent, "lblPolivalentDataItemUnits")) return found;
  if (TPDAUIEngineElement* found = FindInBox(parent, "lblUnits")) return found;
  return parent->parent != nullptr ? FindInBox(parent->parent, "lblUnits") : nullptr;
}

void ShowUnitsText(TPDAUIEngineElement* units, const DString& text) {
  if (units == nullptr) return;
  const bool shown = text.Length() > 0;
  // Both text and visibility must match to skip the relayout: a label with the right text may
  // still be hidden.
  if (units->label.Strcmp(text.c_str()) == 0 && units->visible == shown) return;
  units->label = text;
  units->visible = shown;
  if (units->parent != nullptr) units->parent->Relayout();
}
