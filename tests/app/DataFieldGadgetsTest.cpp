// The data-field gadget's children and paint, and the self-painting property combo box.
#include <algorithm>
#include <typeinfo>

#include "app/ControlsFixture.h"
#include "app/GadgetArrowGoto.h"
#include "app/GadgetElementoGPSAutoPintable.h"
#include "app/GadgetNextManuobre.h"
#include "app/GadgetPolivalentDataItem.h"
#include "app/UserControlBattery.h"
#include "app/UserControlCompass.h"
#include "app/UserControlDistNextRadar.h"
#include "app/UserControlGraph.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMaxVelocity.h"
#include "app/UserControlPolivalentDataItem.h"
#include "app/UserControlSatellites.h"
#include "app/UserControlVelocity.h"
#include "app/UserControlVelocityBig.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/Unidades.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

// Fixture for a gadget made in code, not read from a skin. It stands first in a host box, beside
// any labels the test adds, because the gadget looks to its host for a units label.
class DataFieldGadgetTest : public ControlsTest {
 protected:
  // A gadget of the given size in a host box that may carry units labels.
  TGadgetPolivalentDataItem* Gadget(int field, bool variant, int w = 80, int h = 40,
                                    const std::string& extra = "") {
    // The host is 40 wider than the gadget, 120 for a width of 80, which leaves room for labels
    // beside it.
    ShowElement("<box id=\"host\" layout=\"Horizontal\" left=\"10\" top=\"10\" width=\"" +
                std::to_string(w + 40) + "\" height=\"" + std::to_string(h) + "\">" + extra + "</box>");
    auto* host = Find<TPDAUIEngineElementBox>("host");
    auto* gadget = new TGadgetPolivalentDataItem(app.get(), field, variant);
    // Known values that later tests compare with: the colour has to come back after an alarm, and
    // the font size of 14 turns up as the value label's minimumFontSize.
    gadget->foreground[StateNormal] = TColorIG(0x00112233);
    gadget->font.size = 14;
    // Equal minimum and maximum pin the size, so the layout cannot stretch the gadget. The level
    // bar test depends on this, since one pixel of height changes its result.
    gadget->minimumWidth = gadget->maximumWidth = w;
    gadget->minimumHeight = gadget->maximumHeight = h;
    // Index 0 puts the gadget before the labels that came with the host's skin text.
    host->InsertChild(gadget, 0, nullptr, nullptr);
    screen->Relayout();
    Pump();
    return gadget;
  }
};

// The variant flag matters for some fields only: 21 changes from the plain speed control to the
// big one, and 98 from a label to the battery picture.
TEST_F(DataFieldGadgetTest, EachFieldGetsItsChild) {
  struct Case {
    int field;
    bool variant;
    const std::type_info& child;
  } cases[] = {
      {313, false, typeid(TGadgetArrowGoto)},
      {314, false, typeid(TGadgetNextManuobre)},
      {319, false, typeid(TGadgetNextManuobre)},
      {372, false, typeid(TGadgetNextManuobre)},
      {47, false, typeid(TUserControlCompass)},
      {351, false, typeid(TUserControlDistNextRadar)},
      {318, false, typeid(TPDAUIEngineElementBox)},
      {66, false, typeid(TUserControlGraph)},
      {339, false, typeid(TUserControlGraph)},
      {373, false, typeid(TUserControlGraph)},
      {99, false, typeid(TUserControlMaxVelocity)},
      {352, false, typeid(TUserControlMaxVelocity)},
      {21, false, typeid(TUserControlVelocity)},
      {21, true, typeid(TUserControlVelocityBig)},
      {379, false, typeid(TUserControlSatellites)},
      {98, true, typeid(TUserControlBattery)},
      {98, false, typeid(TPDAUIEngineElementAutoFitLabel)},
      {805, false, typeid(TUserControlMapScale)},
      {1502, false, typeid(TUserControlMapScale)},
      {2103, false, typeid(TPDAUIEngineElementAutoFitLabel)},
      {19, false, typeid(TPDAUIEngineElementAutoFitLabel)},
      {86, false, typeid(TPDAUIEngineElementAutoFitLabel)},
  };
  for (const Case& c : cases) {
    TGadgetPolivalentDataItem* gadget = Gadget(c.field, c.variant);
    ASSERT_GE(gadget->children.count, 1) << c.field;
    // typeid needs the object, not the pointer, to give the real class. It asks for exactly that
    // class, so a derived one would fail where a dynamic_cast would pass.
    const TPDAUIEngineElement& child = *gadget->children[0];
    EXPECT_EQ(typeid(child), c.child) << c.field << " " << c.variant;
    EXPECT_EQ(gadget->border[StateNormal].width, 1);
  }
}

