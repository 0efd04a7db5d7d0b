// The controller's move: sub-stepped collide-and-slide of the capsule, contact classes and the
// step rule (the contract is in character_controller.h).
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

constexpr float kContactDepth = 1e-5f;  // overlap below this is not a contact (float noise)
constexpr float kNormalMargin = 0.01f;  // how far apart a contact normal is still measured
constexpr int kMaxSubSteps = 1024;
constexpr float kMinSubStep = 0.05f;  // a thinner capsule's sub-step: its own gives no more
constexpr int kSlides = 8;            // contacts handled within one sub-step
constexpr int kBisections = 16;       // first-contact search: 2^-16 of a sub-step
constexpr float kFlat = 0.01f;        // |normal.y| below this: a vertical surface

struct Blocker {
  Ref<Collider> collider;
  detail::Shape shape;
};

struct Touch {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float travelled = 0.0f;
};

// One attempt at a move: where the capsule got and what it touched.
struct Attempt {
  explicit Attempt(const Vector3& start) : position(start) {}
  Vector3 position;
  CollisionFlags flags = CollisionFlags::None;
  float groundHeight = -std::numeric_limits<float>::infinity();  // highest ground point touched
  std::vector<Touch> touches;
};

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A shape from a NaN or infinite size, scale, rotation or position has no contact that means
// anything: the controller's own has no sub-step length either, and a collider's would throw the
// controller to NaN.
bool IsFinite(const detail::Shape& shape) {
  const Quaternion& q = shape.rotation;
  return std::isfinite(shape.radius) && IsFinite(shape.center) && IsFinite(shape.axisHalf) &&
         IsFinite(shape.halfExtents) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
         std::isfinite(q.w);
}

// Moves the capsule by collide-and-slide: each sub-step advances to the first contact (found by
// bisection, so the contact normal is the true one), then goes on with the rest of the sub-step
// slid along that surface by the rule of its contact class.
class Mover {
 public:
  Mover(const CharacterController& controller, const Vector3& start, const Vector3& motion)
      : controller_(controller), start_(start), cosSlope_(std::cos(controller.slopeLimit * Mathf::Deg2Rad)) {
    const Transform& own = controller.transform();
    Bounds region = detail::ShapeBounds(controller.ShapeAt(start));
    region.Encapsulate(detail::ShapeBounds(controller.ShapeAt(start + motion)));
    region.Expand(Vector3(0.2f, 2.0f * std::max(0.0f, controller.stepOffset) + 0.2f, 0.2f));
    for (Collider* c : detail::RegisteredColliders()) {
      if (c == &controller || c->isTrigger || c->transform().IsChildOf(own)) continue;
      detail::Shape shape = c->WorldShape();
      if (IsFinite(shape) && region.Intersects(detail::ShapeBounds(shape)))
        blockers_.push_back(Blocker{Ref<Collider>(c), shape});
    }
    maxSubStep_ = std::max(0.5f * controller.ShapeAt(start).radius, kMinSubStep);
  }

  [[nodiscard]] int overlapTests() const { return overlapTests_; }

  // Moves the attempt by `motion`.
  void Sweep(Attempt& attempt, const Vector3& motion) const {
    const float length = motion.magnitude();
    if (!(length > 0.0f)) return;
    if (!Deepest(attempt.position) || PushOut(attempt)) {
      // Compared before the conversion: a huge motion's count (even infinite) is no int.
      const float wanted = std::ceil(length / maxSubStep_);
      const int steps =
          wanted < static_cast<float>(kMaxSubSteps) ? std::max(static_cast<int>(wanted), 1) : kMaxSubSteps;
      const Vector3 delta = motion / static_cast<float>(steps);
      // A sub-step that got nowhere is blocked for good: the next ones, from the same place by
      // the same delta, would do exactly the same.
      for (int i = 0; i < steps; ++i) {
        const Vector3 from = attempt.position;
        Advance(attempt, delta);
        if (attempt.position == from) break;
      }
    }
  }

 private:
  // Below: ground the controller stands on, which is a contact whose normal is within
  // slopeLimit of up, or the round bottom resting on an edge at most stepOffset high whose upper
  // face is walkable. Above: the normal points down. Sides: the rest.
  CollisionFlags Classify(const detail::Penetration& contact, const detail::Shape& surface,
                          const Vector3& position) const {
    const Vector3& n = contact.normal;
    if (n.y >= cosSlope_ && n.y > kFlat) return CollisionFlags::Below;
    if (n.y < -kFlat) return CollisionFlags::Above;
    if (n.y > kFlat && contact.point.y - Bottom(position) <= controller_.stepOffset + 1e-4f &&
        UpmostFace(surface, contact).y >= cosSlope_)
      return CollisionFlags::Below;
    return CollisionFlags::Sides;
  }

