// The facade's and the viewer's calls for property sheets: stepping through an element's
// siblings, text-box edits, file requests of file fields and the engine's own dialogs.
#include <string>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/OpenFileNameOrva.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/Visor.h"

namespace {

using engine_test::CallKind;

// The element's siblings of its own kind, in the parent's order; empty when the element
// is not among its parent's children (a linked element) or is a settings group.
std::vector<TElementoGPS*> Hermanos(TElementoGPS* element) {
  std::vector<TElementoGPS*> list;
  if (element == nullptr || element->parent == nullptr || element->tipo == teGrupoConfig) return list;
  TElementoGPS* parent = element->parent;
  bool inside = false;
  for (int i = 0; i < parent->NumChildren(); ++i) {
    TElementoGPS* child = parent->Child(i);
    if (child == element) inside = true;
    if (child->tipo == element->tipo && !child->IsHiddenInTree()) list.push_back(child);
  }
  if (!inside) list.clear();
  return list;
}

int Indice(const std::vector<TElementoGPS*>& list, const TElementoGPS* element) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == element) return int(i);
  return -1;
}

}  // namespace

bool TOrvaneEngineInterface::Modifica_Campo_Global3(TElementoGPS* element, TEnumCampo field,
                                                    const TValCampo& value, DString& error) {
  error = "";
  bool stored = element != nullptr && element->SetFieldValue(field, value, error);
  engine_record::Add(CallKind::Call, "Modifica_Campo_Global3",
                     std::to_string(field) + " " + engine_record::Quoted(value.text.c_str()), stored);
  return stored;
}

bool TOrvaneEngineInterface::ElementoGPS_Siguientes_Info(TElementoGPS* element, DString& info, bool& previous,
                                                         bool& next) {
  std::vector<TElementoGPS*> list = Hermanos(element);
  int at = Indice(list, element);
  info = "";
  previous = next = false;
  if (list.size() < 2 || at < 0) return false;
  info << (at + 1) << "/" << int(list.size());
  previous = at > 0;
  next = at + 1 < int(list.size());
  return true;
}

TElementoGPS* TOrvaneEngineInterface::ElementoGPS_Siguiente_Elem(TElementoGPS* element, int32_t direction) {
  std::vector<TElementoGPS*> list = Hermanos(element);
  int at = Indice(list, element);
  if (at < 0) return nullptr;
  int to = at + (direction < 0 ? -1 : 1);
  return to >= 0 && to < int(list.size()) ? list[size_t(to)] : nullptr;
}

void TOrvaneEngineInterface::GetOpenDataCampo(TEnumCampo field, TOpenFileNameOrva& request) {
  // The sample's track file and any other file field take GPX tracks first.
  request.filter = "GPX files|*.gpx|All files|*.*";
  engine_record::Add(CallKind::Call, "GetOpenDataCampo", std::to_string(field), true);
}

bool TVisor_OrvanePocket::RunPropertyDialog(TElementoGPS* element, int32_t field) {
  // The stand-in's dialog steps a field through its options, or says nothing changed.
  bool changed = false;
  if (element != nullptr) {
    TValCampo value;
    element->Retorna_Val_Campo_Global1(field, value, true, true);
    DString error;
    const char* next = value.text.Strcmp("Daily") == 0 ? "Weekdays" : "Daily";
    TValCampo stepped;
    stepped.text = next;
    changed = element->IsFieldEditable(field) && element->SetFieldValue(field, stepped, error);
  }
  engine_record::Add(engine_test::CallKind::Call, "RunPropertyDialog", std::to_string(field), changed);
  return changed;
}
