/*
 * Shows one piece of information about the present position in a label, or a compass when there is
 * none. Paint refreshes the choice when it is due and then lets the base class draw. Refresh tries
 * the sources in order: the element under the cursor, the street or receiver state in on-road
 * mode, the file name, the compass. The choices act through the visibility of the same three
 * children, and a change of it leads to a new layout.
 */
#include "app/UserControlMapInfoCurrent.h"

#include "app/ControlSettings.h"
#include "app/ElementAttachments.h"
#include "app/LumtraApp.h"
#include "app/UserControlCompass.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {
// The receiver's states 0 to 6; the simulator's state is not translated.
const char* const kStateTexts[] = {"{E225}", "{E225}", "{E221}", "{E219}", "{R61}", "{Q3}", "Simulating"};
// Both the index of the untranslated text and the upper bound of the translated ones.
constexpr int kSimulating = 6;
}  // namespace

TUserControlMapInfoCurrent::TUserControlMapInfoCurrent(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolMapInfoCurrent") {}

TUserControlMapInfoCurrent::~TUserControlMapInfoCurrent() = default;

void TUserControlMapInfoCurrent::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                      TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                      TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  valueLabel = Child("lblValue");
  moreButton = Child("btnMore");
  compass = dynamic_cast<TUserControlCompass*>(Child("usercontrolCompass"));
  // The three children are needed together. When one is missing, Refresh also returns at once and
  // the control paints as its layout made it.
  if (valueLabel == nullptr || moreButton == nullptr || compass == nullptr) return;
  valueLabel->visible = false;
  compass->visible = false;
  Refresh();
}

void TUserControlMapInfoCurrent::Paint(IDC& dc, int x, int y) {
  if (RefreshDue()) {
    StampRefresh();
    Refresh();
  }
  TLumtraUserControl::Paint(dc, x, y);
}

void TUserControlMapInfoCurrent::Refresh() {
  if (valueLabel == nullptr || moreButton == nullptr || compass == nullptr) return;
  // Set up before the choice so that it can tell whether visibility changed; a new text alone
  // causes no layout.
  TVisibilityWatch watch{valueLabel, compass, moreButton};
  if (!ShowElementOrStreet()) ShowFileOrCompass();
  if (watch.Changed()) Relayout();
}

// Returns true when it has filled the label, which stops Refresh from going on to the file name.
// An element under the cursor wins even in on-road mode.
bool TUserControlMapInfoCurrent::ShowElementOrStreet() {
  TValCampo cursor;
  ReadField(kCampoCursor, cursor);
  if (TElementoGPS* element = cursor.element) {
    moreButton->visible =
        HasAttachments(element) && !SettingValue(application->engine.config.hideAttachmentsButton);
    valueLabel->visible = true;
    valueLabel->label = element->GetName();
    compass->visible = false;
    return true;
  }
  if (SettingValue(application->engine.config.onRoadMode) != 0) {
    TValCampo street;
    ReadField(kCampoCalle, street);
    valueLabel->label = street.text;
    // A road without a name would leave the label blank, so the receiver's state takes its place.
    // State 3 gives the translations of {E217} and {E219} with ": " between them.
    if (street.text.Length() == 0) {
      TValCampo state;
      ReadField(kCampoEstadoGPS, state);
      valueLabel->label = GpsStateText(static_cast<int>(state.number));
    }
    valueLabel->visible = true;
    moreButton->visible = false;
    compass->visible = false;
    return true;
  }
  valueLabel->visible = moreButton->visible = compass->visible = false;
  return false;
}

// The bounds keep the table index within 0 to 6. Without an engine the keys themselves appear in
// the text.
DString TUserControlMapInfoCurrent::GpsStateText(int state) {
  auto translate = [this](const char* key) {
    return engine != nullptr ? engine->TranslateText(key) : DString(key);
  };
  DString text = translate("{E217}");
  text << ": ";
  if (state == kSimulating)
    text << kStateTexts[state];
  else if (state >= 0 && state < kSimulating)
    text << translate(kStateTexts[state]);
  return text;
}

// Starts from the compass and swaps to the label when there is a file name. CurrentFileName writes
// into the label directly, and it is not called while the setting is off.
void TUserControlMapInfoCurrent::ShowFileOrCompass() {
  valueLabel->visible = false;
  compass->visible = true;
  moreButton->visible = false;
  if (SettingValue(application->engine.config.showCurrentFileName) &&
      application->engine.CurrentFileName(valueLabel->label)) {
    valueLabel->visible = true;
    compass->visible = false;
  }
}

bool TUserControlMapInfoCurrent::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("showMore") != 0) return TLumtraUserControl::OnEvent(command);
  // The cursor is read again here, as it may have moved since the button was last shown.
  TValCampo cursor;
  ReadField(kCampoCursor, cursor);
  if (HasAttachments(cursor.element)) ShowAttachments(application, cursor.element);
  return true;
}
