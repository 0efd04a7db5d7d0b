#pragma once
// PetVariantBuilder: assembles the shown pet model from prefabs. Four choices: a category (0 to
// 4, selecting one of the five prefab sets), a variant within it, an extra part (0: none) and a
// count for the timed sequence. Each setter (a user-interface handler) stores its choice and
// rebuilds:
//   1. every active object tagged VariantPartTag is destroyed at the end of the frame (they are
//      kept in taggedParts);
//   2. unless extra is 0, a copy of extras[extra] at the prefab's own pose, with no parent;
//   3. for a category of 0 to 4, a copy of that set's variant the same way, then the count goes
//      to TimedSequence::Instance. Another category ends the rebuild after step 2.
// A variant or extra outside its array ends the rebuild with IndexOutOfRangeError (the old parts
// are already going); a missing sequence ends it with MissingReferenceError after the parts are
// built. Start sets the choices to 0, 0, 3, 1 and builds nothing.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/runtime/checked.h"

namespace game {

class PetVariantBuilder : public engine::Script {
 public:
  ENGINE_COMPONENT(PetVariantBuilder)

  static constexpr int kCategoryCount = 5;

  engine::Array<engine::Prefab> prefabSet0;
  engine::Array<engine::Prefab> prefabSet1;
  engine::Array<engine::Prefab> prefabSet2;
  engine::Array<engine::Prefab> prefabSet3;
  engine::Array<engine::Prefab> prefabSet4;
  engine::Array<engine::Ref<engine::GameObject>> taggedParts;  // found by the latest rebuild
  engine::Array<engine::Prefab> extras;                        // element 0 is never used
  int category = 0;
  int variant = 0;
  int count = 3;
  int extra = 1;

  void Start() override;

  void SetCategory(int value);
  void SetVariant(int value);
  void SetCount(int value);
  void SetExtra(int value);
  void Rebuild();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  [[nodiscard]] const engine::Array<engine::Prefab>& PrefabSet(int index) const;
};

}  // namespace game
