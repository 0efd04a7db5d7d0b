/*
 * Sizes come from counting characters and lines, with no font involved, so the same text and style
 * give the same result each time. CalcSize and CalcHeight split text through the same line
 * visitor, and CalcHeight adds greedy word wrapping at a character limit derived from the width.
 */
#include "platform/gui/gui_style.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// UTF-8 code points: every byte that is not a continuation byte starts one.
std::size_t CodePoints(std::string_view text) {
  // A two-byte character such as 0xC3 0xA9 counts once, since its second byte has the top bits 10.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Visits at least one line, even for empty text, and a trailing newline yields a final empty line.
template <class F>
void ForEachLine(std::string_view text, F&& visit) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// Lines one text line takes when wrapped at `limit` characters: words are separated by spaces and
// keep one space between them; a word longer than the limit fills whole lines.
int WrappedLines(std::string_view line, std::size_t limit) {
  // The limit must be at least 1, or the loop that splits long words would not end. With limit 5,
  // "aa bb cccccc" fills one line with "aa bb", then five and one characters of the long word: 3
  // lines.
  int lines = 1;
  std::size_t used = 0;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    std::size_t word = CodePoints(line.substr(start, end - start));
    // Repeated spaces produce empty words, which are skipped and add no width.
    if (word > 0) {
      const std::size_t needed = used == 0 ? word : used + 1 + word;
      if (needed <= limit) {
        used = needed;
      } else {
        if (used > 0) ++lines;
        while (word > limit) {
          word -= limit;
          ++lines;
        }
        used = word;
      }
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

float GUIStyle::lineHeight() const { return static_cast<float>(effectiveFontSize() * 6) / 5.0f; }

// At font size 10 with padding 2 all round, "ab\nabcd" measures 4 x 5 + 4 = 24 wide and 2 x 12 + 4
// = 28 high. A fixed size replaces the total, padding included.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
  std::size_t longest = 0;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line) {
    longest = std::max(longest, CodePoints(line));
    ++lines;
  });
  const float advance = static_cast<float>(effectiveFontSize()) * 0.5f;
  const float width = static_cast<float>(longest) * advance + static_cast<float>(padding.horizontal());
  const float height = static_cast<float>(lines) * lineHeight() + static_cast<float>(padding.vertical());
  return {fixedWidth > 0.0f ? fixedWidth : width, fixedHeight > 0.0f ? fixedHeight : height};
}

Vector2 GUIStyle::CalcSize(const GuiTexture& texture) const {
  const float width = static_cast<float>(texture.width + padding.horizontal());
  const float height = static_cast<float>(texture.height + padding.vertical());
  return {fixedWidth > 0.0f ? fixedWidth : width, fixedHeight > 0.0f ? fixedHeight : height};
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
  if (!wordWrap) return CalcSize(text).y;
  if (fixedHeight > 0.0f) return fixedHeight;
  const float advance = static_cast<float>(effectiveFontSize()) * 0.5f;
  const float room = width - static_cast<float>(padding.horizontal());
  // Width 54 with padding 4 and an advance of 5 allows 10 characters. Room for less than one
  // glyph, or negative room, still gives 1, which WrappedLines relies on.
  const std::size_t limit = room >= advance ? static_cast<std::size_t>(room / advance) : 1;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line) { lines += WrappedLines(line, limit); });
  return static_cast<float>(lines) * lineHeight() + static_cast<float>(padding.vertical());
}

// Fields not set here keep the GUIStyle defaults, so label is the one style that wraps.
GUISkin GUISkin::Default() {
  GUISkin skin;
  skin.box.alignment = TextAnchor::UpperCenter;
  skin.box.padding = {4, 4, 4, 4};
  skin.label.alignment = TextAnchor::UpperLeft;
  skin.label.padding = {2, 2, 2, 2};
  skin.label.wordWrap = true;
  skin.button.alignment = TextAnchor::MiddleCenter;
  skin.button.padding = {6, 6, 3, 3};
  skin.toggle.alignment = TextAnchor::MiddleLeft;
  skin.toggle.padding = {16, 0, 3, 3};
  skin.horizontalSlider.fixedHeight = 12.0f;
  skin.verticalSlider.fixedWidth = 12.0f;
  return skin;
}

}  // namespace engine
