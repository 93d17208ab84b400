/*
 * Hands the class name to the base and leaves loading to LoadScreenPage(), ignoring the other
 * arguments.
 */
#include "bench/app/BenchScreen.h"

BenchScreen::BenchScreen(TLumtraApp* owner, const char* className) : TLumtraScreen(owner, className) {}

void BenchScreen::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
}
