#include "uiengine/Theme.h"

#include "uiengine/ImageFilter.h"
#include "uiengine/Pending.h"

TPDAUIEngineTheme::TThemeRuleImage::TThemeRuleImage() : filters(5, 5, true) {}

TPDAUIEngineTheme::TThemeRuleImage::~TThemeRuleImage() = default;

TPDAUIEngineTheme::TPDAUIEngineTheme()
    : declinedImages(10, 10), imageRules(25, 10, true), colorRules(25, 10, true), stockColors(25, 10, true) {}

TPDAUIEngineTheme::~TPDAUIEngineTheme() = default;

bool TPDAUIEngineTheme::Load(TPDAUIEngineXml*, DString&, const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineTheme::MergeThemes(TPDAUIEngineXml*, TPDAUIEngineXml*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineTheme::ApplyImageRules(const DString&, TDibIG*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineTheme::ReplaceColor(const DString&, TColorIG&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineTheme::GetStockColor(const DString&, TColorIG&) {
  UIENGINE_PENDING();
}
