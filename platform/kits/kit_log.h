#pragma once
// The record of the kit fakes, for tests and for the program's own diagnostics.
//
// Calls(): every call the game made into a kit, in order, one text line each, as
//   "<Class>.<Method> name=value ..." (for example "Interstitial.Load unit=test-interstitial"). A
//   query records its answer after " -> " ("MobileServicesAds.IsAdRemoved -> false").
// Events(): every kit result delivered to the game, in delivery order, in the same form
//   ("Interstitial.AdReceived unit=test-interstitial", "VideoAds.ShowResult placement=... result=2").
// Main thread only. Kept until Clear() or ResetKitsForTests(); each record holds the newest
// kMaxLines lines, so a long run's memory stays flat.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class KitLog {
 public:
  KitLog() = delete;

  static constexpr std::size_t kMaxLines = 4096;

  [[nodiscard]] static std::vector<std::string> Calls();
  [[nodiscard]] static std::vector<std::string> Events();
  static void Clear();

  // Used by the kits.
  static void RecordCall(std::string line);
  static void RecordEvent(std::string line);
};

}  // namespace engine