// The static_casts rely on the child classes that EachFieldGetsItsChild checks; change that table
// and these casts must follow.
TEST_F(DataFieldGadgetTest, ChildSettingsFollowTheField) {
  auto* graph = Gadget(373, false);
  EXPECT_EQ(static_cast<TUserControlGraph*>(graph->children[0])->kind, TUserControlGraph::RouteElseTrack);
  auto* limit = Gadget(352, false);
  EXPECT_EQ(static_cast<TUserControlMaxVelocity*>(limit->children[0])->limitField, 352);
  auto* battery = Gadget(98, true);
  EXPECT_EQ(battery->children[0]->id.Strcmp("usercontrolBattery"), 0);
  EXPECT_EQ(battery->children[0]->maximumHeight, 99999);
  EXPECT_EQ(battery->children[0]->maximumWidth, 9999);
  auto* instruction = Gadget(318, false);
  // The route instruction is the one child here that is wrapped: the panel sits alone inside a
  // vertically scrolling box.
  auto* scroller = static_cast<TPDAUIEngineElementBox*>(instruction->children[0]);
  EXPECT_EQ(scroller->layout, LayoutVerticalScroll);
  ASSERT_EQ(scroller->children.count, 1);
  EXPECT_NE(dynamic_cast<TUserControlMapInfoNext*>(scroller->children[0]), nullptr);
  auto* position = Gadget(19, false);
  EXPECT_EQ(position->valueLabel->maxLines, 3);
  EXPECT_TRUE(position->valueLabel->autoCalculateMaxLines);
  auto* value = Gadget(86, false);
  // 14 is the gadget's own font size, set by the fixture.
  EXPECT_EQ(value->valueLabel->minimumFontSize, 14);
}

// Field 2103: two rows with the bar above 31 pixels and a value above 0, else one.
TEST_F(DataFieldGadgetTest, TheLevelBarShowsByHeightAndValue) {
  // The heights 31 and 32 pin the limit as exclusive: at 31 the bar is still hidden, at 32 it
  // shows. The last row has height enough, and only its value of 0 hides the bar.
  struct Case {
    int height;
    double value;
    bool bar;
  } cases[] = {{40, 75, true}, {30, 75, false}, {31, 75, false}, {32, 75, true}, {40, 0, false}};
  for (const Case& c : cases) {
    // The value is set before the gadget exists, so its first layout already works with it.
    fields.Set(2103, c.value, "75 %");
    TGadgetPolivalentDataItem* gadget = Gadget(2103, false, 80, c.height);
    Paint();
    ASSERT_NE(gadget->levelBar, nullptr);
    EXPECT_EQ(gadget->levelBar->visible, c.bar) << c.height << " " << c.value;
    EXPECT_EQ(gadget->layoutRows, c.bar ? 2 : 1);
    // The bar gets its value even while it is hidden, and the label keeps its text in either
    // layout.
    EXPECT_EQ(gadget->levelBar->value, static_cast<int>(c.value));
    EXPECT_STREQ(gadget->valueLabel->label.c_str(), "75 %");
  }
}

