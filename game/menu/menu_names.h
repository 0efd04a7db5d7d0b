#pragma once
// Every text of the loading screen and the main menu: the scene's objects found by name, the tag
// of the music, animator parameters, configured links and log lines. Names the controller shares
// (AdManagerObjectName, the scene names, LoadingScreenOpenBool, the idle suffixes) are in
// controller_names.h; the switch keys, which are also the switch buttons' animator bools, in
// pet_care_record.h.

#include <string_view>

namespace game {

// Scenes. The menu and game scenes' names are MenuSceneName and GameSceneName.
inline constexpr std::string_view LoadingSceneName = "Loading";

// Tags. The first object carrying PlayerTag holds the music's audio source.
inline constexpr std::string_view PlayerTag = "Player";

// Menu objects found by name, each with its animator bool (C's bool has the object's text).
inline constexpr std::string_view MenuObjectNameA = "MenuSign";
inline constexpr std::string_view MenuObjectNameB = "MenuClouds";
inline constexpr std::string_view MenuObjectNameC = "MenuBanner";
inline constexpr std::string_view MenuObjectBoolA = "SignIn";
inline constexpr std::string_view MenuObjectBoolB = "CloudsIn";
// The audio source played once when the menu starts.
inline constexpr std::string_view MenuStartSoundName = "MenuStartSound";

// Animator parameters.
inline constexpr std::string_view PlayTransitionTrigger = "Play";  // loading animation, play transition
inline constexpr std::string_view MenuPanelBool = "MenuPanelIn";
inline constexpr std::string_view MenuTitleBoolA = "TitleIn";
inline constexpr std::string_view MenuTitleBoolB = "TitleShown";
inline constexpr std::string_view QuitPanelBool = "QuitOpen";
inline constexpr std::string_view CoinsPanelBool = "CoinsOpen";

// The method of MainMenuController run 1.5 s after the coins panel opens.
inline constexpr std::string_view CoinsPanelInvokeName = "RefreshCoinsText";

// Configured links: the game's store page and the publisher's catalogue.
inline constexpr std::string_view RateLinkUrl = "market://details?id=com.example.petcare";
inline constexpr std::string_view MoreGamesUrl =
    "https://play.google.com/store/apps/developer?id=Example+Games";

// Scene objects the program's input scripts and the tests click or look at.
inline constexpr std::string_view SplashLoaderObjectName = "SplashLoader";
inline constexpr std::string_view LoadingAnimationName = "LoadingAnimation";
inline constexpr std::string_view MenuControllerObjectName = "MenuController";
inline constexpr std::string_view MenuPetName = "MenuPet";
inline constexpr std::string_view MenuMusicName = "MenuMusic";
inline constexpr std::string_view PlayButtonName = "PlayButton";
inline constexpr std::string_view SettingsButtonName = "SettingsButton";
inline constexpr std::string_view SettingsBackButtonName = "SettingsBackButton";
inline constexpr std::string_view RateButtonName = "RateButton";
inline constexpr std::string_view MoreGamesButtonName = "MoreGamesButton";
inline constexpr std::string_view SoundOnButtonName = "SoundOnButton";    // turns sounds off
inline constexpr std::string_view SoundOffButtonName = "SoundOffButton";  // turns sounds on
inline constexpr std::string_view MusicOnButtonName = "MusicOnButton";    // mutes the music
inline constexpr std::string_view MusicOffButtonName = "MusicOffButton";  // plays the music
inline constexpr std::string_view CoinsButtonName = "CoinsBadge";
inline constexpr std::string_view CoinsPanelCloseButtonName = "CoinsPanelCloseButton";
inline constexpr std::string_view QuitYesButtonName = "QuitYesButton";
inline constexpr std::string_view QuitNoButtonName = "QuitNoButton";
// The rate-us dialog: its opener on the main panel, the dialog, its stars (prefix + 1 to 10) and
// buttons.
inline constexpr std::string_view RateUsButtonName = "RateUsButton";
inline constexpr std::string_view RateDialogName = "RateDialog";
inline constexpr std::string_view RateStarNamePrefix = "RateStar";
inline constexpr std::string_view RateStoreButtonName = "RateStoreButton";
inline constexpr std::string_view RateFeedbackButtonName = "RateFeedbackButton";
inline constexpr std::string_view RateCloseButtonName = "RateCloseButton";

// Log lines of the scenes.
inline constexpr std::string_view SceneBuiltLogPrefix = "scene loaded: ";
inline constexpr std::string_view LoadingProgressLogPrefix = "loading ";

}  // namespace game
