// DString::Dsprintf: printf-style formatting into the string, never cut short.
//
// The text is formatted aside first and then copied in, so that a format or a "%s"
// argument taken from the string itself stays readable; the string's block grows by the
// same steps it would have taken writing in place, so its capacity is as if it had.
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/DString.h"

namespace {

// Run makes a fresh one for each '%', so the defaults stand for whatever the format leaves out.
struct Conversion {
  bool left = false, zeros = false, plus = false, space = false, alternate = false;
  int64_t width = 0;
  int64_t precision = -1;  // none
  char length = 0;         // 'h', 'l' or none
  char type = 0;
};

// Run walks the format once, sending plain text to Emit and each '%' through Parse and Convert.
// Arguments are taken as they are met, so the order of the reads must match the caller's, and an
// object serves for a single Run.
class Formatter {
 public:
  Formatter(const char* format, va_list args) : format_(format ? format : "") { va_copy(args_, args); }
  ~Formatter() { va_end(args_); }

  void Run();
  const std::string& text() const { return out_; }
  // Every size the string reserved on its way, in order.
  const std::vector<int>& reservations() const { return reservations_; }

 private:
  void Parse(const char*& p, Conversion& c);
  void Convert(const Conversion& c);
  void Number(const Conversion& c);
  void Letters(const Conversion& c);
  // Writes text padded to the width: blanks, or zeros after the first `keep` bytes.
  void Emit(const std::string& text, const Conversion* c, size_t keep = 0, bool zeroFill = false);
  void Room(int64_t pieceLength);
  int64_t ReadWidth(const char*& p);

