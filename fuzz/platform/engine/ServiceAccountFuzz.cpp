// The simulated service's account file on arbitrary text: read, then checked against a
// login and password taken from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/TextEntryCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  online_service::Account account;
  if (online_service::ParseAccount(text, account))
    online_service::Matches(account, account.login, text.substr(0, text.size() / 2));
  return 0;
}
