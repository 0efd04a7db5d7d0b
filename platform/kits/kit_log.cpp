#include "platform/kits/kit_log.h"

#include <utility>

namespace engine {
namespace {

std::vector<std::string>& CallLines() {
  static std::vector<std::string> lines;
  return lines;
}

std::vector<std::string>& EventLines() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

std::vector<std::string> KitLog::Calls() { return CallLines(); }
std::vector<std::string> KitLog::Events() { return EventLines(); }

void KitLog::Clear() {
  CallLines().clear();
  EventLines().clear();
}

void KitLog::RecordCall(std::string line) { CallLines().push_back(std::move(line)); }
void KitLog::RecordEvent(std::string line) { EventLines().push_back(std::move(line)); }

}  // namespace engine
