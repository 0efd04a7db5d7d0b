/*
 * Rebuilds the shown model from scratch after every choice. Each setter stores one value and runs
 * Rebuild, which reads all four fields, so the other three choices carry over. Start assigns the
 * fields directly, so the first model appears only when a setter or Rebuild is called.
 */
#include "game/widgets/pet_variant_builder.h"

#include "game/widgets/timed_sequence.h"
#include "game/widgets/variant_names.h"

namespace game {

void PetVariantBuilder::Start() {
  category = 0;
  variant = 0;
  count = 3;
  extra = 1;
}

void PetVariantBuilder::SetCategory(int value) {
  category = value;
  Rebuild();
}

void PetVariantBuilder::SetVariant(int value) {
  variant = value;
  Rebuild();
}

void PetVariantBuilder::SetCount(int value) {
  count = value;
  Rebuild();
}

void PetVariantBuilder::SetExtra(int value) {
  extra = value;
  Rebuild();
}

void PetVariantBuilder::Rebuild() {
  taggedParts = engine::Array<engine::Ref<engine::GameObject>>(
      engine::GameObject::FindGameObjectsWithTag(VariantPartTag));
  // The search runs before anything is created, so the new copies are not in this list; the old
  // parts still exist while the new ones are built.
  for (const auto& part : taggedParts) engine::Object::Destroy(part);

  if (extra != 0) engine::Object::Instantiate(extras[extra]);

  if (category < 0 || category >= kCategoryCount) return;
  engine::Object::Instantiate(PrefabSet(category)[variant]);
  // Reached only with a valid category, so a count set under another category is passed on at the
  // next rebuild that has one.
  TimedSequence::Instance->count = count;
}

const engine::Array<engine::Prefab>& PetVariantBuilder::PrefabSet(int index) const {
  switch (index) {
    case 0: return prefabSet0;
    case 1: return prefabSet1;
    case 2: return prefabSet2;
    case 3: return prefabSet3;
    default: return prefabSet4;
  }
}

const engine::MethodTable& PetVariantBuilder::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<PetVariantBuilder>()
                                               .Add("SetCategory", &PetVariantBuilder::SetCategory)
                                               .Add("SetVariant", &PetVariantBuilder::SetVariant)
                                               .Add("SetCount", &PetVariantBuilder::SetCount)
                                               .Add("SetExtra", &PetVariantBuilder::SetExtra)
                                               .Add("Rebuild", &PetVariantBuilder::Rebuild);
  return table;
}

}  // namespace game
