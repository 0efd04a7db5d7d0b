/*
 * Assembles the main menu in code: objects, their components and the references between them.
 * BuildMenuScene creates the controller early, because the helpers that follow fill its fields and
 * register its handlers on buttons. AddPanels has to run before AddRateDialog, which places its
 * button on the main panel stored in the controller. The settings, coins and quit panels and the
 * play transition are built first and then switched off, so they start hidden with their
 * references already in place.
 */
#include "scenes/game/menu_scene.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/menu_map_scroller.h"
#include "game/menu/menu_names.h"
#include "game/rate/rate_buttons.h"
#include "game/rate/rate_popup.h"
#include "game/rate/star_rating.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/render/asset_ref.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game/interface_animators.h"

namespace scenes {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::GameObject;
using game::MainMenuController;

// Scene tunables.
constexpr float kPanelClipSeconds = 0.5f;
constexpr float kPetIdleClipSeconds = 0.6f;  // the first idle after 2 s finds it played > 3 times
constexpr float kMusicSeconds = 90.0f;
constexpr float kClickSeconds = 0.2f;
constexpr float kPanelCloseSeconds = 0.4f;
constexpr float kStartJingleSeconds = 1.5f;
const engine::Vector3 kRigStart{260.0f, 40.0f, 170.0f};  // inside the scroller's clamps
constexpr float kRigPitch = 90.0f;  // degrees: the rig looks down, so a drag moves it over x and z
constexpr float kCameraSize = 30.0f;
// The rate-us dialog's row: ten star objects, each half a star.
constexpr int kRateStars = 10;
constexpr std::string_view kRateQuestion = "Do you enjoy Pet Care? Rate it with the stars.";
constexpr std::string_view kRateStoreText = "Thank you! Would you rate us in the store?";
constexpr std::string_view kRateFeedbackText = "Sorry to hear that. Tell us what we can make better.";

// Without a parent the object stays at the top level of the scene; with one it is attached to that
// parent's transform.
GameObject& Object(std::string_view name, GameObject* parent = nullptr) {
  GameObject& object = GameObject::Create(std::string(name));
  if (parent) object.transform().SetParent(&parent->transform(), false);
  return object;
}

// An object with an animator of one state and the given bools (and trigger, when set).
GameObject& Animated(std::string_view name, GameObject* parent, std::initializer_list<std::string_view> bools,
                     std::string_view trigger = {}) {
  GameObject& object = Object(name, parent);
  auto& animator = object.AddComponent<Animator>();
  // The state takes its name from the object, so "MainPanel" gets "MainPanelIdle". No transitions
  // are added, so a change of the bools or the trigger does not move the animator to another
  // state.
  animator.AddState(fmt::format("{}Idle", name), kPanelClipSeconds, true);
  for (std::string_view b : bools) animator.AddParameter(std::string(b), AnimatorParameterType::Bool);
  // An empty name means no trigger. The panels leave it out, while PlayTransition passes a trigger
  // and an empty list of bools.
  if (!trigger.empty()) animator.AddParameter(std::string(trigger), AnimatorParameterType::Trigger);
  return object;
}

// Returns the source so that a caller can adjust it further, as the music does with `loop`, or
// store it in the controller.
engine::AudioSource& Sound(GameObject& object, std::string clip, float seconds, bool playOnAwake) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip::Create(std::move(clip), seconds);
  source.playOnAwake = playOnAwake;
  return source;
}

// The handler is kept as text, so the compiler does not notice when a method of the controller is
// renamed; change the strings passed here along with it. The button is returned so that more
// listeners can be added, as AddCoins does.
engine::Button& ButtonTo(GameObject& object, MainMenuController& controller, std::string_view handler) {
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.AddPersistentCall(engine::Ref<engine::Component>(controller), std::string(handler));
  return button;
}

