/*
 * Shows the GPS state, signal bars, sky plot, position, time and battery, read afresh from the
 * engine on a timer. Load finds the elements, puts the sky plot into its box, applies the settings
 * and refreshes once before starting the timer. Refresh reads the receiver into satelliteMap
 * before the bars and the precision text are made from it; the sky plot holds a pointer to the
 * same map.
 */
#include "screens/data/PageSatellites.h"

#include <cmath>
#include <cstdlib>

#include "app/GadgetMapaSatelites.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

// The one state with a precision text, and the one that selects kFixCell. That kFixCell is also 5
// is no link between them: it is an index into an image list.
constexpr int kDifferentialState = 5;
constexpr int kFixCell = 5;
constexpr int kNoFixCell = 7;
constexpr double kMetresPerDilution = 3.0;
// Above this signal a bar in percent is full.
constexpr double kFullSignal = 99.0;
constexpr int kFullLevel = 50;
const char kStatusStrip[] = "pageMainSatelliteImageList";

// Receiver states 0 to 6: the text and whether the GPS counts as connected.
struct StateLook {
  const char* text;
  bool connected;
};
// Indexed directly by the state, so the order of the entries matters. ShowState takes its upper
// bound from the size of the table.
constexpr StateLook kStates[] = {{"{E225}", false}, {"{E225}", false}, {"{E221}", true}, {"{E219}", true},
                                 {"{R61}", true},   {"{Q3}", true},    {"{R193}", true}};

// A setting not yet marked as loaded is read in before its value is asked for. It works for any
// type with these three members, and the result has whatever type GetValor returns.
template <class Setting>
auto Read(Setting& setting) {
  if (!setting.loaded) setting.ReadVal2();
  return setting.GetValor();
}

TPDAUIEngineElementBox* AsBox(TPDAUIEngineElement* element) {
  return static_cast<TPDAUIEngineElementBox*>(element);
}

}  // namespace

TPageSatellites::TPageSatellites(TLumtraApp* owner) : TLumtraScreen(owner, "TPageSatellites") {}

TPageSatellites::~TPageSatellites() = default;

TPDAUIEngineElement* TPageSatellites::Find(const char* id) {
  return FindElementById(id, true);
}

void TPageSatellites::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  AddSkyPlot();
  TConfiguracion& config = application->engine.config;
  boxRds->visible = false;
  boxBattery->visible = !Read(config.hideBattery);
  btnSettingsGPS->visible = !Read(config.hideGpsSettings);
  if (focusToFirstVisibleElementOnLoad) SetFocus(btnCancel, true);
  // Refreshing before the timer starts gives the page its values at once instead of after the
  // first interval.
  Refresh();
  timerInterval = kRefreshMs;
  StartTimer();
}

void TPageSatellites::FindElements() {
  boxBattery = Find("boxBattery");
  pgbBatteryProgressBar = static_cast<TPDAUIEngineElementProgressBar*>(Find("pgbBatteryProgressBar"));
  lblBattery = Find("lblBattery");
  imgBatteryAC = Find("imgBatteryAC");
  boxRds = Find("boxRds");
  lblRdsStatus = Find("lblRdsStatus");
  // Bars and labels are numbered from zero in the skin, so "pgbLevel0" belongs with "lblLevel0".
  for (int i = 0; i < kBars; i++) {
    DString bar("pgbLevel"), label("lblLevel");
    bar << i;
    label << i;
    pgbLevel[i] = static_cast<TPDAUIEngineElementProgressBar*>(FindElementById(bar, true));
    lblLevel[i] = FindElementById(label, true);
  }
  lblSatellitePercentage = Find("lblSatellitePercentage");
  boxSkyContainer = Find("boxSkyContainer");
  boxSky = Find("boxSky");
  imgStatusSatellite = Find("imgStatusSatellite");
  imlSatelliteStatus1 = static_cast<TPDAUIEngineElementImageList*>(Find("imlSatelliteStatus1"));
  imlSatelliteStatus2 = static_cast<TPDAUIEngineElementImageList*>(Find("imlSatelliteStatus2"));
  lblStatusConnected = Find("lblStatusConnected");
  lblStatusPrecision = Find("lblStatusPrecision");
  lblStatusPrecisionValue = Find("lblStatusPrecisionValue");
  lblPositionVariable1Name = Find("lblPositionVariable1Name");
  lblPositionVariable1Value = Find("lblPositionVariable1Value");
  lblPositionVariable2Name = Find("lblPositionVariable2Name");
  lblPositionVariable2Value = Find("lblPositionVariable2Value");
  lblDateHour = Find("lblDateHour");
  lblDateDay = Find("lblDateDay");
  lblAltitudeValue = Find("lblAltitudeValue");
  lblAltitudeUnits = Find("lblAltitudeUnits");
  btnConnectGPS = Find("btnConnectGPS");
  btnSettingsGPS = Find("btnSettingsGPS");
  btnCancel = Find("btnCancel");
}

