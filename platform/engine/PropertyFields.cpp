/*
 * Reads, checks and stores element properties by field id, for waypoints, lines, settings groups
 * and the sample element. A static table gives each known field its name, kind and rights. Reading
 * goes through LeePropiedad, which turns to the configuration for a settings group. Writing goes
 * from SetFieldValue to GuardaPropiedad, which checks that the field is editable and then picks
 * the store for the kind of element. Sheets opened from another sheet are kept in a shared set of
 * live addresses, which their constructors or Enlace fill and their destructors clear.
 */
#include "platform/engine/PropertyFields.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/engine/Configuracion.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/ElementFields.h"
#include "platform/engine/ElementIcons.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/LanguageTable.h"
#include "platform/engine/Visor.h"

namespace {

// One row per known field. The kind answers GetFieldMagnitude, and the two flags are the first
// word on editing and removing.
struct Descripcion {
  int id;
  const char* name;
  int32_t kind;
  int32_t unit;
  bool editable;
  bool removable;
};

// A field without a row here counts as plain text that can be neither edited nor removed, and its
// name is then looked up among the sample names.
const Descripcion kPropiedades[] = {
    {kCampoNombre, "Name", kPropTexto, 0, true, false},
    {kCampoCategoria, "Category", kPropTextoLibre, 0, true, true},
    {kCampoLongitud, "Length", kPropTitulo, 0, false, false},
    {kCampoNumPuntos, "Points", kPropSubtitulo, 0, false, false},
    {kCampoArchivo, "File", kPropTexto, 0, false, false},
    {kCampoNumElementos, "Contents", kPropTexto, 0, false, false},
    {kCampoColor, "Colour", kPropPintada, 0, true, false},
    {kCampoEstiloLinea, "Line style", kPropPintada, 0, true, false},
    {kCampoSimbolo, "Symbol", kPropPintada, 0, true, false},
    {kCampoFicha, "Name and coordinates", kPropEnlace, 0, true, false},
    {kCampoTipoElemento, "Kind", kPropTitulo, 0, false, false},
    {kCampoLatitudPunto, "Latitude", kPropLatitud, 0, true, false},
    {kCampoLongitudPunto, "Longitude", kPropLongitud, 0, true, false},
    {kCampoAltura, "Altitude", kPropNumero, 3, true, true},
    {kCampoVisible, "Show on the map", kPropCheck, 0, true, false},
    {kCampoVolumen, "Volume", kPropBarra, 10, true, false},
    {kCampoSonidosInterfaz, "Interface sounds", kPropCheck, 0, true, false},
    {kCampoSilencio, "Mute", kPropCheck, 0, true, false},
    {kCampoBrillo, "Brightness", kPropBarra, 10, true, false},
    {kCampoColoresNoche, "Night colours", kPropCheck, 0, true, false},
    {kCampoDiaNocheAuto, "Day and night by the clock", kPropCheck, 0, true, false},
    {kCampoSinBateria, "Run without battery", kPropCheck, 0, true, false},
    {kCampoPreguntaCorte, "Ask when the power goes", kPropCheck, 0, true, false},
    {kCampoNavegacionEstatica, "Static navigation", kPropCheck, 0, true, false},
    {kCampoReceptor, "Receiver", kPropTitulo, 0, false, false},
    {kCampoFiltroCategorias, "Filter tracks by category", kPropCheck, 0, true, false},
    {kCampoTema, "Theme", kPropTema, 0, true, false},
    {kCampoIdioma, "Language", kPropOpcion, 0, true, false},
    {kCampoUnidades, "Distance units", kPropOpcion, 0, true, false},
    {kCampoAvisoCambios, "Say when menus change", kPropCheck, 0, true, false},
    {kCampoCarpetaCapturas, "Screenshot folder", kPropCarpeta, 0, true, false},
    {kCampoModoRuta, "Routing mode", kPropOpcion, 0, true, false},
};

// Gives a pointer into the static table, or null for an unknown id, which callers must test.
const Descripcion* Busca(int field) {
  for (const Descripcion& d : kPropiedades)
    if (d.id == field) return &d;
  return nullptr;
}

// The position becomes the option's number, but GuardaElemento stores the word itself, so a
// renamed word no longer matches categories already stored. The empty first entry stands for no
// category.
const char* const kCategoriasTrack[] = {"", "Hiking", "Cycling", "Driving", "Running"};
// The position is the value kept in distanceUnits, so the order must not change.
const char* const kUnidades[] = {"Metric", "Imperial"};
// The position is the value kept in routingMode. The size is repeated as 4 in LeeAjuste and
// Get_Lista_Campo and as the upper bound 3 in GuardaAjuste, so a new mode needs all three changed.
const char* const kModosRuta[] = {"Road", "Off-road", "Cycling", "Walking"};

// Includes waypoints, so code that treats a waypoint differently has to test teBaliza before
// calling this.
bool EsPunto(const TElementoGPS& e) {
  return e.tipo == teBaliza || e.tipo == tePOI || e.tipo == teRadar || e.tipo == teRutaPunto;
}
bool EsLinea(const TElementoGPS& e) {
  return e.tipo == teTrack || e.tipo == teRuta;
}

// The addresses of the sub-sheets alive now. As a local static it is built on first use, so no
// start-up order matters.
std::set<const TElementoGPS*>& SubElementos() {
  static std::set<const TElementoGPS*> live;
  return live;
}

// The name and coordinates of a waypoint as a sheet of their own (field 705).
class TFichaBaliza : public TElementoGPS {
 public:
  // The sheet has the type teBaliza but is not a TBaliza: a dynamic_cast to TBaliza gives null,
  // and a static_cast chosen by tipo alone would be invalid. It holds no values of its own and
  // needs its owner alive, since reads go through parent.
  explicit TFichaBaliza(TBaliza* owner) : TElementoGPS(teBaliza, "Name and coordinates") {
    parent = owner;
    SubElementos().insert(this);
  }
  ~TFichaBaliza() override { SubElementos().erase(this); }
  bool Retorna_Val_Campo_Global1(int field, TValCampo& value, bool f, bool u) override {
    return parent->Retorna_Val_Campo_Global1(field, value, f, u);
  }
  void GetPropertyFields(TCampos& fields) override {
    for (int32_t f : {int32_t(kCampoNombre), int32_t(kCampoLatitudPunto), int32_t(kCampoLongitudPunto)})
      fields.Inserta(&f);
  }
  // This answer also marks the sheet for the rest of the code: GuardaPropiedad passes its edits on
  // to the owner, and GetSubElement refuses to open a sheet of a sheet.
  bool ReturnsToParent(int32_t) override { return true; }
  void GetListFields(TCampos& fields) override { parent->GetListFields(fields); }
};

// Null for everything but a settings group tied to an engine; LeePropiedad uses that to tell
// settings from map elements.
TConfiguracion* Configuracion(TElementoGPS& e) {
  auto* group = e.tipo == teGrupoConfig ? static_cast<TGrupoConfig*>(&e) : nullptr;
  return group != nullptr && group->engine != nullptr ? &group->engine->config : nullptr;
}

// Appends in the order given, without emptying the list first. Inserta takes an address, hence the
// int32_t variable for each id.
void Anyade(TCampos& fields, std::initializer_list<int> ids) {
  for (int id : ids) {
    int32_t f = id;
    fields.Inserta(&f);
  }
}

// The group names exclude one another, so at most one line adds fields. An unknown name adds none
// and the sheet stays empty.
void CamposDeGrupo(const DString& group, TCampos& fields) {
  if (group.Strcmp("audio") == 0) Anyade(fields, {kCampoVolumen, kCampoSonidosInterfaz, kCampoSilencio});
  if (group.Strcmp("brightness") == 0) Anyade(fields, {kCampoBrillo, kCampoColoresNoche, kCampoDiaNocheAuto});
  if (group.Strcmp("autonomy") == 0) Anyade(fields, {kCampoSinBateria, kCampoPreguntaCorte});
  if (group.Strcmp("gps") == 0) Anyade(fields, {kCampoReceptor, kCampoNavegacionEstatica});
  if (group.Strcmp("catfilters") == 0) Anyade(fields, {kCampoFiltroCategorias});
  if (group.Strcmp("general") == 0)
    Anyade(fields, {kCampoTema, kCampoIdioma, kCampoUnidades, kCampoAvisoCambios, kCampoCarpetaCapturas});
  if (group.Strcmp("routing") == 0) Anyade(fields, {kCampoModoRuta});
}

void Numero(TValCampo& v, double n, int32_t unit = 0) {
  v.number = n;
  v.unit = unit;
  char text[32];
  std::snprintf(text, sizeof text, "%g", n);
  v.text = text;
}
// Writes 1 or 0; on the way back GuardaAjuste takes any number but zero as on.
void Marca(TValCampo& v, bool on) {
  v.number = on ? 1 : 0;
  v.text = on ? "1" : "0";
}

// The screenshot folder is the first entry of folderList; the others stay as they are.
DString CarpetaCapturas(TConfiguracion& c) {
  Vector<DString> folders(4, 4);
  c.folderList.GetValor().Separa_En_Palabras(";", folders, 0, false, 0);
  // An empty setting gives an empty path instead of an access to a missing entry.
  return folders.count > 0 ? folders[0] : DString();
}

// Declared ahead of its definition because the folder check below already uses it.
bool Refusa(DString& error, const char* text);

// Screenshots are written on the device only, never in a host folder.
bool GuardaCarpetaCapturas(TConfiguracion& c, const DString& folder, DString& error) {
  // Device paths begin with a backslash. The length test must come first, as it also guards the
  // access to the last character further down.
  if (folder.Length() == 0 || folder.c_str()[0] != '\\')
    return Refusa(error, "Choose a folder of the device");
  Vector<DString> folders(4, 4);
  c.folderList.GetValor().Separa_En_Palabras(";", folders, 0, false, 0);
  DString first(folder);
  if (first.c_str()[first.Length() - 1] != '\\') first << "\\";
  DString list(first);
  // Starting at 1 drops the old first folder and keeps the rest. With "\Old\;\Maps\" stored,
  // choosing "\Shots" gives "\Shots\;\Maps\".
  for (int i = 1; i < folders.count; ++i) list << ";" << folders[i].c_str();
  c.folderList = list.c_str();
  return true;
}

// Fills both number and text where a setting has both. It relies on LeePropiedad having cleared
// the value, since some cases set the text alone, and returns false for a field that is no
// setting.
bool LeeAjuste(TConfiguracion& c, int field, TValCampo& v) {
  switch (field) {
    case kCampoVolumen:
      Numero(v, c.volume, 10);
      return true;
    case kCampoSonidosInterfaz:
      Marca(v, c.interfaceSounds);
      return true;
    case kCampoSilencio:
      Marca(v, c.soundMuted);
      return true;
    case kCampoBrillo:
      Numero(v, c.brightness, 10);
      return true;
    case kCampoColoresNoche:
      Marca(v, c.nightColours);
      return true;
    case kCampoDiaNocheAuto:
      Marca(v, c.autoDayNight);
      return true;
    case kCampoSinBateria:
      Marca(v, c.noBatteryMode);
      return true;
    case kCampoPreguntaCorte:
      Marca(v, c.powerLossQuestion);
      return true;
    case kCampoNavegacionEstatica:
      Marca(v, c.staticNavigation);
      return true;
    case kCampoReceptor:
      // A fixed text: the table marks the field as not editable and GuardaAjuste has no case for
      // it.
      v.text = "Built-in receiver";
      return true;
    case kCampoFiltroCategorias:
      Marca(v, c.trackCategoryFilterEnabled);
      return true;
    case kCampoTema:
      v.text = c.themeName.GetValor();
      return true;
    case kCampoAvisoCambios:
      // Any positive count reads as on, though storing the check box writes just 1 or 0.
      Marca(v, c.propertiesChangedNotice > 0);
      return true;
    case kCampoCarpetaCapturas:
      v.text = CarpetaCapturas(c);
      return true;
    case kCampoIdioma: {
      std::vector<TLanguageEntry> table = language_table::Entries();
      int32_t i = c.language;
      v.number = i;
      // The language number may lie outside the installed table; the text is then empty while the
      // number is still reported as stored.
      v.text = i >= 0 && i < int32_t(table.size()) ? table[size_t(i)].name.c_str() : "";
      return true;
    }
    case kCampoUnidades:
      v.number = c.distanceUnits;
      // Anything but 1 reads as Metric, so the index stays inside the array whatever the
      // configuration holds.
      v.text = kUnidades[c.distanceUnits == 1 ? 1 : 0];
      return true;
    case kCampoModoRuta: {
      int32_t mode = c.routingMode.GetValor();
      v.number = mode;
      v.text = mode >= 0 && mode < 4 ? kModosRuta[mode] : "";
      return true;
    }
    default:
      return false;
  }
}

// A type without a name gives an empty text, which LeePropiedad reports as having no value.
const char* NombreTipo(uint8_t type) {
  switch (type) {
    case teBaliza:
      return "Waypoint";
    case teTrack:
      return "Track";
    case teRuta:
      return "Route";
    case tePOI:
      return "Point of interest";
    case teRadar:
      return "Speed camera";
    case teRutaPunto:
      return "Route point";
    case teMapa:
      return "Map";
    case teArchivo:
      return "Data file";
    case teLista:
      return "Folder";
    default:
      return "";
  }
}

// Both ends count as inside. NaN is refused, which matters because callers convert the accepted
// number to an integer afterwards.
bool EnRango(double v, double lo, double hi) {
  return !std::isnan(v) && v >= lo && v <= hi;
}

// Returns false so that a check can refuse in one statement. An empty text refuses without giving
// the user a reason.
bool Refusa(DString& error, const char* text) {
  error = text;
  return false;
}

// Settings: the value checked, stored in the configuration and put in force.
bool GuardaAjuste(TOrvaneEngineInterface& engine, int field, const TValCampo& v, DString& error) {
  TConfiguracion& c = engine.config;
  // Meant for the check boxes; the other cases ignore it and look at the number or the text.
  const bool on = v.number != 0;
  switch (field) {
    case kCampoVolumen:
    case kCampoBrillo:
      // The test runs before the conversion, which then cuts any fraction: 42.9 is stored as 42.
      if (!EnRango(v.number, 0, 100)) return Refusa(error, "The value must lie between 0 and 100");
      // Volume and brightness, like mute below, go through the engine's setters, while the plain
      // switches are written straight into the configuration.
      if (field == kCampoVolumen)
        engine.SetSoundVolume(int32_t(v.number));
      else
        engine.SetBrightness(int32_t(v.number));
      return true;
    case kCampoSonidosInterfaz:
      c.interfaceSounds = on;
      return true;
    case kCampoSilencio:
      engine.SetSoundMute(on);
      return true;
    case kCampoColoresNoche:
      c.nightColours = on;
      return true;
    case kCampoDiaNocheAuto:
      c.autoDayNight = on;
      return true;
    case kCampoSinBateria:
      c.noBatteryMode = on;
      return true;
    case kCampoPreguntaCorte:
      c.powerLossQuestion = on;
      return true;
    case kCampoNavegacionEstatica:
      c.staticNavigation = on;
      return true;
    case kCampoFiltroCategorias:
      c.trackCategoryFilterEnabled = on;
      return true;
    case kCampoAvisoCambios:
      c.propertiesChangedNotice = on ? 1 : 0;
      return true;
    case kCampoCarpetaCapturas:
      // The folder and the theme are taken from the text; their number plays no part.
      return GuardaCarpetaCapturas(c, v.text, error);
    case kCampoTema:
      if (v.text.Length() == 0) return Refusa(error, "Choose a theme");
      c.themeName = v.text.c_str();
      return true;
    case kCampoIdioma:
      // A new language reads the command lists again, which flags the menus for reload.
      if (!engine.CambiaIdioma(int32_t(v.number))) return Refusa(error, "That language is not installed");
      return true;
    case kCampoUnidades:
      // The exact comparison also turns away fractions and NaN.
      if (v.number != 0 && v.number != 1) return Refusa(error, "");
      c.distanceUnits = int32_t(v.number);
      return true;
    case kCampoModoRuta:
      if (!EnRango(v.number, 0, 3)) return Refusa(error, "");
      c.routingMode = int32_t(v.number);
      return true;
    default:
      return Refusa(error, "");
  }
}

// All checks come before the first write, so a refused value leaves the sample as it was.
bool GuardaMuestra(TElementoMuestra& e, int field, const TValCampo& v, DString& error) {
  TElementoMuestra::Campo* f = e.Find(field);
  if (f == nullptr || !f->editable) return Refusa(error, "");
  // Goes by the field's displayed name because each sample sheet gives its name field an id of its
  // own, such as 2901 or 2931.
  if (f->kind == kPropTexto && f->name == "Name" && v.text.Length() == 0)
    return Refusa(error, "The name cannot be empty");
  // Equal bounds mean that the field has no range. The sample height, 0 to 1000, refuses 1200 with
  // "Height must lie between 0 and 1000".
  if (f->minimum != f->maximum && !EnRango(v.number, f->minimum, f->maximum)) {
    char text[96];
    std::snprintf(text, sizeof text, "%s must lie between %g and %g", f->name.c_str(), f->minimum,
                  f->maximum);
    return Refusa(error, text);
  }
  if (f->kind == kPropLatitud || f->kind == kPropLongitud) {
    double degrees = 0;
    // The parsed degrees serve as a test alone; the caller's number and text are what gets stored
    // below.
    if (!LeeTextoCoordenada(v.text.c_str(), degrees)) return Refusa(error, "Not a coordinate");
  }
  f->number = v.number;
  f->text = v.text.c_str();
  // Name and colour live twice, in the field and in the element itself, and both copies are
  // brought into step here.
  if (f->name == "Name") e.name = v.text;
  if (field == kCampoColor) e.color = int32_t(v.number);
  return true;
}

// Stores into the element's own members. Each pointer is null when the element is of another
// class, and the cases that need one check it. Marking the element as modified is left to
// GuardaPropiedad.
bool GuardaElemento(TElementoGPS& e, int field, const TValCampo& v, DString& error) {
  auto* point = dynamic_cast<TBaliza*>(&e);
  auto* line = dynamic_cast<TTrackRutaBase*>(&e);
  switch (field) {
    case kCampoNombre:
      if (v.text.Length() == 0) return Refusa(error, "The name cannot be empty");
      e.name = v.text;
      return true;
    case kCampoCategoria:
      if (point != nullptr) point->categoria = v.text;
      if (line != nullptr) line->categoria = v.text;
      // An element that is neither point nor line has no category: false, with the error text
      // still empty.
      return point != nullptr || line != nullptr;
    case kCampoLatitudPunto:
    case kCampoLongitudPunto: {
      double degrees = v.number;
      // The text decides; the number given in is overwritten by a successful parse.
      if (point == nullptr || !LeeTextoCoordenada(v.text.c_str(), degrees))
        return Refusa(error, "Not a coordinate");
      const bool lat = field == kCampoLatitudPunto;
      // The sign is dropped for the test, so one range covers both hemispheres: 95 S is refused as
      // a latitude but would pass as 95 W for a longitude.
      if (!EnRango(std::fabs(degrees), 0, lat ? 90 : 180))
        return Refusa(error, lat ? "The latitude must lie between 90º S and 90º N"
                                 : "The longitude must lie between 180º W and 180º E");
      (lat ? point->coord.lat : point->coord.lon) = degrees;
      return true;
    }
    case kCampoAltura:
      if (point == nullptr) return false;
      if (!EnRango(v.number, -500, 9000))
        return Refusa(error, "The altitude must lie between -500 and 9000 m");
      point->coord.alt = v.number;
      return true;
    case kCampoVisible:
      // Visibility is one bit of the flags; the others must survive, hence the masking.
      if (v.number != 0)
        e.flags |= kElementoActivo;
      else
        e.flags &= ~kElementoActivo;
      return true;
    case kCampoColor:
      e.color = int32_t(v.number);
      return true;
    case kCampoEstiloLinea:
      e.estiloLinea = int32_t(v.number);
      return true;
    case kCampoSimbolo:
      e.simbolo = int32_t(v.number);
      return true;
    default:
      return Refusa(error, "");
  }
}

// Makes a record on the heap and hands it to the list. The picture is a borrowed pointer that must
// outlive the record.
void Opcion(VectorP<TValCampo>& options, double number, const char* text, TDibIG* picture = nullptr) {
  auto* v = new TValCampo;
  v->number = number;
  v->text = text;
  v->picture = picture;
  options.Inserta(v);
}

}  // namespace

