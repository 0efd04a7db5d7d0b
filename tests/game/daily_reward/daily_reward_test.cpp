// The daily reward on a fake clock and a fixed time zone: the stored binary form, the countdown
// caption, the claim and its amount, the reward presentation, the singleton across a scene load,
// a restart from the saved store and a bad stored time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/daily_reward/daily_reward_names.h"
#include "game/daily_reward/daily_reward_panel.h"
#include "game/daily_reward/daily_reward_timer.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/text.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Ref;
using engine::TimeSpan;

// The fake clock: the current UTC moment in ticks.
std::int64_t fakeUtcTicks = 0;

// Moves the wall clock that DateTime reads, not the engine's frame time. Captions are written
// during a frame, so a test that wants to see the new time steps the world afterwards.
void Advance(TimeSpan span) { fakeUtcTicks += span.Ticks(); }

// The wait a claim is expected to start: a claim at 12:00 UTC makes the next reward due at 18:00
// UTC.
const TimeSpan kSixHours(6, 0, 0);

// The reward screen as a scene lays it out.
struct RewardScene {
  // These are Refs and not plain pointers because some tests destroy the objects behind them: a
  // Ref to a destroyed object tests false, which is how the scene-load test sees the copy go.
  Ref<DailyRewardTimer> timer;
  Ref<DailyRewardPanel> panel;
  Ref<engine::Text> countdown;
  Ref<GameObject> claimButton;
  Ref<GameObject> claimPanel;
  Ref<GameObject> popup;
  Ref<GameObject> gift;
  Ref<GameObject> opened;
  Ref<GameObject> rewardText;
  Ref<engine::Text> amount;
};

