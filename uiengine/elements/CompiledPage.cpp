/*
 * Turns element trees into compiled page files and gives readers a memory stream over a finished
 * one. CompileSkinPages drives the writing: it puts the engine into compiling state, sorts the
 * skin's XML files by root tag, loads each page or template into a tree and hands the tree to
 * WriteCompiledPage. There the whole tree is checked against the field ranges first, then saved
 * into a memory stream, and only then put on the device. Errors travel back as one text per file,
 * so one refused file does not stop the rest.
 */
#include "uiengine/elements/CompiledPage.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"
#include "uiengine/Engine.h"
#include "uiengine/Saturate.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/UserControl.h"
#include "uiengine/widgets/VScrollBar.h"

// ---------------------------------------------------------------------------------------
// Reading

CompiledPageBuffer::CompiledPageBuffer(TFicheroKDX* file) {
  // A null file and a failed size query both end as an empty block, so the reader gets a stream
  // with no bytes instead of a null pointer.
  int size = file != nullptr ? file->FileSize() : -1;
  if (size > 0) {
    bytes_.resize(static_cast<size_t>(size));
    int got = file->Lee(bytes_.data(), size);
    // Trims the block to what was really read: 100 bytes asked for and 60 delivered leaves 60, and
    // a negative result leaves none, so the stream's length never covers unread bytes.
    bytes_.resize(static_cast<size_t>(std::max(got, 0)));
  }
  // Outside the size test on purpose: the file is owned here even when it was empty or could not
  // be measured.
  if (file != nullptr) {
    file->CierraEx();
    delete file;
  }
  // Built after the last resize, because the stream is given the block's address and a later
  // resize could move it. Keep bytes_ unchanged from here on.
  stream_ =
      std::make_unique<TFicheroKDXdatos>(KDX_BINARY_READ, bytes_.data(), static_cast<int>(bytes_.size()));
}

CompiledPageBuffer::CompiledPageBuffer(const void* bytes, size_t size)
    : bytes_(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size) {
  stream_ =
      std::make_unique<TFicheroKDXdatos>(KDX_BINARY_READ, bytes_.data(), static_cast<int>(bytes_.size()));
}

CompiledPageBuffer::~CompiledPageBuffer() {
  // Closed while bytes_ still exists; the members then go in reverse order, the stream before its
  // block.
  stream_->CierraEx();
}

TFicheroKDX& CompiledPageBuffer::Stream() {
  return *stream_;
}

// ---------------------------------------------------------------------------------------
// Field checks

namespace {

constexpr int64_t kSignedByteMin = -128;
constexpr int64_t kSignedByteMax = 127;
constexpr int64_t kByteMax = 255;

// Indexed by visual state in CheckDecorations, so the order must match that of the elements'
// border and background arrays.
const char* const kStateSuffix[kVisualStateCount] = {"", "Pressed", "Disabled", "Focus", "Hover"};

// Checks the values of one element record against their fields; the first misfit is
// described in the error.
class FitCheck {
 public:
  FitCheck(TPDAUIEngineElement& element, DString& error) : element_(element), error_(error) {}

  bool ok() const { return ok_; }

  // Both bounds are inclusive. After the first misfit later calls return at once, so the error
  // keeps the first attribute that failed and callers can run all their checks without testing in
  // between.
  void Range(const DString& attribute, int64_t value, int64_t min, int64_t max) {
    if (!ok_ || (value >= min && value <= max)) return;
    ok_ = false;
    error_ = "Element '";
    error_ << element_.id << "' (" << element_.tag << "): " << attribute << " " << static_cast<int>(value)
           << " does not fit the compiled page (" << static_cast<int>(min) << ".." << static_cast<int>(max)
           << ")";
  }
  // A pixel value stored divided by the layout scale.
  void ScaledRange(const DString& attribute, int value, int64_t min, int64_t max) {
    float scale = CurrentLayoutScale();
    // Checks the number that WriteScaled would store, not the one in memory: a width of 300 at
    // scale 2.0 is tested as 150 and fits a byte, while at scale 1.0 it is refused. A zero scale
    // skips the division and tests the value as it is.
    int stored = scale != 0.0f ? SaturatedInt(static_cast<float>(value) / scale) : value;
    Range(attribute, stored, min, max);
  }
  void SignedByte(const DString& attribute, int value) {
    ScaledRange(attribute, value, kSignedByteMin, kSignedByteMax);
  }
  // For values stored without scaling, such as styles and alphas. A negative value is refused,
  // since -1 cut to an unsigned byte would read back as 255.
  void Byte(const DString& attribute, int64_t value) { Range(attribute, value, 0, kByteMax); }

