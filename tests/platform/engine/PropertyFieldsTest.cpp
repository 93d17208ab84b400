// The stand-in's property fields: the settings groups hold the persisted settings, every
// store is checked, the waypoints' coordinates read the texts the coordinates page writes,
// and siblings are stepped through within their list.
#include <string>

#include "EngineFixture.h"
#include "platform/engine/PropertyFields.h"

namespace engine_testing {
namespace {

using PropertyFields = EngineFixture;

// The reason for a refusal is dropped here, so a caller must ask for an id and name that exist:
// the tests use the returned pointer without checking it.
TElementoGPS* Group(TOrvaneEngineInterface& facade, int id, const char* name) {
  DString error;
  return facade.viewer->GetConfigManager(error, id, name);
}

// Fills both halves of the value, because the field decides which one counts: the volume takes the
// number, the theme the text. The error is overwritten on each call, so an empty text afterwards
// belongs to this store and not to an earlier one.
bool Store(TElementoGPS& element, int field, double number, const char* text, std::string& error) {
  TValCampo value;
  value.number = number;
  value.text = text;
  DString why;
  bool stored = GuardaPropiedad(element, field, value, why);
  error = why.c_str();
  return stored;
}

TEST_F(PropertyFields, SettingsGroupsStoreTheSettingsInForce) {
  TOrvaneEngineInterface& facade = Start();
  TElementoGPS* audio = Group(facade, 562, "audio");
  TElementoGPS* brightness = Group(facade, 187, "brightness");
  TElementoGPS* general = Group(facade, 501, "general");
  std::string error;
  // The value 35 lies in the range and reaches the facade; 101 is one past the upper limit and is
  // refused with the range in its text. The read through the group further down still gives 35, so
  // a refused value leaves the old one in place.
  EXPECT_TRUE(Store(*audio, kCampoVolumen, 35, "", error));
  EXPECT_EQ(facade.GetSoundVolume(), 35);
  EXPECT_FALSE(Store(*audio, kCampoVolumen, 101, "", error));
  EXPECT_EQ(error, "The value must lie between 0 and 100");
  EXPECT_TRUE(Store(*brightness, kCampoBrillo, 20, "", error));
  EXPECT_EQ(facade.GetBrightness(), 20);
  // The theme is kept by its name: the text "outdoor" ends up in the configuration, not the number
  // 1.
  EXPECT_TRUE(Store(*general, kCampoTema, 1, "outdoor", error));
  EXPECT_STREQ(facade.config.themeName.GetValor().c_str(), "outdoor");
  EXPECT_FALSE(Store(*general, kCampoUnidades, 7, "", error));
  EXPECT_EQ(error, "") << "refused without a reason";
  // A new language reads the command lists again, which flags the menus.
  facade.viewer->menusNeedReload = 0;
  // The flag was cleared just before, so the 1 can only come from this store.
  EXPECT_TRUE(Store(*general, kCampoIdioma, 0, "English", error));
  EXPECT_EQ(facade.viewer->menusNeedReload, 1);

  // Reads the volume back through the group, the opposite direction to the stores above.
  TValCampo value;
  ASSERT_TRUE(audio->Retorna_Val_Campo_Global1(kCampoVolumen, value, true, true));
  EXPECT_EQ(value.number, 35);
  TCampos fields;
  general->GetPropertyFields(fields);
  // The count is asserted before the fields are indexed, since index 4 exists only when there are
  // five. The magnitudes tie the first and last field to their property, so the order of the list
  // matters.
  ASSERT_EQ(fields.count, 5);
  EXPECT_EQ(general->GetFieldMagnitude(fields[0]), kPropTema);
  EXPECT_EQ(general->GetFieldMagnitude(fields[4]), kPropCarpeta);
}

// The screenshot folder is the first of the folder list; the others stay, and only a
// folder of the device is taken.
TEST_F(PropertyFields, TheScreenshotFolderIsTheFolderListsFirst) {
  TOrvaneEngineInterface& facade = Start();
  TElementoGPS* general = Group(facade, 501, "general");
  // The list separates its folders with semicolons and starts with two of them, so the test can
  // see the first replaced while the second stays.
  facade.config.folderList = "\\Old\\;\\My Documents\\";
  const struct {
    const char* chosen;
    bool taken;
    const char* list;
  } cases[] = {
      {"\\Storage Card\\Shots\\", true, "\\Storage Card\\Shots\\;\\My Documents\\"},
      {"\\Pictures", true, "\\Pictures\\;\\My Documents\\"},
      {"/tmp/host", false, "\\Pictures\\;\\My Documents\\"},
      {"", false, "\\Pictures\\;\\My Documents\\"},
  };
  // The rows share one list and depend on their order. The first replaces \Old\, the second
  // replaces the first row's folder and gains a closing backslash, and the two refused rows must
  // leave the second row's list as it was.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Store(*general, kCampoCarpetaCapturas, 0, c.chosen, error), c.taken) << c.chosen;
    EXPECT_STREQ(facade.config.folderList.GetValor().c_str(), c.list) << c.chosen;
  }
  // Reading the field gives the first folder alone, with its closing backslash, and not the whole
  // list.
  TValCampo value;
  ASSERT_TRUE(general->Retorna_Val_Campo_Global1(kCampoCarpetaCapturas, value, true, true));
  EXPECT_STREQ(value.text.c_str(), "\\Pictures\\");
}

TEST_F(PropertyFields, WaypointStoresAreChecked) {
  TOrvaneEngineInterface& facade = Start();
  auto* waypoint = static_cast<TBaliza*>(facade.viewer->datos.balizas->Child(0));
  // Copied before the rows run, so that the refused empty name can be shown to have changed
  // nothing.
  const std::string kept = waypoint->GetName().c_str();
  struct Row {
    int field;
    double number;
    const char* text;
    bool stored;
    const char* error;
  } rows[] = {
      {kCampoNombre, 0, "", false, "The name cannot be empty"},
      {kCampoLatitudPunto, 52,
       "52\xC2\xBA"
       "30' S",
       true, ""},
      {kCampoLongitudPunto, 0, "13.25\xC2\xBA W", true, ""},
      {kCampoLongitudPunto, 0, "190\xC2\xBA E", false,
       "The longitude must lie between 180\xC2\xBA W and 180\xC2\xBA E"},
      {kCampoLatitudPunto, 0, "north", false, "Not a coordinate"},
      {kCampoAltura, 12000, "", false, "The altitude must lie between -500 and 9000 m"},
      {kCampoAltura, 420, "", true, ""},
  };
  // The flag is cleared here and after each row, so that it tells about a single store. Without
  // that, one accepted row would hide a refused row that marked the element.
  waypoint->modificado = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string error;
    EXPECT_EQ(Store(*waypoint, row.field, row.number, row.text, error), row.stored);
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(waypoint->modificado, row.stored) << "a stored value marks the element for saving";
    waypoint->modificado = false;
  }
  EXPECT_EQ(std::string(waypoint->GetName().c_str()), kept);
  // The text decides the latitude: 52 degrees 30 minutes S is -(52 + 30/60) = -52.5, although the
  // number passed with it was 52. The longitude keeps -13.25 from the W text, as the later 190 E
  // and the altitude of 12000 were refused without touching what was stored.
  EXPECT_DOUBLE_EQ(waypoint->coord.lat, -52.5);
  EXPECT_DOUBLE_EQ(waypoint->coord.lon, -13.25);
  EXPECT_DOUBLE_EQ(waypoint->coord.alt, 420);
  TValCampo value;
  ASSERT_TRUE(waypoint->Retorna_Val_Campo_Global1(kCampoLatitudPunto, value, true, true));
  // Reading turns the sign back into a letter: -52.5 becomes five decimals followed by S.
  EXPECT_STREQ(value.text.c_str(), "52.50000\xC2\xBA S");
  // The name and coordinates sheet is the waypoint's and writes to it.
  TElementoGPS* card = waypoint->GetSubElement(kCampoFicha);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ReturnsToParent(0));
  EXPECT_TRUE(facade.viewer->IsKnownElement(card));
  std::string error;
  // The store goes to the sheet, yet the name and the save flag are checked on the waypoint. The
  // flag was false after the last row, so it is this store that sets it.
  EXPECT_TRUE(Store(*card, kCampoNombre, 0, "Renamed", error));
  EXPECT_STREQ(waypoint->GetName().c_str(), "Renamed");
  EXPECT_TRUE(waypoint->modificado);
  // Map objects are shown, not changed.
  TBaliza poi("Fountain", TPuntoCoord(52, 13), tePOI);
  // This is the same class as the editable waypoint above, built with another element type. The
  // query and the store have to agree: a field reported as not editable is also refused when
  // written.
  EXPECT_FALSE(poi.IsFieldEditable(kCampoNombre));
  EXPECT_FALSE(Store(poi, kCampoNombre, 0, "Well", error));
}

