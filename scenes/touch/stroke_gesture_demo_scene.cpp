/*
 * Builds a scene that scores a drawn stroke against a V. The gesture player sits on the camera,
 * and a tagged surface in front of it carries the script that hands over the template and
 * threshold at start. The outcome comes back as a matched or failed message, which the script's
 * method table leads to a handler that colours the surface and logs the score.
 */
#include "scenes/touch/stroke_gesture_demo_scene.h"

#include <fmt/format.h>

#include <string>

#include "input/stroke_player/stroke_gesture_player.h"
#include "input/stroke_recognizer/stroke_recognizer.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/runtime/log.h"
#include "scenes/kit/demo_scene_kit.h"

namespace scenes {
namespace {

using engine::GameObject;

// The surface's script: gives the player its template once, at start, and shows each stroke's
// result in the surface's colour and as a log line with the score.
class StrokeSurfaceDemo final : public engine::Script {
 public:
  ENGINE_COMPONENT(StrokeSurfaceDemo)

  static constexpr float kThreshold = 0.8f;

  engine::AssetRef<engine::Texture2D> templateTexture;
  engine::Ref<GameObject> gesturePlayerObject;

  // Built on the first call and shared by every instance. It ties the message names to private
  // methods, so a handler missing here cannot be found by its message name.
  static const engine::MethodTable& Table() {
    static const engine::MethodTable table =
        engine::MethodTable::Of<StrokeSurfaceDemo>()
            .Add(std::string(input::GestureMatchedMessage), &StrokeSurfaceDemo::ShowMatch)
            .Add(std::string(input::GestureFailedMessage), &StrokeSurfaceDemo::ShowNoMatch);
    return table;
  }
  const engine::MethodTable& Methods() const override { return Table(); }

  void Start() override {
    // Needs gesturePlayerObject set and a StrokeGesturePlayer already on it, since neither is
    // checked before use.
    input::StrokeGesturePlayer& player = *gesturePlayerObject->GetComponent<input::StrokeGesturePlayer>();
    player.set_TemplateTexture(templateTexture);
    player.set_MatchThreshold(kThreshold);
  }

 private:
  void ShowMatch() { Show(true, engine::Color::green); }
  void ShowNoMatch() { Show(false, engine::Color::red); }

  // Reads lastScore at the moment the message arrives, so it relies on the player storing the
  // score before it sends the result.
  void Show(bool matched, const engine::Color& color) {
    GetComponent<engine::Renderer>()->material()->set_color(color);
    const float score = gesturePlayerObject->GetComponent<input::StrokeGesturePlayer>()->lastScore;
    engine::Debug::Log(fmt::format("stroke {} the V: score {:.2f} (a match is above {:.2f})",
                                   matched ? "matched" : "did not match", score, kThreshold));
  }
};

// A V in screen pixels, drawn with a brush one narrower than the player's, as the player advises.
engine::AssetRef<engine::Texture2D> VTemplate() {
  constexpr int kPointsPerSide = 10;
  input::StrokeRecognizer recognizer;
  recognizer.set_BrushWidth(2);
  // The left side runs down from (300, 600) to the corner at (500, 200) in 11 points.
  for (int i = 0; i <= kPointsPerSide; ++i)
    recognizer.points.Add(engine::Vector3(300.0f + 20.0f * static_cast<float>(i),
                                          600.0f - 40.0f * static_cast<float>(i), 0.0f));
  // Starts at 1 because the corner is already in the list; the right side adds 10 points and ends
  // at (700, 600), making 21.
  for (int i = 1; i <= kPointsPerSide; ++i)
    recognizer.points.Add(engine::Vector3(500.0f + 20.0f * static_cast<float>(i),
                                          200.0f + 40.0f * static_cast<float>(i), 0.0f));
  return recognizer.CreateStrokeTexture();
}

}  // namespace

void BuildStrokeGestureDemoScene() {
  using namespace demo_scene;
  engine::Camera& camera = MainCamera({0.0f, 0.0f, 0.0f});
  auto& player = camera.gameObject().AddComponent<input::StrokeGesturePlayer>();
  player.lineMaterial = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Sprites/Default"));
  player.hideCursorAfterGesture = false;

  // Within the player's 2.5-unit ray, on its view's centre line.
  GameObject& surface = NamedCube("Surface", {0.0f, 0.0f, 2.0f}, 1.0f, engine::Color::white, 0);
  surface.tag = std::string(input::GestureSurfaceTag);
  // Replaces the cube's even size with a thin 3 by 3 plate. With its centre at z 2 and a depth of
  // 0.1, the near face lies at 1.95, inside the ray's reach.
  surface.transform().set_localScale(engine::Vector3(3.0f, 3.0f, 0.1f));
  auto& script = surface.AddComponent<StrokeSurfaceDemo>();
  // Both fields must be filled before the script's Start runs, as it reads them once.
  script.templateTexture = VTemplate();
  script.gesturePlayerObject = camera.gameObject();
}

}  // namespace scenes