 private:
  TPDAUIEngineElement& element_;
  DString& error_;
  bool ok_ = true;
};

// Builds the name shown in the error: "border", "Pressed" and "width" give "borderPressed width".
DString Attribute(const char* base, const char* suffix, const char* detail = nullptr) {
  DString name = base;
  name << suffix;
  if (detail != nullptr) name << " " << detail;
  return name;
}

void CheckPadding(FitCheck& check, const TPDAUIEnginePadding& p) {
  check.SignedByte("paddingLeft", p.left);
  check.SignedByte("paddingTop", p.top);
  check.SignedByte("paddingRight", p.right);
  check.SignedByte("paddingBottom", p.bottom);
  check.SignedByte("paddingInner", p.inner);
}

// "margin" for an element's own margins, "scrollMargin" for its scroll bar's.
void CheckMargins(FitCheck& check, const TPDAUIEngineMargins& m, const char* prefix) {
  check.SignedByte(Attribute(prefix, "Left"), m.left);
  check.SignedByte(Attribute(prefix, "Top"), m.top);
  check.SignedByte(Attribute(prefix, "Right"), m.right);
  check.SignedByte(Attribute(prefix, "Bottom"), m.bottom);
}

// Width and radius are pixel values and go through the layout scale; style, alpha and kind are
// plain numbers and are checked unscaled.
void CheckDecorations(FitCheck& check, const TPDAUIEngineElement& e) {
  for (int s = 0; s < kVisualStateCount; s++) {
    const TPDAUIEngineBorder& b = e.border[s];
    check.ScaledRange(Attribute("border", kStateSuffix[s], "width"), b.width, 0, kByteMax);
    check.Byte(Attribute("border", kStateSuffix[s], "style"), b.style);
    check.Byte(Attribute("border", kStateSuffix[s], "alpha"), b.alpha);
    check.ScaledRange(Attribute("border", kStateSuffix[s], "radius"), b.radius, 0, kByteMax);
    const TPDAUIEngineBackground& g = e.background[s];
    check.Byte(Attribute("background", kStateSuffix[s], "kind"), g.kind);
    check.Byte(Attribute("background", kStateSuffix[s], "alpha"), g.alpha);
  }
}

void CheckElementRecord(FitCheck& check, const TPDAUIEngineElement& e) {
  CheckPadding(check, e.padding);
  CheckMargins(check, e.margin, "margin");
  CheckDecorations(check, e);
  check.Byte("pack", e.pack);
  check.Byte("align", e.align);
  check.Byte("fontSize", e.font.size);
  check.Byte("flex", e.flex);
  check.Byte("colspan", e.colspan);
  check.Byte("rowspan", e.rowspan);
  // The lower bound matters because the field is unsigned: a negative interval would read back as
  // a huge one.
  check.Range("timerInterval", e.timerInterval, 0, INT32_MAX);
}

// Walks the tree parent first and stops at the first misfit. Each element gets its own FitCheck,
// so the message names the element that holds the bad value.
bool CheckTree(TPDAUIEngineElement& element, DString& error) {
  FitCheck check(element, error);
  CheckElementRecord(check, element);
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(&element);
  // Scroll bar values are checked only for a vertically scrolling box that has a bar. A misfit
  // there is reported under the box's id and tag, since the check is bound to the box.
  if (box != nullptr && box->layout == LayoutVerticalScroll && box->scrollBar != nullptr) {
    CheckMargins(check, box->scrollBar->margin, "scrollMargin");
    check.Range("scrollTimeout", box->scrollBar->timerInterval, 0, INT32_MAX);
  }
  // Must come before the children: a child's check starts fresh and could overwrite this element's
  // error.
  if (!check.ok()) return false;
  if (box == nullptr) return true;
  for (int i = 0; i < box->children.count; i++)
    if (!CheckTree(*box->children.slots[i], error)) return false;
  return true;
}

}  // namespace

bool CheckCompiledFit(TPDAUIEngineElement& root, DString& error) {
  return CheckTree(root, error);
}

// ---------------------------------------------------------------------------------------
// Writing

bool WriteCompiledPage(TPDAUIEngineElement& root, const DString& path, DString& error) {
  if (!CheckCompiledFit(root, error)) {
    TFitxUtils::Delete_File(path);
    return false;
  }
  // The records go to memory first, so a stream error is found while the earlier file on the
  // device is still untouched.
  TFicheroKDXMemoryWriter stream(KDX_BINARY_WRITE);
  root.SaveCompiled(stream);
  if (stream.Error()) {
    error = "Error writing ";
    error << path;
    return false;
  }
  // Written whole: a crash or a full card never leaves a short page that loads half.
  const std::vector<uint8_t>& bytes = stream.Bytes();
  std::string problem;
  if (platform::WriteFileWhole(platform::HostPath(path.c_str()), bytes.data(), bytes.size(), &problem))
    return true;
  error = problem.c_str();
  return false;
}

// ---------------------------------------------------------------------------------------
// Compiling a skin

