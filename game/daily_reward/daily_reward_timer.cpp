/*
 * Keeps one due time for the whole run and derives the time left from it. Start loads the due time
 * from the store, Update subtracts the clock from it each frame, and SetNextReward replaces it and
 * saves it. Because an absolute time is stored, the countdown also advances while the game is
 * closed.
 */
#include "game/daily_reward/daily_reward_timer.h"

#include <string>

#include "game/common/pet_care_record.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/text.h"

namespace game {

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::Ref;
using engine::TimeSpan;

Ref<DailyRewardTimer>& TheInstance() {
  static Ref<DailyRewardTimer> instance;
  return instance;
}

}  // namespace

Ref<DailyRewardTimer> DailyRewardTimer::Instance() { return TheInstance(); }

void DailyRewardTimer::set_Instance(const Ref<DailyRewardTimer>& timer) { TheInstance() = timer; }

void DailyRewardTimer::Awake() {
  const Ref<engine::Object> object(&gameObject());
  // A reference to a destroyed timer tests false, so a later timer can take the place.
  if (TheInstance()) {
    engine::Object::Destroy(object);
    return;
  }
  TheInstance() = this;
  engine::Object::DontDestroyOnLoad(object);
}

void DailyRewardTimer::Start() { nextRewardTime = LoadNextRewardTime(); }

void DailyRewardTimer::Update() { remaining_ = CalculateRemaining(nextRewardTime); }

DateTime DailyRewardTimer::LoadNextRewardTime() {
  const std::string stored = PlayerPrefs::GetString(NextRewardTimeKey, "");
  if (stored.empty()) return DateTime::Now();
  const std::int64_t binary = engine::ParseInt64(stored);
  try {
    return DateTime::FromBinary(binary);
  } catch (const engine::ArgumentError& error) {
    // Rethrown as FormatError so that callers meet one error type for unparsable text and for an
    // impossible date.
    throw engine::FormatError("the stored next reward time is not a valid date: " +
                              std::string(error.what()));
  }
}

TimeSpan DailyRewardTimer::CalculateRemaining(DateTime next) { return next - DateTime::Now(); }

void DailyRewardTimer::SetNextReward(int hoursAhead, int minutesAhead, int secondsAhead) {
  // Counts from the moment of the call, not from the previous due time: with 6, 0, 0 at 10:00 the
  // next reward is due at 16:00, however long the last one waited.
  nextRewardTime = DateTime::Now() + TimeSpan(hoursAhead, minutesAhead, secondsAhead);
  remaining_ = CalculateRemaining(nextRewardTime);
  SaveNextRewardTime(nextRewardTime);
}

void DailyRewardTimer::SaveNextRewardTime(DateTime value) {
  PlayerPrefs::SetString(NextRewardTimeKey, engine::ToText(value.ToBinary()));
  PlayerPrefs::Save();
}

void DailyRewardTimer::ResetStatics() { TheInstance() = nullptr; }

}  // namespace game
