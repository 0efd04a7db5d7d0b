#pragma once
// Where text sits inside its rectangle: a row (upper, middle, lower) and a column (left, centre,
// right), in GUI coordinates (upper is the smaller y).

#include "platform/runtime/enum_names.h"

namespace engine {

ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);

}  // namespace engine
