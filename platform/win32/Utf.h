// UTF-16 <-> UTF-8 for the platform layer's own use (file names, debug text). The
// program's text conversions go through the base library's code-page layer instead.
#pragma once

#include <string>

namespace platform {

// Malformed input becomes U+FFFD; a lone surrogate is encoded as U+FFFD.
std::string ToUtf8(const char16_t* text);
std::string ToUtf8(const std::u16string& text);
std::u16string ToUtf16(const std::string& text);
size_t Utf16Length(const char16_t* text);

}  // namespace platform
