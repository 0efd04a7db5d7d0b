/*
 * Builds a headless scene around one MainGameController and gives tests the helpers to fill the
 * store and to read the scene back. The constructor clears shared and static state; Build then
 * creates the controller, hands it the objects it refers to and lets them wake. The order of
 * creation matters, because parts are found by child index and a new child takes the next index
 * under its parent. Pets aren't created here: Build supplies prefab recipes that run when the
 * controller spawns a pet. Store values written after Build come too late for Awake and are seen
 * only by later calls.
 */
#pragma once
// A small controller scene for the start-up and roster tests: the controller and exactly the
// objects its start-up, tick and roster address, with the child indexes and animator parameters
// the game scene has. Set the store first, then Build(): the objects wake together as a scene
// load does, and Start runs in the first Step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/shop/coin_shop_panel.h"
#include "game/stage/stage_menu.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/kit_switches.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game/interface_animators.h"

namespace game::testing {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::GameObject;
using engine::PlayerPrefs;

// Breeds of the rig's pet prefabs, in prefab-index order.
inline const std::vector<std::string> kRigBreeds = {"Puppy", "Kitten", "Bunny"};

// Each rig prefab gets one animator state per suffix, named breed plus suffix. A state the
// controller is to play on a rig pet has to be in this list.
inline const std::vector<std::string_view> kRigPetSuffixes = {
    IdleStateSuffix, MoveStateSuffix, StateSuffixA, StateSuffixB, StateSuffixC, StateSuffixD, StateSuffixE};

// Choices for one Build call. prefabs may be 0 to 3, since each prefab takes its name from
// kRigBreeds and a larger number makes at() throw; 0 gives the controller an empty list.
struct RigOptions {
  int prefabs = 2;
  bool stageMenuComponent = true;
  bool adManager = false;  // without one, advertisements are switched off unless adsRemoved is cleared
};

class ControllerRig : public ::testing::Test {
 protected:
  // Static members outlive a single test, so they are cleared before the rig creates its objects;
  // a value left by the test before could otherwise steer this one. Members are constructed before
  // this body runs, so world already exists here.
  ControllerRig() {
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    StageMenu::ResetStatics();
  }
  // A destructor's body runs before its members are destroyed, so these statics are cleared while
  // world still exists.
  ~ControllerRig() override {
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
  }

  // Builds the rig as a scene load does; Awake has run when it returns.
  MainGameController& Build(const RigOptions& options = {}) {
    // Set ahead of the scene build so that it already holds when the objects wake. A test that
    // wants advertisements on without a manager has to clear the switch after Build, because an
    // earlier value is overwritten here.
    if (!options.adManager) engine::KitSwitches::Current().adsRemoved = true;
    world.Build([&] {
      if (options.adManager) world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>();
      // Assigned inside the callback because the two builders below fill the controller through c,
      // and its references must be set before the callback ends and the scene wakes.
      c = &world.Create(std::string(MainControllerObjectName)).AddComponent<MainGameController>();
      BuildStartupObjects(options);
      BuildRosterObjects(options.prefabs);
    });
    return *c;
  }

  // --- reading the scene back
  static engine::Image& ImageOn(const Ref<GameObject>& object) {
    return *object->GetComponent<engine::Image>();
  }
  static engine::Text& TextOn(const GameObject& object) { return *object.GetComponent<engine::Text>(); }
  static engine::Text& TextOn(const Ref<GameObject>& object) { return TextOn(*object); }
  static Animator& AnimatorOn(const Ref<GameObject>& object) { return *object->GetComponent<Animator>(); }
  static GameObject& ChildOf(const Ref<GameObject>& object, int index) {
    return object->transform().GetChild(index).gameObject();
  }
  // The fill sits two levels down: child 1 of the bar is the frame, and child 0 of the frame
  // carries the image, as AverageBar lays them out.
  static engine::Image& AverageImage(const Ref<GameObject>& bar) {
    return *ChildOf(Ref<GameObject>(ChildOf(bar, 1)), 0).GetComponent<engine::Image>();
  }
  GameObject& Named(std::string_view name) { return *GameObject::Find(name); }