// Compares addresses and never looks inside the element, so it can be asked about a pointer whose
// sheet may have been deleted.
bool EsSubElementoVivo(const TElementoGPS* element) {
  return SubElementos().count(element) > 0;
}

namespace {

// Sample elements name their own fields; the sheet asks for names by field id alone.
std::map<int, std::string>& NombresMuestra() {
  // Shared by all samples: a later sample using the same id replaces the name.
  static std::map<int, std::string> names;
  return names;
}

}  // namespace

// The table wins over the sample names. The returned text is borrowed: a map keeps its entries in
// place, so the pointer holds until a later sample renames that id.
const char* NombrePropiedad(int field) {
  const Descripcion* d = Busca(field);
  if (d != nullptr) return d->name;
  auto found = NombresMuestra().find(field);
  return found != NombresMuestra().end() ? found->second.c_str() : "";
}

// The single way in for a changed value. The order matters: rights first, then samples and
// settings, which return without being marked as modified, then a waypoint's sub-sheet, then
// ordinary elements. The error is emptied first so that no older text remains.
bool GuardaPropiedad(TElementoGPS& element, int field, const TValCampo& value, DString& error) {
  error = "";
  if (!element.IsFieldEditable(field)) return Refusa(error, "");
  if (element.tipo == teMuestra)
    return GuardaMuestra(static_cast<TElementoMuestra&>(element), field, value, error);
  if (auto* group = dynamic_cast<TGrupoConfig*>(&element))
    return group->engine != nullptr && GuardaAjuste(*group->engine, field, value, error);
  // The sheet holds no data, so the edit goes to the waypoint, which repeats the checks and is the
  // element marked as modified.
  if (element.tipo == teBaliza && element.parent != nullptr && element.parent->tipo == teBaliza &&
      element.ReturnsToParent(0))
    return GuardaPropiedad(*element.parent, field, value, error);
  if (!GuardaElemento(element, field, value, error)) return false;
  TDatos_Orvane::MarcaModificado(&element);
  return true;
}

