/*
 * Fills the skin's field containers with clones of hidden template boxes and keeps the screen
 * current by a timer. Load finds the elements, hides the templates, lays out the fields and starts
 * the timer, in that order. A tick just invalidates the page; the paint that follows first sets
 * the two camera boxes from the engine's radar value and then lets the base class draw. Buttons
 * reach OnEvent as named commands.
 */
#include "screens/data/PageRadars.h"

#include "app/GadgetPolivalentDataItem.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"

namespace {

const char kMenuEvent[] = "showContextMenu";
const char kStatusReply[] = "showStatusPageEnd";

TPDAUIEngineElementBox* AsBox(TPDAUIEngineElement* element) {
  return dynamic_cast<TPDAUIEngineElementBox*>(element);
}

// Template names count from one while indexes count from zero: index 0 gives "boxFieldTemplate1"
// and index 3 gives "boxFieldTemplate4". Load looks the name up as an element id, LayOutFields
// compares it with an element's class.
DString TemplateName(int index) {
  DString name("boxFieldTemplate");
  name << index + 1;
  return name;
}

}  // namespace

const std::vector<int>& TPageRadars::Fields() {
  static const std::vector<int> fields = {kCampoRumbo,     kCampoLimiteVia, kCampoDistRadar, kCampoRadar,
                                          kCampoVelocidad, kCampoBateria,   kCampoSatelites, kCampoRecorrido,
                                          kCampoAltitud,   kCampoHora};
  return fields;
}

TPageRadars::TPageRadars(TLumtraApp* owner) : TLumtraScreen(owner, "TPageRadars") {}

TPageRadars::~TPageRadars() = default;

void TPageRadars::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  boxBiestable1 = FindElementById("boxBiestable1", true);
  boxBiestable2 = FindElementById("boxBiestable2", true);
  for (int t = 0; t < kTemplates; t++) {
    boxFieldTemplate[t] = AsBox(FindElementById(TemplateName(t), true));
    // The template serves as a pattern; AddField turns visibility back on for its clones.
    boxFieldTemplate[t]->visible = false;
  }
  btnOptions = FindElementById("btnOptions", true);
  btnQuit = FindElementById("btnQuit", true);
  btnMap = FindElementById("btnMap", true);
  // This must follow the template lookup, because AddField clones the boxes found there.
  LayOutFields();
  timerInterval = kRepaintMs;
  StartTimer();
}

void TPageRadars::LayOutFields() {
  VectorP<TPDAUIEngineElement> descendants(0, 16, false);
  CollectDescendants(descendants, false);
  // The containers are gathered before a field is added, so the walk doesn't run over a tree that
  // AddField is changing. Each one keeps the index of the template that its class names.
  std::vector<std::pair<TPDAUIEngineElementBox*, int>> containers;
  for (int i = 0; i < descendants.count; i++)
    for (int t = 0; t < kTemplates; t++)
      if (descendants.slots[i]->class_.Strcmp(TemplateName(t).c_str()) == 0)
        if (TPDAUIEngineElementBox* box = AsBox(descendants.slots[i])) containers.emplace_back(box, t);
  // Twelve containers would get the ten fields and then two kEmptyField entries. With six
  // containers nothing is appended, and the break below drops the last four fields.
  std::vector<int> ids = Fields();
  while (ids.size() < containers.size()) ids.push_back(kEmptyField);
  size_t next = 0;
  for (int id : ids) {
    // An id of 0 uses up no container, so the id after it takes that place.
    if (id == 0) continue;
    if (next >= containers.size()) break;
    auto [container, templateIndex] = containers[next++];
    AddField(*container, templateIndex, id);
  }
  Relayout();
}

// The field box joins the page before its gadget is made, so that the gadget loads with
// the page's images.
void TPageRadars::AddField(TPDAUIEngineElementBox& container, int templateIndex, int id) {
  auto* field = AsBox(boxFieldTemplate[templateIndex]->Clone());
  field->visible = true;
  field->flex = 1;
  field->userValue = id;
  field->onContextMenuCommand = kMenuEvent;
  container.AddChild(field, nullptr, nullptr);
  if (TPDAUIEngineElement* title = field->FindElementById("lblTitle", false))
    application->engine.Abreviacion_Campo(static_cast<TEnumCampo>(id), title->label);
  TGadgetPolivalentDataItem::ReplaceValueBox(application, *field, id, true, kMenuEvent, true);
  if (TPDAUIEngineElement* units = field->FindElementById("lblUnits", false)) {
    units->label = application->engine.Str_Unidad_Campo(static_cast<TEnumCampo>(id));
    if (units->label.Length() == 0) units->visible = false;
  }
}

void TPageRadars::ShowCameraBox() {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoRadar, value, true, false);
  // A value that comes back with an element attached is what counts as a camera.
  const bool camera = value.element != nullptr;
  // Most repaints change nothing, and returning here spares them a relayout. Both boxes are
  // compared, so a start with both visible is still put right.
  if (boxBiestable1->visible == !camera && boxBiestable2->visible == camera) return;
  boxBiestable1->visible = !camera;
  boxBiestable2->visible = camera;
  relayouts++;
  Relayout();
}

void TPageRadars::Paint(IDC& dc, int x, int y) {
  ShowCameraBox();
  TLumtraScreen::Paint(dc, x, y);
}

void TPageRadars::OnTimer() {
  Invalidate();
}

void TPageRadars::OpenOptions() {
  TLumtraScreen* menu = application->CreateScreen("TPageMenu", {static_cast<int>(cmdSpeedCameras)});
  if (menu != nullptr) engine->ShowPage(menu, nullptr);
}

// Commands named here end up marked as handled, even those with an empty branch; other names go to
// the base class.
bool TPageRadars::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "showStatusPage")) {
    TPDAUIEngineCommand reply(this, kStatusReply);
    application->ExecuteCommand(cmdShowStatus, &reply, -1);
  } else if (Is(command, kStatusReply)) {
  } else if (Is(command, "options")) {
    OpenOptions();
  } else if (Is(command, "cancel")) {
    if (!closed) Close(0);
  } else if (Is(command, "quit")) {
    application->ExecuteCommand(cmdQuit, nullptr, -1);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  command.handled = true;
  return true;
}