// The scroller sits on the rig and the camera is its child, so moving the rig carries the camera
// along and the rig's pitch turns it to look down. The projection is orthographic, so the size of
// the map on screen does not depend on the rig's height.
void AddBackdrop() {
  GameObject& rig = Object("MenuBackdropRig");
  rig.transform().set_position(kRigStart);
  rig.transform().set_rotation(engine::Quaternion::Euler(kRigPitch, 0.0f, 0.0f));
  rig.AddComponent<game::MenuMapScroller>();
  auto& camera = Object("MenuCamera", &rig).AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = kCameraSize;
}

// State names are the pet's name followed by a suffix, so changing MenuPetName changes the names
// of all six states as well. They share one clip length and loop, which means a state does not end
// by itself.
GameObject& AddMenuPet() {
  GameObject& pet = Object(game::MenuPetName);
  auto& animator = pet.AddComponent<Animator>();
  for (std::string_view suffix : {game::IdleStateSuffix, game::StateSuffixA, game::StateSuffixB,
                                  game::StateSuffixC, game::StateSuffixD, game::StateSuffixE})
    animator.AddState(fmt::format("{}{}", game::MenuPetName, suffix), kPetIdleClipSeconds, true);
  return pet;
}

// The main panel and the settings panel with the four switch buttons (each pair's animators carry
// the bool named with its key).
void AddPanels(GameObject& canvas, MainMenuController& menu) {
  GameObject& main = Animated("MainPanel", &canvas, {game::MenuPanelBool});
  ButtonTo(Object(game::PlayButtonName, &main), menu, "OnPlayClicked");
  ButtonTo(Object(game::SettingsButtonName, &main), menu, "OpenSettings");
  ButtonTo(Object(game::RateButtonName, &main), menu, "OnRateClicked");
  ButtonTo(Object(game::MoreGamesButtonName, &main), menu, "OnMoreGamesClicked");
  menu.mainPanel = main;

  GameObject& settings = Animated("SettingsPanel", &canvas, {game::MenuPanelBool});
  // A switch button is named after the setting it stands for, while its handler does the reverse:
  // the sound-on button calls OnSoundOff, and the sound-off button calls OnSoundOn. The music pair
  // below follows the same pattern. Both buttons of a pair carry the same bool, so a change of
  // setting has to be passed to both animators.
  GameObject& soundOn = Animated(game::SoundOnButtonName, &settings, {game::SoundOnKey});
  ButtonTo(soundOn, menu, "OnSoundOff");
  GameObject& soundOff = Animated(game::SoundOffButtonName, &settings, {game::SoundOnKey});
  ButtonTo(soundOff, menu, "OnSoundOn");
  // The music bool is named for being muted and the sound bool for being on, so the two pairs read
  // their values in opposite senses.
  GameObject& musicOn = Animated(game::MusicOnButtonName, &settings, {game::MusicMutedKey});
  ButtonTo(musicOn, menu, "OnMusicOff");
  GameObject& musicOff = Animated(game::MusicOffButtonName, &settings, {game::MusicMutedKey});
  ButtonTo(musicOff, menu, "OnMusicOn");
  ButtonTo(Object(game::SettingsBackButtonName, &settings), menu, "CloseSettings");
  settings.SetActive(false);
  menu.settingsPanel = settings;
  menu.soundOnButton = soundOn;
  menu.soundOffButton = soundOff;
  menu.musicOnButton = musicOn;
  menu.musicOffButton = musicOff;
}