// False means that the field has no value here; name, category and colour, for instance, are not
// handled. The value is cleared first, so nothing of an earlier read shows through.
bool LeePropiedad(TElementoGPS& e, int field, TValCampo& v) {
  v.Clear();
  // A settings group is answered from the configuration alone, even for ids that also exist on map
  // elements.
  if (TConfiguracion* c = Configuracion(e)) return LeeAjuste(*c, field, v);
  auto* point = dynamic_cast<TBaliza*>(&e);
  switch (field) {
    case kCampoTipoElemento:
      v.text = NombreTipo(e.tipo);
      return v.text.Length() > 0;
    case kCampoLatitudPunto:
    case kCampoLongitudPunto:
      if (point == nullptr) return false;
      v.number = field == kCampoLatitudPunto ? point->coord.lat : point->coord.lon;
      v.text = field == kCampoLatitudPunto ? TextoLatitud(v.number) : TextoLongitud(v.number);
      return true;
    case kCampoAltura:
      if (point == nullptr) return false;
      // Rounded to whole metres for showing: 1234.6 reads as 1235 while the point keeps its exact
      // altitude.
      Numero(v, std::round(point->coord.alt), 3);
      return true;
    case kCampoVisible:
      Marca(v, (e.flags & kElementoActivo) != 0);
      return true;
    case kCampoFicha:
      v.text = NombrePropiedad(field);
      // The first read creates the waypoint's sheet; elements that have none make the whole read
      // fail.
      v.element = e.GetSubElement(field);
      return v.element != nullptr;
    default:
      return false;
  }
}