  // A created pet in `slot` with these care values (the record a spawner writes).
  static void StorePet(int slot, int prefab, const std::string& name, float food, float training,
                       float bathing, float energy = 1.0f) {
    // The first two keys are the flags that make a slot owned: unlocked and created. The values go
    // in as given, without a range check, so tests can store a care value of 1.2 or a prefab index
    // of 7. The entertainment, searching and selected-pet keys are not touched.
    PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, slot), 1);
    PlayerPrefs::SetInt(PetKey(PetCounterKeyPrefix, slot), prefab);
    PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, slot), name);
    PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, slot), food);
    PlayerPrefs::SetFloat(PetKey(TrainingKeyPrefix, slot), training);
    PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, slot), bathing);
    PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, slot), energy);
  }

  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;

 private:
  GameObject& Node(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& object = world.Create(name, parent);
    if (!active) object.SetActive(false);
    return object;
  }
  GameObject& WithChildren(const std::string& name, int count, bool active = true) {
    GameObject& object = Node(name, nullptr, active);
    for (int i = 0; i < count; ++i) Node(name + "_" + std::to_string(i), &object);
    return object;
  }
  GameObject& Sound(const std::string& name) {
    GameObject& object = Node(name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Create(name + "_clip", 0.5f);
    // Off, so that a source found playing was started by the code under test.
    source.playOnAwake = false;
    return object;
  }
  GameObject& Bools(const std::string& name, std::initializer_list<std::string_view> bools,
                    bool active = true) {
    GameObject& object = Node(name, nullptr, active);
    auto& animator = object.AddComponent<Animator>();
    for (std::string_view b : bools) animator.AddParameter(std::string(b), AnimatorParameterType::Bool);
    return object;
  }
  GameObject& Filled(const std::string& name, GameObject* parent = nullptr) {
    GameObject& object = Node(name, parent);
    object.AddComponent<engine::Image>().set_fillAmount(0.0f);
    return object;
  }
  GameObject& Label(const std::string& name, GameObject* parent = nullptr) {
    GameObject& object = Node(name, parent);
    object.AddComponent<engine::Text>();
    return object;
  }
  GameObject& AverageBar(const std::string& name) {
    GameObject& bar = Node(name);
    Node(name + "Icon", &bar);
    // The frame is made after the icon, which gives it index 1; AverageImage relies on that.
    Filled(name + "Fill", &Node(name + "Frame", &bar));
    return bar;
  }

  void BuildStartupObjects(const RigOptions& options) {
    c->mainCamera = Sound("Main Camera");
    GameObject& start = Node("CameraStart");
    start.transform().set_position({1, 2, -30});
    start.transform().set_rotation(engine::Quaternion::Euler({10, 20, 0}));
    c->cameraStartPoint = start;
    c->gameUi = Node("GameUi", nullptr, false);
    c->messageBackdrop = Node("MessageBackdrop", nullptr, false);
    GameObject& popup = Bools("MessagePopup", {MainPopupOpenBool}, false);
    Label("MessageText", &popup);
    c->messagePopup = popup;

    BuildSlotObjects(*c);

    c->energyFill = Filled("EnergyFill");
    c->experienceFill = Filled("ExperienceFill");
    // The areas' camera targets and the home view (index 12), as the tick's camera step needs.
    c->cameraTargets = Array<Ref<GameObject>>(13);
    for (int t = 0; t < 13; ++t) c->cameraTargets[t] = Node("CameraTarget" + std::to_string(t));
    c->coinsText = Label("Coins");
    Label(std::string(PetNameLabelName));
    c->levelText = Label("Level").GetComponent<engine::Text>();
    c->buttonSound = Sound("ButtonSound");

    GameObject& stage = Node("StageMenu", nullptr, false);
    // With the option off the object still exists and the controller's reference is still set;
    // only the StageMenu component is absent.
    if (options.stageMenuComponent) {
      auto& menu = stage.AddComponent<StageMenu>();
      menu.stageObjectsA = Array<Ref<GameObject>>(3);
      menu.stageObjectsB = Array<Ref<GameObject>>(3);
      for (int i = 0; i < 3; ++i) {
        menu.stageObjectsA[i] = Node("StageA" + std::to_string(i));
        menu.stageObjectsB[i] = Node("StageB" + std::to_string(i));
      }
    }
    c->stageMenu = stage;

    GameObject& loading = Node("LoadingScreen");
    scenes::AddLoadingCurtain(loading);  // the game scene's overlay and its controller
    c->loadingScreen = loading;

    Bools(std::string(MenuSceneName), {FreePlayModeKey});
    Bools(std::string(ButtonBarObjectName), {PanelBoolB});
    Bools(std::string(SharedObjectNameB), {PanelBoolA});

    // The tutorial tap of a start at step 2: its prompt and the day counter.
    GameObject& hint = Bools("HintPointer", {HintPointerBool}, false);
    Label("HintText", &hint);
    c->hintPointer = hint;
    c->energyBar = Node("EnergyBar");
    c->experienceBar = Node("ExperienceBar");
    c->statisticsPanel = Node("StatisticsPanel");
    WithChildren(std::string(SharedObjectNameA), 2);
    c->dayCounterSound = Sound("DayCounterSound");
  }

  // The per-slot sets, slot 0 shown: the home set's spots 3 to 5 hidden, as the scene has them.
  void BuildSlotObjects(SlotRefs& slots) {
    slots.petSlots = Array<Ref<GameObject>>(kPetSlots);
    slots.slotObjectsA = Array<Ref<GameObject>>(kPetSlots);
    slots.slotObjectsB = Array<Ref<GameObject>>(kPetSlots);
    slots.slotObjectsC = Array<Ref<GameObject>>(kPetSlots);
    slots.slotObjectsD = Array<Ref<GameObject>>(kPetSlots);
    for (int s = 0; s < kPetSlots; ++s) {
      const bool shown = s == 0;
      GameObject& set = WithChildren(PetKey(PetSpotObjectPrefix, s), 6, shown);
      for (int spot = 3; spot <= 5; ++spot) set.transform().GetChild(spot).gameObject().SetActive(false);
      // Each spot has its own offset and none lies at the set's origin, so a pet put on spot 4, at
      // local (0, 0, -2), can be told from one still at slot 0's spawn point (0, 0, 0).
      set.transform().GetChild(3).set_localPosition({-1, 0, -1});
      set.transform().GetChild(4).set_localPosition({0, 0, -2});
      set.transform().GetChild(5).set_localPosition({1, 0, -1});
      slots.petSlots[s] = set;
      slots.slotObjectsA[s] = WithChildren("CareSpotA" + std::to_string(s), 5, shown);
      slots.slotObjectsB[s] = WithChildren("CareSpotB" + std::to_string(s), 4, shown);
      slots.slotObjectsC[s] = Node("SlotFence" + std::to_string(s), nullptr, shown);
      slots.slotObjectsD[s] = Node("SlotLamp" + std::to_string(s), nullptr, shown);
    }
  }

  // `prefabs` pet prefabs of the rig's breeds, a spawn point a slot and the pets' parent.
  void BuildPetObjects(PetRefs& pets, int prefabs) {
    pets.petPrefabs = Array<engine::Prefab>(prefabs);
    for (int i = 0; i < prefabs; ++i) {
      const std::string breed = kRigBreeds.at(static_cast<std::size_t>(i));
      pets.petPrefabs[i] =
          engine::Prefab{breed, [breed]() -> GameObject& {
                           // The recipe runs when a pet is created, after this loop has ended, so
                           // it holds its own copy of breed. The object's name must equal the
                           // breed because state names are built as name plus suffix, for example
                           // Puppy followed by MoveStateSuffix.
                           GameObject& pet = GameObject::Create(breed);
                           pet.tag = std::string(CollectibleTag);
                           auto& animator = pet.AddComponent<Animator>();
                           for (std::string_view suffix : kRigPetSuffixes)
                             animator.AddState(breed + std::string(suffix), 1.0f, true);
                           animator.AddParameter(std::string(SpeedParam), AnimatorParameterType::Float);
                           return pet;
                         }};
    }
    pets.petSpawnPoints = Array<Ref<GameObject>>(kPetSlots);
    for (int s = 0; s < kPetSlots; ++s) {
      GameObject& spawn = Node("PetSpawn" + std::to_string(s));
      // Spawn points stand 5 apart along x, so slot 2 is at (10, 0, 0) and a new pet's position
      // tells its slot.
      spawn.transform().set_position({static_cast<float>(s) * 5.0f, 0, 0});
      pets.petSpawnPoints[s] = spawn;
    }
    pets.petsParent = Node("Pets");
  }

  void BuildRosterObjects(int prefabs) {
    BuildPetObjects(*c, prefabs);
    c->foodBar = Filled("FoodBar");
    c->trainingBar = Filled("TrainingBar");
    c->bathingBar = Filled("BathingBar");
    c->entertainmentBar = Filled("EntertainmentBar");
    c->searchingBar = Filled("SearchingBar");
    c->totalTasksBar = AverageBar("TotalTasksBar");
    c->tasksBar = AverageBar("TasksBar");

    GameObject& intro = Bools("PetIntroPanel", {PetIntroOpenBool}, false);
    GameObject& content = Node("IntroContent", &intro);
    Node("IntroPortrait", &content);
    Label("IntroCaption", &content);
    Label("IntroNamePlate", &content);
    c->petIntroPanel = intro;

    GameObject& card = Node("PetCardPanel", nullptr, false);
    // Thirteen fillers take indexes 0 to 12, which puts the name label at index 13, where the card
    // test reads it.
    for (int i = 0; i < 13; ++i) Node("CardPart" + std::to_string(i), &card);
    Label("CardPetName", &card);
    c->petCardPanel = card;

    GameObject& shopBar = WithChildren("ShopButtonBar", 6);
    // Children 0 and 5 start hidden, which is the bar's state while the shop is closed.
    for (int i : {0, 5}) shopBar.transform().GetChild(i).gameObject().SetActive(false);
    c->shopButtonBar = shopBar;
    GameObject& shop = Node("PetShopPanel", nullptr, false);
    // Made before the offers so that the count's frame is child 0 of the panel; the offers follow
    // from index 1.
    Label("OwnedCount", &Node("OwnedFrame", &shop));
    // The coin shop's offer of each slot, which Awake hides for the owned slots.
    auto& coinShop = shop.AddComponent<CoinShopPanel>();
    coinShop.shopItems = Array<Ref<GameObject>>(kPetSlots);
    for (int s = 0; s < kPetSlots; ++s) coinShop.shopItems[s] = Node("PetOffer" + std::to_string(s), &shop);
    c->petShopPanel = shop;
    c->mainHudGroup = Node("HUD");
  }
};

}  // namespace game::testing
