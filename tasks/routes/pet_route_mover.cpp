/*
 * Moves a dog from waypoint to waypoint, one step per frame, and plays a clip to suit each leg.
 * Start resets the route and launches BeginRoute, which sets waypointIndex to 1 after a delay;
 * from then on Update passes the index to StepAlongRoute and stores what comes back. The last
 * waypoint leads to EndRoute, which schedules ShowResult by name, and CloseResult puts the index
 * back to 0. The armed flags passed to PlayOnce are set again on arrival, so each new leg can
 * start its clip.
 */
#include "tasks/routes/pet_route_mover.h"

#include <array>

#include "game/common/scene_access.h"
#include "game/controller/main_game_controller.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/ui/image.h"
#include "tasks/cameras/clamped_smooth_follow.h"
#include "tasks/common/steering.h"
#include "tasks/common/task_names.h"
#include "tasks/routes/route_support.h"

namespace tasks {

using engine::PlayerPrefs;
using engine::Vector3;
using game::MainGameController;

namespace {

constexpr float kStartDelaySeconds = 3.5f;
constexpr float kResultDelaySeconds = 2.0f;
// A waypoint is reached within 1 unit, 1 included: the dog moves only while farther than that, so
// a dog standing exactly 1 unit off would otherwise neither move nor arrive, and stall for good.
constexpr float kReachedWithin = 1.0f;  // units
// Commands are looked at only while the dog is farther than kReachedWithin, so the window for one
// lies between 1 and 2 units.
constexpr float kCommandWithin = 2.0f;  // units from the run waypoint
constexpr float kJumpWithin = 4.0f;     // units from the hurdle waypoint
constexpr float kWalkSpeedParam = 2.4f;
constexpr float kRunSpeedParam = 5.0f;
constexpr float kTrotSpeedParam = 3.4f;
constexpr int kFinishPropsChild = 9;

// The command flag of each command 1..3.
bool CommandFlag(int command) {
  switch (command) {
    case 1: return MainGameController::uiRequestC;
    case 2: return MainGameController::uiRequestA;
    case 3: return MainGameController::uiRequestB;
    default: return false;
  }
}

enum class WaypointKind { Run, Hurdle, Walk, None };

// Gives Run for 1, 4, ..., 31, Hurdle for 2, 5, ..., 29 and Walk for 3, 6, ..., 30. Waypoint 32
// has to be named explicitly: its remainder is 2 but it lies above 29, so it would otherwise be
// None and the dog would not move toward it.
WaypointKind KindOf(int number) {
  if (number == PetRouteMover::kLastWaypoint || (number % 3 == 1 && number <= PetRouteMover::kRouteEnd))
    return WaypointKind::Run;
  if (number % 3 == 2 && number <= 29) return WaypointKind::Hurdle;
  if (number % 3 == 0 && number <= 30) return WaypointKind::Walk;
  return WaypointKind::None;
}

// Indicator cross-fades at a run waypoint: per command, the colour and duration of children 1..3.
struct IndicatorFade {
  bool white;
  float seconds;
};
// The outer index is command - 1 and the inner one child - 1. Command 1 turns child 2 white,
// command 2 child 1 and command 3 child 3, while the other two go blue.
constexpr std::array<std::array<IndicatorFade, 3>, 3> kIndicatorFades = {{
    {{{false, 0.25f}, {true, 0.25f}, {false, 0.25f}}},
    {{{true, 0.5f}, {false, 0.25f}, {false, 0.5f}}},
    {{{false, 0.5f}, {false, 0.25f}, {true, 0.5f}}},
}};
constexpr engine::Color kIndicatorWhite{1, 1, 1, 1};
constexpr engine::Color kIndicatorBlue{0, 0, 1, 1};
constexpr float kIndicatorResetSeconds = 0.25f;

void SetView(bool a, bool b) {
  ClampedSmoothFollow::viewA = a;
  ClampedSmoothFollow::viewB = b;
}

}  // namespace

// Back on for another training: nothing of the last route is kept (its pending result, its
// guards, its shown indicators, its last countdown text), and the route starts again.
void PetRouteMover::OnEnable() {
  // The first enable comes before Start has run, so there is no earlier route to clear and the
  // restart is skipped.
  if (!life().started) return;
  CancelInvoke();
  // Start does not touch these four flags, so a flag used up on the last route has to be armed
  // here.
  walkArmed = runArmed = jumpArmed = trotArmed = true;
  commandIndicators->SetActive(false);
  ControllerOn(mainController).taskTimerText->text.clear();
  Start();
}

void PetRouteMover::Start() {
  MainGameController::interstitialDone = false;
  countdown = kStartCountdown;
  // Index 0 holds the dog still while Update already runs the countdown; BeginRoute releases it.
  waypointIndex = 0;
  // The count is static and outlives a single route, so it must be zeroed here.
  resultCount = 0;
  routeEndArmed = true;
  resultPanel->SetActive(false);
  ControllerOn(mainController).taskTimerText->gameObject().SetActive(true);
  StartCoroutine(BeginRoute());
  PlayerPrefs::SetInt(RouteStartedKey, 1);
}

engine::Coroutine PetRouteMover::BeginRoute() {
  co_await engine::WaitForSeconds{kStartDelaySeconds};
  commandIndicators->SetActive(true);
  ResetIndicators();
  // Only an index of 0 is advanced, so a wait that ends when the dog is already walking does not
  // send it back to the first waypoint.
  if (waypointIndex == 0) waypointIndex = 1;
}

void PetRouteMover::Update() {
  if (PlayerPrefs::GetInt(game::TrainingModeKey) != 1) return;
  StepCountdown(countdown, countdownText, *ControllerOn(mainController).taskTimerText, CountdownGoText);
  if (waypointIndex >= 1) waypointIndex = StepAlongRoute(waypointIndex);
}

int PetRouteMover::StepAlongRoute(int index) {
  if (waypointIndex != index) return index;
  // The dog is fetched again on each step, so a different first child of the holder is picked up
  // on the next frame.
  pet = game::FindRequired(PetHolderName).transform().GetChild(0);
  petName = pet->gameObject().name;
  const engine::Ref<engine::GameObject> target = waypoints[index - 1];
  // With the waypoint missing the index comes back unchanged, so the route waits at this number
  // and logs again each frame.
  if (!target || !pet) {
    engine::Debug::Log(pet ? pet->ToString() : "null");
    engine::Debug::Log(target ? target->ToString() : "null");
    return index;
  }
  const Vector3 targetPosition = target->transform().position();
  // Measured once, before steering, so only one of the two distance blocks below runs in a frame.
  // An arrival made by this frame's movement is noticed in the next one.
  const float d = Vector3::Distance(pet->position(), targetPosition);

  if (d > kReachedWithin) {
    const int command = PlayerPrefs::GetInt(CourseCommandKey);
    switch (KindOf(index)) {
      case WaypointKind::Run:
        PlayRun();
        Steer(targetPosition, runSpeed);
        SetView(false, true);
        if (command >= 1 && command <= 3) {
          // An accepted command leads to the hurdle at once: from 4 to 5. Without one the dog
          // reaches 4 and the arrival step below adds 2, giving 6, the walk waypoint. Waypoint 32
          // is excluded because no waypoint follows it.
          if (d < kCommandWithin && CommandFlag(command) && index != kLastWaypoint) index += 1;
          if (PlayerPrefs::GetInt(RouteStartedKey) == 1) FadeIndicators(command);
        }
        break;
      case WaypointKind::Hurdle:
        // Command 1 takes the hurdle at walking pace, matching its walk clip; in other cases the
        // dog keeps its running speed.
        Steer(targetPosition, command == 1 && MainGameController::uiRequestC ? walkSpeed : runSpeed);
        SetView(true, false);
        if (command == 3 && MainGameController::uiRequestB) PlayTrot();
        // The jump waits until the dog is within 4 units, whereas the trot and walk clips may
        // start anywhere on the leg.
        if (command == 2 && d < kJumpWithin && MainGameController::uiRequestA) PlayJump();
        if (command == 1 && MainGameController::uiRequestC) PlayWalk();
        break;
      case WaypointKind::Walk:
        PlayWalk();
        Steer(targetPosition, walkSpeed);
        SetView(false, true);
        break;
      case WaypointKind::None: break;
    }
  }
  if (d <= kReachedWithin) {
    if (index == kRouteEnd || index == kLastWaypoint) {
      EndRoute();
      // The index stays put, so this branch is reached again each frame while the dog stands here;
      // routeEndArmed keeps the ending from repeating.
      return index;
    }
    if (index % 3 != 0) {
      if (KindOf(index) == WaypointKind::Hurdle) ++resultCount;
      walkArmed = runArmed = jumpArmed = trotArmed = true;
      // Adding 2 serves both kinds: run waypoint 4 leads to walk waypoint 6, and hurdle 5 leads to
      // run waypoint 7. Only hurdles raise the count.
      return index + 2;
    }
    // A walk leg uses only the walk clip, so the other flags are still armed from the run waypoint
    // before it.
    walkArmed = true;
    return index + 1;
  }
  return index;
}

void PetRouteMover::Steer(const Vector3& target, float speed) { SteerToward(*pet, target, turnRate, speed); }

// Needs a command from 1 to 3, which StepAlongRoute checks first; other values would index outside
// the table.
void PetRouteMover::FadeIndicators(int command) {
  const auto& fades = kIndicatorFades[static_cast<std::size_t>(command - 1)];
  for (int child = 1; child <= 3; ++child) {
    const IndicatorFade& fade = fades[static_cast<std::size_t>(child - 1)];
    game::ImageOf(game::Child(*commandIndicators, child))
        .CrossFadeColor(fade.white ? kIndicatorWhite : kIndicatorBlue, fade.seconds, false, true);
  }
}

// Every route's indicators start blue. An indicator the last route left white would otherwise stay
// white, and a first hurdle asking its command would never turn it white. They fade, so the change
// shows while they are on the screen.
void PetRouteMover::ResetIndicators() {
  for (int child = 1; child <= 3; ++child)
    game::ImageOf(game::Child(*commandIndicators, child))
        .CrossFadeColor(kIndicatorBlue, kIndicatorResetSeconds, false, true);
}

// Once per route: the finish, its props looking at the finish target, the task-done panel and
// the result 2 s later.
void PetRouteMover::EndRoute() {
  if (!routeEndArmed) return;
  routeEndArmed = false;
  PlayFinish();
  ClampedSmoothFollow::viewA = false;
  ClampedSmoothFollow::viewB = false;
  ClampedSmoothFollow::viewC = true;
  const engine::GameObject& lookTarget = game::FindRequired(FinishLookTargetName);
  // The props are child 9 of the dog itself, with the cheering figure as their child 0, so every
  // dog model used here must keep that child order.
  engine::GameObject& props = game::Child(pet->gameObject(), kFinishPropsChild);
  props.SetActive(true);
  engine::GameObject& cheer = game::Child(props, 0);
  cheer.SetActive(true);
  game::AnimatorOf(cheer).SetBool(TaskBoolA, true);
  cheer.transform().LookAt(lookTarget.transform());
  engine::GameObject& second = game::Child(props, 1);
  second.SetActive(true);
  second.transform().LookAt(lookTarget.transform());
  ControllerOn(mainController).taskDonePanel->SetActive(true);
  Invoke(ShowResultMethodName, kResultDelaySeconds);
}

engine::Animator& PetRouteMover::PetAnimator() const { return game::AnimatorOf(pet->gameObject()); }

void PetRouteMover::PlayRun() {
  PlayOnce(runArmed, PetAnimator(), petName, RunStateSuffix, kRunSpeedParam, crossFadeTime);
}
void PetRouteMover::PlayWalk() {
  PlayOnce(walkArmed, PetAnimator(), petName, MoveStateSuffix, kWalkSpeedParam, crossFadeTime);
}
void PetRouteMover::PlayTrot() {
  PlayOnce(trotArmed, PetAnimator(), petName, TrotStateSuffix, kTrotSpeedParam, crossFadeTime);
}
void PetRouteMover::PlayJump() {
  PlayOnce(jumpArmed, PetAnimator(), petName, JumpName, std::nullopt, crossFadeTime);
}
// Takes no armed flag, unlike the other clips; EndRoute's guard is what keeps it to one play per
// route.
void PetRouteMover::PlayFinish() {
  PetAnimator().CrossFade(petName + std::string(FinishStateSuffix), crossFadeTime);
}

void PetRouteMover::ShowResult() {
  ShowResultPanel(*resultPanel, std::to_string(resultCount) + std::string(ResultCountSuffix),
                  ResultLinePrefix, resultCount);
  CancelInvoke();
}

// Closing the result also drops results still scheduled, so none reopens the panel.
void PetRouteMover::CloseResult() {
  CancelInvoke();
  game::AnimatorOf(*resultPanel).SetBool(TaskBoolB, false);
  resultPanel->SetActive(false);
  commandIndicators->SetActive(false);
  game::Child(game::FindRequired(MainControllerObjectName), 0).SetActive(false);
  // The index must be cleared along with re-arming the end: left at 31 with the dog still there,
  // the next frame would end the route again.
  waypointIndex = 0;
  routeEndArmed = true;
}

void PetRouteMover::DecreaseEnergy() { DecreaseSelectedEnergy(ControllerOn(mainController)); }

// Moves on from one of the first five hurdles to the run waypoint after it, such as 5 to 7,
// without counting the hurdle or re-arming the clips. Other indices are left as they are.
void PetRouteMover::SkipObstacleExit() {
  if (waypointIndex == 2 || waypointIndex == 5 || waypointIndex == 8 || waypointIndex == 11 ||
      waypointIndex == 14)
    waypointIndex += 2;
}

const engine::MethodTable& PetRouteMover::Table() {
  using M = PetRouteMover;
  // ShowResult is registered under the same constant that EndRoute passes to Invoke; the two must
  // stay equal for the result to appear.
  static const engine::MethodTable table = engine::MethodTable::Of<M>()
                                               .Add(std::string(ShowResultMethodName), &M::ShowResult)
                                               .Add("CloseResult", &M::CloseResult)
                                               .Add("DecreaseEnergy", &M::DecreaseEnergy)
                                               .Add("SkipObstacleExit", &M::SkipObstacleExit);
  return table;
}

}  // namespace tasks
