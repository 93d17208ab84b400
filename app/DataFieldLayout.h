// The data-field layout text: the map's data-field strip and the data-field pages in one
// setting. Entries are separated by ";", entry 0 being the map's strip. An entry is a
// header ("Name_template"), ":" and field ids separated by ","; an entry without ":" is
// an id list alone. "-1" marks an empty slot, 0 (and any id that does not parse) is
// skipped where fields are shown, and the time of day (86) is what a page without
// fields keeps.
//
// This is the one reader and writer of that text: the data-field pages, their editor, the
// field chooser, the map's strip and the command that removes a field all go through it.
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"
#include "platform/engine/EnumCampo.h"

class TConfiguracion;
class TstringConfigRtng;

// Field id a page keeps when it has no field left.
constexpr TEnumCampo kNoFieldsField = kCampoHora;
// Field id of an empty slot.
constexpr int kEmptySlotField = -1;
// The editor and the field chooser list this many entries (the strip and nine pages).
constexpr int kListedLayoutEntries = 10;

struct TDataFieldEntry {
  std::string header;  // before the first ":"; empty when the entry has none
  std::string ids;     // the id list text
  bool hasColon = false;

  // The page name: the header up to its first "_".
  std::string Name() const;
  // The number after the header's first "_"; 1 without "_" (and without header).
  int Template() const;
  // The id list split at "," as written; an empty list has none.
  std::vector<std::string> IdTexts() const;
  // The ids as numbers; a word that does not parse reads 0.
  std::vector<int> Ids() const;
  // As read: header, ":" and ids when it had ":", else the ids alone.
  std::string Text() const;
  // As the editor and the field chooser store it: always header, ":" and ids.
  std::string HeaderedText() const;
};

class TDataFieldLayout {
 public:
  TDataFieldLayout() = default;
  // The text split at ";": an empty text has no entry, ";" two empty ones.
  explicit TDataFieldLayout(const DString& text);

  DString Text() const;

  std::vector<TDataFieldEntry> entries;
};

// The slots a template fills: 5, 8, 7, 5 and 4 for templates 0 to 4, 8 for any other.
int TemplateSlotCount(int templateNumber);
// The element id of the template's page box; other numbers use template 0's box.
DString TemplateBoxId(int templateNumber);

// The layout setting in force: the second of the two routing-dependent texts when the
// chooser says so, else the first.
TstringConfigRtng& LayoutInForce(TConfiguracion& config);
TDataFieldLayout ReadLayoutInForce(TConfiguracion& config);
void StoreLayoutInForce(TConfiguracion& config, const TDataFieldLayout& layout);

// The ids of the map's strip (entry 0), as numbers; none for an empty text.
std::vector<int> StripFieldIds(const DString& layout);

// The layout without the field wherever it stands as a whole id of a list (a header is
// never touched, nor are digits of other ids). A list that loses its last id keeps 86, as
// does every page the text already left empty; the first entry (the map's strip) may
// stay empty when it has no header.
DString RemoveFieldFromLayout(const DString& layout, int field);
