/*
 * Looks up how an animator gets from one mode to another in constant tables of state suffixes.
 * SwitchFor picks the row by the previous mode and From turns the cell for the new mode into a
 * step; nothing is remembered between calls.
 */
#include "tasks/presentation/switch_table.h"

#include <array>

#include "tasks/presentation/presentation_names.h"

namespace tasks {
namespace {

constexpr int kModes = 6;
constexpr float kPlayedTwice = 2.0f;
// An empty suffix: settle without a fade.
constexpr std::string_view kSettle{};

using Row = std::array<std::string_view, kModes>;

// Entry states from idle, by new mode.
constexpr Row kFromIdle{kSettle, SwitchSuffixTo1, StateSuffixA, SwitchSuffixTo3, kSettle, SwitchSuffixTo5};

// Transitions by previous mode 1 to 5, then new mode 0 to 5.
constexpr std::array<Row, kModes - 1> kTransitions{{
    {SwitchSuffix1To0, kSettle, SwitchSuffix1To2, SwitchSuffix1To3, SwitchSuffix1To0, SwitchSuffix1To5},
    {StateSuffixB, SwitchSuffix2To1, kSettle, SwitchSuffix2To3, StateSuffixB, SwitchSuffix2To5},
    {SwitchSuffix3To0, SwitchSuffix3To1, SwitchSuffix3To2, kSettle, SwitchSuffix3To0, SwitchSuffix3To5},
    {IdleStateSuffix, SwitchSuffixTo1, StateSuffixA, SwitchSuffixTo3, kSettle, SwitchSuffixTo5},
    {IdleStateSuffix, SwitchSuffixTo1, StateSuffixA, SwitchSuffixTo3, kSettle, SwitchSuffixTo5},
}};

// A new mode outside 0 to 5 also yields the default step, None, which keeps the index inside the
// row.
SwitchStep From(const Row& row, int mode) {
  if (mode < 0 || mode >= kModes) return {};
  const std::string_view suffix = row[static_cast<std::size_t>(mode)];
  if (suffix.empty()) return {SwitchStep::Kind::Settle, {}};
  return {SwitchStep::Kind::Fade, suffix};
}

}  // namespace

SwitchStep SwitchFor(int previousMode, int mode, float normalizedTime) {
  if (previousMode == 0) {
    if (normalizedTime < kPlayedTwice) return {SwitchStep::Kind::Wait, {}};
    return From(kFromIdle, mode);
  }
  if (previousMode < 1 || previousMode >= kModes) return {};
  // Idle has its own row, so the table starts at mode 1: going from 3 to 2 reads row 2, column 2,
  // SwitchSuffix3To2.
  return From(kTransitions[static_cast<std::size_t>(previousMode - 1)], mode);
}

}  // namespace tasks
