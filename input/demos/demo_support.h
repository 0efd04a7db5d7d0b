#pragma once
// What the gesture demonstration scripts share: the subscription lifecycle and a few helpers.
//
// Lifecycle: a script adds its handlers to the gesture events on enable and removes the same
// handlers on disable and on destroy (removing one that is not subscribed changes nothing).

#include <string>
#include <string_view>

#include "input/gestures/touch_gesture_engine.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/render/text_mesh.h"

namespace input {

// Base of the demonstration scripts that subscribe to gesture events.
class GestureDemoBehaviour : public engine::Script {
 public:
  ENGINE_COMPONENT(GestureDemoBehaviour)

  void OnEnable() override { Subscribe(true); }
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 protected:
  // Adds (add) or removes every handler of the script.
  virtual void Subscribe(bool add) = 0;
  void Unsubscribe() { Subscribe(false); }

  // Adds or removes one handler, a method of this script.
  template <GestureEventKind K, class T>
  static void Hook(bool add, GestureEvent<K>& event, T* self, void (T::*method)(const GestureInfoPtr&)) {
    const GestureHandler<K> handler(self, method);
    add ? event.Add(handler) : event.Remove(handler);
  }

  // Whether the report's pickObject is this script's own object (a destroyed one counts as none).
  [[nodiscard]] bool IsOwn(const GestureInfo& info) const { return info.pickObject.Get() == &gameObject(); }
};

namespace demos {

// The world point under the report's position, `depth` world units in front of the picking camera.
[[nodiscard]] engine::Vector3 TouchWorldPoint(const GestureInfo& info, float depth);

// Sets the colour of the object's renderer material (its own copy) to (r, g, b, 1), r, g and b
// drawn from 0 to 1 in that order. Throws MissingReferenceError without a renderer or material.
void SetRandomColor(const engine::GameObject& object);
// Sets the colour of the object's renderer material (its own copy).
void SetColor(const engine::GameObject& object, const engine::Color& color);

// The object's component named TextMeshTypeName when it is a text mesh, else none.
[[nodiscard]] engine::Ref<engine::TextMesh> TextMeshOf(const engine::GameObject& object);
// The text mesh of the child of `parent` named `childName`; throws MissingReferenceError when
// there is no such child.
[[nodiscard]] engine::Ref<engine::TextMesh> ChildLabel(const engine::Transform& parent,
                                                       std::string_view childName);
// Sets the label's text; throws MissingReferenceError when the label is none.
void SetLabel(const engine::Ref<engine::TextMesh>& label, std::string text);

// The direction's member name: "None", "Left", "Right", "Up", "Down" or "Other".
[[nodiscard]] std::string_view SwipeName(SwipeDirection direction);

// `value` in the format NumberFormat.
[[nodiscard]] std::string NumberText(float value);

}  // namespace demos
}  // namespace input
