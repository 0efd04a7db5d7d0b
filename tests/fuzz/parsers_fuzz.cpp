// The number parsers, the save file's text forms and the link checks, on any text:
//   - a Try form and its throwing form agree, and a parsed integer prints back to its digits;
//   - a float the save file writes reads back bit-identical, and escaped texts unescape to
//     themselves;
//   - a value escaped for a link, placed after an accepted prefix, is accepted, and holds no
//     character that could change the link's scheme, host or fields.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "game/common/link_escape.h"
#include "platform/input/application.h"
#include "platform/prefs/prefs_text.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/parse.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

template <typename Try, typename Parse>
void Agree(std::string_view text, Try tryParse, Parse parse) {
  const auto tried = tryParse(text);
  try {
    const auto parsed = parse(text);
    FUZZ_CHECK(tried.has_value());
    FUZZ_CHECK(std::memcmp(&*tried, &parsed, sizeof parsed) == 0);
  } catch (const engine::FormatError&) {
    FUZZ_CHECK(!tried.has_value());
  }
}

void Numbers(std::string_view text) {
  Agree(text, engine::TryParseInt32, engine::ParseInt32);
  Agree(text, engine::TryParseInt64, engine::ParseInt64);
  Agree(text, engine::TryParseFloat, engine::ParseFloat);
  Agree(text, engine::TryParseDouble, engine::ParseDouble);
  if (const auto value = engine::TryParseInt64(text)) {
    const auto again = engine::TryParseInt64(std::to_string(*value));
    FUZZ_CHECK(again && *again == *value);
  }
}

void SaveTexts(std::string_view text) {
  const auto unescaped = engine::detail::UnescapePrefsText(engine::detail::EscapePrefsText(text));
  FUZZ_CHECK(unescaped && *unescaped == text);
  if (const auto value = engine::detail::ParsePrefsFloat(text)) {
    const auto back = engine::detail::ParsePrefsFloat(engine::detail::FormatPrefsFloat(*value));
    FUZZ_CHECK(back && std::memcmp(&*back, &*value, sizeof(float)) == 0);
  }
  if (text.size() == sizeof(float)) {  // the bytes as a float: every bit pattern round trips
    float value;
    std::memcpy(&value, text.data(), sizeof value);
    const auto back = engine::detail::ParsePrefsFloat(engine::detail::FormatPrefsFloat(value));
    FUZZ_CHECK(back && std::memcmp(&*back, &value, sizeof value) == 0);
  }
}

void Links(std::string_view text) {
  const std::string value = game::EscapeLinkValue(text);
  for (const char c : value) {
    FUZZ_CHECK(std::string_view(":/?&=#@ ").find(c) == std::string_view::npos);
    FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f);
  }
  engine::Application::ClearOpenedUrls();
  engine::Application::OpenURL("https://example.com/?q=" + value);
  FUZZ_CHECK(engine::Application::openedUrls().size() == 1);
  engine::Application::OpenURL(text);  // any text: accepted or refused, never more than recorded
  FUZZ_CHECK(engine::Application::openedUrls().size() <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the refused links' warnings are not the fuzzer's output
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Numbers(text);
  SaveTexts(text);
  Links(text);
  quiet.Clear();
  return 0;
}
