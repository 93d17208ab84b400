/*
 * Shows the engine's sound volume and changes it in steps, keeping no copy: UpdateDisplay reads
 * volume and mute back from the engine after a change. VolumeUp and VolumeDown go through the same
 * named events as OnEvent handles, and Step does the work. Step also stamps lastChange, which
 * OnTimer compares with the clock to close a page opened with autoClose.
 */
#include "screens/data/PageVolume.h"

#include <algorithm>

#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

constexpr int kMaxVolume = 100;
constexpr int kClickParameter = 0;

}  // namespace

TPageVolume::TPageVolume(TLumtraApp* owner, bool closeByItself)
    : TLumtraScreen(owner, "TPageVolume"), autoClose(closeByItself) {}

TPageVolume::~TPageVolume() = default;

void TPageVolume::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  pgbVolumne = static_cast<TPDAUIEngineElementProgressBar*>(FindElementById("pgbVolumne", true));
  btnVolumeUp = FindElementById("btnVolumeUp", true);
  btnVolumeDown = FindElementById("btnVolumeDown", true);
  btnVolumeIcon = FindElementById("btnVolumeIcon", true);
  btnCancel = FindElementById("btnCancel", true);
  UpdateDisplay();
  pgbVolumne->increment = kIncrement;
  timerInterval = kTimerMs;
  btnCancel->visible = !autoClose;
  if (autoClose) StartTimer();
  // Without this stamp the first tick would measure from 0 and could close the page at once.
  lastChange = engine->GetTickCount();
}

void TPageVolume::UpdateDisplay() {
  const int volume = engine->GetSoundVolume();
  const bool muted = engine->GetSoundMute();
  pgbVolumne->value = volume;
  btnVolumeIcon->pressed = muted;
  if (muted) {
    btnVolumeIcon->label = engine->TranslateText("{G156}");
  } else {
    DString label;
    label << volume << " %";
    btnVolumeIcon->label = label;
  }
  // Up is off at 100 and down at 0. Both are off while muted, matching Step, which changes nothing
  // then.
  btnVolumeUp->enabled = !muted && volume <= kMaxVolume - 1;
  btnVolumeDown->enabled = !muted && volume > 0;
  Invalidate();
}

// Unsigned difference, so that the clock's wrap cannot keep the page open.
void TPageVolume::OnTimer() {
  if (closed) return;
  if (engine->GetTickCount() - lastChange > kCloseAfterMs) Close(1);
}

void TPageVolume::Step(int delta) {
  // Stamped before the mute check, so a press while muted still keeps the page open for another
  // kCloseAfterMs.
  lastChange = engine->GetTickCount();
  if (engine->GetSoundMute()) return;
  // The clamp lets the last step fall short: 98 plus 5 gives 100, and 3 minus 5 gives 0.
  engine->SetSoundVolume(std::clamp(engine->GetSoundVolume() + delta, 0, kMaxVolume));
  UpdateDisplay();
  engine->PlaySound(engine->skin.soundClick, true, kClickParameter);
}

bool TPageVolume::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
  } else if (name.Strcmp("mute") == 0) {
    engine->SetSoundMute(!engine->GetSoundMute());
    UpdateDisplay();
  } else if (name.Strcmp("volumeUp") == 0) {
    Step(pgbVolumne->increment);
  } else if (name.Strcmp("volumeDown") == 0) {
    Step(-pgbVolumne->increment);
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) Close(1);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  command.handled = true;
  return true;
}

void TPageVolume::SendEvent(const char* name) {
  TPDAUIEngineCommand command(nullptr, name);
  OnEvent(command);
}

void TPageVolume::VolumeUp() {
  SendEvent("volumeUp");
}

void TPageVolume::VolumeDown() {
  SendEvent("volumeDown");
}
