/*
 * Cross-fades from one blend shape to the next: Next stores the old shape's weight and advances
 * the index, and Update then moves both weights one step per frame until finished.
 */
#include "tasks/presentation/blend_shape_blinker.h"

#include "platform/object/game_object.h"
#include "tasks/presentation/cyclic_index.h"

namespace tasks {

void BlendShapeBlinker::Awake() {
  skinnedRenderer = GetComponent<engine::SkinnedMeshRenderer>();
  mesh = skinnedRenderer->sharedMesh;
}

void BlendShapeBlinker::Start() { shapeCount = mesh->blendShapeCount(); }

void BlendShapeBlinker::Next() {
  riseWeight = 0.0f;
  finished = false;
  // Read before the weight is zeroed, or the fall would start from 0.
  fallWeight = skinnedRenderer->GetBlendShapeWeight(shapeIndex);
  skinnedRenderer->SetBlendShapeWeight(shapeIndex, 0.0f);
  shapeIndex = NextCyclic(shapeIndex, shapeCount);
}

void BlendShapeBlinker::Update() {
  if (finished) return;
  if (fallWeight > 0.0f) {
    fallWeight -= weightStep;
    // The falling shape is the one before shapeIndex; with 5 shapes, index 0 gives 4.
    const int left = shapeIndex == 0 ? shapeCount - 1 : shapeIndex - 1;
    skinnedRenderer->SetBlendShapeWeight(left, fallWeight);
  }
  if (riseWeight < kFullWeight) {
    skinnedRenderer->SetBlendShapeWeight(shapeIndex, riseWeight);
    riseWeight += weightStep;
  } else {
    finished = true;
  }
}

}  // namespace tasks
