// The pet variant screen: the buttons at the bottom choose a pet's kind (a category of five), its
// colour (a variant of two), an extra part (none, a collar or a hat) and how many hearts it
// earns (0 to 3). Each click rebuilds the shown pet: the parts shown are removed and the extra
// and the pet are made again from their prefabs, so a click that repeats a choice rebuilds all
// the same. The hearts above the pet appear one every half second after a reset, up to the
// count; the down arrow starts them over, so a new count shows at the next replay.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/widgets/pet_variant_builder.h"
#include "game/widgets/timed_sequence.h"
#include "game/widgets/variant_names.h"
#include "platform/math/color.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/screens/screen_demo_kit.h"
#include "scenes/screens/screen_demo_scenes.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace screen_demo;

constexpr float kHeartInterval = 0.5f;  // seconds between two hearts
constexpr int kHearts = 3;

constexpr Color kBrown{0.55f, 0.35f, 0.2f, 1.0f};
constexpr Color kGolden{0.9f, 0.7f, 0.3f, 1.0f};

struct Variant {
  std::string_view name;  // the part's object
  std::string_view label;
  Color color;
};

struct Category {
  std::string_view button;
  std::array<Variant, 2> variants;
};

constexpr std::array<Category, 5> kCategories{{
    {"PuppyButton", {{{"BrownPuppy", "brown puppy", kBrown}, {"WhitePuppy", "white puppy", Color::white}}}},
    {"KittenButton",
     {{{"GreyKitten", "grey kitten", Color::grey}, {"BlackKitten", "black kitten", Color::black}}}},
    {"BunnyButton", {{{"WhiteBunny", "white bunny", Color::white}, {"BrownBunny", "brown bunny", kBrown}}}},
    {"HamsterButton",
     {{{"GoldenHamster", "golden hamster", kGolden}, {"WhiteHamster", "white hamster", Color::white}}}},
    {"ParrotButton",
     {{{"GreenParrot", "green parrot", Color::green}, {"BlueParrot", "blue parrot", Color::blue}}}},
}};

constexpr Vector3 kPetPosition{0.0f, 0.0f, 0.0f};
constexpr Vector3 kCollarPosition{0.0f, -0.8f, 0.0f};
constexpr Vector3 kHatPosition{0.0f, 0.9f, 0.0f};
constexpr float kHeartsHeight = 2.5f;

// A prefab of one part: a shape the screen names, carrying the tag the next rebuild removes.
engine::Prefab Part(std::string_view name, std::string_view label, const Color& color,
                    const Vector3& position) {
  return {std::string(name),
          [name = std::string(name), label = std::string(label), color, position]() -> GameObject& {
            GameObject& part = Shape(name, position, color, label);
            part.tag = std::string(game::VariantPartTag);
            return part;
          }};
}

engine::Array<engine::Prefab> PrefabSet(const Category& category) {
  engine::Array<engine::Prefab> set(static_cast<int>(category.variants.size()));
  for (int i = 0; i < set.Length(); ++i) {
    const Variant& variant = category.variants[static_cast<std::size_t>(i)];
    set[i] = Part(variant.name, variant.label, variant.color, kPetPosition);
  }
  return set;
}

game::TimedSequence& Hearts() {
  auto& sequence = kit::Node("Hearts").AddComponent<game::TimedSequence>();
  sequence.interval = kHeartInterval;
  sequence.count = kHearts;
  engine::Array<engine::Ref<GameObject>> hearts(kHearts);
  for (int i = 0; i < kHearts; ++i)
    hearts[i] =
        Shape("Heart" + std::to_string(i + 1), {1.5f * static_cast<float>(i - 1), kHeartsHeight, 0.0f},
              Color::red, "heart " + std::to_string(i + 1));
  sequence.items = std::move(hearts);
  return sequence;
}

game::PetVariantBuilder& Builder() {
  auto& builder = kit::Node("VariantBuilder").AddComponent<game::PetVariantBuilder>();
  builder.prefabSet0 = PrefabSet(kCategories[0]);
  builder.prefabSet1 = PrefabSet(kCategories[1]);
  builder.prefabSet2 = PrefabSet(kCategories[2]);
  builder.prefabSet3 = PrefabSet(kCategories[3]);
  builder.prefabSet4 = PrefabSet(kCategories[4]);
  builder.extras = {engine::Prefab{}, Part("Collar", "collar", Color::red, kCollarPosition),
                    Part("Hat", "hat", Color::blue, kHatPosition)};
  return builder;
}

// A button at `x`, `y` whose click calls one of the builder's setters with `value`.
void SetterButton(GameObject& canvas, std::string name, float x, float y, game::PetVariantBuilder& builder,
                  std::string setter, int value) {
  Button(std::move(name), canvas, {x, y}).onClick.AddPersistentCall(builder, std::move(setter), value);
}

void Controls(game::PetVariantBuilder& builder) {
  GameObject& canvas = Canvas("Canvas");
  constexpr float kColumn = 150.0f;
  constexpr float kLeft = 87.0f;
  for (int i = 0; i < static_cast<int>(kCategories.size()); ++i)
    SetterButton(canvas, std::string(kCategories[static_cast<std::size_t>(i)].button),
                 kLeft + kColumn * static_cast<float>(i), 150.0f, builder, "SetCategory", i);
  SetterButton(canvas, "VariantButton0", kLeft, 90.0f, builder, "SetVariant", 0);
  SetterButton(canvas, "VariantButton1", kLeft + kColumn, 90.0f, builder, "SetVariant", 1);
  SetterButton(canvas, "NoExtraButton", kLeft + 2 * kColumn, 90.0f, builder, "SetExtra", 0);
  SetterButton(canvas, "CollarButton", kLeft + 3 * kColumn, 90.0f, builder, "SetExtra", 1);
  SetterButton(canvas, "HatButton", kLeft + 4 * kColumn, 90.0f, builder, "SetExtra", 2);
  for (int count = 0; count <= kHearts; ++count)
    SetterButton(canvas, "CountButton" + std::to_string(count), kLeft + kColumn * static_cast<float>(count),
                 30.0f, builder, "SetCount", count);
  Button("RebuildButton", canvas, {kLeft + 5 * kColumn, 90.0f}).onClick.AddPersistentCall(builder, "Rebuild");
}

}  // namespace

void BuildPetVariantDemoScene() {
  kit::MainCamera({0.0f, 1.0f, -10.0f});
  Hearts();
  Controls(Builder());
}

}  // namespace scenes
