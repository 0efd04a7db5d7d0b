#pragma once
// Folds runs of repeated lines and of changing texts, so that a long wait prints a few lines
// instead of thousands.
//
// Two kinds of line are held back instead of written:
//   - a line that repeats the line before it on the same stream;
//   - a screen text line ("screen: NAME: "TEXT"") that changes the last text of the same NAME in
//     a later frame and keeps its form (only its numbers differ: "05:59:58" after "05:59:59"),
//     even when texts of other names change between them (a play-time clock and a countdown
//     ticking together). A text of another form ("Claim!" after "00:00:01") is written at once.
// Texts of one frame are never folded as changes (they are different items of one name). Any
// other line closes every held run before it is written, and so does the end of the output. The
// runs then write, in the order the lines came, each line stamped as it was:
//   the held lines themselves            a single repeat, or a text's run of up to ten changes
//   LINE [repeated N more times]         N repeats of the line written
//   LAST LINE [after N more changes]     a text that changed N times, more than ten
// so a text's first value, its last before each other line, and its final one are written.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class LineFolder {
 public:
  // A text's run of up to this many changes is written whole.
  static constexpr long kShortRun = 10;

  // Writes what `line`, written in the frame of time `frame` and stamped `stamp` (written before
  // the text; may be empty), makes written now: none while it is held, else what the held runs
  // write, then the line itself.
  template <class Write>
  void Add(std::string_view line, double frame, std::string_view stamp, Write&& write) {
    if (Hold(line, frame, stamp)) return;
    Flush(write);
    write(std::string(stamp) + std::string(line));
  }

  // Closes the held runs, if any.
  template <class Write>
  void Flush(Write&& write) {
    for (const std::string& text : Close()) write(text);
  }

 private:
  // A line held back, stamped, and when it came.
  struct Held {
    std::uint64_t order = 0;
    std::string text;
  };
  // A run held back: the lines of one key since the last one written.
  struct Run {
    std::string key;  // "screen: NAME:" of a text, else the whole line
    bool text = false;
    std::string written;  // the last line of the key that was written
    long held = 0;
    bool changed = false;
    std::string line;         // the last line held
    std::vector<Held> shown;  // the lines held, while a short run might write them all
  };
  // The last text of a NAME that came, written or held.
  struct LastText {
    std::string line;
    double frame = 0.0;
  };

  // Holds `line` when it goes on a run (true); else notes it as written (false).
  bool Hold(std::string_view line, double frame, std::string_view stamp);
  // What the held runs write, which are then ended.
  [[nodiscard]] std::vector<std::string> Close();

  std::string previous_;                                // the last line that came
  std::map<std::string, LastText, std::less<>> texts_;  // by "screen: NAME:"
  std::vector<Run> runs_;
  std::uint64_t order_ = 0;  // lines held so far
};

}  // namespace app
