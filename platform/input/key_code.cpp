/*
 * Translates between key codes and their lower-case names through one table indexed by key code.
 * The table is built once, on first use, from a list of fixed names plus loops over runs of
 * neighbouring codes such as letters, digits and mouse buttons. KeyName reads a slot directly by
 * its number, while KeyCodeFromName scans the slots and ignores ASCII case.
 */
#include "platform/input/key_code.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {
namespace {

struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// Keys whose names are not generated from a range below.
constexpr NamedKey kNamedKeys[] = {
    {KeyCode::None, "none"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Clear, "clear"},
    {KeyCode::Return, "return"},
    {KeyCode::Pause, "pause"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Exclaim, "!"},
    {KeyCode::DoubleQuote, "\""},
    {KeyCode::Hash, "#"},
    {KeyCode::Dollar, "$"},
    {KeyCode::Percent, "%"},
    {KeyCode::Ampersand, "&"},
    {KeyCode::Quote, "'"},
    {KeyCode::LeftParen, "("},
    {KeyCode::RightParen, ")"},
    {KeyCode::Asterisk, "*"},
    {KeyCode::Plus, "+"},
    {KeyCode::Comma, ","},
    {KeyCode::Minus, "-"},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Colon, ":"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Less, "<"},
    {KeyCode::Equals, "="},
    {KeyCode::Greater, ">"},
    {KeyCode::Question, "?"},
    {KeyCode::At, "@"},
    {KeyCode::LeftBracket, "["},
    {KeyCode::Backslash, "\\"},
    {KeyCode::RightBracket, "]"},
    {KeyCode::Caret, "^"},
    {KeyCode::Underscore, "_"},
    {KeyCode::BackQuote, "`"},
    {KeyCode::LeftCurlyBracket, "{"},
    {KeyCode::Pipe, "|"},
    {KeyCode::RightCurlyBracket, "}"},
    {KeyCode::Tilde, "~"},
    {KeyCode::Delete, "delete"},
    {KeyCode::KeypadPeriod, "[.]"},
    {KeyCode::KeypadDivide, "[/]"},
    {KeyCode::KeypadMultiply, "[*]"},
    {KeyCode::KeypadMinus, "[-]"},
    {KeyCode::KeypadPlus, "[+]"},
    {KeyCode::KeypadEnter, "enter"},
    {KeyCode::KeypadEquals, "equals"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::Insert, "insert"},
    {KeyCode::Home, "home"},
    {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"},
    {KeyCode::PageDown, "page down"},
    {KeyCode::Numlock, "numlock"},
    {KeyCode::CapsLock, "caps lock"},
    {KeyCode::ScrollLock, "scroll lock"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightAlt, "right alt"},
    {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightCommand, "right cmd"},
    {KeyCode::LeftCommand, "left cmd"},
    {KeyCode::LeftWindows, "left windows"},
    {KeyCode::RightWindows, "right windows"},
    {KeyCode::AltGr, "alt gr"},
    {KeyCode::Help, "help"},
    {KeyCode::Print, "print"},
    {KeyCode::SysReq, "sys req"},
    {KeyCode::Break, "break"},
    {KeyCode::Menu, "menu"},
};

// Names indexed by key code; empty where no key has that number.
const std::array<std::string, kKeyCodeCount>& NameTable() {
  // The lambda runs on the first call only, and C++ guards that initialisation against concurrent
  // callers; afterwards the table is constant.
  static const std::array<std::string, kKeyCodeCount> table = [] {
    std::array<std::string, kKeyCodeCount> t;
    const auto slot = [](KeyCode key) { return static_cast<std::size_t>(key); };
    // The array index is unchecked, so each listed key must be numbered below kKeyCodeCount.
    for (const auto& named : kNamedKeys) t[slot(named.key)] = named.name;
    // Relies on A to Z having consecutive codes: i = 2 writes "c" into the slot two after
    // KeyCode::A.
    for (std::size_t i = 0; i < 26; ++i) t[slot(KeyCode::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (std::size_t i = 0; i < 10; ++i) {
      t[slot(KeyCode::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
      // The brackets keep keypad digits apart from the top row: Keypad0 + 3 is "[3]" while Alpha0
      // + 3 is "3", so a lookup by name can tell them apart.
      t[slot(KeyCode::Keypad0) + i] = std::string("[").append(std::to_string(i)).append("]");
    }
    // Names count from 1 but offsets from 0: offset 0 gives "f1" and offset 14 gives "f15".
    for (std::size_t i = 0; i < 15; ++i)
      t[slot(KeyCode::F1) + i] = std::string("f").append(std::to_string(i + 1));
    // Mouse names count from 0, so these seven slots run from "mouse 0" to "mouse 6".
    for (std::size_t i = 0; i < 7; ++i)
      t[slot(KeyCode::Mouse0) + i] = std::string("mouse ").append(std::to_string(i));
    return t;
  }();
  return table;
}

// Changes only A to Z, whatever the locale; other bytes pass through as they are.
char LowerAscii(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length check comes first because the loop indexes b by a's length.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) noexcept {
  if (name.empty()) return std::nullopt;
  const auto& table = NameTable();
  // Slots without a key are skipped. The scan goes upward, so the lowest code would win if two
  // slots shared a name; "Page Up" finds "page up".
  for (std::size_t code = 0; code < table.size(); ++code)
    if (!table[code].empty() && EqualsIgnoringAsciiCase(table[code], name)) return static_cast<KeyCode>(code);
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) noexcept {
  const int code = static_cast<int>(key);
  // Tested as a signed int, before the cast to size_t would turn a negative code into a huge
  // index. An out-of-range code gives the same empty view as an unused slot.
  if (code < 0 || code >= kKeyCodeCount) return {};
  // The view points into the static table, so callers may keep it without copying the text.
  return NameTable()[static_cast<std::size_t>(code)];
}

}  // namespace engine
