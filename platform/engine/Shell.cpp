/*
 * Records the window modes and dialog flags the program asks for, and lists storage cards through
 * a find-first/find-next search. All of it shares one process-wide state, whose maps and card
 * roots are reached under its lock. A card search copies the present cards when it starts and
 * lives behind a handle, so changing the roots later does not disturb it.
 */
#include "platform/engine/Shell.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/FitxUtils.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"

namespace {

struct ShellState {
  std::mutex lock;
  std::map<HWND, DWORD> fullScreen;
  std::map<HWND, DWORD> dialogFlags;
  std::vector<std::string> cardRoots{"\\Storage Card"};
  std::atomic<int> freeAygshell{0};
};

// Built on first use, so calls made during static initialisation of other files also find it
// ready.
ShellState& State() {
  static ShellState state;
  return state;
}

// Looks up with find because operator[] would add an entry for each window merely asked about. The
// caller holds the lock.
DWORD Lookup(std::map<HWND, DWORD>& table, HWND window) {
  auto found = table.find(window);
  return found == table.end() ? 0 : found->second;
}

// The cards present when the search began.
class CardSearch : public platform::FindObject {
 public:
  explicit CardSearch(std::vector<std::string> cards) : cards_(std::move(cards)) {}

  bool Next(LPWIN32_FIND_DATAW data) {
    if (next_ >= cards_.size()) return false;
    Fill(cards_[next_++], data);
    return true;
  }

 private:
  static void Fill(const std::string& root, LPWIN32_FIND_DATAW data) {
    *data = WIN32_FIND_DATAW();
    data->dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    // "\Storage Card" becomes "Storage Card". PresentCards has dropped roots made of separators
    // alone, for which substr would throw here.
    std::u16string name = platform::ToUtf16(root.substr(root.find_first_not_of("\\/")));
    // Leaves room for the terminating zero, which the cleared structure already supplies.
    name.resize(std::min<size_t>(name.size(), MAX_PATH - 1));
    std::copy(name.begin(), name.end(), data->cFileName);
  }

  std::vector<std::string> cards_;
  size_t next_ = 0;
};

std::vector<std::string> PresentCards() {
  std::vector<std::string> present;
  // FlashCardRoots returns a copy and releases the lock, so the folder checks below run without
  // holding it.
  for (const std::string& root : engine_shell::FlashCardRoots()) {
    if (root.find_first_not_of("\\/") == std::string::npos) continue;
    if (TStringNomFitx(root.c_str()).Verifica_Existencia_Carpeta(false)) present.push_back(root);
  }
  return present;
}

}  // namespace

HANDLE PocketSH_FindFirstFlashCard(LPWIN32_FIND_DATAW data) {
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<CardSearch>(PresentCards());
  // The first card is taken before a handle exists, so an empty search leaves nothing to close and
  // the returned handle goes on with the second card.
  if (!search->Next(data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return INVALID_HANDLE_VALUE;
  }
  return platform::AddHandle(search);
}

BOOL PocketSH_FindNextFlashCard(HANDLE handle, LPWIN32_FIND_DATAW data) {
  auto search = platform::FindHandleAs<CardSearch>(handle);
  if (!search || data == nullptr) {
    // With both arguments bad, the handle error is the one reported.
    SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (search->Next(data)) return TRUE;
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

void PocketSH_FreeAygshell() {
  State().freeAygshell++;
}

BOOL PocketSH_InitDialog(SHINITDLGINFO* info) {
  if (info == nullptr || info->hDlg == nullptr) return FALSE;
  std::lock_guard<std::mutex> guard(State().lock);
  // Without SHIDIM_FLAGS in the mask the flags field is not read, and flags recorded earlier for
  // the window remain; the call still succeeds.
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

void SetFlashCardRoots(const std::vector<std::string>& roots) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().cardRoots = roots;
}

std::vector<std::string> FlashCardRoots() {
  std::lock_guard<std::mutex> guard(State().lock);
  return State().cardRoots;
}

int FreeAygshellCount() {
  return State().freeAygshell.load();
}

}  // namespace engine_shell