TEST_F(PropertyFields, SiblingsAreSteppedThroughWithinTheirList) {
  TOrvaneEngineInterface& facade = Start();
  TElementoGPS* list = facade.viewer->datos.balizas;
  // Child(1) is read below, so two waypoints are the least this test can work with.
  ASSERT_GE(list->NumChildren(), 2);
  DString info;
  // Both flags start opposite to the expected answer, so a call that left them alone would fail
  // the checks.
  bool previous = true, next = false;
  EXPECT_TRUE(facade.ElementoGPS_Siguientes_Info(list->Child(0), info, previous, next));
  // The position counts from one: Child(0) is shown as 1 of the list's length.
  EXPECT_EQ(std::string(info.c_str()), "1/" + std::to_string(list->NumChildren()));
  EXPECT_FALSE(previous);
  EXPECT_TRUE(next);
  EXPECT_EQ(facade.ElementoGPS_Siguiente_Elem(list->Child(0), 1), list->Child(1));
  // Stepping back from the first element gives null; the list does not wrap round to its end.
  EXPECT_EQ(facade.ElementoGPS_Siguiente_Elem(list->Child(0), -1), nullptr);
  // Settings groups and linked sheets have no siblings.
  EXPECT_FALSE(facade.ElementoGPS_Siguientes_Info(Group(facade, 562, "audio"), info, previous, next));
  EXPECT_FALSE(
      facade.ElementoGPS_Siguientes_Info(list->Child(0)->GetSubElement(kCampoFicha), info, previous, next));
}

TEST_F(PropertyFields, CoordinateTextsReadDegreesMinutesAndSeconds) {
  struct Row {
    const char* text;
    bool read;
    double degrees;
  } rows[] = {
      {"45.5\xC2\xBA N", true, 45.5},
      {"45\xC2\xBA"
       "30.0' S",
       true, -45.5},
      {"6\xC2\xBA"
       "3'36\" W",
       true, -6.06},
      {"-12.25", true, -12.25},
      {"", false, 0},
      {"E", false, 0},
  };
  // Minutes count as sixtieths and seconds as 3600ths: 6 degrees 3'36" W is -(6 + 3/60 + 36/3600)
  // = -6.06. S and W make the value negative, a text without a letter keeps its own sign, and a
  // letter without digits is refused like an empty text.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    double degrees = 0;
    EXPECT_EQ(LeeTextoCoordenada(row.text, degrees), row.read);
    // The degrees are compared only after a successful read; on a refusal the test expects nothing
    // of them. The tolerance allows for rounding when fractions are added up.
    if (row.read) {
      EXPECT_NEAR(degrees, row.degrees, 1e-9);
    }
  }
}

}  // namespace
}  // namespace engine_testing
