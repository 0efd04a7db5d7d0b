#pragma once
// DailyRewardTimer: keeps the time of the next daily reward and counts down to it every frame.
// The first timer to wake becomes Instance and lives for the whole run (kept across scene
// loads); a later copy destroys its own object in its Awake (at the end of that frame) and never
// starts.
//
// The next reward time is stored under NextRewardTimeKey as the signed decimal text of its 64-bit
// binary form (DateTime::ToBinary: a local time is its UTC instant with the top bit set, so the
// text starts with '-') and the store is saved at once. Times come from DateTime::Now(), whose
// clock and time zone are injectable. States: counting (Remaining() > 0) and ready (<= 0); with
// nothing stored the reward is ready at once.

#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/runtime/datetime.h"

namespace game {

class DailyRewardTimer : public engine::Script {
 public:
  ENGINE_COMPONENT(DailyRewardTimer)

  // Time left until the next reward, recomputed every frame; zero or below means ready.
  [[nodiscard]] engine::TimeSpan Remaining() const { return remaining_; }
  void set_Remaining(engine::TimeSpan value) { remaining_ = value; }

  // Freezes the panel's caption and ready flag (claims still pay).
  bool disableDailyReward = false;
  // The interval between two rewards.
  int hours = 6;
  int minutes = 0;
  int seconds = 0;
  // The reward draw's range, both ends included.
  float minReward = 20.0f;
  float maxReward = 50.0f;
  // When the next reward becomes ready, as a local time (the zero date-time until Start).
  engine::DateTime nextRewardTime{};

  // The one live timer; none before the first timer wakes or once it is destroyed.
  [[nodiscard]] static engine::Ref<DailyRewardTimer> Instance();
  static void set_Instance(const engine::Ref<DailyRewardTimer>& timer);

  void Awake() override;
  // Loads nextRewardTime. Bad stored text ends Start with a FormatError: the time stays zero, so
  // the reward shows as ready, and the next claim stores a valid value over it.
  void Start() override;
  void Update() override;

  // The stored next reward time; the current local time when none is stored. Throws FormatError
  // when the text is not a signed decimal 64-bit integer, or names a time outside the date range.
  [[nodiscard]] static engine::DateTime LoadNextRewardTime();
  // next minus the current local time (a plain difference of ticks).
  [[nodiscard]] static engine::TimeSpan CalculateRemaining(engine::DateTime next);
  // The next reward comes that long from now: stored and saved at once. Remaining() follows at
  // once, so a second claim within the same frame finds the reward no longer ready.
  void SetNextReward(int hoursAhead, int minutesAhead, int secondsAhead);
  // Stores the value's binary form under NextRewardTimeKey and saves the store to its file.
  static void SaveNextRewardTime(engine::DateTime value);

  // Forgets the instance (tests).
  static void ResetStatics();

 private:
  engine::TimeSpan remaining_{};
};

}  // namespace game