  // The lowest point of the capsule with the transform at `position`.
  float Bottom(const Vector3& position) const {
    const detail::Shape capsule = controller_.ShapeAt(position);
    return capsule.segmentStart().y - capsule.radius;
  }

  // The normal of the most upward-facing box face through the contact point (an edge has two);
  // for round shapes the contact normal.
  static Vector3 UpmostFace(const detail::Shape& surface, const detail::Penetration& contact) {
    if (surface.kind != detail::ShapeKind::Box) return contact.normal;
    const Vector3 local = Quaternion::Inverse(surface.rotation) * (contact.point - surface.center);
    Vector3 best = contact.normal;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
      for (const float side : {-1.0f, 1.0f}) {
        if (side * local[i] < surface.halfExtents[i] - 1e-3f) continue;
        Vector3 axis;
        axis[i] = side;
        const Vector3 face = surface.rotation * axis;
        if (!found || face.y > best.y) best = face, found = true;
      }
    }
    return best;
  }

  void Touched(Attempt& attempt, const Blocker& blocker, const detail::Penetration& contact,
               CollisionFlags kind) const {
    attempt.flags = attempt.flags | kind;
    if (kind == CollisionFlags::Below) attempt.groundHeight = std::max(attempt.groundHeight, contact.point.y);
    Record(attempt, blocker, contact);
  }

  // What is left of `rest` after meeting a surface: on ground only the height changes (no
  // sliding down, no slowing), steep slopes give way sideways only, anything else loses the part
  // going into it.
  Vector3 Slide(const Vector3& rest, const Vector3& normal, CollisionFlags kind) const {
    const float into = Vector3::Dot(rest, normal);
    if (into >= 0.0f) return rest;
    if (kind == CollisionFlags::Below && normal.y >= 0.3f)
      return {rest.x, -(rest.x * normal.x + rest.z * normal.z) / normal.y, rest.z};
    if (kind == CollisionFlags::Sides && normal.y > kFlat) {
      Vector3 across(normal.x, 0.0f, normal.z);
      const float length = across.magnitude();
      if (length >= 0.1f) {
        across = across / length;
        return rest - across * (into / Vector3::Dot(across, normal));
      }
    }
    return rest - normal * into;
  }

  // The blocker the capsule overlaps most at `position`, if any.
  const Blocker* Deepest(const Vector3& position, detail::Penetration* overlap = nullptr) const {
    const detail::Shape capsule = controller_.ShapeAt(position);
    const Blocker* deepest = nullptr;
    float worst = kContactDepth;
    overlapTests_ += static_cast<int>(blockers_.size());
    for (const Blocker& b : blockers_) {
      const auto p = detail::Penetrate(capsule, b.shape);
      if (p && p->depth > worst) {
        deepest = &b, worst = p->depth;
        if (overlap) *overlap = *p;
      }
    }
    return deepest;
  }

  // Moves by `delta`, stopping at each contact and sliding on (at most kSlides times).
  void Advance(Attempt& attempt, Vector3 delta) const {
    for (int slide = 0; slide < kSlides; ++slide) {
      const Vector3 from = attempt.position;
      const Blocker* hit = Deepest(from + delta);
      if (!hit) {
        attempt.position = from + delta;
        return;
      }
      float clear = 0.0f, blocked = 1.0f;
      for (int i = 0; i < kBisections; ++i) {
        const float mid = 0.5f * (clear + blocked);
        if (Deepest(from + delta * mid))
          blocked = mid;
        else
          clear = mid;
      }
      attempt.position = from + delta * clear;
      if (const Blocker* first = Deepest(from + delta * blocked)) hit = first;
      const auto contact =
          detail::Penetrate(controller_.ShapeAt(attempt.position), hit->shape, kNormalMargin);
      if (!contact) return;
      const CollisionFlags kind = Classify(*contact, hit->shape, attempt.position);
      Touched(attempt, *hit, *contact, kind);
      delta = Slide(delta * (1.0f - clear), contact->normal, kind);
      if (delta.sqrMagnitude() < 1e-12f) return;
    }
  }

  // A capsule that starts overlapping is pushed straight out, deepest first; false if it stays.
  bool PushOut(Attempt& attempt) const {
    detail::Penetration overlap;
    for (int i = 0; i < kSlides; ++i) {
      const Blocker* deepest = Deepest(attempt.position, &overlap);
      if (!deepest) return true;
      Touched(attempt, *deepest, overlap, Classify(overlap, deepest->shape, attempt.position));
      attempt.position += overlap.normal * overlap.depth;
    }
    return !Deepest(attempt.position);
  }

  void Record(Attempt& attempt, const Blocker& blocker, const detail::Penetration& contact) const {
    for (const Touch& t : attempt.touches)
      if (t.collider == blocker.collider) return;
    attempt.touches.push_back(
        Touch{blocker.collider, contact.point, contact.normal, (attempt.position - start_).magnitude()});
  }

  const CharacterController& controller_;
  Vector3 start_;
  mutable int overlapTests_ = 0;
  float cosSlope_;
  float maxSubStep_ = 0.25f;
  std::vector<Blocker> blockers_;
};

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

