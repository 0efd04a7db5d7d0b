#pragma once
// The base of every asset: an engine Object with a name that belongs to no scene (see
// asset_ref.h for who owns it). Asset types name themselves with ENGINE_ASSET(Type).

#include <string>
#include <string_view>
#include <utility>

#include "platform/object/object.h"

#define ENGINE_ASSET(Type) \
  [[nodiscard]] std::string_view TypeName() const noexcept override { return #Type; }

namespace engine {

class Asset : public Object {
 public:
  ENGINE_ASSET(Asset)

  Asset() = default;
  explicit Asset(std::string assetName) : name(std::move(assetName)) {}

  std::string name;

  // "name (Type)", as the log shows an object.
  [[nodiscard]] std::string ToString() const override;
};

}  // namespace engine