// The plot takes the sky box's look; the box keeps only its place.
void TPageSatellites::AddSkyPlot() {
  skyPlot = new TGadgetMapaSatelites(application);
  // The plot gets the address of the page's own map, so what Refresh reads there needs no further
  // copying. The map has to live as long as the plot uses it.
  skyPlot->satelliteMap = &satelliteMap;
  AsBox(boxSky)->AddChild(skyPlot, nullptr, nullptr);
  skyPlot->font = boxSky->font;
  skyPlot->foreground[StateNormal] = boxSky->foreground[StateNormal];
  skyPlot->background[StateNormal] = boxSky->background[StateNormal];
  skyPlot->image = boxSky->image;
  skyPlot->padding = boxSky->padding;
  skyPlot->flex = 1;
  // Cleared after the plot has taken them over; otherwise the image would be drawn twice and the
  // padding applied twice.
  boxSky->image = nullptr;
  boxSky->padding = TPDAUIEnginePadding();
}

void TPageSatellites::OnTimer() {
  if (!closed) Refresh();
}

void TPageSatellites::Refresh() {
  ShowBattery();
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoEstadoGPS, value, true, false);
  // Copied out because value is reused for the coverage field before this method ends.
  const double state = value.number;
  // Without a viewer the map keeps what was last read into it.
  if (TVisor_OrvanePocket* viewer = application->engine.viewer) {
    const TReceptorGPS& receiver = viewer->ReceptorGPS();
    satelliteMap.Lee_Satelites(receiver.satelites.c_str(), receiver.hayDatos, receiver.diferencial,
                               receiver.dilucion);
  }
  ShowBars();
  ShowState(static_cast<int>(std::trunc(state)));
  // In other states the label is emptied, so an earlier precision doesn't linger.
  lblStatusPrecisionValue->label =
      state == kDifferentialState ? PrecisionText(satelliteMap.dilucion) : DString();
  application->engine.Retorna_Val_Campo_Global(kCampoCobertura, value, true, false);
  lblSatellitePercentage->label = value.text;
  ShowPosition();
  Relayout();
  Invalidate();
}

void TPageSatellites::ShowBattery() {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoBateria, value, true, false);
  // The sign tells the power source and the size gives the level. A value of 80 shows the bar and
  // "80%"; -80 gives the same level but shows the external power image instead. Zero counts as
  // external too.
  const int level = std::abs(static_cast<int>(std::trunc(value.number)));
  pgbBatteryProgressBar->value = level;
  DString text;
  text << level << "%";
  lblBattery->label = text;
  const bool external = value.number <= 0;
  imgBatteryAC->visible = external;
  pgbBatteryProgressBar->visible = !external;
  lblBattery->visible = !external;
}

