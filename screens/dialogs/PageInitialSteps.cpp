/*
 * Walks through a comma-separated list of steps, keeping its place in index. OnEvent turns each
 * command into an Event and RunChain handles it, followed by whatever Handle, HandleReply or the
 * step methods have queued in pending_. A step that opens a screen or runs a command ends the
 * chain, and its reply later starts a new one. NextStep, PreviousStep and GotoStep move index, and
 * running past the end stores the list and closes the page.
 */
#include "screens/dialogs/PageInitialSteps.h"

#include <cstring>

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {

constexpr int kMaxArgument = 999;
constexpr int kNoStepAfterThis = 1000;
// Far above any real back-and-forth between the navigation and its lists.
constexpr int kMaxVisitsPerStep = 10;
constexpr int32_t kLastNavigationPlace = 4;

const char kContinueStep[] = "stepShowContinueOrNewNavigation";
const char kLanguageNever[] = "stepShowPageIdioma:never";
const char kHistoricTarget[] = "#HISTORIC";

bool Is(const DString& name, const char* value) {
  return name.Strcmp(value) == 0;
}

// True when the name starts with the prefix; the argument is the rest, cut to its limit.
bool HasPrefix(const DString& name, const char* prefix, DString& argument) {
  // For the prefix "gotoStep:" the name "gotoStep:stepNavigateTo:previous" leaves the argument
  // "stepNavigateTo:previous". On a mismatch the argument is left untouched.
  const int length = static_cast<int>(std::strlen(prefix));
  if (name.strncmp(prefix, length) != 0) return false;
  argument = name.SubString(length, length + kMaxArgument);
  return true;
}

DString FirstWord(const DString& text) {
  const int colon = text.strchr(':');
  return colon < 0 ? text : text.SubString(0, colon);
}

}  // namespace

TPageInitialSteps::TPageInitialSteps(TLumtraApp* owner, const DString& stepList)
    : TLumtraScreen(owner, "TPageInitialSteps"), steps(10, 10) {
  stepList.Separa_En_Palabras(",", steps, 0, false, 0);
  // One counter per step: visits_ is indexed by step number, so its size has to match steps.
  visits_.assign(static_cast<size_t>(steps.count), 0);
  application->engine.config.continueNavigationQuestion = stepList.strstr(kContinueStep) >= 0;
}

TPageInitialSteps::~TPageInitialSteps() = default;

void TPageInitialSteps::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                             TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
}

bool TPageInitialSteps::OnEvent(TPDAUIEngineCommand& command) {
  // A reply is reduced to its name, its result and whether it came from the data tree, so nothing
  // in the queue points at the command or its sender.
  Event event{command.name, command.result,
              IsScreen(dynamic_cast<TPDAUIEngineElementPage*>(command.sender), "TPageArbolDeDatos")};
  const bool handled = RunChain(event);
  if (!handled) return TLumtraScreen::OnEvent(command);
  command.handled = true;
  return true;
}

bool TPageInitialSteps::RunChain(const Event& event) {
  if (running_) {
    // A reply that comes back while a step runs (a command answered at once) runs after it.
    pending_.push_back(event);
    return true;
  }
  running_ = true;
  // The marks are renewed for each chain, so a step may run again after a user's answer but not
  // twice within one chain.
  dispatched_.assign(static_cast<size_t>(steps.count), false);
  bool handled = Handle(event);
  while (!pending_.empty()) {
    Event next = pending_.front();
    pending_.pop_front();
    // A queued name that nobody knows is dropped, unless it came from GotoStep; then the list
    // moves on. NextStep may queue more events, which this same loop picks up.
    if (!Handle(next) && next.orNextStep) NextStep();
  }
  running_ = false;
  return handled;
}

void TPageInitialSteps::Then(const char* name) {
  pending_.push_back(Event{DString(name)});
}