// The coins badge opens the coins panel: the controller slides its window in, and the scene's
// own listener shows the panel and its shade (closing hides both).
void AddCoins(GameObject& canvas, MainMenuController& menu) {
  GameObject& badge = Object(game::CoinsButtonName, &canvas);
  engine::Button& open = ButtonTo(badge, menu, "ShowCoinsPanel");
  menu.coinsText = Object("CoinsText", &canvas).AddComponent<engine::Text>();

  GameObject& panel = Object("CoinsPanel", &canvas);
  // The shade is created before the frame, which makes it the earlier sibling and puts it beneath
  // the window. Created after the frame, it would lie over the close button and take its taps.
  GameObject& shade = Object("CoinsPanelShade", &panel);
  AddShade(shade);
  GameObject& frame = Object("CoinsPanelFrame", &panel);
  GameObject& window = Animated("CoinsPanelWindow", &frame, {game::CoinsPanelBool});
  ButtonTo(Object(game::CoinsPanelCloseButtonName, &window), menu, "HideCoinsPanel");
  panel.SetActive(false);
  // The badge now has two calls on one click: the controller's ShowCoinsPanel and this listener.
  // The references are captured by value because the local variables are gone by the time of a
  // click.
  open.onClick.AddListener(
      [panelRef = engine::Ref<GameObject>(panel), shadeRef = engine::Ref<GameObject>(shade)] {
        // The shade has an active flag of its own besides its parent's, so showing the panel alone
        // would not bring back a shade that had been switched off.
        shadeRef->SetActive(true);
        panelRef->SetActive(true);
      });
  menu.coinsPanel = panel;
  // Both fields refer to the one badge, so whatever the controller does through either of them
  // lands on the same object.
  menu.coinsHiddenObject = badge;
  menu.coinsShownObject = badge;
}

// A button that calls `handler` of its own component T.
template <class T>
void OwnButton(GameObject& object, std::string_view handler = "OnClick") {
  // The component is added before the button because the button's call stores a reference to it. T
  // must offer a method with the handler's name; the close button passes "OnClose" in place of the
  // default.
  T& target = object.AddComponent<T>();
  object.AddComponent<engine::Button>().onClick.AddPersistentCall(engine::Ref<engine::Component>(target),
                                                                  std::string(handler));
}

GameObject& Label(std::string_view name, GameObject& parent, std::string_view text) {
  GameObject& object = Object(name, &parent);
  object.AddComponent<engine::Text>().text = std::string(text);
  return object;
}

// The rate-us dialog, opened and closed by the main panel's rate-us button: a row of stars, and
// once a star is chosen the store group (a rating of 3.5 stars or more) or the feedback group.
// The dialog covers the menu behind it. The popup's component sits on an object of its own,
// outside the dialog it hides.
void AddRateDialog(GameObject& canvas, GameObject& mainPanel) {
  OwnButton<game::RatePopupVisibilityButton>(Object(game::RateUsButtonName, &mainPanel));

  GameObject& root = Object(game::RateDialogName, &canvas);
  // Here the root itself carries the shade, unlike the coins panel with its separate shade object.
  // The question, stars and groups are children of the root and so are drawn over it, and hiding
  // the root removes shade and content together.
  AddShade(root);
  Label("RateQuestion", root, kRateQuestion);
  GameObject& row = Object("RateStars", &root);
  auto& rating = row.AddComponent<game::StarRating>();
  // The array gets its full length first, because the loop assigns by index and does not append.
  rating.stars = engine::Array<engine::Ref<GameObject>>(kRateStars);
  for (int i = 0; i < kRateStars; ++i) {
    // Names count from 1 while SetRating receives the index from 0. The seventh object, which
    // stands for 3.5 stars, has a name ending in 7 and sends 6. Keep the index in the call equal
    // to the place in `rating.stars`.
    GameObject& star = Object(fmt::format("{}{}", game::RateStarNamePrefix, i + 1), &row);
    star.AddComponent<engine::Image>();
    star.AddComponent<engine::Button>().onClick.AddPersistentCall(engine::Ref<engine::Component>(rating),
                                                                  "SetRating", i);
    rating.stars[i] = star;
  }
  // Both groups are built side by side and left active, as is the root. Showing and hiding them is
  // left to RatePopup, which gets references to all three below.
  GameObject& store = Object("RateStoreGroup", &root);
  Label("RateStoreText", store, kRateStoreText);
  OwnButton<game::RateStoreButton>(Object(game::RateStoreButtonName, &store));
  GameObject& feedback = Object("RateFeedbackGroup", &root);
  Label("RateFeedbackText", feedback, kRateFeedbackText);
  OwnButton<game::FeedbackMailButton>(Object(game::RateFeedbackButtonName, &feedback));
  OwnButton<game::RatePopupToggleButton>(Object(game::RateCloseButtonName, &root), "OnClose");

  auto& popup = Object("RatePopup").AddComponent<game::RatePopup>();
  popup.storeLinks = engine::AssetRef<game::StoreLinksConfig>::Make();
  popup.settings = engine::AssetRef<game::RatePopupSettings>::Make();
  popup.root = root;
  popup.storeGroup = store;
  popup.feedbackGroup = feedback;
}

