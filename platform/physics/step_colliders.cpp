#include "platform/physics/step_colliders.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/primitive_colliders.h"

namespace engine::detail {

enum class ColliderKind : std::uint8_t { Box, Sphere, Capsule, Controller };

namespace {

ColliderKind KindOf(Collider& collider) {
  if (ComponentCast<BoxCollider>(&collider)) return ColliderKind::Box;
  if (ComponentCast<SphereCollider>(&collider)) return ColliderKind::Sphere;
  if (ComponentCast<CapsuleCollider>(&collider)) return ColliderKind::Capsule;
  assert(ComponentCast<CharacterController>(&collider) && "a collider of a kind the step does not know");
  return ColliderKind::Controller;
}

// The bits by which a field differs from the words kept for it at `kept`, which moves past them.
// Word by word as ShapeFieldBitsOf lays them out, a vector's first two as one: the poll of every
// collider at every step is a few loads and compares, never a key built on the stack.
std::uint64_t Differ(const std::uint32_t*& kept, float value) {
  return std::bit_cast<std::uint32_t>(value) ^ *kept++;
}
std::uint64_t Differ(const std::uint32_t*& kept, int value) {
  return static_cast<std::uint32_t>(value) ^ *kept++;
}
std::uint64_t Differ(const std::uint32_t*& kept, const Vector3& value) {
  std::uint64_t now = 0, was = 0;
  std::memcpy(&now, &value, sizeof now);  // x and y
  std::memcpy(&was, kept, sizeof was);
  kept += 2;
  return (now ^ was) | Differ(kept, value.z);
}

// Whether the bits of `values` are those `kept` was made from.
template <class... Values>
bool SameFields(const ShapeFieldBits& kept, const Values&... values) {
  const std::uint32_t* at = kept.words.data();
  std::uint64_t differ = 0;
  ((differ |= Differ(at, values)), ...);
  return differ == 0;
}

// Whether the concrete collider's fields are still `kept`, read inline: the poll of an unchanged
// collider is this and its transform's stamp.
bool SameFields(const Collider& collider, ColliderKind kind, const ShapeFieldBits& kept) {
  const auto same = [&kept](const auto&... fields) { return SameFields(kept, fields...); };
  switch (kind) {
    case ColliderKind::Box: return static_cast<const BoxCollider&>(collider).WithShapeFields(same);
    case ColliderKind::Sphere: return static_cast<const SphereCollider&>(collider).WithShapeFields(same);
    case ColliderKind::Capsule: return static_cast<const CapsuleCollider&>(collider).WithShapeFields(same);
    case ColliderKind::Controller:
      return static_cast<const CharacterController&>(collider).WithShapeFields(same);
  }
  return false;
}

bool SameBits(const Box& a, const Box& b) {
  static_assert(sizeof(Box) == 6 * sizeof(float), "a box is its two corners");
  return std::memcmp(&a, &b, sizeof(Box)) == 0;
}

// A moving entry's reach: its box grown by a quarter of its largest side on each side, so an entry
// moving less than that per step looks up its static neighbours only now and then. Whatever meets
// a box inside the reach meets the reach, so the neighbours found for it are enough.
Box ReachOf(const Box& box) {
  const Vector3 size = box.hi - box.lo;
  const float grow = 0.25f * std::max({size.x, size.y, size.z});
  return {box.lo - Vector3::one * grow, box.hi + Vector3::one * grow};
}

std::vector<StepEntry>::iterator Find(std::vector<StepEntry>& entries, int id) {
  return std::lower_bound(entries.begin(), entries.end(), id,
                          [](const StepEntry& e, int wanted) { return e.id < wanted; });
}

}  // namespace

void StepColliders::Add(Collider& collider) {
  const int id = collider.GetInstanceID();
  const auto at = Find(entries_, id);
  const bool removed = at != entries_.end() && at->id == id;
  if (removed && at->collider) return;
  StepEntry entry;
  entry.collider = &collider;
  entry.id = id;
  const ColliderKind kind = KindOf(collider);
  entry.controller = kind == ColliderKind::Controller;
  const auto place = at - entries_.begin();
  Polled polled;
  polled.collider = &collider;
  polled.transform = &collider.transform();
  polled.kind = kind;
  if (removed) {  // taken back as new
    *at = entry;
    polled_[static_cast<std::size_t>(place)] = polled;
  } else {
    entries_.insert(at, entry);
    polled_.insert(polled_.begin() + place, polled);
  }
  layoutChanged_ = true;
  hierarchyVersion_ = 0;  // the new entry's body is looked up with the others'
}

void StepColliders::Remove(Collider& collider) {
  const int id = collider.GetInstanceID();
  const auto at = Find(entries_, id);
  if (at == entries_.end() || at->id != id || !at->collider) return;
  // Dropped at the next refresh, so that removing many colliders costs one pass, not one each.
  at->collider = nullptr;
  polled_[static_cast<std::size_t>(at - entries_.begin())].collider = nullptr;
  removed_ = true;
}

void StepColliders::Refresh() {
  if (removed_) {
    std::erase_if(entries_, [](const StepEntry& e) { return e.collider == nullptr; });
    std::erase_if(polled_, [](const Polled& p) { return p.collider == nullptr; });
    removed_ = false;
    layoutChanged_ = true;
  }
  // Which collider moves with which body changes only with the hierarchy (see attachedRigidbody).
  if (hierarchyVersion_ != HierarchyVersion()) {
    hierarchyVersion_ = HierarchyVersion();
    for (StepEntry& e : entries_) {
      const bool wasStatic = e.isStatic();
      e.body = e.collider->attachedRigidbody().Get();
      if (e.isStatic() != wasStatic) layoutChanged_ = true;
    }
  }
  if (layoutChanged_) {
    moving_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (!entries_[i].isStatic()) moving_.push_back(i);
    movingBoxes_.resize(moving_.size());
    // A reach stays with its collider, for the lists it keeps, while that keeps its place.
    reaches_.resize(moving_.size());
    for (std::size_t m = 0; m < moving_.size(); ++m) {
      Reach& reach = reaches_[m];
      if (Collider* c = entries_[moving_[m]].collider; reach.collider != c)
        reach.collider = c, reach.staticBuild = 0, reach.movingBuild = 0;
    }
    layoutChanged_ = false;
    staticsChanged_ = movingChanged_ = true;
  }

  // Each entry compares its transform's placement stamp, which moves on where the transform
  // changes, and the bits of its collider's fields with those its shape was taken with: only
  // what moved or changed takes its collider's kept shape, made again there.
  constexpr std::size_t kAhead = 12;  // colliders asked for ahead of their poll, so loads overlap
  bool movingShapes = movingChanged_;
  const std::size_t polls = polled_.size();  // polling makes shapes, never entries
  for (std::size_t i = 0; i < polls; ++i) {
    if (i + kAhead < polls) polled_[i + kAhead].collider->PrefetchFields();
    Polled& p = polled_[i];
    const std::uint64_t stamp = p.transform->placementStamp();
    if (stamp == p.placement && SameFields(*p.collider, p.kind, p.fields)) continue;
    const KeptShape& kept = p.collider->Kept(stamp);
    p.placement = stamp;
    p.fields = kept.fields;  // the bits it read now
    StepEntry& e = entries_[i];
    if (kept.version == e.shapeVersion) continue;
    Bounds grown = kept.bounds;
    grown.Expand(margin_);
    const Box box = Box::Of(grown);
    if (!e.isStatic())
      movingShapes = true;
    else if (!SameBits(box, e.box))
      staticsChanged_ = true;
    e.shapeVersion = kept.version;
    e.shape = kept.shape;
    e.box = box;
  }
  if (movingShapes)
    for (std::size_t m = 0; m < moving_.size(); ++m)
      if (const Box& box = entries_[moving_[m]].box; !SameBits(movingBoxes_[m], box))
        movingBoxes_[m] = box, movingChanged_ = true;
  if (staticsChanged_) BuildStatics();
  if (movingChanged_) {
    // Cells pay off once the moving entries' lookups would cost more than sorting their boxes.
    const auto count = static_cast<double>(moving_.size());
    movingGrid_.Build(movingBoxes_, count > 8.0 * std::log2(count + 1.0));
    ++movingBuild_;
    movingChanged_ = false;
  }
}

void StepColliders::BuildStatics() {
  staticBoxes_.clear();
  statics_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].isStatic()) continue;
    statics_.push_back(i);
    staticBoxes_.push_back(entries_[i].box);
  }
  staticGrid_.Build(staticBoxes_, true);
  ++staticBuild_;
  staticsChanged_ = false;
}

