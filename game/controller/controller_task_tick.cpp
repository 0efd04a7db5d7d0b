// MainGameController: the per-frame task tick.
//
// While an area is focused (GameFlags::busy) the tick keeps the main camera on the area (or the
// bath), arms the walks that follow a placed care item, and reads what the pointer is over: a
// ray from the main camera through the mouse position, at most 20 units long, compared by the
// hit object's tag and name. The flags it writes are read by the drag and drop handlers. With no
// area focused it brings the camera back to the home view and refreshes the coins and experience.
// Every key is read afresh where it is tested: other scripts write them between the steps.

#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/pet_state_names.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/drop_rules.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"

namespace game {

using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector3;

namespace {

// How far the pointer reaches into the scene, world units.
constexpr float kPointerReach = 20.0f;
// The special area whose two panels cross-fade, at this alpha per second.
constexpr int kShopArea = 11;
constexpr float kShopFadePerSecond = 0.5f;
// The home view's camera target.
constexpr int kHomeTarget = 12;
// Areas that are pet slots (slot 9 is searched but never holds a pet).
constexpr int kLastPetArea = 9;
// Care item tilts while dragged over its spot, degrees about z.
constexpr float kItemTiltDegrees = 50.0f;
// The drag task: the pet turns toward this yaw (degrees) by this share per frame; the view
// outside drag mode widens to this field of view.
constexpr float kDragPetYaw = 40.0f;
constexpr float kDragPetTurn = 0.1f;
constexpr float kFocusFieldOfView = 38.0f;

// Children addressed by index.
constexpr int kTaskPanelFreePlay = 0;  // task panel: free-play tools, bath tools, shop tools
constexpr int kTaskPanelBath = 1;
constexpr int kTaskPanelShop = 3;
constexpr int kReactionGroupChild = 9;  // a pet's reaction icons, and the icon the walks hide
constexpr int kReactionIconChild = 1;

int AreaKey(std::string_view prefix, int area) { return StoredInt(PetKey(prefix, area)); }
bool IsPetArea(int area) { return area >= 0 && area <= kLastPetArea; }

// What the pointer is over this frame.
struct PointerHit {
  engine::Ray ray;
  Vector3 point;
  std::string tag;
  std::string name;
};

// The ray from the main camera through the mouse position, against the physics scene. No main
// camera (while a task camera has replaced it) is no hit, like a ray into empty space.
[[nodiscard]] bool CastPointerRay(PointerHit& pointer) {
  const Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) return false;
  pointer.ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(pointer.ray, hit, kPointerReach)) return false;
  const GameObject& object = hit.collider->gameObject();
  pointer.point = hit.point;
  pointer.tag = object.tag;
  pointer.name = object.name;
  return true;
}

// Moves `view` a share `t` of the way toward `target`'s placement (position, then rotation).
void EaseToward(engine::Transform& view, const Vector3& position, const Quaternion& rotation, float t) {
  view.set_position(Vector3::Lerp(view.position(), position, t));
  view.set_rotation(Quaternion::Slerp(view.rotation(), rotation, t));
}

void FadeBy(const Ref<GameObject>& object, float delta) {
  engine::CanvasGroup& group = Require<engine::CanvasGroup>(*object, "CanvasGroup");
  group.set_alpha(group.alpha() + delta);
}

// The walk after a placed care item starts once no other walk runs and the pet is not resting at
// home.
void ArmCareItemWalks(MainGameController& c, int area) {
  const auto startRouteC = [&c] {
    if (c.routeBWalking || c.petAtHome || c.routeAWalking) return;
    c.routeCArmed = 1.0f;
    c.TickRouteC();
  };
  if (AreaKey(CareItemBKeyPrefix, area) == 1) {
    c.ArmTaskBTimer();
    startRouteC();
  }
  if (AreaKey(CareItemAName, area) == 1) {
    c.ArmTaskATimer();
    startRouteC();
  }
}

