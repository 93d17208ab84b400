#include "screens/data/PageWhereIAm.h"

#include "app/GadgetVisor2D.h"
#include "app/LumtraApp.h"
#include "platform/engine/GeoCode.h"
#include "uiengine/Command.h"
#include "uiengine/elements/Box.h"

namespace {

constexpr int kShowElementMode = 21, kNormalMode = 0;

// Whether the text already ends in a separator of its own, as some engines give their
// address texts.
bool EndsInSeparator(const DString& text) {
  const int length = text.Length();
  if (length == 0) return false;
  const char last = text.c_str()[length - 1];
  return last == ' ' || last == ',' || last == '\n';
}

void Append(DString& text, const DString& part, const char* separator) {
  if (part.Length() == 0) return;
  if (text.Length() > 0 && !EndsInSeparator(text)) text << separator;
  text << part;
}

// Area and city on the first line, the street on the next. The place's texts stay as
// they are (favourites and history are made from them); only the label gets separators.
DString AddressLines(const TGeoCode& place) {
  DString text;
  Append(text, place.area, ", ");
  Append(text, place.ciudad, ", ");
  Append(text, place.calle, "\n");
  return text;
}

}  // namespace

TPageWhereIAm::TPageWhereIAm(TLumtraApp* owner) : TLumtraScreen(owner, "TPageWhereIAm") {}

TPageWhereIAm::~TPageWhereIAm() = default;

void TPageWhereIAm::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                         TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  boxVisor2D = FindElementById("boxVisor2D", true);
  lblCurrentAddress = FindElementById("lblCurrentAddress", true);
  lblCoordinates = FindElementById("lblCoordinates", true);
  mapView = new TGadgetVisor2D(application);
  static_cast<TPDAUIEngineElementBox*>(boxVisor2D)->AddChild(mapView, nullptr, nullptr);
  mapView->onCommand = "coordSelected";
  mapView->flex = 1;
  SetViewMode(kShowElementMode);
}

// The page leaves the stack (or is rebuilt, and Load sets its mode again): the shared
// viewer goes back to the mode the other map pages expect.
void TPageWhereIAm::DetachFromPage() {
  SetViewMode(kNormalMode);
  TLumtraScreen::DetachFromPage();
}

void TPageWhereIAm::SetViewMode(int mode) {
  if (TVisor_OrvanePocket* viewer = application->engine.viewer) viewer->SetViewMode(mode);
}

void TPageWhereIAm::ShowPlace() {
  TGeoCode place;
  if (!application->engine.GetGeocode(place, kGeoPosicionActual)) return;
  lblCoordinates->label = place.A_StrTot(false);
  DString address = lblCurrentAddress->label;
  address << AddressLines(place);
  lblCurrentAddress->label = address;
  Relayout();
  Invalidate();
}

bool TPageWhereIAm::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    ShowPlace();
    return true;
  }
  if (name.Strcmp("cancel") == 0) {
    if (!closed) Close(0);
    return true;
  }
  return TLumtraScreen::OnEvent(command);
}
