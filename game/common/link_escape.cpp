/*
 * Percent-encodes the value first and replaces afterwards, so the replacement works on escaped
 * text, not raw input.
 */
#include "game/common/link_escape.h"

#include "game/rate/rate_names.h"
#include "platform/input/application.h"
#include "platform/runtime/text.h"

namespace game {

std::string EscapeLinkValue(std::string_view text) {
  return engine::ReplaceAll(engine::Application::EscapeURL(text), EscapeReplaceFrom, EscapeReplaceTo);
}

}  // namespace game
