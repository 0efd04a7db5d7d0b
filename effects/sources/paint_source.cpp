/*
 * Records painted points, keeps them attached to the objects they were painted on, and turns them
 * into a snapshot for a pass. A ray hit goes through PaintByRay to AddPaintPosition, which stores
 * the point in its parent's space; UpdateWorldPositions later derives the world position again,
 * and Points copies the result. paintPositionCount mirrors the list's size, so each change to the
 * list is followed by a recount or a reset. Initialize must come before painting by ray, since it
 * supplies the brush.
 */
#include "effects/sources/paint_source.h"

#include <algorithm>
#include <string>

#include "effects/core/particle_engine_api.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/runtime/exceptions.h"

namespace effects {
namespace {

// i wrapped over n; an empty list or a negative index is out of range.
std::size_t Wrap(int i, std::size_t n, const char* what) {
  // Tested before the modulo, which would otherwise divide by zero. With 3 entries, index 7 gives
  // 7 % 3 = 1.
  if (n == 0) throw engine::IndexOutOfRangeError(std::string("the ") + what + " is empty");
  if (i < 0) throw engine::IndexOutOfRangeError(std::string(what) + " index " + std::to_string(i));
  return static_cast<std::size_t>(i) % n;
}

bool IsOrphan(const PaintPosition& p) { return !p.parent; }

}  // namespace

// --- Brush ---

void PaintBrush::SetTexture(engine::AssetRef<engine::Texture2D> image) {
  // The image is stored before it is read, so a null one replaces the texture and then raises,
  // leaving the earlier pixels in place.
  texture = std::move(image);
  ReadPixels();
}

std::vector<engine::Color32> PaintBrush::ReadPixels() {
  if (!texture) throw engine::MissingReferenceError("the brush has no texture");
  pixels = ParticleEngineApi::ReadTexturePixels(*texture);
  pixelCount = static_cast<int>(pixels.size());
  return pixels;
}

engine::Color32 PaintBrush::GetPixel(int i) const { return pixels[Wrap(i, pixels.size(), "brush image")]; }

// Does not wrap as GetPixel does: with 8 pixels, index 10 raises here but reads pixel 2 there.
// Only the pixel list changes, not the texture.
void PaintBrush::SetPixel(engine::Color32 color, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= pixels.size())
    throw engine::IndexOutOfRangeError("brush pixel " + std::to_string(i));
  pixels[static_cast<std::size_t>(i)] = color;
}

PaintBrush PaintBrush::Clone() const { return *this; }

// --- Painting ---

void PaintSource::Initialize() {
  // Calling this again drops the positions and the brush held so far.
  paintPositions.emplace();
  paintPositionCount = 0;
  brush.emplace();
  lastPaintPosition = ParticleEngineApi::parkingPosition;
  initialized = true;
}

bool PaintSource::PaintByRay(const engine::Ray& ray, engine::Color32 color) {
  if (!brush) throw engine::MissingReferenceError("the paint source is not initialised");
  const float length = brush->maxDistance;
  if (collisionType != 0) {
    // The z parts of the origin and direction are dropped; depth is limited by minDepth and
    // maxDepth instead, and the painted point lies at z = 0.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction().x, ray.direction().y},
                                   length, layerMask, minDepth, maxDepth);
    if (!hit) return false;
    const engine::Vector3 point(hit.point.x, hit.point.y, 0);
    AddPaintPosition(hit.transform(), color, point, {hit.normal.x, hit.normal.y, 0});
    lastPaintPosition = point;
    return true;
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, length, layerMask)) return false;
  // Runs before lastPaintPosition is set, so if adding raises, the last position stays that of the
  // previous hit.
  AddPaintPosition(hit.transform(), color, hit.point, hit.normal);
  lastPaintPosition = hit.point;
  return true;
}

int PaintSource::AddPaintPosition(engine::Ref<engine::Transform> parent, engine::Color32 color,
                                  engine::Vector3 position, engine::Vector3 normal) {
  if (!paintPositions) throw engine::MissingReferenceError("the paint source is not initialised");
  auto p = std::make_shared<PaintPosition>();
  // A parent that yields no transform is not stored; the point then keeps world coordinates and no
  // longer follows anything.
  if (const engine::Transform* t = parent.Get()) {
    p->parent = parent;
    p->localPosition = t->InverseTransformPoint(position);
    p->localNormal = t->InverseTransformDirection(normal);
  } else {
    p->localPosition = position;
    p->localNormal = normal;
  }
  p->position = position;
  p->color = color;
  paintPositions->push_back(std::move(p));
  Recount();
  if (!exceedMaxPositions) {
    const ParticleEngineApi& manager = *ParticleEngineApi::instance;
    // The new point is already in the list, so at a limit of 100 the 101st pushes out the oldest
    // and the returned index is 99. The other indices move down by one. Only one point goes per
    // call, so a list that outgrew the limit earlier is not cut back to it.
    if (paintPositionCount > manager.maxPaintPositions) {
      paintPositions->pop_front();
      Recount();
    }
  }
  return paintPositionCount - 1;
}