detail::Shape CharacterController::ShapeAt(const Vector3& position) const {
  const Transform& t = transform();
  const Vector3 s = detail::AbsoluteScale(t);
  const float r = std::abs(radius) * std::max(s.x, s.z);
  const float halfLength = std::max(0.0f, std::abs(height) * s.y * 0.5f - r);
  const Vector3 c = t.TransformPoint(center) - t.position() + position;
  return detail::Shape::Capsule(c - Vector3::up * halfLength, c + Vector3::up * halfLength, r);
}

detail::Shape CharacterController::MakeWorldShape() const { return ShapeAt(transform().position()); }

CharacterController::CharacterController() noexcept
    : Collider([](const Collider& c) {
        return detail::FieldBitsOf(static_cast<const CharacterController&>(c));
      }) {}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  overlapTests_ = 0;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  if (!IsFinite(motion)) {
    Debug::LogWarning("CharacterController.Move: the motion is not finite; the controller stays");
    return flags_ = CollisionFlags::None;
  }
  Transform& t = transform();
  const Vector3 start = t.position();
  if (!IsFinite(ShapeAt(start))) {
    Debug::LogWarning("CharacterController.Move: the capsule is not finite; the controller stays");
    return flags_ = CollisionFlags::None;
  }
  const Mover mover(*this, start, motion);

  Attempt result{start};
  mover.Sweep(result, motion);

  // The step rule: a grounded move blocked sideways is tried lifted by stepOffset.
  const Vector3 across = Horizontal(motion);
  const float wanted = across.magnitude();
  if (stepOffset > 0.0f && wanted > 1e-6f && (grounded_ || HasAny(result.flags, CollisionFlags::Below))) {
    const Vector3 heading = across / wanted;
    const float reached = Vector3::Dot(result.position - start, heading);
    if (reached < wanted - 1e-4f) {
      Attempt stepped{start};
      mover.Sweep(stepped, Vector3(0.0f, stepOffset + std::max(motion.y, 0.0f), 0.0f));
      const float risen = stepped.position.y - start.y;
      stepped.flags = stepped.flags & CollisionFlags::Above;
      mover.Sweep(stepped, across);
      mover.Sweep(stepped, Vector3(0.0f, std::min(motion.y, 0.0f) - std::min(risen, stepOffset), 0.0f));
      const bool landed = HasAny(stepped.flags, CollisionFlags::Below);
      const bool farther = Vector3::Dot(stepped.position - start, heading) > reached + 1e-4f;
      const detail::Shape before = ShapeAt(start);
      const float bottom = before.segmentStart().y - before.radius;
      const bool low = stepped.groundHeight - bottom <= stepOffset + std::max(motion.y, 0.0f) + 1e-4f;
      if (landed && farther && low) result = std::move(stepped);
    }
  }

  overlapTests_ = mover.overlapTests();
  // Sizes near the float range can overflow in the contact arithmetic: such a move is no move.
  if (!IsFinite(result.position)) {
    Debug::LogWarning("CharacterController.Move: the move overflowed; the controller stays");
    return flags_ = CollisionFlags::None;
  }
  t.set_position(result.position);
  flags_ = result.flags;
  grounded_ = HasAny(flags_, CollisionFlags::Below);

  const Ref<CharacterController> self(this);
  const Ref<GameObject> owner(gameObject());
  const Vector3 direction = motion.normalized();
  for (const Touch& touch : result.touches) {
    if (!self) break;
    ControllerColliderHit hit;
    hit.controller = self;
    hit.collider = touch.collider;
    hit.point = touch.point;
    hit.normal = touch.normal;
    hit.moveDirection = direction;
    hit.moveLength = touch.travelled;
    detail::SendToScripts(owner, [&](Script& script) { script.OnControllerColliderHit(hit); });
  }
  // The hit messages still see the velocity of the move before, as a script pushing what it walks
  // into needs: a move stopped by what it touched has none of its own.
  if (self) {
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (result.position - start) / dt : Vector3::zero;
  }
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  if (grounded_) fallSpeed_ = 0.0f;
  fallSpeed_ += Physics::gravity.y * dt;
  Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
  return grounded_;
}

Ref<GameObject> ControllerColliderHit::gameObject() const {
  const Collider* c = collider.Get();
  return c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>();
}

Ref<Transform> ControllerColliderHit::transform() const {
  const Collider* c = collider.Get();
  return c ? Ref<Transform>(c->transform()) : Ref<Transform>();
}

Ref<Rigidbody> ControllerColliderHit::rigidbody() const {
  const Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : Ref<Rigidbody>();
}

}  // namespace engine