void FollowFocusedArea(MainGameController& c, int area) {
  const engine::Transform& target = c.cameraTargets[area]->transform();
  const Vector3 point = target.position() + c.cameraOffset;
  if (c.cameraFollowOn) {
    EaseToward(c.mainCamera->transform(), point, target.rotation(), c.cameraLerp);
    ImageOf(*c.energyFill).set_fillAmount(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, area)));
    c.RefreshTaskAverages();
  }
  if (area != kShopArea) return;
  const float fade = kShopFadePerSecond * engine::Time::deltaTime();
  const float shopDelta = MainGameController::itemPicked ? -fade : fade;
  FadeBy(c.petShopPanel, shopDelta);
  FadeBy(c.mainHudGroup, -shopDelta);
}

void ShowTaskPanelTools(const MainGameController& c, int area) {
  const GameObject& panel = *c.taskPanel;
  if (StoredInt(BathingModeReader) == 1) {
    const engine::Transform& point = c.bathCameraPoint->transform();
    EaseToward(c.mainCamera->transform(), point.position(), point.rotation(), c.cameraLerp);
    Child(panel, kTaskPanelFreePlay).SetActive(false);
    Child(panel, kTaskPanelBath).SetActive(true);
  } else if (area != kShopArea) {
    Child(panel, kTaskPanelShop).SetActive(false);
    Child(panel, kTaskPanelFreePlay).SetActive(true);
    Child(panel, kTaskPanelBath).SetActive(false);
  }
}

// A care item's spot under the pointer, while the item is not placed for this pet: the item
// tilts over it while dragged; anything else straightens it.
void TrackCareItemSpot(const PointerHit& pointer, std::string_view spotTag, const std::string& spotName,
                       bool& touched, bool tilted, const Ref<GameObject>& item) {
  if (pointer.tag == spotTag && pointer.name == spotName) {
    touched = true;
    if (tilted) item->transform().set_localRotation(Quaternion::Euler(0.0f, 0.0f, kItemTiltDegrees));
  } else {
    touched = false;
    item->transform().set_localRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
  }
}

void TrackDragTask(MainGameController& c, const PointerHit& pointer, int area) {
  if (DragTaskRunning() && IsPetArea(area)) {
    c.ZoomCameraToTask();
    c.touchMarker->transform().set_position(pointer.ray.GetPoint(c.touchMarkerDistance));
    const GameObject& pet = *c.pets[area];
    engine::Transform& body = pet.transform();
    body.set_rotation(
        Quaternion::Slerp(body.rotation(), Quaternion::Euler(0.0f, kDragPetYaw, 0.0f), kDragPetTurn));
    if (pointer.tag == CollectibleTag || (pointer.tag == PetPartTag && c.dragging)) {
      c.dragSoundOn = true;
      CrossFadePetState(AnimatorOf(pet), DragReactionStateSuffix, c.crossFadeTime);
    } else {
      c.dragSoundOn = false;
      AudioOf(*c.dragTaskTool).set_enabled(false);
    }
    return;
  }
  // The owned pets come back a moment after the scene loads: an area picked before its pet is there
  // has no reactions to hide yet.
  if (IsPetArea(area) && c.pets[area] && DragTaskStartable(area)) {
    engine::Camera& camera = Require<engine::Camera>(*c.mainCamera, "Camera");
    camera.fieldOfView =
        engine::Mathf::Lerp(camera.fieldOfView, kFocusFieldOfView, engine::Time::deltaTime() * c.cameraSpeed);
    GameObject& reactions = Child(*c.pets[area], kReactionGroupChild);
    reactions.SetActive(false);
    Child(reactions, kReactionIconChild).SetActive(false);
    MainGameController::dragTaskArmedA = pointer.tag == CollectibleTag;
  }
}

void TrackSlotSpots(MainGameController& c, const PointerHit& pointer) {
  if (pointer.tag != SlotMarkerTag) {
    MainGameController::dragTaskArmedB = false;
    return;
  }
  MainGameController::dragTaskArmedB = true;
  if (pointer.name == SlotMarkerName3)
    c.tappedSlotChild = 3;
  else if (pointer.name == SlotMarkerName4)
    c.tappedSlotChild = 4;
  else if (pointer.name == SlotMarkerName5)
    c.tappedSlotChild = 5;
}

