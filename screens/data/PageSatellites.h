// The GPS status screen: the sky plot, a signal bar for each of up to twenty satellites,
// the receiver state as text and pictures, the precision, the position, altitude, date
// and time and the battery, refreshed every second; it can connect the GPS and open its
// settings.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "platform/engine/painters/MapaSatelites.h"

class TGadgetMapaSatelites;
class TPDAUIEngineElementImageList;
class TPDAUIEngineElementProgressBar;

class TPageSatellites : public TLumtraScreen {
 public:
  static constexpr int kBars = 20;
  static constexpr int32_t kRefreshMs = 1000;
  // Bars coloured this way belong to satellites used in the fix.
  static constexpr uint32_t kFlagColour = 0xB3574B;

  explicit TPageSatellites(TLumtraApp* application);
  ~TPageSatellites() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void Refresh() override;

  // The precision text for a dilution of precision: "± 3m" for 1.2.
  static DString PrecisionText(double dilution);

  TMapaSatelites satelliteMap;
  TGadgetMapaSatelites* skyPlot = nullptr;  // owned by the element tree
  TPDAUIEngineElement* boxBattery = nullptr;
  TPDAUIEngineElementProgressBar* pgbBatteryProgressBar = nullptr;
  TPDAUIEngineElement* lblBattery = nullptr;
  TPDAUIEngineElement* imgBatteryAC = nullptr;
  TPDAUIEngineElement* boxRds = nullptr;
  TPDAUIEngineElement* lblRdsStatus = nullptr;
  TPDAUIEngineElementProgressBar* pgbLevel[kBars] = {};
  TPDAUIEngineElement* lblLevel[kBars] = {};
  TPDAUIEngineElement* lblSatellitePercentage = nullptr;
  TPDAUIEngineElement* boxSkyContainer = nullptr;
  TPDAUIEngineElement* boxSky = nullptr;
  TPDAUIEngineElement* imgStatusSatellite = nullptr;
  TPDAUIEngineElementImageList* imlSatelliteStatus1 = nullptr;
  TPDAUIEngineElementImageList* imlSatelliteStatus2 = nullptr;
  TPDAUIEngineElement* lblStatusConnected = nullptr;
  TPDAUIEngineElement* lblStatusPrecision = nullptr;
  TPDAUIEngineElement* lblStatusPrecisionValue = nullptr;
  TPDAUIEngineElement* lblPositionVariable1Name = nullptr;
  TPDAUIEngineElement* lblPositionVariable1Value = nullptr;
  TPDAUIEngineElement* lblPositionVariable2Name = nullptr;
  TPDAUIEngineElement* lblPositionVariable2Value = nullptr;
  TPDAUIEngineElement* lblDateHour = nullptr;
  TPDAUIEngineElement* lblDateDay = nullptr;
  TPDAUIEngineElement* lblAltitudeValue = nullptr;
  TPDAUIEngineElement* lblAltitudeUnits = nullptr;
  TPDAUIEngineElement* btnConnectGPS = nullptr;
  TPDAUIEngineElement* btnSettingsGPS = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;

 private:
  void FindElements();
  void AddSkyPlot();
  void ShowBattery();
  void ShowBars();
  void ShowState(int state);
  void ShowPosition();
  TPDAUIEngineElement* Find(const char* id);
};