void TPageSatellites::ShowBars() {
  const bool percent = Read(application->engine.config.satelliteSignalPercent);
  for (int i = 0; i < kBars; i++) {
    // Bars beyond the last satellite get a null here and are reset to 0 with an empty label, which
    // removes satellites that have gone.
    const TSateliteGPS* satellite = i < satelliteMap.Registros() ? satelliteMap.Satelite(i) : nullptr;
    DString label;
    if (satellite == nullptr) {
      pgbLevel[i]->value = 0;
    } else if (percent) {
      // Half the signal, cut to a whole number: 80 gives 40 and 99 gives 49, while anything above
      // 99 gives 50.
      const int level =
          satellite->senal > kFullSignal ? kFullLevel : static_cast<int>(satellite->senal * 0.5);
      pgbLevel[i]->value = level;
      label << level;
    } else {
      pgbLevel[i]->value = static_cast<int>(satellite->senal);
      // Outside percent mode the colour marks satellites whose enUso is set, and the label shows
      // the satellite's number instead of its level.
      pgbLevel[i]->foreground[StateNormal] = TColorIG(satellite->enUso ? kFlagColour : 0);
      label << satellite->numero;
    }
    lblLevel[i]->label = label;
  }
}

void TPageSatellites::ShowState(int state) {
  boxSkyContainer->visible = satelliteMap.hayDatos;
  imlSatelliteStatus1->SetSelectedIndex(state == kDifferentialState ? kFixCell : kNoFixCell);
  imlSatelliteStatus2->SetSelectedIndex(state);
  // A state outside the table leaves the text and the button as they were.
  if (state >= 0 && state < static_cast<int>(sizeof kStates / sizeof kStates[0])) {
    lblStatusConnected->label = engine->TranslateText(kStates[state].text);
    btnConnectGPS->pressed = kStates[state].connected;
  }
  // A scale of zero or less counts as 1, which keeps the divisions below valid. The cell is
  // requested in unscaled size: a width of 96 at scale 2 asks for 48.
  const float scale = engine->skin.scale > 0 ? engine->skin.scale : 1.0f;
  imgStatusSatellite->image =
      resources.GetImageCell(kStatusStrip, state, static_cast<int>(imgStatusSatellite->width / scale),
                             static_cast<int>(imgStatusSatellite->height / scale), false);
}

// Turns a dilution into metres and cuts the decimals without rounding: 1.5 becomes 4.5 and then
// "4m" after the plus-minus sign, which is written as its two UTF-8 bytes. A number without a
// point is kept whole.
DString TPageSatellites::PrecisionText(double dilution) {
  DString number;
  number << dilution * kMetresPerDilution;
  const int point = number.strchr('.');
  if (point >= 0) number = number.SubString(0, point);
  DString text("\xC2\xB1 ");
  text << number << "m";
  return text;
}

void TPageSatellites::ShowPosition() {
  DString name1, name2, value1, value2;
  application->engine.GetStringCoords(name1, name2, value1, value2);
  name1 << ":";
  name2 << ":";
  lblPositionVariable1Name->label = name1;
  lblPositionVariable2Name->label = name2;
  lblPositionVariable1Value->label = value1;
  lblPositionVariable2Value->label = value2;
  // One value serves three requests, so each label has to be filled before the next call
  // overwrites it; the altitude's unit is read from it as well.
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoAltitud, value, true, false);
  lblAltitudeValue->label = value.text;
  lblAltitudeUnits->label = application->engine.unidades.Nombre_Unidad(value.unit, false);
  application->engine.Retorna_Val_Campo_Global(kCampoHoraCompleta, value, true, false);
  lblDateHour->label = value.text;
  application->engine.Retorna_Val_Campo_Global(kCampoFecha, value, true, false);
  lblDateDay->label = value.text;
}

bool TPageSatellites::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "cancel")) {
    if (!closed) Close(0);
  } else if (Is(command, "gotoMap")) {
    engine->CloseAllPagesToRoot();
  } else if (Is(command, "connectGPS")) {
    // ShowState keeps the button pressed while the state counts as connected, and then no connect
    // command is sent. The refresh afterwards sets the button from the current state again.
    if (!btnConnectGPS->pressed) application->ExecuteCommand(cmdConnectGps, nullptr, -1);
    if (!closed) Refresh();
  } else if (Is(command, "settingsGPS")) {
    application->ExecuteCommand(cmdGpsSettings, nullptr, -1);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  command.handled = true;
  return true;
}