namespace {

// Compares backwards from both ends, ignoring case, so "Main.XML" ends with ".xml". The length
// test comes first because std::equal reads as many characters of text as end has.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// The XML files of a skin folder, skin.xml left out, by name.
std::vector<std::string> SkinXmlFiles(const DString& folder) {
  std::vector<std::string> stems;
  std::error_code failure;
  // With the error code given, a folder that cannot be opened yields an empty list instead of an
  // exception. The names are collected before any page is compiled, so files created in the folder
  // later do not disturb the walk.
  for (const auto& entry : std::filesystem::directory_iterator(platform::HostPath(folder.c_str()), failure)) {
    std::string file = entry.path().filename().string();
    if (!entry.is_regular_file(failure) || !EndsWithNoCase(file, ".xml") || EndsWithNoCase(file, "skin.xml"))
      continue;
    // Drops the four characters of ".xml", so "main.xml" is kept as "main".
    stems.push_back(file.substr(0, file.size() - 4));
  }
  // Directory order is unspecified; sorting makes the compile order and the report repeatable.
  std::sort(stems.begin(), stems.end());
  return stems;
}

// A file that cannot be opened, read or parsed gives a default DString, which CompileSkinPages
// treats like any unknown root tag: it is skipped without an entry in the report.
DString RootTag(const DString& path) {
  TFicheroKDX file;
  DString error;
  DString text;
  if (!file.Abre(path, KDX_TEXT_READ, error) || !file.Lee_Todo_Str(text)) return DString();
  TPDAUIEngineXml document;
  if (!document.Parse(text.data())) return DString();
  return document.tag;
}

// Puts the engine into the state compiled pages are written in, and back afterwards.
class CompilingState {
 public:
  explicit CompilingState(TPDAUIEngine& engine)
      : engine_(engine),
        mode_(engine.skinCompilingMode),
        scale_(engine.skin.scale),
        landscape_(engine.skin.landscape) {
    engine.skinCompilingMode = true;
    // At scale 1.0 pixel values are stored undivided, and the reader applies its own scale: 40 is
    // stored as 40 and becomes 60 when read at 1.5. Landscape is only saved here, because
    // CompileSkinPages sets it for each file.
    engine.skin.scale = 1.0f;
  }
  // Runs on every way out of the scope, exceptions included, so the engine does not stay in
  // compiling mode.
  ~CompilingState() {
    engine_.skinCompilingMode = mode_;
    engine_.skin.scale = scale_;
    engine_.skin.landscape = landscape_;
  }
  CompilingState(const CompilingState&) = delete;
  CompilingState& operator=(const CompilingState&) = delete;

 private:
  TPDAUIEngine& engine_;
  bool mode_;
  float scale_;
  bool landscape_;
};

bool CompilePage(TPDAUIEngine& engine, const DString& stem, const DString& target, DString& error) {
  TPDAUIEngineElementPage page(&engine);
  page.LoadPageFile(&engine, &page, nullptr, stem, false);
  return WriteCompiledPage(page, target, error);
}

bool CompileTemplate(TPDAUIEngine& engine, const DString& stem, const DString& target, DString& error) {
  // The holder is an empty page that gives the control a parent and a page to load under. Only the
  // control is written, so nothing of the holder reaches the file.
  TPDAUIEngineElementPage holder(&engine);
  holder.Load(&engine, &holder, nullptr, nullptr, nullptr);
  auto* control = new TPDAUIEngineElementUserControl();
  // The tag carries the template's name and is set before loading: stem "Header" gives
  // "usercontrol/Header".
  control->tag = "usercontrol/";
  control->tag << stem;
  holder.children.Inserta(control);
  control->LoadWithTemplate(&engine, &holder, &holder, nullptr, nullptr, false);
  return WriteCompiledPage(*control, target, error);
}

}  // namespace

SkinCompileReport CompileSkinPages(TPDAUIEngine& engine) {
  SkinCompileReport report;
  // Must stay alive for the whole loop, since both loading and writing depend on the state it
  // sets.
  CompilingState state(engine);
  DString folder = engine.skinsPath;
  folder << "\\" << engine.skin.name;
  for (const std::string& file : SkinXmlFiles(folder)) {
    DString stem = file.c_str();
    DString source = folder + "\\" + stem + ".xml";
    DString target = folder + "\\" + stem + ".cpage";
    DString kind = RootTag(source);
    bool isPage = kind.Strcmp("page") == 0;
    // Other root tags are passed over before the delete below, so a ".cpage" of that name is left
    // alone.
    if (!isPage && kind.Strcmp("usercontrol") != 0) continue;
    // An earlier compiled form would be read instead of the XML.
    TFitxUtils::Delete_File(target);
    // Set anew for each file before it is loaded, so "MainLandscape" turns it on and a following
    // "Menu" turns it off again.
    engine.skin.landscape = EndsWithNoCase(file, "landscape");
    // Fresh for each file, so a message from one refused page cannot show up under the next.
    DString error;
    bool written =
        isPage ? CompilePage(engine, stem, target, error) : CompileTemplate(engine, stem, target, error);
    if (written)
      report.written.push_back(target.c_str());
    else
      report.errors.push_back(std::string(source.c_str()) + ": " + error.c_str());
  }
  return report;
}
