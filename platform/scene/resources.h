#pragma once
// Named prefabs that scripts load by path at run time. A missing path loads an empty prefab.

#include <string>
#include <string_view>

#include "platform/object/prefab.h"

namespace engine {

struct Resources {
  static void Register(std::string path, Prefab prefab);
  [[nodiscard]] static Prefab Load(std::string_view path);
  static void Clear();
};

}  // namespace engine
