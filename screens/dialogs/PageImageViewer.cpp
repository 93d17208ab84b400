/*
 * Shows one picture in a zoomable box and passes zoom commands, wheel turns and double taps on to
 * it. Load finds the controls and reads the picture; the "load" event then lays out the page, fits
 * the picture and refreshes the zoom label. The box may be missing or of another kind, in which
 * case the picture and zoom actions are skipped.
 */
#include "screens/dialogs/PageImageViewer.h"

#include "uiengine/Command.h"
#include "uiengine/widgets/ImageZoomeableBox.h"

TPageImageViewer::TPageImageViewer(TLumtraApp* owner, const DString& file, const DString& titleText)
    : TLumtraScreen(owner, "TPageImageViewer"),
      title(titleText),
      imageFile(file),
      lblTitle(nullptr),
      imgImage(nullptr),
      lblZoom(nullptr) {}

TPageImageViewer::~TPageImageViewer() = default;

void TPageImageViewer::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                            TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  imgImage = dynamic_cast<TPDAUIEngineElementImageZoomeableBox*>(FindElementById("imgImage", true));
  lblZoom = FindElementById("lblZoom", true);
  // Without a title the file's own name is shown.
  lblTitle->label = title.Length() > 0 ? title : imageFile.nom_fitx_ext();
  // Always a file: a name that looks like a registered bitmap's handle is read as a path.
  if (imgImage != nullptr) imgImage->image = resources.GetImage(imageFile, true, false);
}

bool TPageImageViewer::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
    // The box needs its final size before ViewFull can fit the picture to it, and the zoom label
    // is refreshed after that.
    Relayout();
    if (imgImage != nullptr) imgImage->ViewFull();
    TPDAUIEngineCommand refresh(nullptr, "refreshControls");
    OnEvent(refresh);
  } else if (Is(command, "refreshControls")) {
    ShowZoom();
  } else if (Is(command, "cancel")) {
    // This test stands before the zoom commands so that none of them reaches a null box, while
    // "load" and "cancel" above still work.
    Close(0);
  } else if (imgImage == nullptr) {
    command.handled = false;
  } else if (Is(command, "viewFull")) {
    imgImage->ViewFull();
  } else if (Is(command, "viewOriginal")) {
    imgImage->ViewOriginal();
  } else if (Is(command, "zoomIn")) {
    imgImage->ZoomIn();
  } else if (Is(command, "zoomOut")) {
    imgImage->ZoomOut();
  } else {
    command.handled = false;
  }
  return true;
}

void TPageImageViewer::ShowZoom() {
  if (imgImage == nullptr) return;
  DString text;
  // The cast drops the fraction: a zoom of 0.756 reads "75 %".
  text << static_cast<int>(imgImage->zoom * 100.0) << " %";
  lblZoom->label = text;
  lblZoom->Invalidate();
}

void TPageImageViewer::OnMouseWheel(int x, int y, int delta) {
  if (imgImage != nullptr) imgImage->OnMouseWheel(x, y, delta);
}

void TPageImageViewer::OnDoubleClick(int x, int y, double elapsedMs) {
  if (imgImage != nullptr) imgImage->OnMouseWheel(x, y, static_cast<int>(elapsedMs));
}
