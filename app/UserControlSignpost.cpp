/*
 * Draws a sign through the painter, which keeps the laid-out sign between calls. Paint lays it out
 * anew when the label has text; otherwise it draws whatever layout the painter already holds.
 * Height is measured from the label with the engine's text metrics, separately from the painter.
 */
#include "app/UserControlSignpost.h"

#include "uiengine/Engine.h"
#include "uiengine/Xml.h"

namespace {
// The widest sign the painter lays out, in pixels.
constexpr int kMaxSignWidth = 999;
constexpr int kInnerPadding = 2;
}  // namespace

TUserControlSignpost::TUserControlSignpost(TLumtraApp*) {
  tag << "/usercontrolSignpost";
  padding.left = padding.top = padding.right = padding.bottom = 0;
  padding.inner = kInnerPadding;
}

TUserControlSignpost::~TUserControlSignpost() = default;

void TUserControlSignpost::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                TFicheroKDX* stream) {
  // Noted before the base Load so that an element without an "id" takes the template's name
  // afterwards. A null node does not count as unnamed.
  bool unnamed = node != nullptr && node->FindAttribute("id") == nullptr;
  TPDAUIEngineElementUserControl::Load(owner, pageArgument, parentElement, node, stream);
  if (unnamed) id = TemplateName();
}

int TUserControlSignpost::UnscaledFontSize() const {
  float scale = engine != nullptr ? engine->skin.scale : 1.0f;
  // Undoes the layout scale and drops the fraction: size 30 at scale 1.5 gives 20, size 20 gives
  // 13.
  return static_cast<int>(static_cast<float>(font.size) / scale);
}

int TUserControlSignpost::GetPreferredHeight(int availableWidth) {
  int text = engine != nullptr ? engine->GetTextHeight(font, label, lineCount,
                                                       availableWidth - padding.right - padding.left)
                               : 0;
  int h = padding.top + padding.bottom + padding.inner + text;
  // The minimum height wins when the text needs less, as it does without an engine, where the text
  // counts as 0.
  return h > minimumHeight ? h : minimumHeight;
}

// The sign has no background or children of its own: the painter draws its plate.
void TUserControlSignpost::Paint(IDC& dc, int x, int y) {
  dc.SetFont(font.stockFont);
  TColorIG color = foreground[StateNormal];
  if (label.Length() > 0)
    painter.NewSignPost(dc, label, nullptr, UnscaledFontSize(), font.bold, color, kMaxSignWidth,
                        padding.inner);
  // The sign starts inside the border and the padding, measured from the element's own corner.
  const int b = border[StateNormal].width;
  TPointIG at(x + left + b + padding.left, y + top + b + padding.top);
  painter.Pinta(dc, at, background[StateNormal].alpha != 0, false, UnscaledFontSize(), font.bold, color,
                lineCount, padding.inner);
}
