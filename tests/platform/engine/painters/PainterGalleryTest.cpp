// The painters as the map screen shows them, with the skin's real font, at 240 x 320 and
// 480 x 800 (scale 2), written as PNG files for people to look at (snaps/ in the build
// folder). The checks here only make sure each part landed.
#include <filesystem>

#include "PainterTestSupport.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/painters/FrameGraficasInferior.h"
#include "platform/engine/painters/LanePictures.h"
#include "platform/engine/painters/ManoeuvrePictures.h"
#include "platform/engine/painters/PropertyPainter.h"
#include "platform/engine/painters/SignPostPaint.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/fonts/FontManager.h"

using namespace painter_test;

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The UI engine's TrueType renderer behind the drawing context's text callbacks.
class RealText {
 public:
  // The font manager is given its font with this object's own settings already in place as the
  // current ones. The earlier pointer is kept for the destructor, so nested objects must go in the
  // reverse order of their making.
  RealText() {
    previous_ = TPDAUIEngineSkinSettings::Current;
    TPDAUIEngineSkinSettings::Current = &settings_;
    ok = manager_.AddFont(kDejaVu, std::filesystem::temp_directory_path().c_str());
  }
  // Putting the old pointer back matters because the settings are a member and die with this
  // object.
  ~RealText() { TPDAUIEngineSkinSettings::Current = previous_; }
  // The context receives a pointer to this object, not a copy. The object must therefore outlive
  // any drawing of text with that context.
  void Install(IDC& dc) {
    TFontFunctionCallbacks callbacks;
    callbacks.user = this;
    callbacks.draw = [](void* user, IDC& target, const char* text, TRectIG& rect, uint32_t flags,
                        TColorIG color, const TColorIG* back, int size, int style) {
      auto* self = static_cast<RealText*>(user);
      // Drawing and measuring share Font, so a text is measured with the same face, size and
      // weight as it is drawn.
      TPDAUIEngineFontDescriptor font = self->Font(size, style);
      self->manager_.DrawText(target, font, color, back, DString(text), rect, int(flags), -1);
      return true;
    };
    callbacks.measure = [](void* user, const char* text, int size, int style) {
      auto* self = static_cast<RealText*>(user);
      TPDAUIEngineFontDescriptor font = self->Font(size, style);
      return self->manager_.MeasureText(font, DString(text), 0, 0);
    };
    dc.SetFontFunctionCallbacks(callbacks);
  }
  bool ok = false;

 private:
  // The callbacks bring no font name, so the family is fixed here. A size of zero or less becomes
  // 12.
  TPDAUIEngineFontDescriptor Font(int size, int style) {
    TPDAUIEngineFontDescriptor font;
    font.name = "DejaVuSans";
    font.size = size > 0 ? size : 12;
    font.bold = (style & FONT_STYLE_BOLD) != 0;
    return font;
  }
  TPDAUIEngineSkinSettings settings_;
  TPDAUIEngineSkinSettings* previous_;
  TPDAUIEngineFontManager manager_;
};

class Gallery : public WorldFixture {
 protected:
  // A lane text drawn as the lane control draws it.
  int Lanes(IDC& dc, int x, int y, int s, const char* text) {
    // Neighbouring characters of one kind are laid over each other at one x; only a change of kind
    // moves on by the last width. For "c1a1Af" at scale 1 the pictures start at 0, 32, 36, 68 and
    // 72, with A and f sharing 72, and the row ends at 104.
    int previousWidth = 0, previousKind = -1;
    for (const char* c = text; *c; ++c) {
      TDibIG* p = engine.GetDibLaneInfoChar(*c);
      // A character without a picture is passed over before the kind is compared, so it neither
      // moves the row nor splits a group.
      if (!p) continue;
      // Brackets count as separators like the digits, so they take a place of their own beside the
      // lanes.
      int kind = (*c >= '1' && *c <= '9') || *c == '(' || *c == ')';
      if (kind != previousKind) x += previousWidth;
      int w = p->Width() * s, h = p->AbsHeight() * s;
      dc.StretchDIBits_Transparent(TRectIG(x, y, x + w, y + h), TRectIG(0, 0, p->Width(), p->AbsHeight()), p,
                                   TColoresIG::F_None);
      previousWidth = w;
      previousKind = kind;
    }
    // The last group's width has not been added yet, so it is added here to give the row's right
    // edge.
    return x + previousWidth;
  }

