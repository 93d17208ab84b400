// The engine's command lists (menus, tool bars, context menus) and what the library says
// about each command: its name, icon and flags.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"

class TItemComanda;

// An ordered, owning list of command items. The facade's seven lists are read from the
// command-list file; menus built from them keep TItemComanda pointers, so the items one of
// those lists held before it is read again (or emptied) are retired to the facade, not
// freed, and stay valid as long as the facade. Other lists free their items at once.
class TVectorComandas {
 public:
  TVectorComandas();
  ~TVectorComandas();
  TVectorComandas(const TVectorComandas&) = delete;
  TVectorComandas& operator=(const TVectorComandas&) = delete;

  // Fills this list (the facade's list `listIndex`) from the command-list file in force.
  // False, with the reason in `error`, when no file has been read.
  bool Lee(DString& error);
  // Appends (position -1) or inserts a plain item; flags: 1 = invert. The name comes from
  // the command's name when none is given.
  TItemComanda* Anyade_Comanda(int32_t id, int32_t flags = 0, const char* name = nullptr,
                               const char* parameter = nullptr, int32_t position = -1);
  // Appends the entries of the command-list file's context list of that name; false when
  // the file has none.
  bool LeeContexto(const char* name);
  // Empties the list; its items are retired like those of a list read again.
  void Vacia();
  // Takes out the item at that index (retired like the others); other indices do nothing.
  void Elimina(int index);
  // Stores this list (one of the facade's) into the user's copy of the command-list file,
  // which the next start reads before the installed one. False when the list is no
  // facade list or the file could not be written (logged).
  bool GuardaXML();

  int Count() const { return items_.count; }
  TItemComanda& operator[](int index) { return *items_[index]; }
  const TItemComanda& operator[](int index) const { return *items_[index]; }
  TItemComanda* Item(int index);
  // Takes an item in (position -1 or past the end: appended).
  void Insert(TItemComanda* item, int32_t position);

  int32_t listIndex = -1;  // which of the facade's lists this is; -1 for other lists
  // Where emptied items go instead of being freed (owning; null frees them).
  VectorP<TItemComanda>* retired = nullptr;

 private:
  void Release();

  VectorP<TItemComanda> items_;
};

class TItemComanda {
 public:
  TItemComanda() = default;
  TItemComanda(const TItemComanda&) = delete;
  TItemComanda& operator=(const TItemComanda&) = delete;

  bool HasSubItems() const { return subItems.Count() > 0; }
  bool IsHidden() const { return hideMarker.Strcmp("hidden") == 0; }

  int32_t id = 0;
  DString Nombre;    // may hold language keys and "&" marks
  DString iconName;  // own icon; empty = the command's
  DString parameter;
  bool invert = false;  // shows the opposite of the command's tick
  DString hideMarker;   // "hidden" hides the entry
  TVectorComandas subItems;
};

// The command's name, translated and without "&" marks; empty for an unknown command.
DString NomComanda(int32_t id);
// The command's cell in the 16x16 strip "toolbar_orva_lm", -1 for none.
int32_t IDiconComanda(int32_t id, bool large, bool disabled);
// Choosing the command closes the menu it was chosen from.
bool ComandaCierraMenu(int32_t id);
// A held button repeats the command.
bool ComandaRepetitiva(int32_t id);