// Runs after the other canvas helpers, so these objects become the last children of the canvas,
// behind none of the panels in sibling order. The loading panel stays active, while the transition
// and the quit panel are switched off until needed.
void AddOverlays(GameObject& canvas, MainMenuController& menu) {
  menu.loadingPanel = Animated("LoadingPanel", &canvas, {game::LoadingScreenOpenBool});

  GameObject& transition = Animated("PlayTransition", &canvas, {}, game::PlayTransitionTrigger);
  transition.SetActive(false);
  menu.playTransition = transition;

  GameObject& quit = Animated("QuitPanel", &canvas, {game::QuitPanelBool});
  ButtonTo(Object(game::QuitYesButtonName, &quit), menu, "OnQuitConfirmed");
  ButtonTo(Object(game::QuitNoButtonName, &quit), menu, "OnQuitCancelled");
  quit.SetActive(false);
  menu.quitPanel = quit;
}

}  // namespace

void BuildMenuScene() {
  engine::Debug::Log(fmt::format("{}{}", game::SceneBuiltLogPrefix, game::MenuSceneName));

  // A copy of the run's manager (it destroys itself at once when the loading scene made one), so
  // the menu can also be started on its own.
  Object(game::AdManagerObjectName).AddComponent<game::RewardedAdManager>();

  GameObject& eventSystem = Object("EventSystem");
  eventSystem.AddComponent<engine::EventSystem>();
  eventSystem.AddComponent<engine::StandaloneInputModule>();

  // The helpers below take this controller by reference and write into it, so it has to exist
  // before any of them runs.
  auto& menu = Object(game::MenuControllerObjectName).AddComponent<MainMenuController>();

  GameObject& music = Object(game::MenuMusicName);
  music.tag = std::string(game::PlayerTag);
  // Of the four sounds this is the one that plays on awake and repeats; the other three wait to be
  // played.
  Sound(music, "menu_music", kMusicSeconds, true).loop = true;
  menu.buttonSound = Sound(Object("ButtonSound"), "button_click", kClickSeconds, false);
  menu.panelSound = Sound(Object("PanelSound"), "panel_close", kPanelCloseSeconds, false);
  // Unlike the button and panel sounds, this source is not stored in the controller, so its object
  // name is what identifies it.
  Sound(Object(game::MenuStartSoundName), "menu_start", kStartJingleSeconds, false);

  AddBackdrop();
  menu.menuPet = AddMenuPet();
  GameObject& extra = Object("YawnBubble");
  extra.SetActive(false);
  menu.idleExtraObject = extra;

  // These objects and the title have no parent, so they stand in the scene itself and not on the
  // canvas built below.
  Animated(game::MenuObjectNameA, nullptr, {game::MenuObjectBoolA});
  Animated(game::MenuObjectNameB, nullptr, {game::MenuObjectBoolB});
  Animated(game::MenuObjectNameC, nullptr, {game::MenuObjectNameC});
  menu.titleObject = Animated("Title", nullptr, {game::MenuTitleBoolA, game::MenuTitleBoolB});

  GameObject& canvas = Object("MenuCanvas");
  canvas.AddComponent<engine::Canvas>();
  AddPanels(canvas, menu);
  AddCoins(canvas, menu);
  // Dereferences the main panel that AddPanels has just stored; called any earlier, there would be
  // no panel to refer to.
  AddRateDialog(canvas, *menu.mainPanel);
  AddOverlays(canvas, menu);
}

}  // namespace scenes