  void Picture(IDC& dc, TDibIG* p, int x, int y) {
    // Drawn pixel for pixel whatever the scale. The magenta is the key colour that drops the
    // background of pictures without alpha.
    dc.StretchDIBits_Transparent(TRectIG(x, y, x + p->Width(), y + p->AbsHeight()),
                                 TRectIG(0, 0, p->Width(), p->AbsHeight()), p, TColorIG(0xFF00FF));
  }

  // Signs, lanes and manoeuvre pictures.
  TDibIG RenderGuidance(int width, int height, int s) {
    // Declared before the surface, so it is destroyed after it and the context's callbacks never
    // point at a dead object.
    RealText text;
    EXPECT_TRUE(text.ok);
    Surface surface(width, height, TColorIG::FromRGB(0xEC, 0xEF, 0xF1));
    IDC& dc = surface.dc;
    text.Install(dc);
    dc.SetFont(dc.GetStockFont(dc.CreateStockFont("DejaVuSans", 12 * s, 0, false, 1.0f)));
    int y = 4 * s;
    TSignPostPaint sign;
    // The sign is set up once and then painted in several variants. Alto is asked with the same
    // number as the Pinta before it, so that y moves past what was just drawn.
    sign.NewSignPost(dc, "#B12|Centre|Market Square", nullptr, 12, true, 0x4F4737, 999, 2 * s);
    sign.Pinta(dc, TPointIG(4 * s, y), true, false, 12, true, 0x4F4737, 1, 2 * s);
    y += sign.Alto(1) + 4 * s;
    sign.Pinta(dc, TPointIG(4 * s, y), true, false, 12, true, 0x4F4737, 2, 2 * s);
    sign.Pinta(dc, TPointIG(width / 2, y), false, false, 12, true, 0x4F4737, 2, 2 * s);
    y += sign.Alto(2) + 4 * s;
    TSignPostPaint motorway;
    motorway.NewSignPost(dc, "#A3|#E45|Airport|South", nullptr, 12, true, 0, 999, 2 * s);
    motorway.Pinta(dc, TPointIG(4 * s, y), true, false, 12, true, 0, 1, 2 * s);
    y += motorway.Alto(1) + 4 * s;

    dc.SetBrush(TColorIG::FromRGB(0x26, 0x32, 0x38), 0);
    // The dark strip is 40 high for lane pictures of 32, which leaves a margin of 4 above and
    // below, times the scale.
    dc.Rectangle(0, y, width, y + 40 * s);
    int right = Lanes(dc, 4 * s, y + 4 * s, s, "c1a1Af");
    // The first row ends at 108 and this one starts at 120. It holds three lanes of 32 and four
    // separators of 4, 112 in all, so it ends at 232 within the width of 240, times the scale.
    Lanes(dc, right + 12 * s, y + 4 * s, s, "(Cf1b3h)");
    y += 44 * s;

    const world::Route& route = Motor().world().demoRoute;
    int x = 4 * s;
    // These pictures are not scaled, so the step of 68 is 64 plus a gap of 4 at both scales. At a
    // width of 240 they start at 4, 72 and 140, and a fourth would not fit.
    for (size_t i = 0; i < route.manoeuvres.size() && x + 64 <= width; ++i, x += 68)
      Picture(dc, ManoeuvrePicture(Motor().world(), route, route.manoeuvres[i], false), x, y);
    y += 68;
    x = 4 * s;
    for (size_t i = 0; i < route.manoeuvres.size() && x + 40 <= width; ++i, x += 44)
      Picture(dc, ManoeuvrePicture(Motor().world(), route, route.manoeuvres[i], true), x, y);
    y += 44;
    Picture(dc, SpeedCameraPicture(), 4 * s, y);
    // 52 is the camera sign's height, so this shows that the whole column fitted on the picture.
    EXPECT_LE(y + 52, height);
    return surface.Finish();
  }

