/*
 * Spawns a coloured ball with a smaller core where a finger touches empty space. One handler does
 * all the work in a single call: it places, sizes, joins and paints the two objects, then sets the
 * ball's layer, lifetime and mass. The random draws keep a fixed order, the size first and the
 * colour after it.
 */
#include "input/demos/touch_spawn_demo.h"

#include "input/demos/demo_companions.h"
#include "input/demos/demo_names.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/scene/resources.h"

namespace input {
namespace {

// Stays below 1, so the channels that a kind fixes at 1.0 remain the strongest in its colour.
constexpr float kChannelMax = 0.8f;
constexpr float kAlphaMin = 0.3f;
constexpr float kAlphaMax = 0.9f;

float Channel() { return engine::Random::Range(0.0f, kChannelMax); }
float Alpha() { return engine::Random::Range(kAlphaMin, kAlphaMax); }

}  // namespace

engine::Color TouchSpawnDemo::RandomBallColor() {
  // A braced list evaluates its elements in order, so the channels are drawn left to right.
  switch (engine::Random::Range(1, 7)) {
    case 1:
    // Kinds 1 and 5 share this red-led mix, so it takes two of the six kinds and each other mix
    // takes one.
    case 5: return {1.0f, Channel(), Channel(), Alpha()};
    case 2: return {Channel(), 1.0f, Channel(), Alpha()};
    case 3: return {Channel(), 1.0f, 1.0f, Alpha()};
    case 4: return {1.0f, Channel(), 1.0f, Alpha()};
    default: return {Channel(), Channel(), 1.0f, Alpha()};
  }
}

void TouchSpawnDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::FingerBegan, this, &TouchSpawnDemo::OnFingerBegan);
}

void TouchSpawnDemo::OnFingerBegan(const GestureInfoPtr& info) {
  if (info->pickObject) return;
  const engine::Vector3 point = demos::TouchWorldPoint(*info, kSpawnDepth);
  engine::GameObject& ball = *engine::Object::Instantiate(engine::Resources::Load(SpawnBallResource), point,
                                                          engine::Quaternion::identity);
  const float size = engine::Random::Range(kSmallestSize, kLargestSize);
  ball.transform().set_localScale(engine::Vector3(size, size, size));
  engine::GameObject& core = *engine::Object::Instantiate(engine::Resources::Load(SpawnChildResource), point,
                                                          engine::Quaternion::identity);
  core.transform().set_localScale(ball.transform().localScale() / 2.0f);
  core.transform().SetParent(&ball.transform());
  const engine::Color color = RandomBallColor();
  ball.GetComponent<engine::Renderer>()->material()->SetColor(ColorPropertyName, color);
  core.GetComponent<engine::Renderer>()->material()->SetColor(ColorPropertyName, color);
  ball.layer = kBallLayer;
  ball.AddComponent<DemoLifetime>();
  // Mass grows in step with the scale, not the volume: a ball of size 0.8 has 1.6 times the mass
  // of one of 0.5.
  ball.GetComponent<engine::Rigidbody>()->mass = size;
}

}  // namespace input
