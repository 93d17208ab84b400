#include "uiengine/StyleSheet.h"

#include "uiengine/Pending.h"

TPDAUIEngineStyleSheet::Rule::Rule() : Vector<SelectorItem>(4, 4) {}

TPDAUIEngineStyleSheet::TPDAUIEngineStyleSheet() : rules(100, 10, true) {}

void TPDAUIEngineStyleSheet::Parse(const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineStyleSheet::Apply(TPDAUIEngineXml*) {
  UIENGINE_PENDING();
}
