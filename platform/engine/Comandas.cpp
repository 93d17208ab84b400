#include "platform/engine/Comandas.h"

TVectorComandas::TVectorComandas() : items_(0, 8, true) {}
TVectorComandas::~TVectorComandas() = default;
bool TVectorComandas::Lee(DString&) {
  return true;
}
TItemComanda* TVectorComandas::Anyade_Comanda(int32_t id, int32_t, const char*, const char*, int32_t) {
  auto* item = new TItemComanda;
  item->id = id;
  items_.Inserta(item);
  return item;
}
void TVectorComandas::Vacia() {
  Release();
}
void TVectorComandas::Release() {
  items_.Vacia(true);
}
TItemComanda* TVectorComandas::Item(int index) {
  return index >= 0 && index < Count() ? items_[index] : nullptr;
}

DString NomComanda(int32_t) {
  return DString();
}
int32_t IDiconComanda(int32_t, bool, bool) {
  return -1;
}
bool ComandaCierraMenu(int32_t) {
  return false;
}
bool ComandaRepetitiva(int32_t) {
  return false;
}
