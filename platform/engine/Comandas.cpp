/*
 * Turns the entries of the current TCommandFile into lists of TItemComanda that menus can hold,
 * and turns edited lists back into entries to be saved. Fill and EntryOf are the two directions,
 * both recursive over sub-items. Items that leave a list go to its retired list if it has one,
 * since menus may still point to them. The functions at the end answer questions about single
 * commands from the file, the language texts and the registered viewer commands.
 */
#include "platform/engine/Comandas.h"

#include "platform/engine/CommandFile.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/Language.h"
#include "platform/engine/ViewerCommands.h"

namespace {

DString CommandName(int32_t id) {
  return TLanguageTexts::Current().Entry(TLanguageTexts::kCommands, id);
}

void Fill(TItemComanda& item, const TCommandListEntry& entry) {
  item.id = entry.id;
  // An entry without a name takes the command's own from the language texts; EntryOf undoes this
  // when saving.
  item.Nombre = entry.name.empty() ? CommandName(entry.id) : DString(entry.name.c_str());
  item.iconName = entry.icon.c_str();
  item.parameter = entry.parameter.c_str();
  item.invert = entry.invert;
  item.hideMarker = entry.hideMarker.c_str();
  for (const TCommandListEntry& sub : entry.subItems) {
    auto* child = new TItemComanda;
    Fill(*child, sub);
    item.subItems.Insert(child, -1);
  }
}

}  // namespace

TVectorComandas::TVectorComandas() : items_(0, 8, true) {}

TVectorComandas::~TVectorComandas() = default;

// The checks come before Release, so a failed read leaves the old items in place.
bool TVectorComandas::Lee(DString& error) {
  const TCommandFile& file = TCommandFile::Current();
  bool readable = listIndex >= 0 && listIndex < TCommandFile::kLists && file.Loaded();
  engine_record::Add(engine_test::CallKind::Call, "Lee", std::to_string(listIndex), readable);
  if (!readable) {
    error = "No command lists have been read";
    return false;
  }
  Release();
  for (const TCommandListEntry& entry : file.List(listIndex)) {
    auto* item = new TItemComanda;
    Fill(*item, entry);
    items_.Inserta(item);
  }
  return true;
}

// Adds to what the list already holds. A context that exists but has no entries also answers
// false.
bool TVectorComandas::LeeContexto(const char* name) {
  const std::vector<TCommandListEntry>& entries = TCommandFile::Current().Context(name);
  for (const TCommandListEntry& entry : entries) {
    auto* item = new TItemComanda;
    Fill(*item, entry);
    items_.Inserta(item);
  }
  return !entries.empty();
}

TItemComanda* TVectorComandas::Anyade_Comanda(int32_t id, int32_t flags, const char* name,
                                              const char* parameter, int32_t position) {
  auto* item = new TItemComanda;
  item->id = id;
  item->Nombre = name != nullptr ? DString(name) : CommandName(id);
  item->parameter = parameter;
  item->invert = (flags & 1) != 0;
  Insert(item, position);
  return item;
}

void TVectorComandas::Insert(TItemComanda* item, int32_t position) {
  // In a list of 5, position 2 inserts and 9 becomes -1, which appends.
  items_.Inserta(item, position < 0 || position > items_.count ? -1 : position);
}

void TVectorComandas::Vacia() {
  Release();
}

void TVectorComandas::Elimina(int index) {
  if (index < 0 || index >= items_.count) return;
  if (retired == nullptr) {
    items_.Elimina(index);
    return;
  }
  // The item is handed to the retired list first. Ownership is then switched off around the
  // removal, so that the item is not freed while the retired list holds it, and must be switched
  // on again for the remaining items.
  retired->Inserta(items_[index]);
  items_.owns = false;
  items_.Elimina(index);
  items_.owns = true;
}

namespace {

TCommandListEntry EntryOf(const TItemComanda& item) {
  TCommandListEntry entry;
  entry.id = item.id;
  // A name that is only the command's own comes back from the language texts.
  if (item.Nombre.Strcmp(CommandName(item.id).c_str()) != 0) entry.name = item.Nombre.c_str();
  entry.icon = item.iconName.c_str();
  entry.parameter = item.parameter.c_str();
  entry.invert = item.invert;
  entry.hideMarker = item.hideMarker.c_str();
  for (int i = 0; i < item.subItems.Count(); i++) entry.subItems.push_back(EntryOf(item.subItems[i]));
  return entry;
}

}  // namespace

bool TVectorComandas::GuardaXML() {
  const bool facadeList = listIndex >= 0 && listIndex < TCommandFile::kLists;
  engine_record::Add(engine_test::CallKind::Call, "GuardaXML", std::to_string(listIndex), facadeList);
  if (!facadeList) return false;
  std::vector<TCommandListEntry> entries;
  for (int i = 0; i < Count(); i++) entries.push_back(EntryOf((*this)[i]));
  TCommandFile& file = TCommandFile::Current();
  // The list in memory is replaced before the file is written, so it keeps the new entries even if
  // saving fails.
  file.SetList(listIndex, std::move(entries));
  return file.SaveUserCopy();
}

void TVectorComandas::Release() {
  if (retired != nullptr)
    for (int i = 0; i < items_.count; i++) retired->Inserta(items_[i]);
  // Items are freed here only if no retired list has just taken them.
  items_.Vacia(retired == nullptr);
}

TItemComanda* TVectorComandas::Item(int index) {
  return index >= 0 && index < Count() ? items_[index] : nullptr;
}

DString NomComanda(int32_t id) {
  DString name = CommandName(id);
  // Language keys are replaced before the marks are removed, as the inserted text may bring "&"
  // marks of its own.
  TLanguageTexts::Current().Substitute(name);
  name.Elimina_Umpersand();
  return name;
}

// The size and disabled flags make no difference to the cell.
int32_t IDiconComanda(int32_t id, bool, bool) {
  const TCommandDefinition* command = TCommandFile::Current().Find(id);
  return command != nullptr ? command->iconCell : -1;
}

bool ComandaCierraMenu(int32_t id) {
  const TCommandDefinition* command = TCommandFile::Current().Find(id);
  const TViewerCommandEntry* entry = FindViewerCommand(id);
  // Either source is enough: the command file's "close" word or the registered viewer command.
  return (command != nullptr && command->closesMenu) || (entry != nullptr && entry->closesMenu);
}

bool ComandaRepetitiva(int32_t id) {
  const TCommandDefinition* command = TCommandFile::Current().Find(id);
  const TViewerCommandEntry* entry = FindViewerCommand(id);
  return (command != nullptr && command->repeats) || (entry != nullptr && entry->repeats);
}