GameObject& Under(GameObject& parent, std::string name) {
  GameObject& child = GameObject::Create(std::move(name));
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

// Puts an Animator with one Bool parameter on the object, so that what the panel sets can be read
// back through GetBool.
void AddBool(GameObject& object, std::string_view name) {
  object.AddComponent<Animator>().AddParameter(std::string(name), AnimatorParameterType::Bool);
}

// Creates its objects in the running world, so it has to be called from a world build or from a
// registered scene. The timer sits on a root object of its own, apart from the canvas, so it can
// outlive the rest of the scene or be destroyed alone.
RewardScene MakeRewardScene() {
  RewardScene s;
  s.timer = GameObject::Create("RewardTimer").AddComponent<DailyRewardTimer>();
  GameObject& canvas = GameObject::Create("RewardCanvas");
  GameObject& claimPanel = Under(canvas, "ClaimPanel");
  GameObject& button = Under(claimPanel, "ClaimButton");
  AddBool(button, DailyRewardReadyBool);
  GameObject& countdown = Under(button, "Countdown");
  s.countdown = countdown.AddComponent<engine::Text>();

  GameObject& popup = Under(canvas, "RewardPopup");
  GameObject& gift = Under(popup, "Gift");
  auto& sound = gift.AddComponent<engine::AudioSource>();
  sound.clip = engine::AudioClip::Create("GiftOpen", 1.0f);
  // A claim activates the popup that holds the gift. With playOnAwake on, the sound would start at
  // that moment instead of when the gift is opened.
  sound.playOnAwake = false;
  AddBool(gift, DailyRewardGiftBool);
  GameObject& opened = Under(popup, "Opened");
  opened.SetActive(false);
  // Popup, opened gift and reward text start hidden, so a later activeSelf of true shows that the
  // panel switched them on.
  popup.SetActive(false);
  GameObject& rewardText = Under(canvas, "RewardText");
  s.amount = Under(rewardText, "Amount").AddComponent<engine::Text>();
  rewardText.SetActive(false);

  // The panel lives on the canvas, not on the claim panel that a claim hides. It therefore keeps
  // updating after the claim, and the caption inside the hidden part still moves on to 06:00:00.
  auto& panel = canvas.AddComponent<DailyRewardPanel>();
  panel.timer = s.timer;
  panel.countdownText = s.countdown;
  panel.countdownObject = &countdown;
  panel.claimButton = &button;
  panel.rewardTextObject = &rewardText;
  panel.rewardPopup = &popup;
  panel.claimPanel = &claimPanel;
  s.panel = panel;
  s.claimButton = &button;
  s.claimPanel = &claimPanel;
  s.popup = &popup;
  s.gift = &gift;
  s.opened = &opened;
  s.rewardText = &rewardText;
  return s;
}

// What a scene load builds, for the test that loads the reward scene over a running one.
RewardScene loadedScene;
constexpr std::string_view kLoadedSceneName = "DailyRewardTestScene";

// Each test gets a frozen clock, a known time zone and a new world. The clock, the offset and the
// timer's statics are process-wide, so the destructor puts them back for whatever test runs next.
class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() {
    // With the two-hour offset set below, this instant is 14:00 local time. It stays there until a
    // test calls Advance, so comparisons with DateTime::Now() can be exact to the tick.
    fakeUtcTicks = DateTime(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetClock([] { return fakeUtcTicks; });
    DateTime::SetLocalOffset(TimeSpan(2, 0, 0));
    NewWorld();
  }
  ~DailyRewardTest() override {
    // The world goes first, while the fake clock and the timer's statics are still in place for
    // anything its teardown runs.
    world.reset();
    DailyRewardTimer::ResetStatics();
    DateTime::ResetClock();
    DateTime::SetLocalOffset(TimeSpan::Zero);
  }

  // A fresh engine with an empty store, as a new run of the program begins.
  void NewWorld() {
    // The order matters: the old world is torn down, then the statics are cleared, then the new
    // world is built. A reset done earlier would happen while the old timer still exists. The fake
    // clock is left alone, so time carries on across a restart.
    world.reset();
    DailyRewardTimer::ResetStatics();
    world.emplace();
  }
  // The reward scene, through its first frame (Awake, Start, the first Updates).
  void BuildScene() {
    world->Build([&] { scene = MakeRewardScene(); });
    world->Step();
  }

  // Reads the text the panel last wrote, so it reflects the latest frame and not the current
  // clock.
  [[nodiscard]] std::string Caption() const { return scene.countdown->text; }
  [[nodiscard]] bool ReadyBool() const {
    return scene.claimButton->GetComponent<Animator>()->GetBool(DailyRewardReadyBool);
  }
  [[nodiscard]] static int Coins() { return PlayerPrefs::GetInt(CoinsKey); }
  // Parses the stored text directly instead of going through LoadNextRewardTime, so the tests
  // check what was really saved. Needs a valid number under the key.
  [[nodiscard]] static DateTime StoredNext() {
    return DateTime::FromBinary(engine::ParseInt64(PlayerPrefs::GetString(NextRewardTimeKey)));
  }
  // Works without a timer object, so a test can fill the store before BuildScene, which is when
  // the timer picks the value up.
  static void StoreNext(DateTime local) { DailyRewardTimer::SaveNextRewardTime(local); }

  // Optional so that a test can end one engine and start another. After NewWorld the Refs in scene
  // belong to the old world until BuildScene fills them again.
  std::optional<engine::testing::HeadlessWorld> world;
  RewardScene scene;
};

// Accepts 20, 25, 30, 35, 40, 45 and 50. Zero is refused, so the check also proves that something
// was paid.
bool IsRewardAmount(int reward) { return reward >= 20 && reward <= 50 && reward % 5 == 0; }

TEST_F(DailyRewardTest, BinaryFormStoresALocalTimeAsItsUtcInstant) {
  const DateTime now = DateTime::Now();
  StoreNext(now);
  // A local time is marked by the top bit of the 64-bit value, which makes the stored number
  // negative.
  EXPECT_EQ(PlayerPrefs::GetString(NextRewardTimeKey).front(), '-');
  const DateTime loaded = DailyRewardTimer::LoadNextRewardTime();
  EXPECT_EQ(loaded.Ticks(), now.Ticks());
  EXPECT_EQ(loaded.Kind(), DateTimeKind::Local);

  // Read in another zone, the same instant shows as that zone's local time.
  DateTime::SetLocalOffset(TimeSpan(-3, 0, 0));
  // The instant is 12:00 UTC. It read as 14:00 at +2 and reads as 09:00 at -3, hence five hours
  // fewer ticks.
  EXPECT_EQ(DailyRewardTimer::LoadNextRewardTime().Ticks(), now.Ticks() - TimeSpan(5, 0, 0).Ticks());
}

TEST_F(DailyRewardTest, BinaryFormDecodesUnspecifiedUtcAndMissingValues) {
  // A small positive number has neither of the two kind bits set, so it is read as plain ticks of
  // unspecified kind.
  PlayerPrefs::SetString(NextRewardTimeKey, "12345");
  EXPECT_EQ(DailyRewardTimer::LoadNextRewardTime().Ticks(), 12345);
  EXPECT_EQ(DailyRewardTimer::LoadNextRewardTime().Kind(), DateTimeKind::Unspecified);

  const std::int64_t utcTicks = DateTime(2030, 1, 2, 3, 4, 5).Ticks();
  // Bit 62 marks a UTC time. Decoding has to strip it again to give back the bare ticks.
  PlayerPrefs::SetString(NextRewardTimeKey, engine::ToText(utcTicks | (std::int64_t{1} << 62)));
  EXPECT_EQ(DailyRewardTimer::LoadNextRewardTime().Ticks(), utcTicks);
  EXPECT_EQ(DailyRewardTimer::LoadNextRewardTime().Kind(), DateTimeKind::Utc);

  PlayerPrefs::DeleteKey(NextRewardTimeKey);
  EXPECT_EQ(DailyRewardTimer::LoadNextRewardTime(), DateTime::Now());
}

// With no stored time the load falls back to the current moment, so nothing remains and the reward
// is ready at once.
TEST_F(DailyRewardTest, AFirstRunShowsTheRewardReady) {
  BuildScene();
  EXPECT_EQ(Caption(), DailyRewardReadyText);
  EXPECT_TRUE(ReadyBool());
}

TEST_F(DailyRewardTest, RewardIsReadyAtExactlyZeroRemaining) {
  struct Case {
    std::int64_t ticksLeft;
    bool ready;
  };
  // A single tick, 100 nanoseconds, separates ready from waiting. With one tick left the caption
  // already reads 00:00:00, yet the button is not ready and a click pays nothing. Each case starts
  // with an empty store, so Coins() begins at zero.
  for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.ticksLeft);
    NewWorld();
    StoreNext(DateTime::Now().AddTicks(c.ticksLeft));
    BuildScene();

    EXPECT_EQ(Caption(), c.ready ? std::string(DailyRewardReadyText) : "00:00:00");
    EXPECT_EQ(ReadyBool(), c.ready);
    scene.panel->OnClaimClicked();
    EXPECT_EQ(Coins() > 0, c.ready);
  }
}

