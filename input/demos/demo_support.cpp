/*
 * Small helpers the demonstration scripts call to locate touches, colour objects and find and fill
 * their text labels.
 */
#include "input/demos/demo_support.h"

#include <utility>

#include "input/demos/demo_names.h"
#include "platform/math/random.h"
#include "platform/render/renderer.h"
#include "platform/runtime/text.h"

namespace input::demos {

engine::Vector3 TouchWorldPoint(const GestureInfo& info, float depth) {
  return info.GetTouchToWorldPoint(depth, false);
}

void SetRandomColor(const engine::GameObject& object) {
  // Separate statements fix the order of the draws; written as constructor arguments, the three
  // calls could run in any order and the same seed could give another colour.
  const float r = engine::Random::Range(0.0f, 1.0f);
  const float g = engine::Random::Range(0.0f, 1.0f);
  const float b = engine::Random::Range(0.0f, 1.0f);
  SetColor(object, engine::Color(r, g, b, 1.0f));
}

void SetColor(const engine::GameObject& object, const engine::Color& color) {
  object.GetComponent<engine::Renderer>()->material()->set_color(color);
}

engine::Ref<engine::TextMesh> TextMeshOf(const engine::GameObject& object) {
  // A component of that name but of another type gives an empty reference here, not an error; the
  // failure then comes when SetLabel uses it.
  return object.GetComponent(TextMeshTypeName).As<engine::TextMesh>();
}

engine::Ref<engine::TextMesh> ChildLabel(const engine::Transform& parent, std::string_view childName) {
  return TextMeshOf(parent.Find(childName)->gameObject());
}

void SetLabel(const engine::Ref<engine::TextMesh>& label, std::string text) { label->text = std::move(text); }

std::string_view SwipeName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::None: return "None";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::Other: return "Other";
  }
  // There is no default case, so compilers can warn when a direction is added without a name; a
  // value matching no case ends up here.
  return "Other";
}

std::string NumberText(float value) { return engine::FormatValue(value, NumberFormat); }

}  // namespace input::demos
