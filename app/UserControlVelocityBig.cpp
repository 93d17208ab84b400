/*
 * Changes only the type name given to the base; loading and painting are inherited.
 */
#include "app/UserControlVelocityBig.h"

TUserControlVelocityBig::TUserControlVelocityBig(TLumtraApp* owner)
    : TUserControlVelocity(owner, "usercontrolVelocityBig") {}

TUserControlVelocityBig::~TUserControlVelocityBig() = default;
