/*
 * Holds the fill amount's only write after construction, clamped by ClampUnit.
 */
#include "platform/ui/image.h"

namespace engine {

void Image::set_fillAmount(float value) noexcept { fillAmount_ = detail::ClampUnit(value); }

}  // namespace engine
