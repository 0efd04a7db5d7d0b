/*
 * Compares two captured screens and words the differences as text lines. Items are matched by id,
 * and one helper finds those that one list has and the other lacks; called with the lists swapped,
 * it reports both removals and additions. A separate listing turns a view's buttons into tap or
 * click lines.
 */
#include "platform/display/screen_view.h"

#include <fmt/format.h>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/display/screen_watch.h"
#include "platform/runtime/printable.h"
#include "platform/runtime/text.h"

namespace engine {
namespace {

std::string Quoted(std::string_view text) {
  // Quotes inside the text get a backslash, which tells them from the enclosing pair.
  return fmt::format("\"{}\"", ReplaceAll(Printable(text), "\"", "\\\""));
}

// How a line names an item: the object's name escaped, or the GUI control's kind.
std::string Name(const ScreenItem& item) {
  return item.id.gui ? fmt::format("GUI {}", ToText(item.id.kind)) : Printable(item.name);
}

std::string PanelLabel(const ScreenItem& item) { return "panel " + Name(item); }

std::string ButtonLabel(const ScreenItem& item) {
  return item.id.gui ? Name(item) + " " + Quoted(item.text) : "button " + Name(item);
}

using IdSet = std::unordered_set<ScreenId, ScreenIdHash>;

IdSet Ids(const std::vector<ScreenItem>& items) {
  IdSet ids;
  ids.reserve(items.size());
  for (const auto& item : items) ids.insert(item.id);
  return ids;
}

using Label = std::string (*)(const ScreenItem&);

// The items of `from` whose id `other` lacks, one line each.
void Missing(const std::vector<ScreenItem>& from, const std::vector<ScreenItem>& other, Label label,
             std::string_view what, std::vector<std::string>& lines) {
  // Only ids are compared, so a button whose text alone changed gives no line here.
  const IdSet present = Ids(other);
  for (const auto& item : from)
    if (!present.contains(item.id)) lines.push_back(fmt::format("screen: {}{}", label(item), what));
}

}  // namespace

std::size_t ScreenIdHash::operator()(const ScreenId& id) const noexcept {
  std::size_t h = id.gui ? 1u : 0u;
  // Xor then multiply makes the result depend on the order of the fields. A field mixed in here
  // must also count in the equality of ids, or equal ids could hash differently and not be found.
  auto mix = [&h](std::size_t value) { h = (h ^ value) * 0x100000001b3u; };
  mix(static_cast<std::size_t>(static_cast<unsigned>(id.object)));
  mix(static_cast<std::size_t>(id.kind));
  for (std::uint32_t bits : {id.x, id.y, id.width, id.height}) mix(bits);
  mix(static_cast<std::size_t>(static_cast<unsigned>(id.repeat)));
  return h;
}

ScreenView CaptureScreen() {
  ScreenWatch watch;
  ScreenView view;
  watch.Capture(view);
  return view;
}

std::vector<std::string> DescribeChanges(const ScreenView& before, const ScreenView& after) {
  std::vector<std::string> lines;
  // What went away is reported before what is new, with clickable buttons last.
  Missing(before.panels, after.panels, PanelLabel, " closed", lines);
  Missing(before.buttons, after.buttons, ButtonLabel, " gone", lines);
  Missing(after.panels, before.panels, PanelLabel, " opened", lines);
  std::unordered_map<ScreenId, const std::string*, ScreenIdHash> shown;
  shown.reserve(before.texts.size());
  // The map points at strings inside `before`, so no text is copied; if an id occurs twice, the
  // last text wins.
  for (const auto& item : before.texts) shown[item.id] = &item.text;
  for (const auto& item : after.texts) {
    const auto it = shown.find(item.id);
    // A text is reported when its id is new or its content differs; one that vanished gives no
    // line.
    if (it == shown.end() || *it->second != item.text)
      lines.push_back(fmt::format("screen: {}: {}", Name(item), Quoted(item.text)));
  }
  Missing(after.buttons, before.buttons, ButtonLabel, " clickable", lines);
  return lines;
}

std::vector<std::string> ListButtons(const ScreenView& view) {
  std::vector<std::string> lines;
  for (const ScreenItem& button : view.buttons) {
    if (button.tap)
      lines.push_back(fmt::format("tap {} {}  # {}", button.tap->x, button.tap->y, ButtonLabel(button)));
    else
      lines.push_back("click " + Name(button));
  }
  return lines;
}

}  // namespace engine