  // The profile graph and the self-painting properties.
  TDibIG RenderData(int width, int height, int s) {
    RealText text;
    EXPECT_TRUE(text.ok);
    Surface surface(width, height, TColorIG::FromRGB(0xEC, 0xEF, 0xF1));
    IDC& dc = surface.dc;
    text.Install(dc);
    dc.SetFont(dc.GetStockFont(dc.CreateStockFont("DejaVuSans", 12 * s, 0, false, 1.0f)));
    int y = 4 * s;
    TFrameGraficasInferior_Track graph;
    graph.trackActual = true;
    // The graph is tied to the world first, then prepared, then painted.
    graph.Inicializa(&engine.Mundo());
    graph.Prepare();
    graph.Paint(dc, TRectIG(0, y, width, y + 90 * s), true, float(s));
    y += 92 * s;
    graph.ZoomIn();
    graph.ZoomIn();
    // Prepared again after zooming, so that the second painting works from the new zoom.
    graph.Prepare();
    graph.Paint(dc, TRectIG(0, y, width, y + 54 * s), true, float(s));
    y += 58 * s;

    TBaliza waypoint("Mill", TPuntoCoord());
    TTrackRutaBase track(teTrack, "Walk");
    track.color = int32_t(TColorIG::FromRGB(0xD3, 0x2F, 0x2F).Value());
    track.estiloLinea = 2;
    waypoint.simbolo = 5;
    int row = 22 * s;
    // y is captured by reference, so each call paints on the row that y has reached by then.
    auto property = [&](TElementoGPS& e, int field, const TValCampo* option, int left, int w) {
      e.PintaPropiedad(dc, TRectIG(left, y, left + w, y + row), 0xFF00FF, TColorIG::FromRGB(0x37, 0x47, 0x4F),
                       field, option, true);
    };
    property(track, kCampoColor, nullptr, 4 * s, width / 2 - 8 * s);
    property(track, kCampoEstiloLinea, nullptr, width / 2, width / 2 - 4 * s);
    y += row + 2 * s;
    property(waypoint, kCampoSimbolo, nullptr, 4 * s, width / 2 - 8 * s);
    TValCampo automatic;
    automatic.number = -1;
    property(track, kCampoColor, &automatic, width / 2, width / 2 - 4 * s);
    y += row + 2 * s;
    int count = 0;
    const PropertyChoice* symbols = PropertyChoices(kCampoSimbolo, count);
    // The first choice is left out. Cells are placed by i - 1 so that the second choice starts at
    // the left margin, and each is 28 wide, times the scale.
    for (int i = 1; i < count; ++i) {
      TValCampo option;
      option.number = symbols[i].value;
      waypoint.PintaPropiedad(dc, TRectIG(4 * s + (i - 1) * 28 * s, y, 4 * s + i * 28 * s, y + 26 * s),
                              0xFF00FF, 0, kCampoSimbolo, &option, false);
    }
    y += 28 * s;
    // count is filled anew here; from now on it is the number of line styles, not of symbols.
    const PropertyChoice* styles = PropertyChoices(kCampoEstiloLinea, count);
    // y moves on together with i, so after the loop it stands below the last style, ready for the
    // height check.
    for (int i = 0; i < count; ++i, y += 18 * s) {
      TValCampo option;
      option.number = styles[i].value;
      track.PintaPropiedad(dc, TRectIG(4 * s, y, width - 4 * s, y + 18 * s), 0xFFFFFF, 0x303030,
                           kCampoEstiloLinea, &option, true);
    }
    EXPECT_LE(y, height);
    return surface.Finish();
  }

  void Save(const TDibIG& picture, const char* name) {
    // Makes missing parent folders too, and does no harm when the folder is there already.
    std::filesystem::create_directories(PAINTER_SNAP_DIR);
    TDibIGformat out;
    out.Asigna(&picture, true);
    DString error;
    EXPECT_TRUE(out.Guarda((std::string(PAINTER_SNAP_DIR) + "/" + name).c_str(), error)) << error.c_str();
  }
};

TEST_F(Gallery, RendersTheMapScreensPaintersAtBothScales) {
  Advance(120000);  // on the loop, a fix, the car on the track
  for (int s : {1, 2}) {
    // The large screen is 800 high, not twice 320, so only the widths and the drawing follow the
    // scale.
    int width = 240 * s, height = s == 1 ? 320 : 800;
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    TDibIG guidance = RenderGuidance(width, height, s);
    Save(guidance, ("painters_guidance_" + size + ".png").c_str());
    TDibIG data = RenderData(width, height, s);
    Save(data, ("painters_data_" + size + ".png").c_str());
    // 0xF1EFEC is the ground colour 0xEC, 0xEF, 0xF1 with blue in the high byte. Only the upper
    // half is counted but the limit is a fifth of the whole picture, so over 40% of that half must
    // be painted: more than 15360 of 38400 pixels at 240 x 320.
    EXPECT_GT(CountOther(guidance, TRectIG(0, 0, width, height / 2), 0xF1EFEC), width * height / 5) << s;
    EXPECT_GT(CountOther(data, TRectIG(0, 0, width, height / 2), 0xF1EFEC), width * height / 5) << s;
  }
}

}  // namespace
