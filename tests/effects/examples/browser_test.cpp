// The effects browser in the GUI: paging, labels, showing an effect and its info text.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "effects/examples/effects_demo_browser.h"
#include "platform/gui/gui_draw_list.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/testing/headless_world.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::GuiDrawKind;
using engine::GuiDrawList;

// Pairs a name with a function that builds the object tree on demand. The lambda captures the name
// and count by value because it can run after this call has returned.
engine::Prefab Effect(std::string name, int materials = 1) {
  return {name, [name, materials]() -> GameObject& {
            GameObject& root = GameObject::Create(name);
            root.AddComponent<engine::ParticleSystem>();
            auto& renderer = root.AddComponent<engine::ParticleSystemRenderer>();
            engine::Array<engine::AssetRef<engine::Material>> list(materials);
            for (int i = 0; i < materials; ++i)
              list[i] = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Particles/Additive"));
            renderer.set_sharedMaterials(list);
            // This single child is what the info text later counts as "children: 1".
            GameObject::Create("Spark").transform().SetParent(&root.transform());
            return root;
          }};
}

class BrowserTest : public ::testing::Test {
 protected:
  // Clicks the GUI rectangle's centre in the next frame.
  void Click(const engine::Rect& rect) {
    // GUI rectangles measure y down from the top, the mouse position up from the bottom, hence the
    // flip. The rectangle {20, 18, 150, 18} has its centre at (95, 27), so the mouse goes to (95,
    // height - 27).
    engine::InputFeed::SetMousePosition(
        {rect.x + rect.width / 2, static_cast<float>(engine::Screen::height()) - (rect.y + rect.height / 2)});
    // Press and release each get a frame of their own, so one Click advances the world by two
    // steps.
    engine::InputFeed::SetMouseButton(0, true);
    world.Step();
    engine::InputFeed::SetMouseButton(0, false);
    world.Step();
  }
  [[nodiscard]] static std::vector<std::string> EffectButtons() {
    std::vector<std::string> labels;
    // Effect buttons are recognised by their width of 150; the paging buttons, 75 wide, are left
    // out.
    for (const auto& command : GuiDrawList::OfKind(GuiDrawKind::Button))
      if (command.rect.width == 150) labels.push_back(command.text);
    return labels;
  }

  engine::testing::HeadlessWorld world;
  EffectsDemoBrowser* browser = nullptr;
};

// At ten effects a page, 25 effects fill pages 0 and 1 and leave five for page 2, which is why
// lastPage is 2 and the last page shows five buttons.
TEST_F(BrowserTest, PagesThroughTwentyFiveEffectsAndWraps) {
  world.Build([&] {
    browser = &world.Create("Browser").AddComponent<EffectsDemoBrowser>();
    // The effects are added from 24 down to 0, so FX_00 at the front can only come from sorting.
    // The two-digit padding makes text order match number order.
    for (int i = 24; i >= 0; --i) browser->effects.push_back(Effect(fmt::format("FX_{:02}", i)));
    // The fragment is cut from the labels, so FX_00 appears as "00".
    browser->nameFragment = "FX_";
  });
  world.Step();
  EXPECT_EQ(browser->lastPage, 2);
  EXPECT_EQ(browser->effects.front().name, "FX_00") << "sorted by name";
  ASSERT_EQ(EffectButtons().size(), 10u);
  EXPECT_EQ(EffectButtons().front(), "00");
  // Ten rows of 18 below a top offset of 18 put the paging row at y = 198. The two buttons share
  // the width of an effect button, 20 to 95 and 95 to 170.
  const engine::Rect previous(20, 10 * 18 + 18, 75, 18), next(95, 10 * 18 + 18, 75, 18);
  Click(previous);
  EXPECT_EQ(browser->page, 2) << "back from the first page to the last";
  EXPECT_EQ(EffectButtons().size(), 5u);
  Click(next);
  EXPECT_EQ(browser->page, 0) << "on from the last page to the first";
}

TEST_F(BrowserTest, ShowsOneEffectAtATimeAndDescribesIt) {
  world.Build([&] {
    browser = &world.Create("Browser").AddComponent<EffectsDemoBrowser>();
    browser->effects = {Effect("Smoke"), Effect("Fire", 2)};
  });
  world.Step();
  // A scale other than 1 is set first, so the check after the click proves that showing an effect
  // resets it.
  engine::Time::set_timeScale(0.5f);
  Click({20, 18, 150, 18});  // the first button: Fire, after sorting
  ASSERT_TRUE(browser->current);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(browser->current->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_NE(browser->infoText.find("Effect 1 of 2"), std::string::npos) << browser->infoText;
  EXPECT_NE(browser->infoText.find("Name: Fire, children: 1"), std::string::npos) << browser->infoText;
  EXPECT_NE(browser->infoText.find("(and more)"), std::string::npos);
  // The shown instance carries the "(Clone)" suffix in its object name, as the Smoke check below
  // confirms, but the info text must leave it out.
  EXPECT_EQ(browser->infoText.find("(Clone)"), std::string::npos);
  // This reference is kept across the next click; it tests false afterwards only if the old effect
  // was destroyed, not merely replaced in current.
  const engine::Ref<GameObject> fire = browser->current;
  // The second row starts 18 lower, at y = 36, and holds Smoke after sorting.
  Click({20, 36, 150, 18});
  EXPECT_FALSE(fire);
  EXPECT_EQ(browser->current->name, "Smoke(Clone)");
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// Runs two cases: an empty list with ten a page, and one effect with a page size of 0, where a
// page count found by plain division would divide by zero. Both must give lastPage 0 and log no
// error.
TEST_F(BrowserTest, NoEffectsOrNoPageSizeShowsNothingAndDoesNotFail) {
  for (int perPage : {10, 0}) {
    SCOPED_TRACE(perPage);
    // Each pass builds its own world, so the error count of one case cannot leak into the other.
    engine::testing::HeadlessWorld local;
    EffectsDemoBrowser* empty = nullptr;
    local.Build([&] {
      empty = &local.Create("Browser").AddComponent<EffectsDemoBrowser>();
      empty->perPage = perPage;
      if (perPage == 0) empty->effects = {Effect("Smoke")};
    });
    local.StepFrames(2);
    EXPECT_EQ(empty->lastPage, 0);
    EXPECT_EQ(local.log().Count(engine::LogLevel::Error), 0u);
  }
}

}  // namespace
}  // namespace effects
