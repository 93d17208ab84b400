// The facade's open requests (screens the library asked for and whose End call it waits
// for) and the slow processes it reported. Internal to the library and its test
// interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/OpenFileNameOrva.h"

// What an End call carries: ok, a text, a number, elements.
struct TEngineEndAnswer {
  bool ok = false;
  DString text;
  int32_t number = 0;
  TElementoGPS* list = nullptr;
  TElementoGPS* element = nullptr;
  const TGeoCode* place = nullptr;
};

struct TOrvaneEngineInterface::Requests {
  using Done = std::function<void(const TEngineEndAnswer& answer)>;

  struct Open {
    std::string kind;  // "MessageBox", "InputText", ... as in the End call's name
    Done done;
  };

  void Add(const char* kind, Done done = nullptr);
  // Takes the latest open request of the kind; false when there is none.
  bool Take(const char* kind, Done& done);
  int Count(const char* kind);

  // A slow process and the texts its page shows while it runs.
  struct SlowProcess {
    std::unique_ptr<TMonitorProc> monitor;
    std::string text;
    std::string title;
  };

  std::mutex lock;
  std::vector<Open> open;
  std::vector<std::unique_ptr<SlowProcess>> slowProcesses;  // kept after they finish
  std::unique_ptr<TOpenFileNameOrva> fileRequest;           // the latest
  std::unique_ptr<TElementoGPS> navigationChoices;          // the lines a navigation asks among
  std::vector<std::unique_ptr<TMessageBoxCallbackRecord>> records;
  bool cancelFlag = false;        // the library's cancel flag handed with slow processes
  int lastSlowProcessAnswer = 0;  // what the slow-process callback last answered
};
