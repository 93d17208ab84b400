// Rich text as a box: the labels, anchors and images written inside it flow like the
// words of a text (the box's Text layout), labels as paragraphs across the width.
#pragma once

#include "uiengine/elements/Box.h"

class TPDAUIEngineElementHtmlLabel : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementHtmlLabel();
  ~TPDAUIEngineElementHtmlLabel() override;
};