TEST_F(DataFieldGadgetTest, ThePositionIsRegroupedOnlyInFormat32) {
  // The groups are 3, 2 and 5 characters, then the rest: 31T, CF, 87432, 21234.
  EXPECT_STREQ(TGadgetPolivalentDataItem::GroupPosition("31TCF8743221234").c_str(), "31T CF 87432 21234");
  // Missing groups still get their separators. "31TC" gives "31T", "C" and two empty groups, so
  // two blanks end the text.
  EXPECT_STREQ(TGadgetPolivalentDataItem::GroupPosition("31TC").c_str(), "31T C  ");
  // Characters, not bytes: "É" is two bytes in UTF-8 and stays whole.
  EXPECT_STREQ(TGadgetPolivalentDataItem::GroupPosition("ABÉCDEFGHIJKLMN").c_str(), "ABÉ CD EFGHI JKLMN");
  fields.Set(19, 0, "31TCF8743221234", 2);
  app->engine.config.textGroupingFormat = 32;
  TGadgetPolivalentDataItem* gadget = Gadget(19, false);
  // The label may break the text in two to fit; the characters stay.
  auto shown = [&] {
    // Line breaks put in by the fitting are removed, so the comparison does not depend on where
    // the text was split.
    std::string text = gadget->valueLabel->label.c_str();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
  };
  Paint();
  EXPECT_EQ(shown(), "31T CF 87432 21234");
  // The format is read at each paint, not when the gadget is made: the same gadget shows the raw
  // text after the change.
  app->engine.config.textGroupingFormat = 0;
  Paint();
  EXPECT_EQ(shown(), "31TCF8743221234");
}

TEST_F(DataFieldGadgetTest, TheUnitGoesToTheHostsLabelElseAfterTheValue) {
  fields.Set(300, 350, "350", 1);
  // The name is asked of the engine, so the test holds whatever the unit is called. An empty name
  // would let the label checks pass with nothing written, hence the assertion that follows.
  const DString metres = app->engine.unidades.Nombre_Unidad(1, false);
  ASSERT_GT(metres.Length(), 0);
  struct Case {
    const char* extra;
    const char* label;  // the units label that gets the unit, or none
  } cases[] = {
      {"<label id=\"lblPolivalentDataItemUnits\"/><label id=\"lblUnits\"/>", "lblPolivalentDataItemUnits"},
      {"<label id=\"lblUnits\"/>", "lblUnits"},
      {"", nullptr},
  };
  // With both labels in the host the longer id wins and lblUnits is only the second choice. With
  // neither, the unit is joined to the number after a blank.
  for (const Case& c : cases) {
    TGadgetPolivalentDataItem* gadget = Gadget(300, false, 80, 40, c.extra);
    Paint();
    if (c.label != nullptr) {
      EXPECT_STREQ(gadget->valueLabel->label.c_str(), "350");
      EXPECT_STREQ(Find(c.label)->label.c_str(), metres.c_str()) << c.extra;
    } else {
      EXPECT_EQ(std::string(gadget->valueLabel->label.c_str()), std::string("350 ") + metres.c_str());
    }
    EXPECT_EQ(gadget->valueLabel->maxLines, 2);
  }
  // Unit 0 means no unit: the text stays "350", without a trailing blank, although this host has
  // no units label either.
  fields.Set(300, 350, "350", 0);
  TGadgetPolivalentDataItem* plain = Gadget(300, false);
  Paint();
  EXPECT_STREQ(plain->valueLabel->label.c_str(), "350");
}

// A child that draws a picture (the compass, the battery's bar or plug, or nothing on a
// device without a battery) has no number for a unit to stand beside: the host's units
// label, set from the field when the box was laid out, is emptied. The plain battery
// field shows its number and unit.
TEST_F(DataFieldGadgetTest, APictureLeavesTheHostsUnitsLabelEmpty) {
  fields.Set(98, 85, "85", uPorcentaje);
  fields.Set(47, 90, "90", 0);
  struct Case {
    int field;
    bool variant;
    bool noBattery;
    const char* units;
  } cases[] = {
      {47, false, false, ""},
      {98, true, false, ""},
      {98, true, true, ""},
      {98, false, false, "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + (c.variant ? " variant" : "") +
                 (c.noBattery ? " no battery" : ""));
    // Set on every pass and before the gadget is made, so the setting of the third row does not
    // carry over into the fourth.
    app->engine.config.noBatteryMode = c.noBattery;
    // The label starts as "%", so an empty text afterwards proves that it was cleared and not
    // merely left alone.
    Gadget(c.field, c.variant, 80, 40, "<label id=\"lblUnits\" label=\"%\"/>");
    Paint();
    EXPECT_STREQ(Find("lblUnits")->label.c_str(), c.units);
  }
  app->engine.config.noBatteryMode = false;
}

