// What tests see of the decoder and make it do: a log of every call, the views and cached
// files still open, and faults to inject.
#pragma once

#include <string>
#include <vector>

#include "platform/ncsecw/NCSEcw.h"

namespace ncsecw {

struct Faults {
  NCSError openError = NCS_SUCCESS;     // every open fails with this
  NCSError infoError = NCS_SUCCESS;     // every info request fails with this
  NCSError setViewError = NCS_SUCCESS;  // every view setting fails with this
  int failReadAtLine = -1;              // the read of this output line (from 0) fails
  NCSEcwReadStatus readFailure = NCSECW_READ_FAILED;
};

void SetFaults(const Faults& faults);

// One entry per call, e.g. "SetFileView(3:0,1,2;0,0,999,99;250x50)", the latest
// platform::kRecordLimit of them, oldest first; see FileView.cpp.
std::vector<std::string> CallLog();
void ClearCallLog();

int OpenViewCount();
int CachedFileCount();

// Clears faults, the log and the configuration; views stay open.
void ResetInstrumentation();

}  // namespace ncsecw
