#include "app/UserControlMaxVelocity.h"

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/EngineWinCE.h"

namespace {

// Alert styles of speedAlertMode: 0 off, 2 and 3 mark the sign, 4 opens the alert page.
constexpr int kAlertOff = 0;
constexpr int kAlertPageMode = 4;
// Below this a limit is unknown.
constexpr double kLowestLimit = 1.5;
constexpr int kFirstTickMs = 1;
constexpr int kAlertTickMs = 250;
// A sign this small shows only its number.
constexpr int kBareSignHeight = 42;

template <class Setting>
auto Read(Setting& setting) {
  if (!setting.loaded) setting.ReadVal2();
  return setting.GetValor();
}

}  // namespace

TUserControlMaxVelocity::TUserControlMaxVelocity(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolMaxVelocity") {}

TUserControlMaxVelocity::~TUserControlMaxVelocity() {
  if (alertPage_ != nullptr && alertPageId_ == 0) delete alertPage_;
}

void TUserControlMaxVelocity::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                   TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                   TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  smallSign = Child("lblMaxVelocityValue");
  bigSign = Child("lblMaxVelocityBigValue");
  if (smallSign == nullptr || bigSign == nullptr) return;
  bool big = Read(application->engine.config.bigSpeedLimitSign);
  smallSign->visible = !big;
  bigSign->visible = big;
}

TLumtraScreen* TUserControlMaxVelocity::AlertPage() {
  DropPageClosedByOthers();
  return alertPage_;
}

void TUserControlMaxVelocity::Refresh() {
  int mode = Read(application->engine.config.speedAlertMode);
  TValCampo value;
  showing = mode != kAlertOff && ReadField(limitField, value) && value.number >= kLowestLimit;
  ReadField(limitField, value);
  int limit = static_cast<int>(value.number + 0.5);
  ReadField(kCampoVelocidad, value);
  int speed = static_cast<int>(value.number);
  overLimit = showing && speed > limit;
  SetSigns(limit, mode);
  if (!overLimit) alertDismissed_ = false;
  DropPageClosedByOthers();
  if (mode == kAlertPageMode && overLimit && alertPage_ == nullptr && !alertDismissed_) OpenAlertPage();
}

// The skin's disabled look of the sign is its warning look.
void TUserControlMaxVelocity::SetSigns(int limit, int mode) {
  DString text;
  if (limit > 0) text << limit;
  bool warning = overLimit && (mode == 2 || mode == 3);
  for (TPDAUIEngineElement* sign : {smallSign, bigSign}) {
    if (sign == nullptr) continue;
    sign->label = text;
    sign->enabled = !warning;
  }
}

void TUserControlMaxVelocity::OpenAlertPage() {
  alertPage_ = application->CreateScreen("TPageSpeedAlert", {});
  if (alertPage_ == nullptr) return;
  alertPageId_ = 0;
  // Shown from the next tick, outside the paint that asked for it.
  timerInterval = kFirstTickMs;
  StartTimer();
}

void TUserControlMaxVelocity::OnTimer() {
  timerInterval = kAlertTickMs;
  Refresh();
  if (alertPage_ != nullptr) ShowOrCloseAlertPage();
}

void TUserControlMaxVelocity::ShowOrCloseAlertPage() {
  if (alertPageId_ == 0) {
    TLumtraScreen* alert = alertPage_;
    application->uiEngine->ShowPage(alert, nullptr);
    alertPageId_ = alert->numericId;
    return;
  }
  if (overLimit) return;
  alertPage_->Close(1);
  alertPage_ = nullptr;
  alertPageId_ = 0;
  StopTimer();
}

void TUserControlMaxVelocity::DropPageClosedByOthers() {
  if (alertPage_ == nullptr || alertPageId_ == 0) return;
  TPDAUIEngine* ui = application->uiEngine;
  // Only a page still on the stack may be looked at: any other is gone or going.
  if (ui->IsOnStack(alertPage_) && alertPage_->numericId == alertPageId_ && !alertPage_->closed) return;
  alertPage_ = nullptr;
  alertPageId_ = 0;
  alertDismissed_ = true;
  StopTimer();
}

void TUserControlMaxVelocity::Paint(IDC& dc, int x, int y) {
  Refresh();
  if (!showing) return;
  if (ContentRect(*this, x, y).Height() <= kBareSignHeight && smallSign != nullptr)
    PaintWithoutSmallBackgrounds(dc, x, y);
  else
    TPDAUIEngineElementBox::Paint(dc, x, y);
}

// The bare number stands on the field itself, so it takes the field's value colour; the
// warning keeps its sign, whose colour the number's is made for.
void TUserControlMaxVelocity::PaintWithoutSmallBackgrounds(IDC& dc, int x, int y) {
  if (!smallSign->enabled || parent == nullptr) {
    TPDAUIEngineElementBox::Paint(dc, x, y);
    return;
  }
  TPDAUIEngineBackground normal = smallSign->background[StateNormal];
  TColorIG ink = smallSign->foreground[StateNormal];
  smallSign->background[StateNormal].kind = BackgroundNone;
  smallSign->foreground[StateNormal] = parent->foreground[StateNormal];
  TPDAUIEngineElementBox::Paint(dc, x, y);
  smallSign->background[StateNormal] = normal;
  smallSign->foreground[StateNormal] = ink;
}

TPDAUIEngineElement* TUserControlMaxVelocity::HitTest(int x, int y) {
  return showing ? TPDAUIEngineElementBox::HitTest(x, y) : nullptr;
}
