/*
 * Keeps a bounded queue of calls that all threads share under one mutex. Add masks passwords
 * before an entry is stored, so readers never see them, and Get hands out copies that stay valid
 * after a later Clear.
 */
#include "platform/engine/EngineRecorder.h"

#include <deque>
#include <mutex>

#include "platform/win32/System.h"

namespace engine_record {
namespace {

struct Record {
  std::mutex lock;
  std::deque<engine_test::RecordedCall> calls;  // the latest platform::kRecordLimit
};

// Built on first use, so recording does not depend on the order in which static objects are set
// up.
Record& State() {
  static Record record;
  return record;
}

}  // namespace

void Add(engine_test::CallKind kind, std::string name, std::string arguments, bool result, bool ignored) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().calls.push_back({kind, std::move(name), MaskCredentials(std::move(arguments)), result, ignored});
  // Each Add brings one entry, so dropping one is enough to stay within the limit.
  if (State().calls.size() > platform::kRecordLimit) State().calls.pop_front();
}

std::vector<engine_test::RecordedCall> Get(engine_test::CallKind kind) {
  std::lock_guard<std::mutex> guard(State().lock);
  std::vector<engine_test::RecordedCall> calls;
  for (const auto& call : State().calls)
    if (call.kind == kind) calls.push_back(call);
  return calls;
}

void Clear() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().calls.clear();
}

std::string Quoted(const char* text) {
  return text == nullptr ? std::string("null") : "\"" + std::string(text) + "\"";
}

// For example, "/pwd=ab cd /fitx=x" becomes "/pwd=*** /fitx=x".
std::string MaskCredentials(std::string line) {
  static const std::string kKey = "/pwd=";
  // The search goes on behind each key it has handled, so the loop ends and a second password is
  // masked too.
  for (size_t at = line.find(kKey); at != std::string::npos; at = line.find(kKey, at)) {
    at += kKey.size();
    size_t end = line.find(" /fitx=", at);
    line.replace(at, end == std::string::npos ? std::string::npos : end - at, "***");
  }
  return line;
}

}  // namespace engine_record
