/*
 * Recognises, takes apart and builds command strings around one shared prefix.
 */
#include "app/CommandString.h"

#include <cstring>

#include "base/Vector.h"

const char kCommandStringPrefix[] = "OrvaEngCommand:";

bool IsCommandString(const CDString& text) {
  return text.strncmp(kCommandStringPrefix, static_cast<int>(std::strlen(kCommandStringPrefix))) == 0;
}

int ParseCommandString(const CDString& text, DString& replyText) {
  // The prefix is skipped by its length and not checked here, so the text should have passed
  // IsCommandString first.
  DString rest = text.SubString(static_cast<int>(std::strlen(kCommandStringPrefix)));
  // Empty words keep their places, so that the identifier is always the first one.
  Vector<DString> words(4, 4);
  rest.Separa_En_Palabras(",", words, -1, true, text.GetCodepage());
  if (words.count < 2) return rest.atoi();
  // "OrvaEngCommand:12,abc,d" gives identifier 12 and reply "abc"; the "d" is dropped.
  replyText = words[1];
  return words[0].atoi();
}

DString MakeCommandString(int id, const char* parameter) {
  DString text(kCommandStringPrefix);
  text << id;
  if (parameter != nullptr && *parameter != '\0') text << "," << parameter;
  return text;
}