// The sign becomes a letter: -12.5 gives "12.50000º S", and zero counts as north. Five decimals
// are about a metre on the ground. The two escaped bytes are the º sign in UTF-8.
DString TextoLatitud(double degrees) {
  char text[40];
  std::snprintf(text, sizeof text, "%.5f\xC2\xBA %c", std::fabs(degrees), degrees < 0 ? 'S' : 'N');
  return text;
}

DString TextoLongitud(double degrees) {
  char text[40];
  std::snprintf(text, sizeof text, "%.5f\xC2\xBA %c", std::fabs(degrees), degrees < 0 ? 'W' : 'E');
  return text;
}

// Takes the numbers in the text, in order, as degrees, minutes and seconds and skips everything
// else but the signs of a negative value. "12 30 36 S" is 12 + 0.5 + 0.01, so -12.51. The range is
// the caller's to check, and on failure the degrees are left untouched.
bool LeeTextoCoordenada(const char* text, double& degrees) {
  double parts[3] = {0, 0, 0};
  int count = 0;
  bool negative = false;
  const char* p = text;
  while (*p != 0) {
    // A dot counts when a digit follows, so ".5" is a number while a lone full stop is skipped. A
    // minus sign never reaches strtod; it is noticed below.
    if (std::isdigit(static_cast<unsigned char>(*p)) ||
        (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1])))) {
      char* end = nullptr;
      double n = std::strtod(p, &end);
      // Numbers after the third are passed over without an error.
      if (count < 3) parts[count] = n;
      ++count;
      p = end;
      continue;
    }
    // The sign is a flag and not a toggle, so "-12 S" is still -12.
    if (*p == '-' || *p == 'S' || *p == 's' || *p == 'W' || *p == 'w') negative = true;
    ++p;
  }
  if (count == 0) return false;
  double value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  degrees = negative ? -value : value;
  return true;
}

