#pragma once
// The one escaping of every value the game places into a link (application ids, mail address,
// subject, body): percent-encoding of its UTF-8 bytes by Application::EscapeURL (A-Z a-z 0-9
// - _ . ~ kept, every other byte as %XX, a space as "%20"), then EscapeReplaceFrom replaced by
// EscapeReplaceTo. The result holds no ':', '/', '?', '&', '=', '#', '@', space or control
// character, so a value can never change the scheme, host or fields of the link it goes into.

#include <string>
#include <string_view>

namespace game {

[[nodiscard]] std::string EscapeLinkValue(std::string_view text);

}  // namespace game
