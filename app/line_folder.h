#pragma once
// Folds runs of repeated lines, so that a long wait prints a few lines instead of thousands.
//
// A line that repeats the one before it on the same stream is held back, and so is a screen text
// line ("screen: NAME: "TEXT"") that follows one of the same NAME in a later frame: a countdown
// ticking alone for six hours is its first line, then the last one with the count of those cut.
// Texts of one frame are never folded as changes (they are different items of one name). When the run ends
// (another line comes, or the output ends) one line closes it:
//   LINE [repeated N more times]              when every held line was the same as the first
//   LAST LINE [after N more changes]          when a screen text went on changing
// A run of one repeat prints the repeat itself.

#include <optional>
#include <string>
#include <string_view>

namespace app {

class LineFolder {
 public:
  // The lines to write now for `line`, written in the frame of time `frame` and stamped `stamp`
  // (written before the text; may be empty): none while it is held, else what the run before it
  // closes with, then the line itself.
  template <class Write>
  void Add(std::string_view line, double frame, std::string_view stamp, Write&& write) {
    const bool joins = !last_.empty() && (line == last_ || (frame != lastFrame_ && Key(line) == Key(last_)));
    lastFrame_ = frame;
    if (joins) {
      if (line != last_) changed_ = true;
      ++held_;
      heldLine_.assign(line);
      heldStamp_.assign(stamp);
      return;
    }
    Flush(write);
    last_.assign(line);
    write(std::string(stamp) + std::string(line));
  }

  // Closes the held run, if any.
  template <class Write>
  void Flush(Write&& write) {
    if (held_ == 1)
      write(heldStamp_ + heldLine_);
    else if (held_ > 1)
      write(heldStamp_ + Closing());
    held_ = 0;
    changed_ = false;
  }

 private:
  // What makes two lines one run: a screen text's "screen: NAME:", any other line whole.
  [[nodiscard]] static std::string_view Key(std::string_view line);
  [[nodiscard]] std::string Closing() const;

  std::string last_;  // the last line written
  double lastFrame_ = 0.0;
  long held_ = 0;
  bool changed_ = false;
  std::string heldLine_;
  std::string heldStamp_;
};

}  // namespace app
