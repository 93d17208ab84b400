#include "platform/engine/Shell.h"

#include <map>
#include <mutex>

namespace {

struct ShellState {
  std::mutex lock;
  std::map<HWND, DWORD> fullScreen;
  std::map<HWND, DWORD> dialogFlags;
};

ShellState& State() {
  static ShellState state;
  return state;
}

DWORD Lookup(std::map<HWND, DWORD>& table, HWND window) {
  auto found = table.find(window);
  return found == table.end() ? 0 : found->second;
}

}  // namespace

BOOL PocketSH_InitDialog(SHINITDLGINFO* info) {
  if (info == nullptr || info->hDlg == nullptr) return FALSE;
  std::lock_guard<std::mutex> guard(State().lock);
  if (info->dwMask & SHIDIM_FLAGS) State().dialogFlags[info->hDlg] = info->dwFlags;
  return TRUE;
}

BOOL PocketSH_FullScreen(HWND window, DWORD state) {
  if (window == nullptr) return FALSE;
  std::lock_guard<std::mutex> guard(State().lock);
  State().fullScreen[window] = state;
  return TRUE;
}

namespace engine_shell {

DWORD FullScreenState(HWND window) {
  std::lock_guard<std::mutex> guard(State().lock);
  return Lookup(State().fullScreen, window);
}

DWORD InitDialogFlags(HWND window) {
  std::lock_guard<std::mutex> guard(State().lock);
  return Lookup(State().dialogFlags, window);
}

}  // namespace engine_shell