void StepColliders::NearStatic(std::size_t m) {
  Reach& reach = reaches_[m];
  reach.box = ReachOf(entries_[moving_[m]].box);
  reach.staticBuild = staticBuild_;
  staticGrid_.Query(reach.box, found_);
  reach.near.clear();
  reach.nearBoxes.clear();
  for (std::size_t k : found_) reach.near.push_back(statics_[k]), reach.nearBoxes.push_back(staticBoxes_[k]);
}

const std::vector<std::size_t>& StepColliders::NearMoving(std::size_t m) {
  Reach& reach = reaches_[m];
  if (reach.movingBuild != movingBuild_) {
    reach.movingBuild = movingBuild_;
    const Box& box = movingBoxes_[m];
    movingGrid_.Query(box, foundMoving_);
    reach.nearMoving.clear();
    for (std::size_t k : foundMoving_)
      if (k != m && box.Meets(movingBoxes_[k])) reach.nearMoving.push_back(k);
  }
  return reach.nearMoving;
}

void StepColliders::QueryStatic(const Box& box, std::size_t from) {
  found_.clear();
  const auto m =
      static_cast<std::size_t>(std::lower_bound(moving_.begin(), moving_.end(), from) - moving_.begin());
  if (!box.HasNaN() && m < moving_.size() && moving_[m] == from) {
    const Reach& reach = reaches_[m];
    if (reach.staticBuild == staticBuild_ && box.Inside(reach.box)) {
      // Every static box that meets `box` meets the reach, so it is among the reach's.
      for (std::size_t n = 0; n < reach.near.size(); ++n)
        if (const Box& other = reach.nearBoxes[n]; box.Meets(other) || other.HasNaN())
          found_.push_back(reach.near[n]);
      return;
    }
  }
  staticGrid_.Query(box, found_);
  for (std::size_t& k : found_) k = statics_[k];
}

void StepColliders::Query(const Box& box, std::size_t from, bool withMoving, std::vector<std::size_t>& out) {
  QueryStatic(box, from);
  foundMoving_.clear();
  if (withMoving) movingGrid_.Query(box, foundMoving_);
  out.clear();
  auto s = found_.begin();
  auto m = foundMoving_.begin();
  while (s != found_.end() || m != foundMoving_.end()) {
    if (m == foundMoving_.end() || (s != found_.end() && *s < moving_[*m]))
      out.push_back(*s++);
    else
      out.push_back(moving_[*m++]);
  }
}

}  // namespace engine::detail
