/*
 * Start sorts the effects and fixes the page range; from then on OnGUI drives everything. It draws
 * the controls, maps row i of the page to list index i + page * perPage and passes a clicked index
 * to Show. Show replaces the displayed copy and calls the virtual hooks PlayEffect and
 * BuildInfoText with a number counted from 1. The page range is worked out once, so effects and
 * perPage are expected to stay unchanged after Start.
 */
#include "effects/examples/effects_demo_browser.h"

#include <algorithm>
#include <cctype>

#include "effects/examples/script_names.h"
#include "effects/examples/script_runtime.h"
#include "platform/gui/gui.h"
#include "platform/loop/time.h"
#include "platform/math/geometry.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

namespace effects {

using engine::GUI;
using engine::Rect;

namespace {

constexpr float kRow = 18.0f;  // height of one list row, pixels

}  // namespace

// Returns 0 only for identical text. "fire" and "Fire" tie once folded, and the exact comparison
// then puts "Fire" first, so names differing only in case still have a fixed order.
int EffectsDemoBrowser::CompareByName(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const auto folded =
      std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        // The cast comes first because char may be signed and std::tolower is undefined for
        // negative values other than EOF.
        return lower(static_cast<unsigned char>(x)) <=> lower(static_cast<unsigned char>(y));
      });
  if (folded != 0) return folded < 0 ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

void EffectsDemoBrowser::Start() {
  LanguageScript::Start();
  std::sort(effects.begin(), effects.end(), script_runtime::AsLessThan([](const auto& a, const auto& b) {
              return CompareByName(a.name, b.name);
            }));
  // No effects, or no room on a page, leaves a single page.
  const int count = script_runtime::Length(effects);
  // Index of the last page, counted from 0: 25 effects at 10 a page give 24 / 10 = 2, while 20
  // give 19 / 10 = 1, with no empty page after a full one.
  lastPage = count > 0 && perPage > 0 ? (count - 1) / perPage : 0;
}

int EffectsDemoBrowser::ButtonsOnPage() const {
  // On page 2 of 25 effects at 10 a page, 25 - 20 leaves 5 buttons. The lower bound of 0 covers a
  // page past the end of the list.
  return std::max(0, std::min(perPage, script_runtime::Length(effects) - page * perPage));
}

void EffectsDemoBrowser::OnGUI() {
  engine::Time::set_timeScale(
      GUI::VerticalSlider(Rect(185, 50, 20, 150), engine::Time::timeScale(), 2.0f, 0.0f));
  // Drawn before the rows, so a page change made here already applies to the buttons below in the
  // same call.
  if (script_runtime::Length(effects) > perPage) PageButtons();
  showInfo = GUI::Toggle(Rect(185, 20, 75, 25), showInfo, ShowInfoToggleText);
  if (showInfo) GUI::Label(Rect(250, 20, 500, 500), infoText);
  const int buttons = ButtonsOnPage();
  for (int i = 0; i < buttons; ++i) {
    const int k = i + page * perPage;
    const std::string label =
        script_runtime::RemoveAll(effects[static_cast<std::size_t>(k)].name, nameFragment);
    if (GUI::Button(Rect(20, static_cast<float>(i) * kRow + kRow, 150, kRow), label)) Show(k);
  }
}

void EffectsDemoBrowser::PageButtons() {
  const float y0 = static_cast<float>(perPage) * kRow + kRow;
  // Both buttons wrap around: back from page 0 goes to lastPage, and forward from lastPage goes to
  // page 0.
  if (GUI::Button(Rect(20, y0, 75, kRow), PreviousPageButtonText)) page = page == 0 ? lastPage : page - 1;
  if (GUI::Button(Rect(95, y0, 75, kRow), NextPageButtonText)) page = page < lastPage ? page + 1 : 0;
  GUI::Label(Rect(60, y0 + kRow, 150, 22),
             script_runtime::Concat(PageLabelPrefix, page + 1, PageLabelSeparator, lastPage + 1));
}

void EffectsDemoBrowser::Show(int index) {
  if (current) Destroy(current);
  current = Instantiate(effects[static_cast<std::size_t>(index)]);
  // The effect's particle system must sit on the instantiated object itself, since the result is
  // dereferenced without a check.
  const engine::Ref<engine::ParticleSystem> system = current->GetComponent<engine::ParticleSystem>();
  PlayEffect(*system, index + 1);
  BuildInfoText(*system, index + 1);
}

void EffectsDemoBrowser::PlayEffect(engine::ParticleSystem& system, int /*number*/) {
  // Undoes whatever the slider was set to, so a new effect starts at normal speed even after a
  // pause at 0.
  engine::Time::set_timeScale(1.0f);
  system.Play();
}

void EffectsDemoBrowser::BuildInfoText(engine::ParticleSystem& system, int number) {
  const engine::Ref<engine::Renderer> renderer = system.GetComponent<engine::Renderer>();
  const int materials = renderer->sharedMaterials().Length();
  std::string text = script_runtime::Concat(
      InfoTitleText, InfoNumberPrefix, number, InfoCountSeparator, script_runtime::Length(effects),
      LineSeparator, InfoNamePrefix, system.gameObject().name, InfoNameSuffix, InfoChildCountPrefix,
      system.transform().childCount(), LineSeparator, InfoMaterialCountPrefix, materials, LineSeparator,
      InfoShaderPrefix, renderer->sharedMaterial()->shader->name);
  if (materials > 1) text += InfoSeveralMaterialsNote;
  text += InfoTextEnd;
  // The removal runs over the finished text, so it also applies to the object and shader names
  // inside it.
  infoText = script_runtime::RemoveAll(std::move(text), InfoRemovedText);
}

}  // namespace effects
