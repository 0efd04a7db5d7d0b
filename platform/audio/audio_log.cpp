/*
 * Appends play-log entries to one process-wide deque and hands out copies, so a list already
 * fetched stays as it was when later calls are recorded or the log is cleared.
 */
#include "platform/audio/audio_log.h"

#include <deque>

namespace engine {
namespace {

std::deque<AudioLogEntry>& Log() {
  static std::deque<AudioLogEntry> entries;
  return entries;
}

}  // namespace

std::string_view AudioLogKindName(AudioLogKind kind) noexcept {
  switch (kind) {
    case AudioLogKind::Play: return "Play";
    case AudioLogKind::PlayOneShot: return "PlayOneShot";
    case AudioLogKind::Stop: return "Stop";
  }
  return "Unknown";
}

std::vector<AudioLogEntry> AudioLog::Entries() { return {Log().begin(), Log().end()}; }

void AudioLog::Clear() { Log().clear(); }

void AudioLog::Record(AudioLogEntry entry) {
  auto& log = Log();
  // Trimming from the front drops the oldest: entry 4097 pushes out entry 1.
  log.push_back(std::move(entry));
  while (log.size() > kCapacity) log.pop_front();
}

}  // namespace engine
