// The commands that act without a screen of their own, by group; DirectCommands.cpp
// dispatches to them. Each returns the command's result.
#pragma once

#include <cstdint>

struct TCommandCall;

namespace direct_commands {

// The screen lock (LockCommands.cpp): 547, 548, 549 and 551.
int32_t Unlock(const TCommandCall& call);
int32_t LockedTap(const TCommandCall& call);
int32_t ToggleDisplayOff(const TCommandCall& call);
int32_t ToggleScreenLock(const TCommandCall& call);

// Notices and files (NoticeCommands.cpp): 198, 240 and 550.
int32_t ShowRoadbookAlarm(const TCommandCall& call);
int32_t RemoveDataField(const TCommandCall& call);
int32_t Screenshot(const TCommandCall& call);

// Power and battery (PowerCommands.cpp): 672, 673, 674, 675 and 680.
int32_t PowerLost(const TCommandCall& call);
int32_t ShutdownNotice(const TCommandCall& call);
int32_t BatteryCritical(const TCommandCall& call);
int32_t ShutdownIfAllowed(const TCommandCall& call);
int32_t ChargerUnplugged(const TCommandCall& call);

// Settings that need work around them (SettingsCommands.cpp): the wait box of 129 and
// 276, touch calibration 183, the resets 595 and 612.
int32_t WithWaitBox(const TCommandCall& call);
int32_t CalibrateTouch(const TCommandCall& call);
int32_t Reset(const TCommandCall& call);

}  // namespace direct_commands