  const char* format_;
  va_list args_;
  std::string out_;
  std::vector<int> reservations_;
  // The size last reserved. out_ stays below it, which leaves a byte for the terminator.
  int64_t known_ = 0;
};

// Checks that the next piece fits and records a new size when it doesn't. The format "%s" starts
// known_ at 22; a 30-byte argument ends at 30, so 50 is recorded. An end equal to known_ also
// grows, as the terminator needs a byte.
void Formatter::Room(int64_t pieceLength) {
  int64_t end = int64_t(out_.size()) + pieceLength;
  if (end < known_) return;
  if (end > INT_MAX - 64) throw std::bad_alloc();
  known_ = end + 20;
  reservations_.push_back(int(known_));
}

void Formatter::Emit(const std::string& text, const Conversion* c, size_t keep, bool zeroFill) {
  int64_t width = c ? c->width : 0;
  int64_t pad = std::max<int64_t>(width - int64_t(text.size()), 0);
  Room(int64_t(text.size()) + pad);
  if (pad && zeroFill) {
    // The sign or prefix goes before the zeros: "-5" at width 5 with keep 1 becomes "-0005".
    out_.append(text, 0, keep);
    out_.append(size_t(pad), '0');
    out_.append(text, keep, std::string::npos);
  } else if (pad && c->left) {
    out_ += text;
    out_.append(size_t(pad), ' ');
  } else {
    out_.append(size_t(pad), ' ');
    out_ += text;
  }
}

// Capped at INT_MAX on every digit, so the 64-bit product cannot overflow however long the number
// is. No digits read as 0, which makes "%.d" a precision of 0.
int64_t Formatter::ReadWidth(const char*& p) {
  int64_t value = 0;
  while (*p >= '0' && *p <= '9') value = std::min<int64_t>(value * 10 + (*p++ - '0'), INT_MAX);
  return value;
}

// Leaves p on the type letter, which Run steps over. A '*' takes its int here, so width and
// precision are read before the value itself.
void Formatter::Parse(const char*& p, Conversion& c) {
  for (;; ++p) {
    if (*p == '-')
      c.left = true;
    else if (*p == '0')
      c.zeros = true;
    else if (*p == '+')
      c.plus = true;
    else if (*p == ' ')
      c.space = true;
    else if (*p == '#')
      c.alternate = true;
    else if (*p != '\'')
      break;
  }
  if (*p == '*') {
    ++p;
    int64_t w = va_arg(args_, int);
    // A negative width means left-aligned; w is 64-bit, so negating INT_MIN holds.
    if (w < 0) c.left = true, w = -w;
    c.width = w;
  } else {
    c.width = ReadWidth(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      int pr = va_arg(args_, int);
      c.precision = pr < 0 ? -1 : pr;
    } else {
      c.precision = ReadWidth(p);
    }
  }
  if (*p == 'h') {
    c.length = 'h', ++p;
  } else if (*p == 'l') {
    c.length = 'l', ++p;
    if (*p == 'l') ++p;
  }
  c.type = *p;
  if (c.type == 'i') c.type = 'd';
  if (c.type == 'D' || c.type == 'U' || c.type == 'O') c.type = char(c.type + 32), c.length = 'l';
}

void Formatter::Number(const Conversion& c) {
  char buffer[64];
  if (c.type == 'p') {
    std::snprintf(buffer, sizeof buffer, "%p", va_arg(args_, void*));
    Emit(buffer, &c);
    return;
  }
  // 'l' is the device's 32-bit long.
  char pattern[4] = {'%', c.type, 0, 0};
  if (c.length == 'h') pattern[1] = 'h', pattern[2] = c.type;
  if (c.type == 'd')
    std::snprintf(buffer, sizeof buffer, pattern, int32_t(va_arg(args_, int)));
  else
    std::snprintf(buffer, sizeof buffer, pattern, uint32_t(va_arg(args_, unsigned)));

  std::string digits = buffer, sign, prefix;
  if (digits[0] == '-') {
    sign = "-", digits.erase(0, 1);
  } else if (c.type == 'd' && (c.plus || c.space)) {
    sign = c.plus ? "+" : " ";
  }
  bool zero = digits == "0";
  if (c.alternate && !zero && (c.type == 'x' || c.type == 'X')) prefix = c.type == 'x' ? "0x" : "0X";
  int64_t precision = c.precision;
  if (precision == 0 && zero) digits.clear();
  // The alternate octal form needs a leading 0: 8 gives "10", so precision rises to 3 and the
  // result is "010".
  if (c.alternate && c.type == 'o' && (digits.empty() || digits[0] != '0'))
    precision = std::max<int64_t>(precision, int64_t(digits.size()) + 1);
  int64_t minDigits = precision < 0 ? 1 : precision;
  if (int64_t(digits.size()) < minDigits) {
    Room(minDigits);  // refuses absurd precisions before they are built
    digits.insert(0, size_t(minDigits) - digits.size(), '0');
  }
  std::string head = sign + prefix;
  // Tests c.precision and not the local one, which the octal form may have raised, so "%#05o"
  // still fills with zeros.
  Emit(head + digits, &c, head.size(), c.zeros && !c.left && c.precision < 0);
}

// Writes a number as two letters in base 26: 0 is "AA", 27 is "BB". A precision above 2 puts zeros
// in front, so "%.5a" of 27 is "000BB".
void Formatter::Letters(const Conversion& c) {
  unsigned v = va_arg(args_, unsigned);
  std::string letters{char('A' + v / 26), char('A' + v % 26)};
  if (c.precision > 2) {
    Room(c.precision);
    letters.insert(0, size_t(c.precision) - 2, '0');
  }
  Emit(letters, &c, 0, c.zeros && !c.left && c.precision < 0);
}

void Formatter::Convert(const Conversion& c) {
  switch (c.type) {
    case 'd':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'p':
      Number(c);
      break;
    case 'a':
      Letters(c);
      break;
    case 'c':
      Emit(std::string(1, char(va_arg(args_, int))), &c);
      break;
    case 's': {
      const char* s = va_arg(args_, const char*);
      if (!s) s = "";
      // strnlen stops at the precision, so a text without a terminator can be passed when the
      // precision bounds it.
      size_t n = c.precision < 0 ? std::strlen(s) : ::strnlen(s, size_t(c.precision));
      Emit(std::string(s, n), &c);
      break;
    }
    case '%':
      Emit("%", &c);
      break;
    // No argument is consumed here: "%f" just writes "f".
    default:
      // Unknown conversions are written as they stand, without flags or width.
      Emit(std::string(1, c.type), nullptr);
  }
}

void Formatter::Run() {
  known_ = int64_t(std::strlen(format_)) + 20;
  // Recorded even for an empty format, so FormatInto has a size to reserve before it writes the
  // terminator.
  reservations_.push_back(int(std::min<int64_t>(known_, INT_MAX)));
  const char* p = format_;
  while (*p) {
    if (*p != '%') {
      const char* next = std::strchr(p, '%');
      size_t n = next ? size_t(next - p) : std::strlen(p);
      Emit(std::string(p, n), nullptr);
      p += n;
      continue;
    }
    Conversion c;
    Parse(++p, c);
    if (!c.type) break;  // a lone '%' (with flags) at the end writes nothing
    ++p;
    Convert(c);
  }
}

}  // namespace

int DString::FormatInto(const char* format, va_list args) {
  Formatter formatter(format, args);
  formatter.Run();
  // Runs after all formatting, so a bad_alloc from Room leaves the string as it was. The sizes
  // rise, and the last exceeds the text length, which covers the terminator.
  for (int size : formatter.reservations()) Reserva(size, true);
  const std::string& text = formatter.text();
  std::memcpy(str, text.data(), text.size());
  str[text.size()] = 0;
  return int(text.size());
}

int DString::Dsprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = FormatInto(format, args);
  va_end(args);
  return length;
}