// The fields of every kind of element.

void TCampos::Cancela_Forma_Arbol() {
  // Goes backwards because a removal moves the later entries down; going forwards would step over
  // the one that follows.
  for (int i = count - 1; i >= 0; --i)
    if ((*this)[i] == kCampoNumElementos) Elimina(i);
}

// Appends the ids without emptying the list first. This is the default for all elements; the
// waypoint's sub-sheet and the sample replace it with their own.
void TElementoGPS::GetPropertyFields(TCampos& fields) {
  if (tipo == teGrupoConfig) {
    CamposDeGrupo(static_cast<TGrupoConfig*>(this)->grupo, fields);
    return;
  }
  if (tipo == teBaliza)
    Anyade(fields, {kCampoNombre, kCampoLatitudPunto, kCampoLongitudPunto, kCampoAltura, kCampoCategoria,
                    kCampoSimbolo, kCampoColor, kCampoFicha});
  else if (EsPunto(*this))
    Anyade(fields, {kCampoNombre, kCampoLatitudPunto, kCampoLongitudPunto, kCampoCategoria});
  else if (EsLinea(*this))
    Anyade(fields, {kCampoNombre, kCampoLongitud, kCampoNumPuntos, kCampoCategoria, kCampoColor,
                    kCampoEstiloLinea, kCampoVisible});
  else
    Anyade(fields, {kCampoNombre, kCampoArchivo, kCampoNumElementos});
}

