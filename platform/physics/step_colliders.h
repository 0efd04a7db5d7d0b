#pragma once
// The colliders as the physics step sees them (internal to the physics module): one entry per
// registered collider, in instance id order, each with a copy of its world shape and of its box
// grown by a margin. An entry takes its collider's shape again only when the collider made it
// anew (its transform's placement or its fields changed), so a step costs little for what keeps
// still.
//
// Static entries (neither a body nor a controller) sit in a grid kept across steps: it is built
// again only when the set of static entries or one of their boxes changes. Moving entries sit in
// a grid built again only when one of them or their boxes changed. Each moving entry also keeps
// the static entries near it: those whose boxes meet its box grown further (its reach), good
// while its box stays inside that reach and the static grid is the same; and the moving entries
// whose boxes meet its own, good while the moving grid is the same.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/physics/box_grid.h"
#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

// Which concrete collider an entry is (step_colliders.cpp).
enum class ColliderKind : std::uint8_t;

struct StepEntry {
  Collider* collider = nullptr;
  int id = 0;
  bool controller = false;
  Rigidbody* body = nullptr;  // the attached rigidbody, taken again when the hierarchy changes
  std::uint64_t shapeVersion = 0;
  Shape shape;
  Box box;  // around the shape, grown by the margin

  // Static: neither a body nor a controller; two of them never make a pair.
  [[nodiscard]] bool isStatic() const { return !body && !controller; }
};

class StepColliders {
 public:
  // `margin`: how much every box is grown (in total along each axis).
  explicit StepColliders(float margin) : margin_(margin) {}

  void Add(Collider& collider);
  void Remove(Collider& collider);

  // Brings every entry up to date with its collider, as the step begins.
  void Refresh();

  [[nodiscard]] const std::vector<StepEntry>& entries() const { return entries_; }
  // The positions of the moving entries, ascending.
  [[nodiscard]] const std::vector<std::size_t>& moving() const { return moving_; }

  // Calls `pair(i, j)` once for every pair of entries, i moving and j static or moving, whose
  // boxes meet (a box with a NaN meets nothing). Two moving entries are looked at only when
  // `active` holds for one of them.
  template <class F, class G>
  void ForEachNearPair(F&& pair, G&& active) {
    active_.clear();
    for (std::size_t i : moving_) active_.push_back(active(entries_[i]) ? 1 : 0);
    for (std::size_t m = 0; m < moving_.size(); ++m) {
      const std::size_t i = moving_[m];
      const Box& box = entries_[i].box;
      // The reach holds while the box stays inside it (which a box with a NaN never is) and the
      // static grid is the one it was looked up in: checked here, looked up again out of line.
      const Reach& reach = reaches_[m];
      if (reach.staticBuild != staticBuild_ || !box.Inside(reach.box)) {
        if (box.HasNaN()) continue;
        NearStatic(m);
      }
      for (std::size_t n = 0; n < reach.near.size(); ++n)
        if (box.Meets(reach.nearBoxes[n])) pair(i, reach.near[n]);
      if (!active_[m]) continue;
      for (std::size_t k : NearMoving(m))  // an active pair is taken from its first entry
        if (k > m || !active_[k]) pair(i, moving_[k]);
    }
  }

  // The ascending positions of every entry whose box (as Refresh left it) may meet `box`: all
  // that do and the ones with a NaN; every entry when `box` has a NaN. `from`, the position of a
  // moving entry the box is near, lets the static ones come from that entry's reach. Without
  // `withMoving` only static entries are looked up.
  void Query(const Box& box, std::size_t from, bool withMoving, std::vector<std::size_t>& out);

 private:
  // Per moving entry (by its place in moving_): the static entries near it, and the other moving
  // entries whose boxes meet its own.
  struct Reach {
    Collider* collider = nullptr;
    Box box;
    std::uint64_t staticBuild = 0;
    std::vector<std::size_t> near;  // positions in entries_, ascending
    std::vector<Box> nearBoxes;     // their boxes, as the static grid was built with them
    std::uint64_t movingBuild = 0;
    std::vector<std::size_t> nearMoving;  // places in moving_, ascending
  };

  // Makes the reach of the moving entry moving_[m] again around its box, with the static entries
  // near it, once its box left the reach or the static grid was rebuilt.
  void NearStatic(std::size_t m);
  // The moving entries whose boxes meet moving_[m]'s, looked up again when the moving grid was
  // rebuilt (which it is whenever a moving box changed).
  const std::vector<std::size_t>& NearMoving(std::size_t m);
  // The static part of Query: from the reach of the moving entry at `from` when it holds `box`.
  void QueryStatic(const Box& box, std::size_t from);
  void BuildStatics();

  // What the poll of each entry reads, kept apart from the entries (same places) so that the poll
  // streams through a few words per collider rather than through whole entries: the transform's
  // placement stamp and the bits of the shape fields the entry's shape was taken with. The
  // transform is the collider's (a component's never changes), here so that its stamp is read
  // without a detour; the kind tells which concrete collider's fields to read, inline.
  struct Polled {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    std::uint64_t placement = 0;  // 0: never taken (stamps start at 1)
    ShapeFieldBits fields;
    ColliderKind kind{};
  };

  float margin_;
  std::vector<StepEntry> entries_;  // a removed one keeps its place, without a collider, until Refresh
  std::vector<Polled> polled_;
  bool removed_ = false;
  bool layoutChanged_ = true;   // an entry came or went, or became static or moving
  bool staticsChanged_ = true;  // the static set or a static box changed since the grid was built
  std::uint64_t hierarchyVersion_ = 0;

  std::uint64_t staticBuild_ = 0;  // counts static grid builds
  std::vector<Box> staticBoxes_;
  std::vector<std::size_t> statics_;  // their entries' positions, ascending
  BoxGrid staticGrid_;

  std::vector<std::size_t> moving_;
  std::vector<Box> movingBoxes_;
  bool movingChanged_ = true;         // a moving entry or box changed since the moving grid was built
  std::uint64_t movingBuild_ = 0;     // counts moving grid builds
  std::vector<Reach> reaches_;        // kept by collider across steps, to reuse their lists
  std::vector<std::uint8_t> active_;  // per moving entry, during ForEachNearPair (bytes: no bit packing)
  BoxGrid movingGrid_;

  std::vector<std::size_t> found_;        // query results (static ones as entry positions), kept to
  std::vector<std::size_t> foundMoving_;  // reuse their storage
};

}  // namespace engine::detail
