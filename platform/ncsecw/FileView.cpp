// The file-view calls over RasterFile. A view reads its region line by line, reducing by
// nearest-neighbour sampling at the centre of each output pixel.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ncsecw/DecoderState.h"
#include "platform/ncsecw/NCSEcw.h"
#include "platform/win32/DevicePath.h"

// One open view: its share of a cached file, the region and bands last set, and the next output
// line to read. The two read calls advance the same nextLine, so mixing them continues down the
// region. These fields are used under the lock in DecoderState.
struct NCSFileView {
  ncsecw::CachedFile* file = nullptr;
  std::string hostPath;
  NCSFileViewFileInfo info{};
  bool viewSet = false;
  std::vector<uint32_t> bands;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int32_t outWidth = 0, outHeight = 0;
  int32_t nextLine = 0;
  std::vector<uint8_t> rowPixels;
};

namespace ncsecw {

DecoderState& State() {
  // The initialisers follow the member order of DecoderState: lock, log, faults, files, views,
  // then config. A member added before config needs its own entry here.
  static DecoderState state{{}, {}, {}, {}, {}, DefaultConfiguration()};
  return state;
}

std::map<int, int32_t> DefaultConfiguration() {
  return {{NCSCFG_BACKGROUND_DECODING, 1}};
}

namespace {

using Guard = std::lock_guard<std::mutex>;

// Looks the address up among the open views without dereferencing it, so a null or closed view is
// refused before its memory is touched. The caller holds the lock.
bool IsOpen(NCSFileView* view) {
  return view && State().views.count(view) > 0;
}

NCSError ToError(RasterFile::OpenResult result) {
  switch (result) {
    case RasterFile::OpenResult::Ok:
      return NCS_SUCCESS;
    case RasterFile::OpenResult::NotFound:
      return NCS_FILE_NOT_FOUND;
    case RasterFile::OpenResult::Unreadable:
      return NCS_FILE_OPEN_FAILED;
    case RasterFile::OpenResult::Invalid:
      return NCS_FILE_INVALID;
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new result is not handled.
  return NCS_FILE_OPEN_FAILED;
}

// Finds or opens the file and counts one more user, which NCScbmCloseFileViewEx takes off again.
// While an entry is cached its open descriptor and parsed header are reused, so the path is not
// opened again.
NCSError AcquireFile(const std::string& hostPath, CachedFile*& out) {
  auto& files = State().files;
  auto it = files.find(hostPath);
  if (it == files.end()) {
    auto file = std::make_unique<CachedFile>();
    NCSError error = ToError(file->file.Open(hostPath));
    // Returns before the map is touched: a failed open leaves no entry, and the next attempt tries
    // the file afresh.
    if (error != NCS_SUCCESS) return error;
    it = files.emplace(hostPath, std::move(file)).first;
  }
  ++it->second->users;
  out = it->second.get();
  return NCS_SUCCESS;
}

void FillInfo(NCSFileView& view) {
  const RasterHeader& h = view.file->file.header();
  // datum and projection point into the cached file's header, not into copies. They hold because
  // the view counts as a user and the entry is erased only when no users are left.
  view.info = {h.width,   h.height,  h.bands,         h.cellIncrementX,    h.cellIncrementY,
               h.originX, h.originY, h.datum.c_str(), h.projection.c_str()};
}

std::string Join(uint32_t count, const uint32_t* list) {
  std::string text;
  // Runs for the log before the arguments are checked, so a null list has to give an empty text
  // here.
  for (uint32_t i = 0; list && i < count; ++i) text += (i ? "," : "") + std::to_string(list[i]);
  return text;
}

// Bands may come in any order and repeat, but not outnumber the file's. With 3 bands, 2,1,0 and
// 0,0,1 pass, while 0,3 fails because indices end at 2.
NCSError CheckBands(const NCSFileView& view, uint32_t count, const uint32_t* list) {
  if (!list || count < 1 || count > view.info.bands) return NCS_INVALID_BAND_LIST;
  for (uint32_t i = 0; i < count; ++i)
    if (list[i] >= view.info.bands) return NCS_INVALID_BAND_LIST;
  return NCS_SUCCESS;
}

NCSError CheckRegion(const NCSFileView& view, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     int32_t outWidth, int32_t outHeight) {
  // Corners are inclusive: in a file 1000 wide, x1 = 999 passes and 1000 is refused. The casts
  // keep the comparison with the unsigned width signed.
  if (x0 < 0 || y0 < 0 || x0 > x1 || y0 > y1 || int64_t(x1) >= view.info.width ||
      int64_t(y1) >= view.info.height)
    return NCS_REGION_OUTSIDE_FILE;
  if (outWidth <= 0 || outHeight <= 0) return NCS_ZERO_SIZE;
  // Compares with the inclusive span, so columns 0 to 999 allow 1000 output pixels but not 1001.
  // The 64-bit sum cannot overflow.
  if (int64_t(outWidth) > int64_t(x1) - x0 + 1 || int64_t(outHeight) > int64_t(y1) - y0 + 1)
    return NCS_SUPERSAMPLE_NOT_AVAILABLE;
  return NCS_SUCCESS;
}

// Source offset (from the region's start) sampled for output position i of n over span.
int64_t SampleOffset(int64_t i, int64_t n, int64_t span) {
  // Takes the centre of output cell i, rounded down. For n = 4 over a span of 10 the offsets are
  // 1, 3, 6 and 8; with n equal to span each offset is i itself. The result stays below span,
  // which keeps samples inside the region.
  return (2 * i + 1) * span / (2 * n);
}

// Checks the view can give its next line and loads the source pixels it samples.
NCSEcwReadStatus LoadNextLine(NCSFileView* view, const char* call) {
  if (!IsOpen(view)) return NCSECW_READ_FAILED;
  int32_t line = view->nextLine;
  // Logged before the line is checked, so a read past the last line shows in the log too.
  State().Record(std::string(call) + "(" + std::to_string(line) + ")");
  if (!view->viewSet || line >= view->outHeight) return NCSECW_READ_FAILED;
  // Advanced before the fault check and the read, so a line that fails is used up and the next
  // call goes on to the following one.
  ++view->nextLine;
  if (State().faults.failReadAtLine == line) return State().faults.readFailure;
  int64_t spanX = int64_t(view->x1) - view->x0 + 1;
  int64_t spanY = int64_t(view->y1) - view->y0 + 1;
  auto y = static_cast<uint32_t>(view->y0 + SampleOffset(line, view->outHeight, spanY));
  // Holds the full width of the region with every band of the file, whatever was selected: columns
  // 0 to 999 of 3 bands take 3000 bytes even when the output is 250 wide.
  view->rowPixels.resize(size_t(spanX) * view->info.bands);
  bool ok = view->file->file.ReadPixels(y, static_cast<uint32_t>(view->x0), static_cast<uint32_t>(spanX),
                                        view->rowPixels.data());
  return ok ? NCSECW_READ_OK : NCSECW_READ_FAILED;
}

// Points at the first band of the sampled pixel; the caller adds a band index. The pointer is good
// until the next LoadNextLine refills the row.
const uint8_t* SampledPixel(const NCSFileView& view, int32_t i) {
  int64_t spanX = int64_t(view.x1) - view.x0 + 1;
  return view.rowPixels.data() + SampleOffset(i, view.outWidth, spanX) * view.info.bands;
}

}  // namespace

}  // namespace ncsecw

using namespace ncsecw;

extern "C" {

NCSError NCScbmOpenFileView(const char* path, NCSFileView** view, NCSRefreshCallback) {
  Guard guard(State().lock);
  State().Record("OpenFileView(" + std::string(path ? path : "") + ")");
  if (!path || !view) return NCS_INVALID_PARAMETER;
  *view = nullptr;
  // The output is already null here, so a caller sees no view after any failure below.
  if (State().faults.openError != NCS_SUCCESS) return State().faults.openError;
  auto opened = std::make_unique<NCSFileView>();
  // The host path is also the cache key: device and host spellings that translate to the same text
  // share one file, and closing uses it to find the entry.
  opened->hostPath = platform::HostPath(std::string(path));
  NCSError error = AcquireFile(opened->hostPath, opened->file);
  if (error != NCS_SUCCESS) return error;
  FillInfo(*opened);
  *view = opened.release();
  State().views.insert(*view);
  return NCS_SUCCESS;
}

NCSError NCScbmGetViewFileInfo(NCSFileView* view, NCSFileViewFileInfo** info) {
  Guard guard(State().lock);
  State().Record("GetViewFileInfo");
  if (!IsOpen(view) || !info) return NCS_INVALID_PARAMETER;
  if (State().faults.infoError != NCS_SUCCESS) return State().faults.infoError;
  *info = &view->info;
  return NCS_SUCCESS;
}

NCSError NCScbmSetFileView(NCSFileView* view, uint32_t bandCount, const uint32_t* bandList, int32_t x0,
                           int32_t y0, int32_t x1, int32_t y1, int32_t outWidth, int32_t outHeight) {
  Guard guard(State().lock);
  State().Record("SetFileView(" + std::to_string(bandCount) + ":" + Join(bandCount, bandList) + ";" +
                 std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) + "," +
                 std::to_string(y1) + ";" + std::to_string(outWidth) + "x" + std::to_string(outHeight) + ")");
  if (!IsOpen(view)) return NCS_INVALID_PARAMETER;
  // Cleared before the checks, so after a refused setting reads fail instead of carrying on with
  // the previous region.
  view->viewSet = false;
  NCSError error = State().faults.setViewError;
  if (error == NCS_SUCCESS) error = CheckBands(*view, bandCount, bandList);
  if (error == NCS_SUCCESS) error = CheckRegion(*view, x0, y0, x1, y1, outWidth, outHeight);
  if (error != NCS_SUCCESS) return error;
  // Copied, so the caller's list need not outlive the call.
  view->bands.assign(bandList, bandList + bandCount);
  view->x0 = x0, view->y0 = y0, view->x1 = x1, view->y1 = y1;
  view->outWidth = outWidth, view->outHeight = outHeight;
  // Setting a view, even the same one again, restarts reading at its first line.
  view->nextLine = 0;
  view->viewSet = true;
  return NCS_SUCCESS;
}

NCSEcwReadStatus NCScbmReadViewLineBGR(NCSFileView* view, uint8_t* line) {
  Guard guard(State().lock);
  // A null buffer is turned away before LoadNextLine, so it neither uses up a line nor enters the
  // log.
  NCSEcwReadStatus status = line ? LoadNextLine(view, "ReadViewLineBGR") : NCSECW_READ_FAILED;
  if (status != NCSECW_READ_OK) return status;
  // CheckBands required at least one band, so this cannot wrap. Bands 4,2 give red 4 and both
  // green and blue 2; a single band gives grey.
  size_t last = view->bands.size() - 1;
  uint32_t red = view->bands[0], green = view->bands[std::min<size_t>(1, last)],
           blue = view->bands[std::min<size_t>(2, last)];
  for (int32_t i = 0; i < view->outWidth; ++i) {
    const uint8_t* pixel = SampledPixel(*view, i);
    line[3 * i] = pixel[blue];
    line[3 * i + 1] = pixel[green];
    line[3 * i + 2] = pixel[red];
  }
  return NCSECW_READ_OK;
}

NCSEcwReadStatus NCScbmReadViewLineBIL(NCSFileView* view, uint8_t** bandLines) {
  Guard guard(State().lock);
  NCSEcwReadStatus status = bandLines ? LoadNextLine(view, "ReadViewLineBIL") : NCSECW_READ_FAILED;
  if (status != NCSECW_READ_OK) return status;
  // Checked before the copy, so no buffer is partly filled; the line has been loaded by now and is
  // used up all the same.
  for (size_t k = 0; k < view->bands.size(); ++k)
    if (!bandLines[k]) return NCSECW_READ_FAILED;
  for (int32_t i = 0; i < view->outWidth; ++i) {
    const uint8_t* pixel = SampledPixel(*view, i);
    for (size_t k = 0; k < view->bands.size(); ++k) bandLines[k][i] = pixel[view->bands[k]];
  }
  return NCSECW_READ_OK;
}

NCSError NCScbmCloseFileViewEx(NCSFileView* view, bool freeCachedFile) {
  Guard guard(State().lock);
  State().Record(std::string("CloseFileViewEx(") + (freeCachedFile ? "1" : "0") + ")");
  if (!IsOpen(view)) return NCS_INVALID_PARAMETER;
  State().views.erase(view);
  // The count drops whether or not freeing was asked for, but only the close that brings it to 0
  // can free. If the first of two views asks and the second does not, the file stays cached.
  // Erasing the entry closes its descriptor.
  if (--view->file->users == 0 && freeCachedFile) State().files.erase(view->hostPath);
  // Deleted last, because the count and the cache key above are read through the view.
  delete view;
  return NCS_SUCCESS;
}

NCSError NCSecwSetConfig(int32_t item, int32_t value) {
  Guard guard(State().lock);
  State().Record("SetConfig(" + std::to_string(item) + "," + std::to_string(value) + ")");
  auto it = State().config.find(item);
  // Only items present in DefaultConfiguration can be set; an unknown one is refused, not added.
  if (it == State().config.end()) return NCS_INVALID_PARAMETER;
  it->second = value;
  return NCS_SUCCESS;
}

NCSError NCSecwGetConfig(int32_t item, int32_t* value) {
  Guard guard(State().lock);
  auto it = State().config.find(item);
  if (it == State().config.end() || !value) return NCS_INVALID_PARAMETER;
  *value = it->second;
  return NCS_SUCCESS;
}

}  // extern "C"