void TrackFreePlayPointer(MainGameController& c, const PointerHit& pointer, int area) {
  if (AreaKey(CareItemAName, area) != 1)
    TrackCareItemSpot(pointer, CareItemASpotTag, PetKey(CareItemAName, area),
                      MainGameController::itemATouched, MainGameController::itemATilted, c.careItemA);
  if (AreaKey(CareItemBKeyPrefix, area) == 0)
    TrackCareItemSpot(pointer, CareItemBSpotTag, PetKey(CareItemBName, area),
                      MainGameController::itemBTouched, MainGameController::itemBTilted, c.careItemB);
  TrackDragTask(c, pointer, area);
  TrackSlotSpots(c, pointer);
}

// The bath particles' emission is their object's active flag (the engine has no particle system
// yet); bathParticleSystem takes the particle system component once the scene has one.
void TrackBathPointer(MainGameController& c, const PointerHit& pointer) {
  if (StoredInt(BathDoneReader) != 1) {
    CrossFadePetState(AnimatorOf(*c.taskObject), IdleStateSuffix, c.crossFadeTime);
  }
  const std::string& tag = pointer.tag;
  if (tag == BathZoneTagA || tag == BathZoneTagB || tag == BathZoneTagC || tag == PetPartTag) {
    if (c.bathStepA || c.bathStepC) {
      c.bathHitOnPet = tag == BathZoneTagA || tag == PetPartTag;
      c.bathParticleSystem = c.bathParticles->GetComponent("ParticleSystem");
      if (c.bathParticlesOn) {
        c.bathParticles->SetActive(true);
        c.bathParticles->transform().set_position(pointer.point);
      } else {
        c.bathParticles->SetActive(false);
      }
    }
  } else {
    c.bathHitOnPet = false;
  }
  if (tag == CollectibleTag || tag == PetPartTag) {
    if (c.bathStepB) {
      c.bathHitA = true;
      c.bathHitB = false;
    } else if (c.bathStepD) {
      c.bathHitB = true;
      c.bathHitA = false;
    }
  } else {
    c.bathHitA = false;
    c.bathHitB = false;
  }
}

void TickFocusedArea(MainGameController& c) {
  const int area = StoredInt(SelectedPetReader);
  ArmCareItemWalks(c, area);
  if (StoredInt(FreePlayModeReader) == 1) FollowFocusedArea(c, area);
  ShowTaskPanelTools(c, area);
  if (StoredInt(TrainingModeReader) == 1) SetTaskPanel(c, false);
  if (StoredInt(AnimationDriverReader) == 1) SetTaskPanel(c, false);

  if (StoredInt(TrainingModeReader) == 1) return;
  PointerHit pointer;
  if (!CastPointerRay(pointer)) return;
  if (StoredInt(FreePlayModeReader) == 1 && GameFlags::busy) TrackFreePlayPointer(c, pointer, area);
  if (StoredInt(BathingModeReader) == 1) TrackBathPointer(c, pointer);
}

// No area focused: the displays and the camera's way home.
void TickHome(MainGameController& c) {
  TextOf(*c.coinsText).text = std::to_string(CoinWallet::Balance());
  ImageOf(*c.experienceFill).set_fillAmount(c.levelProgress);
  const engine::Transform& home = c.cameraTargets[kHomeTarget]->transform();
  engine::Transform& view = c.mainCamera->transform();
  if (c.cameraFollowOn) {
    view.set_position(Vector3::Slerp(view.position(), home.position(), c.cameraLerp));
    view.set_rotation(Quaternion::Slerp(view.rotation(), home.rotation(), c.cameraLerp));
  } else {
    view.set_position(home.position());
  }
}

}  // namespace

void MainGameController::TickTasks() {
  if (GameFlags::busy) TickFocusedArea(*this);
  if (GameFlags::busy) return;
  TickHome(*this);
}

}  // namespace game
