/*
 * Moves the stick graphic with the drag and writes its displacement to the axes. Start records the
 * rest position from which drags are measured and to which a release returns. CreateAxes settles
 * which axes are in use, and the later steps go by those flags, not by axesToUse.
 */
#include "stock/widgets/drag_stick.h"

#include <algorithm>

#include "platform/object/transform.h"

namespace stock {
namespace {

// The pointer's offset from the start along one axis, in whole pixels within the range.
int Offset(float pointer, float start, int range) {
  // The cast drops the fraction before the clamp: with a range of 100, 37.9 gives 37 and -140.2
  // gives -100.
  return std::clamp(static_cast<int>(pointer - start), -range, range);
}

}  // namespace

void DragStick::CreateAxes() {
  useX = UsesHorizontal(axesToUse);
  useY = UsesVertical(axesToUse);
  if (useX) horizontalAxis = AdoptOrRegisterAxis(horizontalAxisName);
  if (useY) verticalAxis = AdoptOrRegisterAxis(verticalAxisName);
}

void DragStick::Start() { startPosition = transform().position(); }

void DragStick::OnDisable() {
  if (useX) horizontalAxis->Unregister();
  if (useY) verticalAxis->Unregister();
}

void DragStick::OnDrag(engine::PointerEventData& eventData) {
  engine::Vector3 offset;
  if (useX) offset.x = static_cast<float>(Offset(eventData.position.x, startPosition.x, movementRange));
  if (useY) offset.y = static_cast<float>(Offset(eventData.position.y, startPosition.y, movementRange));
  const engine::Vector3 position = startPosition + offset;
  transform().set_position(position);
  UpdateAxes(position);
}

void DragStick::UpdateAxes(const engine::Vector3& position) {
  // The difference runs from the stick back to the start, so both signs are turned round, y below
  // and x on writing: 50 pixels right and 20 up with a range of 100 write 0.5 and 0.2.
  engine::Vector3 d = startPosition - position;
  d.y = -d.y;
  d /= static_cast<float>(movementRange);
  if (useX) horizontalAxis->SetValue(-d.x);
  if (useY) verticalAxis->SetValue(d.y);
}

void DragStick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  transform().set_position(startPosition);
  UpdateAxes(startPosition);
}

}  // namespace stock