int32_t TElementoGPS::GetFieldMagnitude(int field) {
  // Lines choose their category from a list, while points keep the free text of the table.
  if (field == kCampoCategoria && EsLinea(*this)) return kPropOpcion;
  const Descripcion* d = Busca(field);
  return d != nullptr ? d->kind : kPropTexto;
}

// The table decides first, then the type of the element. GuardaPropiedad asks this before storing,
// so it guards the data as well as the display.
bool TElementoGPS::IsFieldEditable(int field) {
  const Descripcion* d = Busca(field);
  if (d == nullptr || !d->editable) return false;
  // Map objects and route points are the map's and the route's: shown, not changed.
  if (tipo == tePOI || tipo == teRadar || tipo == teRutaPunto || tipo == teMapa || tipo == teLista ||
      tipo == teArchivo)
    return false;
  // The check box can be changed just where the element can be switched on and off at all.
  if (field == kCampoVisible) return IsActivatable();
  return true;
}

bool TElementoGPS::CanRemoveField(int field, int32_t) {
  const Descripcion* d = Busca(field);
  return d != nullptr && d->removable;
}

bool TElementoGPS::Hay_Lista_Campo(int field) {
  // Has to agree with Get_Lista_Campo below: a field announced here without a branch there would
  // open an empty list.
  return (field == kCampoCategoria && EsLinea(*this)) || field == kCampoIdioma || field == kCampoUnidades ||
         field == kCampoModoRuta || HayPintaPropiedad(field);
}

bool TElementoGPS::Get_Lista_Campo(IDC*, int field, VectorP<TValCampo>& options) {
  // Emptied before anything else, so an unsupported field leaves no old options behind and returns
  // false.
  options.Vacia(true);
  if (field == kCampoCategoria && EsLinea(*this)) {
    int n = 0;
    for (const char* c : kCategoriasTrack) Opcion(options, n++, c);
  } else if (field == kCampoIdioma) {
    std::vector<TLanguageEntry> table = language_table::Entries();
    // The option's number is the position in the language table, the same number GuardaAjuste
    // passes to the engine.
    for (size_t i = 0; i < table.size(); ++i) Opcion(options, double(i), table[i].name.c_str());
  } else if (field == kCampoUnidades) {
    for (int i = 0; i < 2; ++i) Opcion(options, i, kUnidades[i]);
  } else if (field == kCampoModoRuta) {
    for (int i = 0; i < 4; ++i) Opcion(options, i, kModosRuta[i]);
  } else if (field == kCampoColor && HayPintaPropiedad(field)) {
    // Red sits in the low byte: 0x0000FF is Red and 0xFF0000 is Blue. -1 means automatic. Each
    // entry pairs with the name at the same position, so both arrays must grow together.
    const int32_t colours[] = {-1, 0x0000FF, 0x00A000, 0xFF0000, 0x00C0FF, 0x800080};
    const char* names[] = {"Automatic", "Red", "Green", "Blue", "Yellow", "Purple"};
    for (int i = 0; i < 6; ++i) Opcion(options, colours[i], names[i]);
  } else if (field == kCampoEstiloLinea && HayPintaPropiedad(field)) {
    const char* names[] = {"Solid", "Dashed", "Dotted"};
    for (int i = 0; i < 3; ++i) Opcion(options, i, names[i]);
  } else if (field == kCampoSimbolo && HayPintaPropiedad(field)) {
    const char* names[] = {"", "Flag", "Camping", "Viewpoint"};
    // Shifted by one so that the empty choice is -1, Flag is 0 and Viewpoint is 2.
    for (int i = 0; i < 4; ++i) Opcion(options, i - 1, names[i]);
  }
  return options.count > 0;
}

bool TElementoGPS::SetFieldValue(int field, const TValCampo& value, DString& error) {
  return GuardaPropiedad(*this, field, value, error);
}

// -1 with an empty parameter means that the field starts no command.
int32_t TElementoGPS::GetFieldCommand(int, DString& parameter) {
  parameter = "";
  return -1;
}

TElementoGPS* TElementoGPS::GetSubElement(int field) {
  // Refusing elements that return to their parent is what keeps the cast below valid, as the
  // sub-sheet has the waypoint type without the waypoint class.
  if (field != kCampoFicha || tipo != teBaliza || ReturnsToParent(0)) return nullptr;
  // Made on first request and then reused, so repeated reads give the same pointer. Its
  // constructor enters it among the live sheets.
  if (ficha_ == nullptr) ficha_ = new TFichaBaliza(static_cast<TBaliza*>(this));
  return ficha_;
}

bool TElementoGPS::ReturnsToParent(int32_t) {
  return false;
}

// The sample element.

TElementoMuestra::TElementoMuestra(const char* elementName, std::vector<Campo> fields)
    : TElementoGPS(teMuestra, elementName), fields_(std::move(fields)) {
  // Walks the member, because the parameter was emptied by the move. Names already in the table
  // are not registered, as they would never be found.
  for (const Campo& f : fields_)
    if (Busca(f.id) == nullptr) NombresMuestra()[f.id] = f.name;
}