TEST_F(DataFieldGadgetTest, AnAlarmTurnsTheValueLightRedUntilItGoes) {
  // The alarm is a flag on the value itself; the number and the text are the same in both halves
  // of the test.
  fields.Set(86, 0, "88:88", 0, true);
  TGadgetPolivalentDataItem* gadget = Gadget(86, false);
  Paint();
  EXPECT_EQ(gadget->valueLabel->foreground[StateNormal], TColoresIG::F_LtRed);
  // The label's colour alone would not show that it was painted, so pixels are counted too. A
  // tolerance of 60 takes red from 195 up, and green and blue from 68 to 188.
  EXPECT_GT(CountNear(gadget->GetScreenRect(), 0xFF8080 & 0xFFFFFF, 60), 0);
  fields.Set(86, 0, "88:88", 0, false);
  Paint();
  // The gadget's own colour returns with the next paint, without rebuilding the gadget.
  EXPECT_EQ(gadget->valueLabel->foreground[StateNormal], TColorIG(0x00112233));
}

TEST_F(DataFieldGadgetTest, ALongPressRaisesTheContextCommandAtTheScreenPosition) {
  TGadgetPolivalentDataItem* gadget = Gadget(86, false);
  bool handled = false;
  // Without a context command the press is not taken, and the flag keeps its value.
  EXPECT_FALSE(gadget->OnLongPress(3, 4, &handled));
  EXPECT_FALSE(handled);
  gadget->onContextMenuCommand = "fieldMenu";
  std::vector<std::pair<int, int>> places;
  screen->onEvent = [&](TPDAUIEngineCommand& c) {
    // The screen gets other events as well, so only the named one is counted.
    if (c.name.Strcmp("fieldMenu") == 0) places.emplace_back(c.x, c.y);
  };
  gadget->OnLongPress(3, 4, &handled);
  EXPECT_TRUE(handled);
  TRectIG rect = gadget->GetScreenRect();
  ASSERT_EQ(places.size(), 1u);
  // The press comes in relative to the gadget and leaves relative to the screen, so (3, 4) becomes
  // the gadget's left + 3 and top + 4.
  EXPECT_EQ(places[0], std::make_pair(rect.left + 3, rect.top + 4));
}

// An element whose painting is recorded.
// A data item's first child in short: its kind and the settings by which the two items differ.
std::string Shape(TPDAUIEngineElement* child, bool level) {
  if (auto* label = dynamic_cast<TPDAUIEngineElementAutoFitLabel*>(child))
    return std::string(level ? "level" : "label") + " lines " + std::to_string(label->maxLines);
  if (auto* panel = dynamic_cast<TUserControlMapInfoNext*>(child))
    return "panel background " + std::to_string(panel->background[StateNormal].kind);
  if (auto* sign = dynamic_cast<TUserControlMaxVelocity*>(child))
    return "sign " + std::to_string(sign->limitField) + " " + sign->id.c_str();
  if (auto* graph = dynamic_cast<TUserControlGraph*>(child)) return "graph " + std::to_string(graph->kind);
  if (dynamic_cast<TUserControlVelocity*>(child) != nullptr) return "speed";
  if (dynamic_cast<TUserControlDistNextRadar*>(child) != nullptr) return "camera";
  if (dynamic_cast<TUserControlSatellites*>(child) != nullptr) return "satellites";
  if (dynamic_cast<TUserControlCompass*>(child) != nullptr) return "compass";
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(child);
  // Only a scroller with exactly one child is described by its content. The inner call passes
  // false because the level bar belongs to the item, not to what scrolls.
  if (box != nullptr && box->layout == LayoutVerticalScroll && box->children.count == 1)
    return "scrolling " + Shape(box->children[0], false);
  // A class not listed gives its raw type name, which differs between compilers; it serves to make
  // a failure readable, not to be expected in a table.
  return typeid(*child).name();
}