TEST_F(DailyRewardTest, CountdownShowsHoursModulo24MinutesAndWholeSeconds) {
  struct Case {
    TimeSpan left;
    const char* caption;
  };
  // The first case is a day plus 01:03:04, and the day is dropped. The second adds 9,000,000
  // ticks, 0.9 seconds, which are cut off and not rounded up. A full 24 hours shows 00:00:00 but
  // is still not ready.
  const Case cases[] = {
      {TimeSpan(1, 1, 3, 4), "01:03:04"},
      {TimeSpan(TimeSpan(5, 59, 59).Ticks() + 9'000'000), "05:59:59"},
      {TimeSpan(24, 0, 0), "00:00:00"},
      {TimeSpan(0, 0, 1), "00:00:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    NewWorld();
    StoreNext(DateTime::Now() + c.left);
    BuildScene();
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_FALSE(ReadyBool());
  }
}

TEST_F(DailyRewardTest, RewardFromDrawRoundsHalvesToEvenThenDownToAMultipleOfFive) {
  struct Case {
    float draw;
    int reward;
  };
  // 24.5 and 44.5 tell the rounding rules apart: to even they become 24 and 44 and pay 20 and 40,
  // while rounding halves up would give 25 and 45. 47.5 becomes 48 and pays 45; 49.5 becomes 50
  // and pays 50.
  const Case cases[] = {{20.0f, 20}, {22.5f, 20}, {24.5f, 20}, {25.5f, 25}, {29.6f, 30}, {44.5f, 40},
                        {47.5f, 45}, {49.4f, 45}, {49.5f, 50}, {50.0f, 50}, {21.0f, 20}};
  for (const Case c : cases) EXPECT_EQ(DailyRewardPanel::RewardFromDraw(c.draw), c.reward) << c.draw;
}

TEST_F(DailyRewardTest, ClaimPaysAMultipleOfFiveRestartsTheTimerAndOpensTheGift) {
  BuildScene();
  scene.panel->OnClaimClicked();

  const int reward = scene.panel->reward;
  EXPECT_TRUE(IsRewardAmount(reward)) << reward;
  EXPECT_EQ(Coins(), reward);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsEarnedTotalKey), reward);
  EXPECT_EQ(StoredNext(), DateTime::Now() + kSixHours);
  EXPECT_EQ(scene.timer->nextRewardTime, DateTime::Now() + kSixHours);
  // No frame has run since the click, so the claim itself must clear the ready flag; waiting for
  // the next update would be too late.
  EXPECT_FALSE(ReadyBool());
  EXPECT_FALSE(scene.claimPanel->activeSelf());
  EXPECT_TRUE(scene.popup->activeSelf());
  EXPECT_TRUE(scene.gift->activeSelf());
  EXPECT_TRUE(scene.gift->GetComponent<Animator>()->GetBool(DailyRewardGiftBool));

  // A second click, in the same frame or later, finds the reward counting again.
  scene.panel->OnClaimClicked();
  world->Step();
  scene.panel->OnClaimClicked();
  EXPECT_EQ(Coins(), reward);
  // The clock has not moved, so the caption shows the full interval, and the refused clicks have
  // not restarted or shortened it.
  EXPECT_EQ(Caption(), "06:00:00");
}

