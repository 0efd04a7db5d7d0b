// A reflective water surface seen by two cameras side by side, with floating crates above it that
// the mouse drags (RigidbodyDragger on the main camera) and the ResetCrates button puts back. The
// side camera turns a little with the mouse; a spinning beacon, a lamp that turns to what the
// side camera looks at, shadows that adapt to the camera's height, and a shader swap at start
// complete it.
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "scenes/stock/utilities/demo_kit.h"
#include "scenes/stock/utilities/stock_utility_scenes.h"
#include "scenes/stock/utilities/water_demo_scripts.h"
#include "stock/utilities/adaptive_shadow_distance.h"
#include "stock/utilities/auto_mover.h"
#include "stock/utilities/clamped_mouse_rotator.h"
#include "stock/utilities/rigidbody_dragger.h"
#include "stock/utilities/shader_swapper.h"
#include "stock/utilities/transform_resetter.h"
#include "stock/water/reflective_water.h"
#include "stock/water/water_names.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;
using namespace utility_demo;

// The surface comes from Node rather than Box, so it gets no box collider here and the crates are
// not stopped by it.
void Water() {
  GameObject& water = Node("Water", nullptr, Vector3::zero);
  water.layer = stock::ReflectiveWater::kWaterLayer;
  water.transform().set_localScale(Vector3(30, 0.1f, 30));
  auto material = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Stock/Water"));
  material->name = "Water";
  material->SetOverrideTag(stock::WaterModeTagName, stock::RefractiveTagValue);
  material->SetVector(stock::WaveSpeedsProperty, Vector4(1.0f, 0.5f, -0.8f, 0.3f));
  material->SetFloat(stock::BaseWaveScaleProperty, 0.05f);
  water.AddComponent<engine::MeshRenderer>().set_sharedMaterial(material);
  water.AddComponent<stock::ReflectiveWater>();
}

// A floating box that can be dragged and put back. The resetter and the announcer sit on the same
// object, so the log names the crate that returned.
GameObject& Crate(std::string name, const Vector3& at, const Color& color) {
  GameObject& crate = Box(std::move(name), at, Vector3(1, 1, 1), color);
  auto& body = crate.AddComponent<engine::Rigidbody>();
  body.useGravity = false;  // they float
  // Without gravity or drag a crate would drift on after the mouse lets go; the drag brings it to
  // rest.
  body.drag = 2.0f;
  crate.AddComponent<stock::TransformResetter>();
  crate.AddComponent<ResetAnnouncer>();
  return crate;
}

}  // namespace

// Builds the cameras first, because the lamp later takes the side camera's transform as its eye,
// and the crates before the button whose clicks reset them. References to components are filled in
// right after each is added, before the scripts have started.
void BuildWaterDemoScene() {
  engine::Camera& main = MainCamera(Vector3(0, 6, -14));
  main.transform().set_eulerAngles(Vector3(20, 0, 0));
  // View rectangles are fractions of the screen: this one covers x from 0 to 0.5 and the side
  // camera's covers 0.5 to 1, so the two halves meet without overlapping. Change them together.
  main.rect = engine::Rect(0, 0, 0.5f, 1);
  main.gameObject().AddComponent<stock::RigidbodyDragger>();
  GameObject& side = Node("Side camera", nullptr, Vector3(12, 4, -8));
  // From x 12 the negative yaw turns the camera back to the left, across the water toward the
  // crates, and the pitch of 15 tilts it down.
  side.transform().set_eulerAngles(Vector3(15, -50, 0));
  auto& sideCamera = side.AddComponent<engine::Camera>();
  sideCamera.rect = engine::Rect(0.5f, 0, 0.5f, 1);
  sideCamera.depth = 1;
  auto& look = side.AddComponent<stock::ClampedMouseRotator>();  // turns a little with the mouse
  look.relative = false;
  look.rotationRange = engine::Vector2(10, 30);

  Water();
  // One unit thick and centred at -6, so its top lies at -5.5, well under the surface at 0.
  Box("Sea floor", Vector3(0, -6, 0), Vector3(60, 1, 60), Color::blue);
  GameObject& crate = Crate("Crate", Vector3(0, 2, 0), Color(0.6f, 0.4f, 0.2f, 1));
  GameObject& buoy = Crate("Buoy", Vector3(-3, 1, 2), Color::red);
  auto& beacon =
      Box("Beacon", Vector3(4, 3, 4), Vector3(0.5f, 2, 0.5f), Color::yellow).AddComponent<stock::AutoMover>();
  // A full turn takes four seconds, about the world's vertical axis.
  beacon.rotateDegreesPerSecond = {Vector3(0, 90, 0), engine::Space::World};

  GameObject& lamp = Box("Lamp", Vector3(-6, 4, 6), Vector3(0.5f, 0.5f, 1), Color::white);
  auto& aimer = lamp.AddComponent<LampAimer>();
  // The script sits on the lamp and also turns it, but the two are set separately: `lamp` is what
  // turns and `eye` is whose view it follows.
  aimer.lamp = lamp.transform();
  aimer.eye = side.transform();

  auto& sun = Node("Sun").AddComponent<engine::Light>();
  sun.type = engine::LightType::Directional;
  sun.shadows = engine::LightShadows::Soft;
  auto& shadows = Node("Shadows").AddComponent<stock::AdaptiveShadowDistance>();
  shadows.sunLight = sun;
  auto& swapper = Node("Shader swapper").AddComponent<stock::ShaderSwapper>();
  // The pair starts from Standard, the shader Box gives its materials, so it concerns the boxes;
  // the water's own shader is in no pair.
  swapper.pairs.items = engine::Array<stock::ShaderPair>{
      {engine::Shader::Find("Standard"), engine::Shader::Find("Mobile/Diffuse")}};
  Node("Water views").AddComponent<WaterViewReporter>();

  GameObject& canvas = Canvas();
  auto& resetCrates = Button(canvas, "ResetCrates");
  // Each floating object has its own resetter, so one click makes two calls, both passing 0.5. The
  // loop goes over pointers because a braced list cannot hold references.
  for (GameObject* floating : {&crate, &buoy})
    resetCrates.onClick.AddPersistentCall(floating->GetComponent<stock::TransformResetter>(), "ResetAfter",
                                          0.5f);
  LogBuilt(WaterDemoSceneName);
}

}  // namespace scenes
