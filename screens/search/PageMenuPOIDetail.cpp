/*
 * Builds a page of title and value rows for one point of interest. Load first lets Complete enrich
 * the place through the engine, then looks up an address for its coordinates, and only then makes
 * the rows, since both results feed them. The rows are clones of a hidden template in the skin,
 * and the icon is set last.
 */
#include "screens/search/PageMenuPOIDetail.h"

#include "app/LumtraApp.h"
#include "screens/search/PoiRows.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ImageBox.h"

namespace {
constexpr int kCompleteByName = 1;
constexpr int kCompleteNearReference = 9;
constexpr int kAddressAt = 16;
}  // namespace

TPageMenuPOIDetail::TPageMenuPOIDetail(TLumtraApp* owner, const TGeoCode& shown, const TGeoCode& searchReference,
                                       bool atReference)
    : TLumtraScreen(owner, "TPageMenuPOIDetail"),
      boxResult(nullptr),
      boxResultTemplate(nullptr),
      imgDetail(nullptr),
      place(shown),
      reference(searchReference),
      useReferencePosition(atReference) {}

TPageMenuPOIDetail::~TPageMenuPOIDetail() = default;

void TPageMenuPOIDetail::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                              TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  boxResult = FindElementById("boxResult", true);
  boxResultTemplate = FindElementById("boxResultTemplate", true);
  imgDetail = dynamic_cast<TPDAUIEngineElementImageBox*>(FindElementById("imgDetail", true));
  // Without both boxes no rows can be built, so loading stops here; a missing image is tolerated,
  // as ShowIcon checks for it.
  if (boxResult == nullptr || boxResultTemplate == nullptr) return;
  boxResultTemplate->visible = false;
  if (place.detalle < 0) place.detalle = 1;
  Complete();
  TOrvaneEngineInterface& e = application->engine;
  TGeoCode address;
  // The address lookup runs only if the place has coordinates. When it is skipped or fails, the
  // rows are built with a null address.
  const bool found = place.TieneCoord() && e.Coords_a_Geocode(place.coord, 0, address, kAddressAt, 0, 0, -1.0);
  for (const TPoiDetailRow& row : PoiDetailRows(place, found ? &address : nullptr,
                                                PoiDistanceText(e.unidades, place.distancia))) {
    DString title = engine->TranslateText(row.key);
    title << ": ";
    AddRow(title, row.value, row.twoLines);
  }
  ShowIcon();
}

// The engine's best result for the place replaces it.
void TPageMenuPOIDetail::Complete() {
  // With useReferencePosition the place is moved to the reference coordinates before the search.
  // If nothing is found, the place stays, with those coordinates.
  int kind = kCompleteByName;
  if (useReferencePosition) {
    place.SetCoord(reference.coord);
    kind = kCompleteNearReference;
  }
  VectorP<TGeoCode> found(2, 4, true);
  DString text = place.nombrePunto;
  if (application->engine.Geocode_a_Coords(place, found, kind, 10, text) > 0 && found.count > 0) place = *found[0];
}

// Each row is a fresh clone with its id cleared, so only the template answers to that id. The
// labels are looked up inside the clone because all clones share their ids. For two lines at font
// size 12, the minimum height becomes 24.
void TPageMenuPOIDetail::AddRow(const DString& title, const DString& value, bool twoLines) {
  TPDAUIEngineElement* row = boxResultTemplate->Clone();
  row->id = "";
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(row);
  TPDAUIEngineElement* titleLabel = box != nullptr ? box->FindElementById("lblResultTemplateTitle", false) : nullptr;
  TPDAUIEngineElement* valueLabel = box != nullptr ? box->FindElementById("lblResultTemplateValue", false) : nullptr;
  if (titleLabel != nullptr) titleLabel->label = title;
  if (valueLabel != nullptr) {
    valueLabel->label = value;
    if (twoLines) valueLabel->minimumHeight = valueLabel->font.size * 2;
  }
  row->visible = true;
  if (auto* target = dynamic_cast<TPDAUIEngineElementBox*>(boxResult)) target->AddChild(row, nullptr, nullptr);
}

void TPageMenuPOIDetail::ShowIcon() {
  if (imgDetail == nullptr) return;
  // Without an icon for the place, the skin's own image stays.
  if (TDibIG* bitmap = PoiIcon(place, resources)) imgDetail->image = bitmap;
}
