// The speed control with its larger skin file.
#pragma once

#include "app/UserControlVelocity.h"

class TUserControlVelocityBig : public TUserControlVelocity {
 public:
  explicit TUserControlVelocityBig(TLumtraApp* application);
  ~TUserControlVelocityBig() override;
};