bool TPageInitialSteps::Handle(const Event& event) {
  const DString& name = event.name;
  DString argument;
  if (Is(name, "load")) {
    visible = false;
    // Only the first "load" starts the list; a later one finds index already moved and leaves the
    // current step alone.
    if (index == -1) Then("nextStep");
  } else if (Is(name, "nextStep")) {
    NextStep();
  } else if (Is(name, "previousStep")) {
    PreviousStep();
  } else if (HasPrefix(name, "gotoStep:", argument)) {
    GotoStep(argument);
  } else if (HasPrefix(name, "stepShowVideo:", argument)) {
    ShowVideo(argument);
  } else if (Is(name, "stepShowSplash")) {
    // Returning false when the screen cannot be created makes DispatchStep fail, and NextStep then
    // goes on to the following step.
    if (!ShowStepScreen("TPageHelpAbout", "stepShowSplashEnd")) return false;
  } else if (HasPrefix(name, "stepShowPageIdioma:", argument)) {
    if (Is(argument, "never"))
      Then("nextStep");
    else if (!ShowStepScreen("TPageChooseLanguage", DString("stepShowPageIdiomaEnd:") + argument))
      return false;
  } else if (Is(name, kContinueStep)) {
    AskContinue();
  } else if (Is(name, "stepShowSelectCategoriesFilter")) {
    TPDAUIEngineCommand reply(nullptr, "stepShowSelectCategoriesFilterEnd");
    const DString group("catfilters");
    // The colon in the prefixes keeps steps and replies apart: "stepNavigateToEnd" does not start
    // with "stepNavigateTo:" and so reaches HandleReply.
    application->ExecuteCommand(cmdSettingsGroup, &reply, -1, &group);
  } else if (HasPrefix(name, "stepNavigateTo:", argument)) {
    Navigate(argument);
  } else {
    return HandleReply(event);
  }
  return true;
}

bool TPageInitialSteps::HandleReply(const Event& event) {
  const DString& name = event.name;
  DString argument;
  if (Is(name, "stepShowSplashEnd") || Is(name, "stepShowSelectCategoriesFilterEnd")) {
    Then("nextStep");
  } else if (HasPrefix(name, "stepShowPageIdiomaEnd:", argument)) {
    // The step "stepShowPageIdioma:first" answers as "stepShowPageIdiomaEnd:first" and is
    // rewritten in place, so StoreAndClose writes the "never" form. The range check covers a reply
    // that arrives when index is on no step.
    if (Is(argument, "first") && index >= 0 && index < steps.count) steps[index] = kLanguageNever;
    TConfiguracion& config = application->engine.config;
    config.initialStepsLanguage = config.language.GetValor();
    Then("nextStep");
  } else if (Is(name, "stepShowContinueOrNewNavigationEnd")) {
    // A non-zero result resumes the stored target; zero clears it, so the next question has
    // nothing to offer.
    if (event.result != 0) {
      Then("gotoStep:stepNavigateTo:previous");
    } else {
      application->engine.config.lastNavigationTarget = "";
      Then("nextStep");
    }
  } else if (Is(name, "stepNavigateToEnd")) {
    // Leaving the data tree with result 0 counts as going back one step; other endings go forward.
    Then(event.fromDataTree && event.result == 0 ? "previousStep" : "nextStep");
  } else {
    return false;
  }
  return true;
}

// The caller must have index within the list. The marks are set before Handle because a list entry
// may itself be "nextStep", which re-enters NextStep from inside this call. With a limit of 10,
// the eleventh dispatch of a step is refused.
bool TPageInitialSteps::DispatchStep() {
  const size_t at = static_cast<size_t>(index);
  if (dispatched_[at] || visits_[at] >= kMaxVisitsPerStep) return false;
  dispatched_[at] = true;
  ++visits_[at];
  return Handle(Event{steps[index]});
}

// Unknown steps are passed over in this loop, never by recursion.
void TPageInitialSteps::NextStep() {
  for (;;) {
    ++index;
    if (index >= steps.count) {
      StoreAndClose();
      return;
    }
    if (DispatchStep()) return;
  }
}

void TPageInitialSteps::PreviousStep() {
  // From step 3 this goes to step 2, and at step 0 it stays on step 0. If that step cannot be
  // dispatched, index is put far beyond a list of normal length, so NextStep finds the end and
  // closes instead of going forward.
  index = index - 1 < 0 ? 0 : index - 1;
  if (index < steps.count && DispatchStep()) return;
  index = kNoStepAfterThis;
  NextStep();
}