TEST_F(DailyRewardTest, EveryClaimOverManyIntervalsPaysFromTwentyToFifty) {
  BuildScene();
  int paid = 0;
  for (int claim = 0; claim < 300; ++claim) {
    scene.panel->OnClaimClicked();
    ASSERT_TRUE(IsRewardAmount(scene.panel->reward)) << scene.panel->reward;
    paid += scene.panel->reward;
    // Advancing by exactly the interval leaves zero remaining, the earliest moment a claim is
    // accepted. A refused claim would leave the old reward in the panel and be added to paid
    // again, so the totals below would no longer match.
    Advance(kSixHours);
    world->Step();
  }
  EXPECT_EQ(Coins(), paid);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsEarnedTotalKey), paid);
}

TEST_F(DailyRewardTest, ARangeWhoseEndsAreNotMultiplesOfFiveCanPayBelowItsLowerEnd) {
  BuildScene();
  // With both ends at 21 the draw can only be 21, which is cut down to 20: the multiple-of-five
  // step comes after the draw and is not clamped to the range.
  scene.timer->minReward = 21.0f;
  scene.timer->maxReward = 21.0f;
  scene.panel->OnClaimClicked();
  EXPECT_EQ(scene.panel->reward, 20);
}

TEST_F(DailyRewardTest, OpeningTheGiftPlaysItsSoundThenShowsTheAmount) {
  BuildScene();
  scene.panel->OnClaimClicked();
  // Empties the log after the claim, so the single entry expected below must come from opening the
  // gift.
  engine::AudioLog::Clear();
  const double openedAt = world->engine().time().time;

  scene.panel->CloseClaimedPopup();

  const auto played = engine::AudioLog::Entries();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].objectName, "Gift");
  EXPECT_EQ(played[0].kind, engine::AudioLogKind::Play);
  EXPECT_FALSE(scene.gift->activeSelf());
  EXPECT_TRUE(scene.opened->activeSelf());

  // The two checks bracket a delay of about 2.5 seconds between opening the gift and showing the
  // amount.
  world->RunUntil(openedAt + 2.45);
  EXPECT_FALSE(scene.rewardText->activeSelf());
  world->RunUntil(openedAt + 2.55);
  EXPECT_TRUE(scene.rewardText->activeSelf());
  EXPECT_EQ(scene.amount->text, std::string(DailyRewardTextPrefix) + engine::ToText(scene.panel->reward) +
                                    std::string(DailyRewardTextSuffix));
}

