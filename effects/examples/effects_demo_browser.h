#pragma once
// EffectsDemoBrowser: a paged list of effect prefabs in the immediate-mode GUI, with a time-scale
// slider and an info text. A button shows one effect at a time: the previous copy is destroyed,
// the new copy's particle system plays and is described in the info text.

#include <string>
#include <string_view>
#include <vector>

#include "effects/examples/language_script.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/particles/particle_system.h"

namespace effects {

class EffectsDemoBrowser : public LanguageScript {
 public:
  ENGINE_COMPONENT(EffectsDemoBrowser)

  std::vector<engine::Prefab> effects;
  int perPage = 10;
  bool showInfo = false;
  std::string nameFragment;  // removed from the button labels
  int page = 0;
  int lastPage = 0;
  std::string infoText;
  engine::Ref<engine::GameObject> current;

  void Start() override;
  void OnGUI() override;

  virtual void PlayEffect(engine::ParticleSystem& system, int number);
  virtual void BuildInfoText(engine::ParticleSystem& system, int number);

  // Orders names as a reader would: letters without regard to case, then by exact text.
  [[nodiscard]] static int CompareByName(std::string_view a, std::string_view b);
  // How many effect buttons the current page shows.
  [[nodiscard]] int ButtonsOnPage() const;

 private:
  void PageButtons();
  void Show(int index);
};

}  // namespace effects
