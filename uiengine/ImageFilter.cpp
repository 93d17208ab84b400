#include "uiengine/ImageFilter.h"

#include "uiengine/Pending.h"

TPDAUIEngineImageFilter::TPDAUIEngineImageFilter() = default;

TPDAUIEngineImageFilter::~TPDAUIEngineImageFilter() = default;

TPDAUIEngineImageFilterOpacity::TPDAUIEngineImageFilterOpacity(int value) : opacity(value) {}

void TPDAUIEngineImageFilterOpacity::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

TPDAUIEngineImageFilterBrightnessContrast::TPDAUIEngineImageFilterBrightnessContrast(int b, int c)
    : brightness(b), contrast(c) {}

void TPDAUIEngineImageFilterBrightnessContrast::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineImageFilterGrayscale::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineImageFilterFlipH::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineImageFilterInvert::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

TPDAUIEngineImageFilterHSL::TPDAUIEngineImageFilterHSL(int h, int s, int l)
    : hue(h), saturation(s), lightness(l) {}

void TPDAUIEngineImageFilterHSL::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

TPDAUIEngineImageFilterFill::TPDAUIEngineImageFilterFill(int a, int b, int c, int o)
    : first(a), second(b), third(c), opacity(o) {}

void TPDAUIEngineImageFilterFill::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineImageFilterColorizeRed::Apply(TDibIG*) {
  UIENGINE_PENDING();
}

void ConvertImageForFiltering(TDibIG*) {
  UIENGINE_PENDING();
}

void PremultiplyImage(TDibIG*) {
  UIENGINE_PENDING();
}