// The gadget made in code and the item a skin places share one table of children; they part
// only where their tables do, and there each keeps its own child.
TEST_F(DataFieldGadgetTest, TheGadgetAndTheSkinItemPartOnlyWhereTheirTablesDo) {
  // The numbers are taken from the enumeration, so the expected texts follow if its order changes.
  const std::string noBackground = std::to_string(BackgroundNone);
  const std::string solid = std::to_string(BackgroundColor);
  const struct {
    int field;
    std::string gadget;
    std::string skinItem;
  } cases[] = {
      {19, "label lines 3", "label lines -1"},
      {21, "speed", "label lines -1"},
      {47, "compass", "compass"},
      {98, "label lines -1", "level lines -1"},
      {99, "sign 99 usercontrolMaxVelocity", "sign 99 usercontrolMaxVelocity"},
      {318, "scrolling panel background " + noBackground, "panel background " + solid},
      {351, "camera", "label lines -1"},
      {352, "sign 352 usercontrolMaxVelocity", "label lines -1"},
      {373, "graph 2", "label lines -1"},
      {379, "satellites", "label lines -1"},
      {2103, "level lines -1", "level lines -1"},
      {86, "label lines -1", "label lines -1"},
  };
  const std::string units = "<label id=\"lblUnits\" label=\"?\"/>";
  // Each row shows two pages in turn. The gadget is described before ShowElement replaces the
  // page, because Find searches only the page shown last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // The variant is false throughout, so 98 is the plain number here: a label in the gadget, but
    // a label with a level bar in the skin item.
    TGadgetPolivalentDataItem* gadget = Gadget(c.field, false, 80, 40, units);
    ASSERT_GE(gadget->children.count, 1);
    EXPECT_EQ(Shape(gadget->children[0], gadget->levelBar != nullptr), c.gadget);
    ShowElement(
        "<box id=\"host\" layout=\"Horizontal\" width=\"200\" height=\"40\">"
        "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"" +
        std::to_string(c.field) + "\" flex=\"1\"/>" + units + "</box>");
    auto* item = Find<TUserControlPolivalentDataItem>("item");
    ASSERT_GE(item->children.count, 1);
    EXPECT_EQ(Shape(item->children[0], item->levelBar != nullptr), c.skinItem);
  }
  // Only the gadget clears the units beside a picture.
  Gadget(47, false, 80, 40, units);
  // Both halves start with "?" in the units label. The gadget empties it beside the compass, while
  // the skin item leaves it as it was.
  Paint();
  EXPECT_STREQ(Find("lblUnits")->label.c_str(), "");
  ShowElement(
      "<box id=\"host\" layout=\"Horizontal\" width=\"200\" height=\"40\">"
      "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"47\" flex=\"1\"/>" +
      units + "</box>");
  Paint();
  EXPECT_STREQ(Find("lblUnits")->label.c_str(), "?");
}

// An element that draws nothing and records how it was asked to paint. It answers every field with
// the same number, so a test steers the combo box through that one member.
class PaintedElement : public TElementoGPS {
 public:
  PaintedElement() : TElementoGPS(teBaliza, "Painted") {}
  bool Retorna_Val_Campo_Global1(int, TValCampo& v, bool, bool) override {
    v.Clear();
    v.number = number;
    return true;
  }
  bool PintaPropiedad(IDC&, const TRectIG& rect, TColorIG background, TColorIG, int field,
                      const TValCampo* option, bool showLabel) override {
    // -99 stands for a null option, a number no test uses as a value. Only the option's number is
    // copied, so a record stays valid after the option is gone.
    calls.push_back({rect, background, field, option != nullptr ? option->number : -99.0, showLabel});
    return true;
  }
  struct Call {
    TRectIG rect;
    TColorIG background;
    int field;
    double option;
    bool showLabel;
  };
  double number = 3.0;
  std::vector<Call> calls;
};

