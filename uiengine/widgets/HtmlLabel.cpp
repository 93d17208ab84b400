#include "uiengine/widgets/HtmlLabel.h"

TPDAUIEngineElementHtmlLabel::TPDAUIEngineElementHtmlLabel() {
  tag = "htmllabel";
  layout = LayoutText;
  align = AlignEnd;
  pack = AlignStart;
}

TPDAUIEngineElementHtmlLabel::~TPDAUIEngineElementHtmlLabel() = default;
