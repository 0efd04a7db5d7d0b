/*
 * Walks the direct children by index and counts them, asking for the child count again at each
 * step.
 */
#include "tasks/scene/child_transform_helper.h"

#include "platform/object/transform.h"

namespace tasks {

int ChildTransformHelper::VisitChildren() const {
  int visited = 0;
  for (int i = 0; i < transform().childCount(); ++i) {
    (void)transform().GetChild(i);
    ++visited;
  }
  return visited;
}

}  // namespace tasks