bool PaintSource::EraseInSphere(engine::Vector3 center, float radius) {
  if (!paintPositions || paintPositions->empty()) return false;
  const auto removed = std::erase_if(*paintPositions, [&](const std::shared_ptr<PaintPosition>& p) {
    // Measures from the world position of the last refresh, so a parent that has moved since then
    // is not taken into account. A point exactly at the radius stays.
    return engine::Vector3::Distance(p->position, center) < radius;
  });
  Recount();
  return removed > 0;
}

bool PaintSource::RemoveAt(int i) {
  if (!paintPositions || i < 0 || i >= paintPositionCount) return false;
  paintPositions->erase(paintPositions->begin() + i);
  Recount();
  return true;
}

int PaintSource::RemoveOrphans() {
  if (!paintPositions) throw engine::MissingReferenceError("the paint source is not initialised");
  std::erase_if(*paintPositions, [](const std::shared_ptr<PaintPosition>& p) { return IsOrphan(*p); });
  Recount();
  return paintPositionCount;
}

bool PaintSource::RemoveIfOrphan(int i) {
  if (!paintPositions || paintPositions->empty()) return false;
  const std::size_t k = Wrap(i, paintPositions->size(), "paint source");
  if (!IsOrphan(*(*paintPositions)[k])) return false;
  paintPositions->erase(paintPositions->begin() + static_cast<std::ptrdiff_t>(k));
  Recount();
  return true;
}

void PaintSource::ClearPositions() {
  // Also gives an uninitialised source a list, after which AddPaintPosition accepts points
  // although there is still no brush.
  paintPositions.emplace();
  paintPositionCount = 0;
}

// --- Refresh and readers ---

PaintPosition& PaintSource::At(int i) const {
  if (!paintPositions) throw engine::IndexOutOfRangeError("the paint source is empty");
  return *(*paintPositions)[Wrap(i, paintPositions->size(), "paint source")];
}

void PaintSource::GetWorldPosition(int i) {
  PaintPosition& p = At(i);
  // The normal is left in the parent's space; the rotation refreshed beside it is what relates it
  // to the world.
  if (const engine::Transform* t = p.parent.Get()) {
    p.position = t->TransformPoint(p.localPosition);
    p.rotation = t->rotation();
  }
}

int PaintSource::UpdateWorldPositions() {
  if (!paintPositions) return 0;
  for (int i = 0; i < paintPositionCount; ++i) GetWorldPosition(i);
  return paintPositionCount;
}

std::shared_ptr<PaintSource> PaintSource::Clone() const {
  auto copy = std::make_shared<PaintSource>();
  copy->paintPositionCount = paintPositionCount;
  copy->lastPaintPosition = lastPaintPosition;
  copy->collisionType = collisionType;
  copy->minDepth = minDepth;
  copy->maxDepth = maxDepth;
  copy->layerMask = layerMask;
  copy->exceedMaxPositions = exceedMaxPositions;
  copy->initialized = initialized;
  // Removing a point from one source leaves the other's list alone, but refreshing a shared record
  // moves it in both.
  if (paintPositions)
    copy->paintPositions = *paintPositions;  // the same records in a list of its own
  else
    copy->paintPositions.emplace();
  copy->brush = brush ? brush->Clone() : PaintBrush{};
  return copy;
}

std::shared_ptr<const PaintPoints> PaintSource::Points() const {
  // Copies values rather than record pointers, so later refreshes do not reach the snapshot. It
  // refreshes nothing itself: call UpdateWorldPositions first for current positions.
  auto points = std::make_shared<PaintPoints>();
  if (paintPositions) {
    points->reserve(paintPositions->size());
    for (const auto& p : *paintPositions)
      points->push_back({p->position, p->localNormal, p->rotation, p->color});
  }
  return points;
}

// Needs an existing list; callers check for one beforehand.
void PaintSource::Recount() { paintPositionCount = static_cast<int>(paintPositions->size()); }

}  // namespace effects