TElementoMuestra::~TElementoMuestra() {
  // The element owns its linked sheets. Each one takes itself out of the live set in its own
  // destructor, and so on down the chain.
  for (auto& link : links_) delete link.second;
  if (enlazado) SubElementos().erase(this);
}

// Points into the element's own field list, so changes made through it are kept. With a repeated
// id the first field is found.
TElementoMuestra::Campo* TElementoMuestra::Find(int field) {
  for (Campo& f : fields_)
    if (f.id == field) return &f;
  return nullptr;
}

// Takes ownership of the linked sheet, which must therefore come from new and be linked once.
void TElementoMuestra::Enlace(int field, TElementoMuestra* linked) {
  linked->parent = this;
  linked->enlazado = true;
  SubElementos().insert(linked);
  links_.emplace_back(field, linked);
}

bool TElementoMuestra::Retorna_Val_Campo_Global1(int field, TValCampo& value, bool formatText,
                                                 bool withUnit) {
  value.Clear();
  Campo* f = Find(field);
  // The sample's own fields come first; other ids fall back to the values common to all elements.
  if (f == nullptr) {
    if (!LeePropiedad(*this, field, value)) return false;
  } else {
    if (!f->readable) return false;
    value.number = f->number;
    value.text = f->text.c_str();
    value.unit = f->unit;
    if (f->kind == kPropImagen) value.picture = IconoDeLinea(int32_t(f->number));
    // Stays null when no sheet was linked under this field id.
    if (f->kind == kPropEnlace || f->kind == kPropEnlaceLista) value.element = GetSubElement(field);
  }
  // Comes last because it works on the finished value, with text and unit in place.
  value.ApplyFlags(formatText, withUnit);
  return true;
}

void TElementoMuestra::GetPropertyFields(TCampos& fields) {
  for (const Campo& f : fields_) {
    int32_t id = f.id;
    fields.Inserta(&id);
  }
}

int32_t TElementoMuestra::GetFieldMagnitude(int field) {
  Campo* f = Find(field);
  return f != nullptr ? f->kind : TElementoGPS::GetFieldMagnitude(field);
}

bool TElementoMuestra::IsFieldEditable(int field) {
  Campo* f = Find(field);
  // Unlike the kind above, there is no fallback: a field the sample does not list cannot be
  // edited.
  return f != nullptr && f->editable;
}

bool TElementoMuestra::CanRemoveField(int field, int32_t) {
  Campo* f = Find(field);
  return f != nullptr && f->removable;
}

bool TElementoMuestra::Hay_Lista_Campo(int field) {
  Campo* f = Find(field);
  // The language field counts although it lists no options of its own, because Get_Lista_Campo
  // then takes them from the installed languages.
  return f != nullptr && (!f->options.empty() || field == kCampoIdioma);
}

// A symbol's picture, read once from its file and kept for the program's life, as the
// list's option records only borrow it; a file that cannot be read gets the colour's line.
static TDibIG* IconoDeArchivo(const std::string& file, int32_t color) {
  static std::map<std::string, std::unique_ptr<TDibIGformat>> read;
  auto found = read.find(file);
  if (found == read.end()) {
    auto image = std::make_unique<TDibIGformat>();
    DString error;
    // A failed read is remembered as an empty entry, so the file is not tried again at each
    // listing.
    if (!image->Lee(file.c_str(), error)) image.reset();
    found = read.emplace(file, std::move(image)).first;
  }
  return found->second != nullptr ? found->second.get() : IconoDeLinea(color);
}

bool TElementoMuestra::Get_Lista_Campo(IDC* dc, int field, VectorP<TValCampo>& options) {
  Campo* f = Find(field);
  // Without options of its own, the field gets the choices common to all elements.
  if (f == nullptr || f->options.empty()) return TElementoGPS::Get_Lista_Campo(dc, field, options);
  options.Vacia(true);
  // Inside the class this name means the option record, not the helper function above.
  for (const Opcion& o : f->options) {
    auto* v = new TValCampo;
    v->number = o.number;
    v->text = o.text.c_str();
    if (!o.iconFile.empty()) v->picture = IconoDeArchivo(o.iconFile, int32_t(o.number));
    options.Inserta(v);
  }
  return options.count > 0;
}

int32_t TElementoMuestra::GetFieldCommand(int field, DString& parameter) {
  Campo* f = Find(field);
  parameter = f != nullptr ? f->parameter.c_str() : "";
  return f != nullptr ? f->command : -1;
}

// Finds what Enlace tied to the field and, unlike the general version, creates nothing.
TElementoGPS* TElementoMuestra::GetSubElement(int field) {
  for (auto& link : links_)
    if (link.first == field) return link.second;
  return nullptr;
}

bool TElementoMuestra::ReturnsToParent(int32_t) {
  return volverAlPadre;
}

// Empties the list first, then leaves the name as the single column.
void TElementoMuestra::GetListFields(TCampos& fields) {
  fields.Vacia(true);
  int32_t name = kCampoNombre;
  fields.Inserta(&name);
}

namespace {

using Campo = TElementoMuestra::Campo;

// Sets the five basic members; rights, limits, unit and command keep their defaults until the
// caller changes them.
Campo Muestra(int id, const char* name, int32_t kind, const char* text, double number = 0) {
  Campo f;
  f.id = id;
  f.name = name;
  f.kind = kind;
  f.text = text;
  f.number = number;
  return f;
}

}  // namespace

