#pragma once
// Outside text (from a script, a save, a pet's name) as a log or screen line may show it: no byte
// of it can move the cursor, clear a line or start a new one on a terminal.

#include <string>
#include <string_view>

namespace engine {

// Backslash becomes `\\`; tab, newline and carriage return `\t`, `\n`, `\r`; every other control
// byte (C0, DEL), every C1 control and every byte that is not part of a valid UTF-8 sequence
// becomes `\xNN`. Other text, UTF-8 included, is kept as it is. A NUL byte is escaped like any
// other control byte, so nothing after it is lost.
[[nodiscard]] std::string Printable(std::string_view text);

}  // namespace engine
