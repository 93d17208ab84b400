/*
 * Writes a plain text report on the live UI engine into a single label. Load finds the label and
 * fills it from Report, which passes one string through the section builders in turn. Each builder
 * appends its own heading and lines, so the order of the calls is the order on the screen.
 * Commands go to OnViewOnlyEvent.
 */
#include "screens/dialogs/PageUIEngineStatus.h"

#include "app/LumtraApp.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/IFrame.h"

namespace {

// Takes any type that DString's << accepts, so numbers, flags and texts share one line form: a
// width of 480 comes out as "* width: 480".
template <class T>
void Line(DString& report, const char* label, const T& value) {
  report << label << value << "\n";
}

// The images a page's cache holds, in count and bytes, with those of a page it hosts.
void AddResources(DString& report, TPDAUIEngineResourceCache& cache, TPDAUIEngineResourceCache* hosted) {
  // Both totals start with the page's own cache. With 12 images in 3000 bytes here and 5 images in
  // 1000 bytes in the hosted cache, the line reads "17 res (4000 bytes)".
  int count = cache.GetCount();
  int bytes = cache.GetMemoryUsed();
  if (hosted != nullptr) {
    count += hosted->GetCount();
    bytes += hosted->GetMemoryUsed();
  }
  report << count << " res (" << bytes << " bytes)\n";
}

// The root page shows the map page in its frame "pageMap": the images of that page count
// as the root page's.
TPDAUIEngineResourceCache* HostedCache(TPDAUIEngineElementPage* page, TPDAUIEngineElementPage* root) {
  // A page other than the root gets null, so its line counts its own cache alone.
  if (page != root) return nullptr;
  // The cast also covers a missing element: dynamic_cast gives null for a null pointer as well as
  // for an element that is no frame.
  auto* frame = dynamic_cast<TPDAUIEngineElementIFrame*>(page->FindElementById("pageMap", false));
  // A frame without an inner page counts as hosting nothing. The result points into the inner page
  // itself, so it is valid only as long as that page lives; AddPages uses it at once and does not
  // keep it.
  return frame != nullptr && frame->innerPage != nullptr ? &frame->innerPage->resources : nullptr;
}

}  // namespace

TPageUIEngineStatus::TPageUIEngineStatus(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageUIEngineStatus"), lblMessage(nullptr) {}

TPageUIEngineStatus::~TPageUIEngineStatus() = default;

void TPageUIEngineStatus::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblMessage = FindElementById("lblMessage", true);
  lblMessage->label = Report();
}

bool TPageUIEngineStatus::OnEvent(TPDAUIEngineCommand& command) {
  return OnViewOnlyEvent(command);
}

// A further section needs a builder that appends to the same string and a call here at its place
// in the report.
DString TPageUIEngineStatus::Report() {
  DString report;
  AddEngineState(report);
  AddPages(report);
  AddSkin(report);
  AddCapabilities(report);
  AddPaths(report);
  return report;
}

void TPageUIEngineStatus::AddEngineState(DString& report) {
  const TPDAUIEngineSkinSettings& skin = engine->skin;
  report << "PDAUIEngine\n";
  Line(report, "* GetDebugMemoryUsed: ", engine->GetMemoryUsed());
  Line(report, "* shutingDown: ", engine->shutingDown);
  Line(report, "* windowStatus: ", engine->windowStatus);
  Line(report, "* debug: ", skin.debug);
  Line(report, "* width: ", skin.width);
  Line(report, "* height: ", skin.height);
  Line(report, "* scale: ", skin.scale);
  Line(report, "* idLang: ", skin.idLang);
  Line(report, "* bpp: ", skin.bpp);
  Line(report, "* ppi: ", skin.ppi);
  Line(report, "* ppiDefault: ", skin.ppiDefault);
  Line(report, "* autoScalePPI: ", skin.autoScalePPI);
  Line(report, "* autoScaleRes: ", skin.autoScaleRes);
  Line(report, "* landscape: ", skin.landscape);
  Line(report, "* rtl: ", skin.rtl);
  Line(report, "* rotation: ", skin.rotation);
  Line(report, "* fontManager Memory used: ", engine->fontManager.GetMemoryUsed());
}

void TPageUIEngineStatus::AddPages(DString& report) {
  report << "\nPAGES\n* resources: ";
  // The engine's own image cache comes first; it hosts no page, hence the null.
  AddResources(report, engine->imageCache, nullptr);
  for (int i = 0; i < engine->pages.count; i++) {
    TPDAUIEngineElementPage* page = engine->pages[i];
    report << "* " << page->name << ": ";
    // A hosted page that is itself in engine->pages also gets a line of its own, so adding up the
    // lines can count its images twice.
    AddResources(report, page->resources, HostedCache(page, application->mainPage));
  }
}

void TPageUIEngineStatus::AddSkin(DString& report) {
  const TPDAUIEngineSkinSettings& skin = engine->skin;
  report << "\nSKIN\n";
  Line(report, "* name: ", skin.name);
  Line(report, "* theme: ", skin.theme);
  Line(report, "* theme2: ", skin.theme2);
  Line(report, "* version: ", skin.version);
  Line(report, "* title: ", skin.title);
  Line(report, "* author: ", skin.author);
  Line(report, "* bitmapExtension: ", skin.bitmapExtension);
  Line(report, "* defaultSkinName: ", skin.defaultSkinName);
  Line(report, "* defaultSkinTheme: ", skin.defaultSkinTheme);
  Line(report, "* embeddedFontNames: ", skin.embeddedFontNames);
  Line(report, "* fontName: ", skin.fontName);
  Line(report, "* fontSizeIncrement: ", skin.fontSizeIncrement);
  Line(report, "* fontSizeIncrementRTL: ", skin.fontSizeIncrementRTL);
  Line(report, "* requiredVersion: ", skin.requiredVersion);
}

// These values are asked of the engine by calls at report time, while the skin section prints
// stored settings.
void TPageUIEngineStatus::AddCapabilities(DString& report) {
  report << "\nCAPABILITIES\n";
  Line(report, "* HasHardwareKeyboard: ", engine->HasHardwareKeyboard());
  Line(report, "* HasHardwareKeyboardMultiplexed: ", engine->HasHardwareKeyboardMultiplexed());
  Line(report, "* HasHardwareMouse: ", engine->HasHardwareMouse());
  Line(report, "* HasHardwareMouseTouchScreen: ", engine->HasHardwareMouseTouchScreen());
  Line(report, "* HasHardwareMouseTouchScreenDouble: ", engine->HasHardwareMouseTouchScreenDouble());
  Line(report, "* IsOpenGlRequired: ", engine->IsOpenGlRequired());
  Line(report, "* CanCalibrateTouchScreen: ", engine->CanCalibrateTouchScreen());
}

void TPageUIEngineStatus::AddPaths(DString& report) {
  report << "\nPATHS\n";
  Line(report, "* skinsPath: ", engine->skinsPath);
  Line(report, "* soundsPath: ", engine->soundsPath);
  Line(report, "* tempPath: ", engine->tempPath);
}
