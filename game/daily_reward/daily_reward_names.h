#pragma once
// Texts of the daily reward: captions, the countdown format, the amount's text, animator bools and
// the panel's timed-invocation name. The stored key NextRewardTimeKey is in pet_care_record.h.

#include <string_view>

namespace game {

inline constexpr std::string_view DailyRewardReadyText = "Claim!";
// Hours (0 to 23), minutes and seconds of the time left.
inline constexpr std::string_view DailyRewardCountdownFormat = "{0:00}:{1:00}:{2:00}";
inline constexpr std::string_view DailyRewardTextPrefix = "You got ";
inline constexpr std::string_view DailyRewardTextSuffix = " coins!";

// Animator bools: on the claim button while the reward is ready, on the gift when it appears.
inline constexpr std::string_view DailyRewardReadyBool = "RewardReady";
inline constexpr std::string_view DailyRewardGiftBool = "GiftShown";

// The amount appears this long after the gift is opened, in scaled seconds.
inline constexpr float RewardTextDelaySeconds = 2.5f;
inline constexpr std::string_view ShowRewardTextMethodName = "ShowRewardText";

}  // namespace game
