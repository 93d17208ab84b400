/*
 * Draws a thin divider as a background image with a border over it. The constructor sets the size
 * and colour defaults, Load then puts the shared image in place, and Paint uses the normal state's
 * look whatever state the element is in.
 */
#include "uiengine/elements/Separator.h"

#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"

namespace {
constexpr uint32_t kSeparatorGrey = 0xC1C1C1;
}

TPDAUIEngineElementSeparator::TPDAUIEngineElementSeparator() {
  tag = "separator";
  align = AlignStart;
  pack = AlignCenter;
  float scale = CurrentLayoutScale();
  // The casts drop the fraction: a scale of 1.5 gives a minimum of 3 both ways and a right margin
  // of 1.
  minimumHeight = minimumWidth = static_cast<int>(2.0f * scale);
  foreground[StateNormal] = TColorIG(kSeparatorGrey);
  margin.right = static_cast<int>(scale);
}

TPDAUIEngineElementSeparator::~TPDAUIEngineElementSeparator() = default;

void TPDAUIEngineElementSeparator::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                        TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                        TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, pageArgument, parentElement, node, stream);
  // The name a "background" attribute gave stays; only the image is the common one.
  TPDAUIEngineBackground& normal = background[StateNormal];
  // Set after the base load, so that nothing read there replaces the kind or the image.
  normal.kind = BackgroundImage;
  normal.image =
      page != nullptr ? page->resources.GetImage("commonSeparatorBackground", false, false) : nullptr;
}

void TPDAUIEngineElementSeparator::Paint(IDC& dc, int x, int y) {
  TRectIG rect(x + left, y + top, x + left + width, y + top + height);
  background[StateNormal].Paint(dc, rect);
  border[StateNormal].Paint(dc, rect);
}
