/*
 * Decides for each line whether it is written now or held back, and turns held runs into the few
 * lines that stand for them. Hold files a line in a run when it repeats the previous one or only
 * changes a text's numbers; Close ends the runs. The previous line and last texts outlive Close,
 * so a later repeat starts a new run.
 */
#include "app/line_folder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <utility>

namespace app {

namespace {

// "screen: NAME:" of a screen text line, none for any other line.
std::optional<std::string_view> TextKey(std::string_view line) {
  constexpr std::string_view kScreen = "screen: ";
  if (!line.starts_with(kScreen) || !line.ends_with('"')) return std::nullopt;
  const std::size_t quote = line.find(": \"", kScreen.size());
  if (quote == std::string_view::npos) return std::nullopt;
  return line.substr(0, quote + 1);
}

// The form of a line: every run of digits stands as one '#'.
std::string Form(std::string_view line) {
  std::string form;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (!digit) {
      form += line[i];
    } else if (i == 0 || std::isdigit(static_cast<unsigned char>(line[i - 1])) == 0) {
      // Only the first digit of a run adds a '#', so "10" and "9" share a form and a countdown
      // that loses a digit still matches.
      form += '#';
    }
  }
  return form;
}

}  // namespace

bool LineFolder::Hold(std::string_view line, double frame, std::string_view stamp) {
  const std::optional<std::string_view> textKey = TextKey(line);
  const bool repeat = line == previous_;
  const auto last = textKey ? texts_.find(*textKey) : texts_.end();
  const bool change =
      last != texts_.end() && last->second.frame != frame && Form(last->second.line) == Form(line);
  if (repeat || change) {
    const std::string_view key = textKey ? *textKey : line;
    const bool text = textKey.has_value();
    // The flag keeps a plain line that reads like a text's key out of that text's run.
    auto run = std::ranges::find_if(runs_, [&](const Run& r) { return r.key == key && r.text == text; });
    if (run == runs_.end()) {
      // Nothing of this key is held, so the last line of it that came was written.
      Run fresh;
      fresh.key = key;
      fresh.text = text;
      fresh.written = repeat ? previous_ : last->second.line;
      runs_.push_back(std::move(fresh));
      run = runs_.end() - 1;
    }
    ++run->held;
    run->changed = run->changed || line != run->written;
    if (run->held > kShortRun) run->shown.clear();  // it is folded: only its last line is written
    run->shown.push_back(Held{++order_, std::string(stamp) + std::string(line)});
  }
  // Held lines are noted too, so the next line is compared with the newest; this must follow the
  // lookups above, which need the old values.
  previous_.assign(line);
  if (textKey) texts_.insert_or_assign(std::string(*textKey), LastText{std::string(line), frame});
  return repeat || change;
}

std::vector<std::string> LineFolder::Close() {
  std::vector<Held> lines;
  for (Run& run : runs_) {
    // Ten changes come out as ten lines and an eleventh folds them into one; plain repeats fold
    // from the second on.
    const bool whole = run.changed ? run.held <= kShortRun : run.held == 1;
    if (whole) {
      std::ranges::move(run.shown, std::back_inserter(lines));
      continue;
    }
    const Held& last = run.shown.back();
    lines.push_back(Held{last.order, run.changed
                                         ? fmt::format("{} [after {} more changes]", last.text, run.held)
                                         : fmt::format("{} [repeated {} more times]", last.text, run.held)});
  }
  runs_.clear();
  // A folded run takes the place of its last line; order numbers are unique, so there are no ties.
  std::ranges::sort(lines, {}, &Held::order);
  std::vector<std::string> texts;
  for (Held& line : lines) texts.push_back(std::move(line.text));
  return texts;
}

}  // namespace app