TEST_F(DailyRewardTest, DisablingFreezesTheCaptionButAClaimStillPays) {
  BuildScene();
  // Set after the first frame, so the caption already shows the ready text. It then stays that way
  // even though the claim has restarted the countdown, while the ready flag is still cleared by
  // the claim.
  scene.timer->disableDailyReward = true;
  scene.panel->OnClaimClicked();
  world->StepFrames(3);

  EXPECT_GT(Coins(), 0);
  EXPECT_EQ(Caption(), DailyRewardReadyText);
  EXPECT_FALSE(ReadyBool());
}

TEST_F(DailyRewardTest, TheCountdownCarriesOnAcrossARestart) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "daily_reward_restart.prefs";
  // Removes a file left by an earlier run, which could otherwise hold a time that blocks the
  // claim.
  std::filesystem::remove(file);
  PlayerPrefs::Bind(file);
  BuildScene();
  scene.panel->OnClaimClicked();
  const int reward = scene.panel->reward;
  {
    // Reads the file while the first world is still running, so the save cannot depend on a clean
    // shutdown. The block closes the stream before the file is bound again.
    std::ifstream saved(file);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(std::string(NextRewardTimeKey)), std::string::npos);  // saved at once
  }

  // One hour later the program starts again, on a device now in another time zone.
  NewWorld();
  Advance(TimeSpan(1, 0, 0));
  DateTime::SetLocalOffset(TimeSpan(-5, 0, 0));
  // Shows that the new store starts empty, so whatever is read after Bind comes from the file.
  ASSERT_EQ(PlayerPrefs::GetString(NextRewardTimeKey), "");
  PlayerPrefs::Bind(file);
  BuildScene();

  // Six hours less the one that passed. The zone moved from +2 to -5, but the stored instant is
  // UTC, so the remaining time does not change.
  EXPECT_EQ(Caption(), "05:00:00");
  EXPECT_FALSE(ReadyBool());
  scene.panel->OnClaimClicked();
  // The balance came back from the file, and the early click added nothing to it.
  EXPECT_EQ(Coins(), reward);

  Advance(TimeSpan(5, 0, 0));
  world->Step();
  EXPECT_EQ(Caption(), DailyRewardReadyText);
  std::filesystem::remove(file);
}

TEST_F(DailyRewardTest, ABadStoredTimeIsLoggedAndTheRewardShowsReady) {
  // Covers text that is not a plain decimal number, a number too large for 64 bits, and numbers
  // that parse but hold no valid date. The last entry is the lowest 64-bit value plus
  // 4,000,000,000,000,000,000: the sign bit marks it local and the remaining ticks are too many.
  const char* texts[] = {
      "abc",
      "12x",
      " 5",
      "5 ",
      "0x10",
      "",
      "99999999999999999999",
      "4000000000000000000",   // unspecified ticks past the last date
      "-5223372036854775808",  // a local time whose UTC ticks are past the last date
  };
  for (const char* text : texts) {
    if (*text == '\0') continue;
    SCOPED_TRACE(text);
    NewWorld();
    PlayerPrefs::SetString(NextRewardTimeKey, text);
    BuildScene();

    EXPECT_TRUE(world->log().Contains(LogLevel::Error, "FormatError"));
    // The failed load leaves the earliest possible date, which is long past, so the player gets a
    // ready reward and not a blocked one.
    EXPECT_EQ(scene.timer->nextRewardTime, DateTime::MinValue);
    EXPECT_EQ(Caption(), DailyRewardReadyText);
    EXPECT_TRUE(ReadyBool());

    scene.panel->OnClaimClicked();
    EXPECT_TRUE(IsRewardAmount(Coins()));
    // The claim overwrites the bad text with a valid time, so the next load works again.
    EXPECT_EQ(StoredNext(), DateTime::Now() + kSixHours);
  }
}