// Builds one sheet with many kinds of field, plus two linked sheets. The caller owns the result,
// and deleting it deletes the linked sheets too.
TElementoMuestra* CreaMuestraDeCampos() {
  std::vector<Campo> fields;
  fields.push_back(Muestra(2901, "Name", kPropTexto, "Field samples"));
  // Text and number are stored apart, so both have to say 12. The differing limits below are what
  // switches the range check on.
  Campo height = Muestra(2902, "Height", kPropNumero, "12", 12);
  height.unit = 3;
  height.minimum = 0;
  height.maximum = 1000;
  height.removable = true;
  fields.push_back(height);
  Campo hours = Muestra(2903, "Opening hours", kPropDialogo, "Daily");
  fields.push_back(hours);
  // The symbol files are installed with the demo world.
  const std::string symbols = engine_folders::InstalledDataFile("world\\").c_str();
  Campo symbol = Muestra(2904, "Symbol", kPropSimbolo, (symbols + "Flag.bmp").c_str(), 0x0000FF);
  for (auto [n, t] :
       {std::pair<double, const char*>{0x0000FF, "Flag"}, {0x00A000, "Camping"}, {0xFF0000, "Viewpoint"}}) {
    // The path serves as both text and icon file, matching the form of the field's current value.
    // The number is the colour of the line shown if the file cannot be read.
    std::string file = symbols + t + ".bmp";
    symbol.options.push_back({n, file, file});
  }
  fields.push_back(symbol);
  Campo visible = Muestra(2905, "Visible", kPropCheck, "1", 1);
  visible.command = 2905;
  fields.push_back(visible);
  Campo note = Muestra(2906, "Note", kPropDialogoTexto, "Open on Sundays");
  note.command = 2906;
  note.parameter = "note";
  fields.push_back(note);
  Campo reset = Muestra(2907, "Reset counters", kPropAccion, "");
  reset.command = 2907;
  reset.parameter = "reset";
  fields.push_back(reset);
  // The two link fields carry no value; their sheets are attached under the same ids at the end.
  fields.push_back(Muestra(2908, "Details", kPropEnlace, ""));
  fields.push_back(Muestra(2909, "Related", kPropEnlaceLista, ""));
  fields.push_back(Muestra(2910, "Folder", kPropCarpeta, "\\My Documents"));
  fields.push_back(Muestra(2911, "Track file", kPropArchivo, "\\My Documents\\walk.gpx"));
  fields.push_back(Muestra(2912, "Comment", kPropTextoLibre, "Free text"));
  fields.push_back(Muestra(2913, "Latitude", kPropLatitud, "45.03342\xC2\xBA N", 45.03342));
  fields.push_back(Muestra(2914, "Longitude", kPropLongitud, "6.05631\xC2\xBA E", 6.05631));
  Campo level = Muestra(2915, "Level", kPropBarra, "40", 40);
  level.minimum = 0;
  level.maximum = 100;
  fields.push_back(level);
  Campo contrast = Muestra(2916, "Contrast", kPropBarra255, "128", 128);
  contrast.minimum = 0;
  contrast.maximum = 255;
  fields.push_back(contrast);
  fields.push_back(Muestra(2917, "Picture", kPropImagen, "", 0x2E7D32));
  Campo secret = Muestra(2918, "Access code", kPropCifrado, "4711-LINDMOOR");
  fields.push_back(secret);
  fields.push_back(Muestra(2919, "Theme", kPropTema, "road"));
  Campo summary = Muestra(2920, "Summary", kPropTitulo, "Totals");
  summary.editable = false;
  fields.push_back(summary);
  Campo summary2 = Muestra(2921, "Items", kPropSubtitulo, "3 items");
  summary2.editable = false;
  fields.push_back(summary2);
  fields.push_back(Muestra(2922, "Internal", kPropOculto, "kept"));
  Campo scheme = Muestra(2923, "Colour scheme", kPropOpcion, "Automatic", 2);
  // The current value, 2 and "Automatic", has to match one of these. The empty icon names leave
  // the options without pictures.
  scheme.options = {{0, "Day", ""}, {1, "Night", ""}, {2, "Automatic", ""}};
  fields.push_back(scheme);
  // Uses the engine's own id, so that a changed value also reaches the element's colour.
  Campo colour = Muestra(kCampoColor, "Colour", kPropPintada, "Red", 0x0000FF);
  fields.push_back(colour);
  // The engine's id again, which brings in the installed languages as choices.
  Campo language = Muestra(kCampoIdioma, "Language", kPropOpcion, "English", 0);
  fields.push_back(language);
  Campo device = Muestra(2924, "DeviceID", kPropTexto, "LM-0042-7781-XC");
  device.editable = false;
  fields.push_back(device);

  auto* sample = new TElementoMuestra("Field samples", std::move(fields));
  // Set by hand to agree with the colour field, as building the fields does not touch the element.
  sample->color = 0x0000FF;
  auto* details = new TElementoMuestra("Details", {Muestra(2931, "Name", kPropTexto, "Details"),
                                                   Muestra(2932, "Remark", kPropTextoLibre, "Linked sheet")});
  // This sheet returns to its parent, the related one does not. Its edits are still stored in its
  // own fields, since samples are handled before the waypoint's rule.
  details->volverAlPadre = true;
  sample->Enlace(2908, details);
  auto* related = new TElementoMuestra("Related", {Muestra(2941, "Name", kPropTexto, "Related")});
  sample->Enlace(2909, related);
  return sample;
}
