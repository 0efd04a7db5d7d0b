#pragma once
// The text of a label that scripts set every frame, formatted again only when the value it shows
// changes. The text is a function of the value alone, so the kept one is the one a fresh format
// would give.
//
//   FormatMemo<std::tuple<int, int>> clock;
//   label.text = clock.Text({minutes, seconds}, [&] { return Format("{0}:{1}", minutes, seconds); });

#include <optional>
#include <string>
#include <utility>

namespace game {

template <class Value>
class FormatMemo {
 public:
  template <class Format>
  const std::string& Text(const Value& value, Format&& format) {
    if (value_ != value) {
      text_ = std::forward<Format>(format)();
      value_ = value;
    }
    return text_;
  }

 private:
  std::optional<Value> value_;  // none until the first format
  std::string text_;
};

}  // namespace game
