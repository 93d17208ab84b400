/*
 * Keeps one registered callback and a count of the busy objects alive, both shared by the whole
 * program.
 */
#include "platform/engine/RelojTierra.h"

namespace {

struct Registration {
  TRelojTierra::Callback callback = nullptr;
  void* user = nullptr;
};

// Registered and called on the UI thread only.
Registration registration;
int running = 0;

}  // namespace

void TRelojTierra::SetCallbackRelojTierra(Callback callback, void* user) {
  registration.callback = callback;
  // Removing the callback also drops its user pointer, so no stale one is kept.
  registration.user = callback != nullptr ? user : nullptr;
}

void TRelojTierra::Avisa(bool now) {
  if (registration.callback != nullptr) registration.callback(registration.user, now);
}

TRelojTierra::TRelojTierra(bool now) {
  // Counted before the callback runs, so Activos called from there already includes this object.
  ++running;
  Avisa(now);
}

TRelojTierra::~TRelojTierra() {
  --running;
}

int TRelojTierra::Activos() {
  return running;
}