TEST_F(DailyRewardTest, TheFirstTimerSurvivesASceneLoadAndItsCopyDestroysItself) {
  // The scene registry is process-wide, so a repeated run of this test would otherwise register
  // the name twice.
  if (engine::SceneRegistry::IndexOf(kLoadedSceneName) < 0)
    engine::SceneRegistry::Register(std::string(kLoadedSceneName), [] { loadedScene = MakeRewardScene(); });
  BuildScene();
  DailyRewardTimer* first = scene.timer.Get();
  scene.panel->OnClaimClicked();
  const int firstReward = scene.panel->reward;
  // Makes the reward ready again before the load, so the new scene can show the ready caption and
  // accept a claim.
  Advance(kSixHours);

  ASSERT_TRUE(world->LoadScene(std::string(kLoadedSceneName)));
  EXPECT_TRUE(loadedScene.timer);  // the copy's destroy waits for the end of the frame
  world->StepFrames(2);

  EXPECT_EQ(DailyRewardTimer::Instance().Get(), first);
  EXPECT_FALSE(loadedScene.timer);
  EXPECT_EQ(engine::Object::FindObjectsOfType<DailyRewardTimer>().size(), 1u);
  // The loaded panel's own timer reference is dead by now, so its caption must come from the
  // surviving instance.
  EXPECT_EQ(loadedScene.countdown->text, DailyRewardReadyText);

  // The new scene's panel still refers to the destroyed copy, and its claim works.
  loadedScene.panel->OnClaimClicked();
  EXPECT_TRUE(IsRewardAmount(loadedScene.panel->reward));
  EXPECT_EQ(Coins(), firstReward + loadedScene.panel->reward);
  // The claim made through the new scene restarted the first timer, not the destroyed copy.
  EXPECT_EQ(first->Remaining(), kSixHours);
  EXPECT_EQ(world->log().Count(LogLevel::Error), 0u);
  // This variable outlives the fixture, so its Refs are dropped before the world they point into
  // is torn down.
  loadedScene = {};
}

TEST_F(DailyRewardTest, WithoutATimerThePanelFailsEachFrameAndChangesNothing) {
  BuildScene();
  engine::Object::DestroyImmediate(Ref<engine::Object>(&scene.timer->gameObject()));
  // Clears anything logged so far, so the count below is exactly one error for each of the two
  // frames.
  world->log().Clear();
  world->StepFrames(2);

  EXPECT_EQ(world->log().Count(LogLevel::Error, "MissingReferenceError"), 2u);
  // Called straight from the test, the exception reaches the caller; in a frame update the engine
  // catches it and logs it instead.
  EXPECT_THROW(scene.panel->OnClaimClicked(), engine::MissingReferenceError);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(DailyRewardTest, AClaimWhosePopupIsMissingHasAlreadyPaid) {
  BuildScene();
  // Fixes the order of steps within a claim: the coins, the new time and the hiding of the claim
  // panel come before the popup is touched, so a failure there loses none of them.
  engine::Object::DestroyImmediate(Ref<engine::Object>(scene.popup));

  EXPECT_THROW(scene.panel->OnClaimClicked(), engine::MissingReferenceError);
  EXPECT_TRUE(IsRewardAmount(Coins()));
  EXPECT_EQ(StoredNext(), DateTime::Now() + kSixHours);
  EXPECT_FALSE(scene.claimPanel->activeSelf());
}

}  // namespace
}  // namespace game
