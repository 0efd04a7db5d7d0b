/*
 * Keeps two bounded lists of text lines, one for calls and one for events, and hands out copies,
 * so a caller's list does not change as recording goes on.
 */
#include "platform/kits/kit_log.h"

#include <deque>
#include <utility>

namespace engine {
namespace {

using Lines = std::deque<std::string>;

Lines& CallLines() {
  static Lines lines;
  return lines;
}

Lines& EventLines() {
  static Lines lines;
  return lines;
}

void Record(Lines& lines, std::string line) {
  // Each append adds one line, so testing for equality is enough: the 4097th line pushes out the
  // first.
  if (lines.size() == KitLog::kMaxLines) lines.pop_front();
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> KitLog::Calls() { return {CallLines().begin(), CallLines().end()}; }
std::vector<std::string> KitLog::Events() { return {EventLines().begin(), EventLines().end()}; }

void KitLog::Clear() {
  CallLines().clear();
  EventLines().clear();
}

void KitLog::RecordCall(std::string line) { Record(CallLines(), std::move(line)); }
void KitLog::RecordEvent(std::string line) { Record(EventLines(), std::move(line)); }

}  // namespace engine
