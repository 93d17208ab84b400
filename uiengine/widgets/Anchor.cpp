/*
 * Loading, painting, copying and saving are left to the label, with a link address and a hover
 * underline added. The address follows the label's data in the compiled stream, so Load and
 * SaveCompiled must keep that order.
 */
#include "uiengine/widgets/Anchor.h"

#include <cstdint>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"

namespace {
// The link colour as a colour word (red in the low byte): blue.
constexpr uint32_t kLinkColor = 0xFF0000;
}  // namespace

TPDAUIEngineElementAnchor::TPDAUIEngineElementAnchor() {
  tag = "anchor";
  isFocusable = true;
  foreground[StateNormal] = kLinkColor;
  foreground[StateHover] = kLinkColor;
}

TPDAUIEngineElementAnchor::~TPDAUIEngineElementAnchor() = default;

void TPDAUIEngineElementAnchor::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                     TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                     TFicheroKDX* stream) {
  TPDAUIEngineElementLabel::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr)
    *stream >> href;
  else if (node != nullptr)
    href = node->GetAttribute("href", "");
}

void TPDAUIEngineElementAnchor::Paint(IDC& dc, int x, int y) {
  if (!hover) {
    TPDAUIEngineElementLabel::Paint(dc, x, y);
    return;
  }
  bool underline = font.underline;
  // The underline is lent to the font for one paint and then put back, so a font that was
  // underlined already stays so after hovering.
  font.underline = true;
  TPDAUIEngineElementLabel::Paint(dc, x, y);
  font.underline = underline;
}

void TPDAUIEngineElementAnchor::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementLabel::CopyFrom(other);
  // A source that is not an anchor leaves href as it was.
  if (auto* source = dynamic_cast<TPDAUIEngineElementAnchor*>(other)) href = source->href;
}

void TPDAUIEngineElementAnchor::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementLabel::SaveCompiled(stream);
  stream << href.c_str();
}