// Fixture for a combo box that leaves the drawing of its value and rows to the recorded element.
// The box keeps working with that element, so tests change its number between paints.
class AutoPintableTest : public ControlsTest {
 protected:
  TGadgetElementoGPSAutoPintable* Combo(int field) {
    ShowElement("<box id=\"host\" layout=\"Vertical\" left=\"10\" top=\"10\" width=\"160\" height=\"40\"/>");
    auto* host = Find<TPDAUIEngineElementBox>("host");
    auto* combo = new TGadgetElementoGPSAutoPintable(app.get(), &element, field);
    host->AddChild(combo, nullptr, nullptr);
    // The height is fixed at 30, less than the host's 40, so the space for the value is known.
    combo->minimumHeight = combo->maximumHeight = 30;
    combo->flex = 1;
    screen->Relayout();
    Pump();
    return combo;
  }
  PaintedElement element;
};

TEST_F(AutoPintableTest, TheElementPaintsTheValueUnlessSymbolIsNone) {
  TGadgetElementoGPSAutoPintable* combo = Combo(kCampoSimbolo);
  EXPECT_TRUE(combo->listBox->customPaint);
  // A marker text: painting may use the value for a moment but has to leave it as it was,
  // whichever way the value is drawn.
  combo->value = "kept";
  Paint();
  ASSERT_FALSE(element.calls.empty());
  const PaintedElement::Call& call = element.calls.back();
  EXPECT_EQ(call.background, TColorIG(0xFF00FF));
  // No option is passed for the closed box, so the element paints its own current value; options
  // are passed only for rows.
  EXPECT_EQ(call.option, -99.0);
  EXPECT_TRUE(call.showLabel);
  EXPECT_STREQ(combo->value.c_str(), "kept");
  TRectIG outer = combo->GetScreenRect();
  // The element's rectangle has to stop short of the right edge by at least its own height: one 24
  // high leaves 24 or more pixels free.
  EXPECT_LT(call.rect.right, outer.right - (call.rect.bottom - call.rect.top) + 1);

  element.calls.clear();
  // -1 is the symbol field's "none": the element is not asked to paint, and the box writes a text
  // itself.
  element.number = -1.0;
  // An old label text shows that the paint both replaces it and empties it again.
  combo->label = "stale";
  Paint();
  EXPECT_TRUE(element.calls.empty());
  EXPECT_STREQ(combo->value.c_str(), "kept");
  EXPECT_STREQ(combo->label.c_str(), "") << "the label carries the text for one paint";
  // "None" is drawn in the box's text colour.
  EXPECT_GT(CountNear(outer, combo->foreground[StateNormal] & 0xFFFFFF, 30), 10);
}

TEST_F(AutoPintableTest, RowsAreInsetByMagnitudeAndPaintTheirOption) {
  // A new combo box for each field, and a cleared record, so the single call checked below belongs
  // to this field.
  for (int field : {kCampoSimbolo, kCampoColor}) {
    element.calls.clear();
    TGadgetElementoGPSAutoPintable* combo = Combo(field);
    for (double n : {4.0, 7.0}) {
      auto* option = new TValCampo();
      option->number = n;
      combo->options.Inserta(option);
    }
    // Rows count from 0, so row 1 is the second option, 7.0. Row 2 lies past the end and must
    // leave the record at one call.
    combo->PaintItem(*static_cast<IDC*>(&ui().dc), 0, 0, 200, 40, 1, false, true);
    combo->PaintItem(*static_cast<IDC*>(&ui().dc), 0, 0, 200, 40, 2, false, true);  // no option: nothing
    ASSERT_EQ(element.calls.size(), 1u);
    // In a row of 200 by 40 a symbol is inset by 40 at the sides and 5 above and below, leaving
    // 120 by 30. A colour is inset by 1 all round, leaving 198 by 38.
    const TRectIG expected = field == kCampoSimbolo ? TRectIG(40, 5, 160, 35) : TRectIG(1, 1, 199, 39);
    EXPECT_EQ(element.calls[0].rect.left, expected.left);
    EXPECT_EQ(element.calls[0].rect.top, expected.top);
    EXPECT_EQ(element.calls[0].rect.right, expected.right);
    EXPECT_EQ(element.calls[0].rect.bottom, expected.bottom);
    EXPECT_EQ(element.calls[0].option, 7.0);
  }
}

}  // namespace
}  // namespace app_test