void TPageInitialSteps::GotoStep(const DString& target) {
  const DString word = FirstWord(target);
  for (int i = 0; i < steps.count; ++i) {
    // Steps are matched by the word before the first colon, so "stepNavigateTo:previous" finds a
    // step "stepNavigateTo:" with another argument. What runs is the target as given, not the step
    // found; without a match index stays where it was.
    if (FirstWord(steps[i]).Strcmp(word.c_str()) == 0) {
      index = i;
      break;
    }
  }
  pending_.push_back(Event{target, 0, false, true});
}

void TPageInitialSteps::ShowVideo(const DString& path) {
  // The user's language is tried first, then English. With the code "es",
  // "intro_{languageCode}.mp4" is looked for as "intro_es.mp4" and then "intro_en.mp4"; if neither
  // exists the step is simply passed.
  for (const DString& code : {application->engine.NomCurtIdioma2(), DString("en")}) {
    DString file = path;
    file.Sustituye("{languageCode}", code.c_str(), false);
    if (TFitxUtils::Verifica_Existencia_Archivo(file)) {
      // Launched, not waited for.
      if (TVisor_OrvanePocket* viewer = application->engine.viewer) viewer->LaunchProgram(file, "", "");
      break;
    }
  }
  Then("nextStep");
}

bool TPageInitialSteps::ShowStepScreen(const char* className, const DString& replyName) {
  TLumtraScreen* screen = application->CreateScreen(className, {});
  if (screen == nullptr) return false;
  // The reply name has to be in place before the page is shown, as its closing is what moves the
  // list on.
  screen->closeCommand.name = replyName;
  engine->ShowPage(screen, nullptr);
  return true;
}

void TPageInitialSteps::AskContinue() {
  TOrvaneEngineInterface& engineLibrary = application->engine;
  const DString target = engineLibrary.config.lastNavigationTarget.GetValor();
  if (target.Length() == 0) {
    Then("nextStep");
    return;
  }
  DString place;
  if (Is(target, kHistoricTarget)) {
    TGeoCode last;
    if (engineLibrary.GetGeocode(last, kLastNavigationPlace)) place = last.A_StrCurt();
  } else {
    DString files = target;
    // The markers contain the separator themselves, so they go before the split:
    // "T>\Tracks\lake.trk" would otherwise give "T" as its first piece.
    for (const char* marker : {"N>", "W>", "T>", "R>"}) files.Sustituye(marker, "", false);
    Vector<DString> pieces(4, 4);
    files.Separa_En_Palabras(">", pieces, 0, false, 0);
    if (pieces.count > 0) place = TStringNomFitx(pieces[0].c_str()).nom_fitx_ext();
  }
  DString message;
  message.Dsprintf(engine->TranslateText("{R197}").c_str(), place.c_str());
  // The box does not wait; the answer comes back as an event with this name and is read in
  // HandleReply.
  application->ShowMessageBox(message.c_str(), "", MessageBoxDoNotWait | MessageBoxButtonsOkCancel, 0,
                              nullptr, "stepShowContinueOrNewNavigationEnd", "", "", "", "");
}

void TPageInitialSteps::Navigate(const DString& target) {
  TConfiguracion& config = application->engine.config;
  // Any argument other than "previous" selects the configured initial target. An empty target
  // skips the step.
  const DString text = Is(target, "previous") ? config.lastNavigationTarget.GetValor()
                                              : config.initialNavigationTarget.GetValor();
  if (text.Length() == 0) {
    Then("nextStep");
    return;
  }
  TPDAUIEngineCommand reply(this, "stepNavigateToEnd");
  application->ExecuteCommand(cmdNavigateTo, &reply, -1, &text);
}

void TPageInitialSteps::StoreAndClose() {
  // Joined with commas, the form in which the constructor splits the list again.
  DString list;
  for (int i = 0; i < steps.count; ++i) {
    if (i > 0) list << ",";
    list << steps[i];
  }
  application->engine.config.initialStepsList = list;
  Close(1);
}
