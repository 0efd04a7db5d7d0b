/*
 * Formats an asset's log text from its name and virtual TypeName.
 */
#include "platform/render/asset.h"

#include <fmt/format.h>

namespace engine {

std::string Asset::ToString() const { return fmt::format("{} ({})", name, TypeName()); }

}  // namespace engine
