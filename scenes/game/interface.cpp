// Game scene: the interface canvas. Children in order: 0 the HUD (bars and labels), 1 the in-game
// interface (hidden until the tutorial begins), 2 the daily reward (shop.cpp), then the popups and
// panels, and last the loading overlay (on top). Objects that scripts find by name are active from the start.
//
// Later is drawn on top. A popup covers what lies before it with its shade (AddShade), so the
// popups come in the order they can open over one another: the pet shop opens its pet's popup,
// whose purchase introduces the new pet. The shop's bar stands at the top of the screen, above the
// pet shop's shade, so the shop can be closed while it is open.

#include <string>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "game/controller/pet_stats_panel.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "scenes/game/bar_readout.h"
#include "scenes/game/interface_animators.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

namespace {

// The spots of a slot a pet can be placed on (its slot set's children).
constexpr int kPlacementSpots[] = {3, 4, 5};
// The shop's bar: this high along the top of the screen, its buttons this far from the right.
constexpr float kShopBarHeight = 80.0f;
constexpr float kShopBarRightInset = 60.0f;

// A bar's parts: 0 an icon, 1 a frame whose child 0 is the fill image.
GameObject& AverageBar(std::string name, GameObject& parent) {
  GameObject& bar = Node(name, &parent);
  Node(name + "Icon", &bar);
  GameObject& frame = Node(name + "Frame", &bar);
  AddImage(Node(name + "Fill", &frame), 0.0f);
  return bar;
}

void BuildHud(game::MainGameController& c, GameObject& canvas) {
  GameObject& hud = Node("HUD", &canvas);
  // The main interface group that the pet shop cross-fades with and that leaving an area hides:
  // the task-average bars. The top bar, coins, level and the energy and experience bars stay on.
  GameObject& group = Node("MainHudGroup", &hud);
  group.AddComponent<engine::CanvasGroup>();
  c.mainHudGroup = group;

  // 0 the tour's mark, 1 the day badge the day counter shows, 2 the label of the day or pet.
  GameObject& top = Node(std::string(game::SharedObjectNameA), &hud);
  Node("TopBarMark", &top, {}, false);
  Node("DayBadge", &top, {}, false);
  AddText(Node(std::string(game::PetNameLabelName), &top));

  GameObject& coins = Node("Coins", &hud);
  AddText(coins, "0");
  Node("CoinIcon", &coins);
  Node("CoinsMark", &coins, {}, false);
  c.coinsText = coins;
  c.levelText = AddText(Node("Level", &hud), "1");

  GameObject& energy = Node("EnergyBar", &hud);
  Node("EnergyFrame", &energy);
  GameObject& energyFill = Node("EnergyFill", &energy);
  AddImage(energyFill);
  Node("EnergyMark", &energy, {}, false);
  c.energyBar = energy;
  c.energyFill = energyFill;

  GameObject& experience = Node("ExperienceBar", &hud);
  Node("ExperienceFrame", &experience);
  GameObject& experienceFill = Node("ExperienceFill", &experience);
  AddImage(experienceFill, 0.0f);
  Node("ExperienceIcon", &experience);
  Node("ExperienceMark", &experience, {}, false);
  c.experienceBar = experience;
  c.experienceFill = experienceFill;

  GameObject& total = AverageBar("TotalTasksBar", group);
  Node("AverageMark", &total, {}, false);
  c.totalTasksBar = total;
  c.tasksBar = AverageBar("TasksBar", group);

  GameObject& bathProgress = Node("BathProgress", &hud);
  AddImage(bathProgress, 0.0f);
  c.bathProgressFill = bathProgress;
  c.taskTimerText = AddText(Node("TaskTimer", &hud));

  // 0 the tour's mark, then the record's labels.
  GameObject& stats = Node("StatisticsPanel", &hud);
  Node("StatisticsMark", &stats, {}, false);
  auto& panel = stats.AddComponent<game::PetStatsPanel>();
  const auto label = [&stats](std::string name) -> GameObject& {
    GameObject& object = Node(std::move(name), &stats);
    AddText(object);
    return object;
  };
  panel.playTimeLabel = label("PlayTimeLabel");
  panel.experienceLabel = label("ExperienceLabel");
  panel.levelLabel = label("LevelLabel");
  panel.dayLabel = label("DayLabel");
  panel.coinsEarnedLabel = label("CoinsEarnedLabel");
  c.statisticsPanel = stats;
}

void BuildGameUi(game::MainGameController& c, GameObject& canvas) {
  GameObject& ui = Node("GameUi", &canvas, {}, false);
  c.gameUi = ui;

  GameObject& buttonBar = Node(std::string(game::ButtonBarObjectName), &ui);
  AddSlide(buttonBar, game::PanelBoolB, true);
  // The resume handler brings back the bars that leaving for the menu takes away; the scene has
  // no menu over the game to come back from, so no button calls it (in the bar it would only
  // bring back the task buttons a running task took away).
  AddButton(Node("EndDayButton", &buttonBar), c, "AdvanceDay");
  AddButton(Node("WatchAdButton", &buttonBar), c, "OnWatchAdForCoinsClicked");
  AddSlide(Node(std::string(game::SharedObjectNameB), &ui), game::PanelBoolA, true);
  // The free-play bar: its bool has the free-play key's text.
  AddSlide(Node(std::string(game::MenuSceneName), &ui), game::FreePlayModeKey, true);

  // Entry 0 offers the training task, entry 1 the bathing task; the random hint shows them.
  GameObject& taskButtons = Node("TaskButtons", &ui);
  c.taskButtonsPanel = taskButtons;
  c.taskButtons = game::Array<game::Ref<GameObject>>(2);
  GameObject& training = Node("TrainingTaskButton", &taskButtons, {}, false);
  AddAnimator(training);
  c.taskButtons[0] = training;
  GameObject& bathing = Node("BathingTaskButton", &taskButtons, {}, false);
  AddAnimator(bathing);
  c.taskButtons[1] = bathing;

  // Opening the pet shop hides 4 and 1 and shows 5 and 0; closing it does the reverse.
  const engine::Vector3 shopBarAt{static_cast<float>(engine::Screen::width()) - kShopBarRightInset,
                                  static_cast<float>(engine::Screen::height()) - kShopBarHeight / 2.0f, 0.0f};
  GameObject& shopBar = Node("ShopButtonBar", &ui, shopBarAt);
  Node("ShopBackMark", &shopBar, {}, false);
  Node("ShopHudMark", &shopBar);
  Node("ShopTitle", &shopBar);
  Node("ShopCoins", &shopBar);
  // The shop is free play's: no task holds while it covers the game, so it is offered only while
  // none is under way.
  GameObject& shopOpen = Node("ShopOpenButton", &shopBar);
  AddButton(shopOpen, c, "ShowPetsOwnedPanel");
  OfferOutsideTasks(shopOpen, c);
  AddButton(Node("ShopCloseButton", &shopBar, {}, false), c, "HidePetsOwnedPanel");
  c.shopButtonBar = shopBar;

  GameObject& taskPanel = Node("TaskPanel", &ui);
  AddSlide(taskPanel, game::PanelBoolC, true);
  c.taskPanel = taskPanel;
  // Children 0 to 5 hold the bath tools' buttons, 6 is the drag task's mark.
  GameObject& bathItems = Node("BathItemsPanel", &ui, {}, false);
  AddAnimator(bathItems);
  Children(bathItems, "BathItemSlot", 6);
  Node("DragTaskMark", &bathItems, {}, false);
  c.bathItemsPanel = bathItems;
  c.dragModeIndicator = Node("DragModeIndicator", &ui, {}, false);

  GameObject& spots = Node("SpotButtons", &ui);
  for (int spot : kPlacementSpots)
    AddButton(Node("SpotButton" + std::to_string(spot), &spots), c, "PlacePetAtRouteStart", spot);
}

void BuildPopups(game::MainGameController& c, GameObject& canvas) {
  GameObject& hint = Node("HintPointer", &canvas, {}, false);
  AddSlide(hint, game::HintPointerBool, false);
  AddText(Node("HintText", &hint));
  c.hintPointer = hint;

  GameObject& info = Node("InfoPopup", &canvas);
  AddSlide(info, game::InfoPopupBool, true);
  AddShade(info);
  c.infoPopup = info;

  // The pet card: its five bars, each read out in percent, and the pet's name on child 13.
  GameObject& card = Node("PetCardPanel", &canvas, {}, false);
  AddSlide(card, game::PetCardBool, false);
  AddShade(card);
  Node("CardBackdrop", &card);
  Node("CardPortrait", &card);
  const auto bar = [&card](const std::string& name) -> GameObject& {
    Node(name + "Icon", &card);
    GameObject& object = Node(name, &card);
    auto& readout = Node(name + "Value", &object).AddComponent<BarReadout>();
    readout.bar = AddImage(object, 0.0f);
    engine::Text& value = AddText(readout.gameObject());
    value.raycastTarget = false;  // a caption: taps go to the card
    readout.readout = value;
    return object;
  };
  c.foodBar = bar("FoodBar");
  c.entertainmentBar = bar("EntertainmentBar");
  c.bathingBar = bar("BathingBar");
  c.trainingBar = bar("TrainingBar");
  c.searchingBar = bar("SearchingBar");
  Node("CardCloseButton", &card);
  AddText(Node("CardPetName", &card));
  c.petCardPanel = card;

  // 1 the result, 2 the level progress, 3 the pet's name. The day's results hold the screen from
  // the day's end until the next day loads: between two results the panel fades out in place,
  // and its shade goes on covering the game.
  GameObject& result = Node("DayResultPanel", &canvas, {}, false);
  AddFade(result, game::DayResultOpenBool, false);
  AddShade(result);
  Node("ResultTitle", &result);
  AddText(Node("ResultText", &result));
  AddText(Node("ResultProgress", &result));
  AddText(Node("ResultPetName", &result));
  AddButton(Node("ResultNextButton", &result), c, "OnDayResultNext");
  c.dayResultPanel = result;
  // The result screen holds the stars the day's results show (child 2); it stands on the HUD, which
  // is there from the start, and is no panel of its own: nothing of it shows before the stars.
  GameObject& resultScreen =
      Node(std::string(game::ResultScreenObjectName), &canvas.transform().Find("HUD")->gameObject());
  Node("ResultBackground", &resultScreen);
  Node("ResultFrame", &resultScreen);
  Node("ResultStars", &resultScreen, {}, false);

  GameObject& rewardBackdrop = Node("RewardBackdrop", &canvas, {}, false);
  AddShade(rewardBackdrop);
  c.rewardBackdrop = rewardBackdrop;
  GameObject& reward = Node("RewardPopup", &canvas, {}, false);
  AddSlide(reward, game::RewardPopupOpenBool, false);
  AddText(Node("RewardText", &reward));
  c.rewardPopup = reward;

  // 0 a frame whose child 0 shows the number of pets owned. It covers all but the shop's bar.
  GameObject& shop = Node("PetShopPanel", &canvas, {}, false);
  AddShade(shop, kShopBarHeight);
  GameObject& owned = Node("OwnedFrame", &shop);
  AddText(Node("OwnedCount", &owned));
  Node("Offers", &shop);
  c.petShopPanel = shop;

  // The message popup: the pet shop's popup for a pet, and the new day's greeting.
  GameObject& messageBackdrop = Node("MessageBackdrop", &canvas, {}, false);
  AddShade(messageBackdrop);
  c.messageBackdrop = messageBackdrop;
  GameObject& message = Node("MessagePopup", &canvas, {}, false);
  AddSlide(message, game::MainPopupOpenBool, false);
  AddText(Node("MessageText", &message));
  c.messagePopup = message;
  // The pet shop's two parts of the message popup (after its text): they go with the popup when
  // it closes, so their buttons are out of reach once the shop's popup is gone.
  c.petShopPanelA = Node("PetShopPanelA", &message, {}, false);
  c.petShopPanelB = Node("PetShopPanelB", &message, {}, false);

  // Content: 1 the caption, 2 the name plate; the tap button goes on with the tutorial.
  GameObject& intro = Node("PetIntroPanel", &canvas, {}, false);
  AddSlide(intro, game::PetIntroOpenBool, false);
  AddShade(intro);
  GameObject& content = Node("IntroContent", &intro);
  Node("IntroPortrait", &content);
  AddText(Node("IntroCaption", &content));
  AddText(Node("IntroNamePlate", &content));
  AddButton(Node("IntroTapButton", &intro), c, "OnTutorialTap");
  c.petIntroPanel = intro;
}

// Covering the view at load; the start-up's toggle lifts it.
void BuildLoadingScreen(game::MainGameController& c, GameObject& canvas) {
  GameObject& loading = Node("LoadingScreen", &canvas);
  AddLoadingCurtain(loading);
  c.loadingScreen = loading;
}

}  // namespace

void BuildInterface(game::MainGameController& c) {
  Node("EventSystem").AddComponent<engine::EventSystem>();
  GameObject& canvas = Node("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildHud(c, canvas);
  BuildGameUi(c, canvas);
  BuildPopups(c, canvas);
  BuildLoadingScreen(c, canvas);
}

}  // namespace scenes::game_scene
