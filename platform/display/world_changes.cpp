/*
 * Matches each item of a new view by id to its record from the last call, and reports its place
 * once it has rested, or sooner if it is followed. Lines for what went away come first, then
 * places and colours, then texts. Rest is timed by differences of `seconds`, so successive calls
 * must share one clock.
 */
#include "platform/display/world_changes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/runtime/printable.h"
#include "platform/runtime/text.h"

namespace engine {
namespace {

bool Near(const ScreenPoint& a, const ScreenPoint& b, long pixels) {
  return std::labs(a.x - b.x) <= pixels && std::labs(a.y - b.y) <= pixels;
}

std::string Quoted(std::string_view text) {
  return fmt::format("\"{}\"", ReplaceAll(Printable(text), "\"", "\\\""));
}

}  // namespace

// True with nothing tracked; an item still waiting for its first report keeps it false.
bool WorldChanges::Settled() const {
  return std::all_of(tracked_.begin(), tracked_.end(), [](const Tracked& t) {
    return t.reported && Near(t.reportedAt, t.resting, kMovePixels) && t.reportedLabel == t.label;
  });
}

std::vector<std::string> WorldChanges::Update(const WorldView& now, float seconds) {
  std::vector<std::string> lines;
  std::vector<std::string> shown;
  // The items mostly come in the order of the last frame, so each is looked for first where the
  // last one found was followed.
  std::vector<bool> taken(tracked_.size(), false);
  std::vector<Tracked> next;
  next.reserve(now.items.size());
  std::size_t cursor = 0;
  for (const WorldItem& item : now.items) {
    std::size_t at = cursor < tracked_.size() && tracked_[cursor].id == item.id ? cursor : tracked_.size();
    // Falls back to a full search when the order changed; `at` left at the size means a new item.
    if (at == tracked_.size())
      for (std::size_t k = 0; k < tracked_.size(); ++k)
        if (!taken[k] && tracked_[k].id == item.id) at = k;
    Tracked t;
    if (at < tracked_.size()) {
      taken[at] = true;
      cursor = at + 1;
      t = std::move(tracked_[at]);
    } else {
      t.id = item.id;
      t.resting = item.at;
      t.restingSince = seconds;
    }
    // Measured from where the rest began, not from the last frame, so a slow drift adds up and
    // restarts the clock.
    if (!Near(t.resting, item.at, kRestPixels) || t.label != item.label) {
      t.resting = item.at;
      t.restingSince = seconds;
      t.label = item.label;
    }
    const bool rests = seconds - t.restingSince >= kRestSeconds;
    const bool moved =
        !t.reported || !Near(t.reportedAt, t.resting, kMovePixels) || t.reportedLabel != t.label;
    // A followed item is reported at first sight, then at most once per kFollowSeconds until it
    // rests.
    const bool onItsWay = item.followed && (!t.reported || seconds - t.reportedSince >= kFollowSeconds);
    if ((rests || onItsWay) && moved) {
      // Goes into `lines`, not `shown`, so the old label leaves before the new one appears.
      if (t.reported && t.reportedLabel != t.label)
        lines.push_back(fmt::format("screen: {} gone", Printable(t.reportedLabel)));
      shown.push_back(fmt::format("screen: {} at {} {}", Printable(t.label), t.resting.x, t.resting.y));
      t.reported = true;
      t.reportedAt = t.resting;
      t.reportedSince = seconds;
      t.reportedLabel = t.label;
      // Taken over silently: a place line in this frame stands in for a colour line.
      t.colour = item.colour;
    } else if (t.colour != item.colour) {
      if (t.reported)
        shown.push_back(fmt::format("screen: {} turns {}", Printable(t.reportedLabel), item.colour));
      t.colour = item.colour;
    }
    next.push_back(std::move(t));
  }
  for (std::size_t k = 0; k < tracked_.size(); ++k)
    if (!taken[k] && tracked_[k].reported)
      lines.push_back(fmt::format("screen: {} gone", Printable(tracked_[k].reportedLabel)));
  tracked_ = std::move(next);
  lines.insert(lines.end(), shown.begin(), shown.end());

  if (now.texts == texts_) return lines;
  // Points into `texts_`, which must stay untouched until the loop below is done. A text that
  // vanished gets no line.
  std::unordered_map<int, const std::string*> texts;
  for (const WorldText& text : texts_) texts[text.id] = &text.text;
  for (const WorldText& text : now.texts) {
    const auto it = texts.find(text.id);
    if (it == texts.end() || *it->second != text.text)
      lines.push_back(fmt::format("screen: {}: {}", Printable(text.name), Quoted(text.text)));
  }
  texts_ = now.texts;
  return lines;
}

}  // namespace engine
