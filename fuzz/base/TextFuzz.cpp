// Arbitrary bytes through the UTF-8 decoder, the code-page chains, Lee_Unicode, the
// case and accent operations, the editing operations and Dsprintf.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/DString.h"
#include "base/Vector.h"

namespace {

const int kCodePages[] = {65001, 1252, 1256, 1255, 28595, 12345, 0};

void Conversions(const std::string& text) {
  int n = int(text.size());
  for (int codePage : kCodePages) {
    TCodePageList& list = CodePageList();
    int need = list.MultiByteToWide(codePage, text.data(), n, nullptr, 0);
    std::vector<char16_t> wide(size_t(need) + 1);
    int got = list.MultiByteToWide(codePage, text.data(), n, wide.data(), need);
    list.MultiByteToWide(codePage, text.data(), n, wide.data(), need / 2);  // too small
    if (got <= 0) continue;
    int units = Dwcslen(wide.data());
    int bytes = list.WideToMultiByte(codePage, wide.data(), units, nullptr, 0);
    std::vector<char> back(size_t(bytes) + 1);
    list.WideToMultiByte(codePage, wide.data(), units, back.data(), bytes);

    DString s;
    s.SetCodepage(codePage);
    s.Lee_Unicode(wide.data(), units);
    s.A_Mayusculas(true);
    s.A_Minusculas(false);
    s.Primera_Letra_Mayusculas();
    s.SimplificaAcentosEnyesEtc();
    s.Elimina_Ultimo();
  }
  // The bytes as UTF-16 units, lone surrogates and all.
  std::u16string units(text.size() / 2, u'\0');
  std::memcpy(units.data(), text.data(), units.size() * 2);
  for (int codePage : kCodePages) {
    DString s;
    s.SetCodepage(codePage);
    s.Lee_Unicode(units.data(), int(units.size()));
  }
  DUString wide(text.data(), n, 65001);
  wide.ReverseFrase();
  DString upper(text.c_str());
  Utf8ToUpper(upper, false);
}

// A loaded table made of the input, Arabic forms included.
void Table(const std::string& text) {
  if (text.size() < sizeof(TCodePageTable)) return;
  TCodePageTable table;
  std::memcpy(&table, text.data(), sizeof table);
  table.codePage = 9000;
  std::string rest = text.substr(sizeof table);
  CodePageList().Inserta(&table);
  DUString wide(rest.data(), int(rest.size()), 9000);
  DString back;
  back.SetCodepage(9000);
  back.Lee_Unicode(wide.c_str(), -1);
  back.A_Mayusculas(true);
  CodePageList().Vacia(true);
}

void Editing(const std::string& text) {
  if (text.size() < 4) return;
  int a = uint8_t(text[0]) - 8, b = uint8_t(text[1]) - 8;
  std::string body = text.substr(2);
  DString s(body.c_str());
  try {
    s.Inserta(body.c_str() + body.size() / 2, a);
    s.Elimina(b, a);
    s[b] = 'x';
  } catch (const char*) {
    // negative positions raise the library's position error
  }
  s.SubString(a, b);
  s.GetParam("=", ";");
  s.Sustituye(body.substr(0, 2).c_str(), "<>", false);
  Vector<DString> words(2, 2);
  s.Separa_En_Palabras(",;| ", words, a, b & 1, 65001);
  s.Separa_En_Palabras_SinEspacios(",", words, -1, 1252);
  s.ahextoi(0);
  s.atoi();
  s.atof(false);
  s.strchr_inv(body[0]);
  s.Saca_EspaciosTabs_AntesDespues();
  s.Elimina_Umpersand();
}

// Every conversion takes one argument that is valid as any of int, unsigned, pointer
// and text (mode 0, widths only as digits), or one small integer (mode 1, no "%s").
void Format(const std::string& text) {
  if (text.empty()) return;
  bool integers = text[0] & 1;
  std::string format;
  int run = 0, conversions = 0;
  for (char c : text.substr(1)) {
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run > 3) continue;  // widths stay below a thousand
    if (c == '%' && ++conversions > 10) break;
    if (c == '*' && !integers) c = '+';
    if (c == 's' && integers) c = 'S';
    format += c;
  }
  DString s("seed");
  if (integers) {
    int v = int8_t(text[0]);
    s.Dsprintf(format.c_str(), v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v,
               v, v, v, v, v, v);
  } else {
    const char* p = "text";
    s.Dsprintf(format.c_str(), p, p, p, p, p, p, p, p, p, p, p, p);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Utf8ToWide(text.data(), int(size), nullptr, 0);
  Conversions(text);
  Table(text);
  Editing(text);
  Format(text);
  return 0;
}
