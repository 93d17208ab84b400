/*
 * Answers the start-up question with a preset value, true until SetCommandLineAnswer changes it,
 * and records each call; the command line itself is not interpreted.
 */
#include "platform/engine/CmdLine.h"

#include <atomic>
#include <string>

#include "platform/engine/EngineRecorder.h"
#include "platform/win32/Utf.h"

namespace {

std::atomic<bool> g_answer{true};

std::string Utf8(const char16_t* text) {
  return text == nullptr ? std::string("null") : "\"" + platform::ToUtf8(text) + "\"";
}

}  // namespace

bool Ejecuta_CmdLine(const char16_t* commandLine, const char16_t* windowClass) {
  // Read once, so the recorded answer and the returned one agree.
  bool answer = g_answer.load();
  engine_record::Add(engine_test::CallKind::Call, "Ejecuta_CmdLine",
                     Utf8(commandLine) + " " + Utf8(windowClass), answer);
  return answer;
}

namespace engine_test {

void SetCommandLineAnswer(bool answer) {
  g_answer = answer;
}

}  // namespace engine_test
