// A screen that makes an object of its own the viewer's selected element does so through a
// holder it owns. When the screen dies while the selection still points at that object,
// the selection goes back to null, so that a later command on the selection finds nothing
// instead of freed memory. A selection changed to anything else in the meantime is left.
#pragma once

class TElementoGPS;
class TLumtraApp;

class TSelectionHolder {
 public:
  explicit TSelectionHolder(TLumtraApp* application) : application_(application) {}
  ~TSelectionHolder() { Release(); }
  TSelectionHolder(const TSelectionHolder&) = delete;
  TSelectionHolder& operator=(const TSelectionHolder&) = delete;

  // Makes element the viewer's selected element; without a viewer nothing is selected.
  void Select(TElementoGPS* element);
  // Resets the selection now when it still points at the held object.
  void Release();
  TElementoGPS* Held() const { return held_; }

 private:
  TLumtraApp* application_;  // not owned
  TElementoGPS* held_ = nullptr;
};
