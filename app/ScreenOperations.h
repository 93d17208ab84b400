// Operations that the command handler runs on a screen it finds on top instead of opening
// another one. The screens implement them; a screen that does not leaves them undone.
#pragma once

// The data-field pages: command 193 over them flips their view.
class TDataFieldViews {
 public:
  virtual ~TDataFieldViews() = default;
  virtual void ChangeView() = 0;
};

// The volume page: commands 2434 and 2435 step the volume on it.
class TVolumeSteps {
 public:
  virtual ~TVolumeSteps() = default;
  virtual void VolumeUp() = 0;
  virtual void VolumeDown() = 0;
};
