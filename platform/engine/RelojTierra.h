// The engine library's wait clock: while the library works for a long time on the UI
// thread (loading maps, routing) it calls the registered function now and then, so that
// the program can show it is busy. `now` asks for the screen to be updated at once.
//
// An object of the class is the busy time itself: constructed, it tells the registered
// function (with the flag it is given) and counts as busy until it is destroyed.
#pragma once

class TRelojTierra {
 public:
  using Callback = void (*)(void* user, bool now);

  explicit TRelojTierra(bool now);
  ~TRelojTierra();
  TRelojTierra(const TRelojTierra&) = delete;
  TRelojTierra& operator=(const TRelojTierra&) = delete;

  // A null function removes the registration.
  static void SetCallbackRelojTierra(Callback callback, void* user);
  // What the library calls while it is busy; nothing without a registration.
  static void Avisa(bool now);
  // How many busy times are running (nested ones count each).
  static int Activos();
};
