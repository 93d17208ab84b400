#include "app/LumtraAppWinCE.h"

TLumtraAppWinCE::TLumtraAppWinCE() = default;

TLumtraAppWinCE::~TLumtraAppWinCE() = default;

bool TLumtraAppWinCE::Init() {
  return TLumtraApp::Init();
}

void TLumtraAppWinCE::OnModalLoopQuit() {}
