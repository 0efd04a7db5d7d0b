// 2-D colliders, 2-D rigidbodies and the 2-D ray query.
#include "platform/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The z part of the 3-D cross product, positive when b is counter-clockwise of a: (1, 0) and (0,
// 1) give 1. It serves both as a box-frame y coordinate and as a torque.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The world x-y scale, made positive, and the transform's turn about z as a unit x axis.
Vector2 PlaneScale(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return {std::abs(s.x), std::abs(s.y)};
}

Vector2 PlaneAxis(const Transform& t) {
  // A tilt out of the plane shortens the projected axis, hence the division. If the axis points
  // along z, nothing usable is left and the world x axis stands in.
  const Vector3 right = t.rotation() * Vector3::right;
  const Vector2 axis(right.x, right.y);
  const float length = axis.magnitude();
  return length > 1e-6f ? axis / length : Vector2(1.0f, 0.0f);
}

// Into and out of a box's frame.
Vector2 ToBox(const detail::Shape2D& box, const Vector2& p) {
  // For a box centred at (2, 0) with axisX (0, 1), the point (2, 3) becomes (3, 0): three units
  // along the box's own x.
  const Vector2 d = p - box.center;
  return {Vector2::Dot(d, box.axisX), Cross(box.axisX, d)};
}

// Only turns the vector and does not add the centre, so it suits normals, not points.
Vector2 FromBox(const detail::Shape2D& box, const Vector2& v) {
  const Vector2 axisY = Vector2::Perpendicular(box.axisX);
  return box.axisX * v.x + axisY * v.y;
}

// Ray (unit direction) into a shape whose inside does not hold the origin.
bool Cast(const detail::Shape2D& shape, const Vector2& origin, const Vector2& direction, float& distance,
          Vector2& normal) {
  if (!shape.box) {
    // Solves |m + t * direction| = radius. With a unit direction this is t² + 2bt + c = 0, whose
    // nearer root is -b - sqrt(b² - c). From (-5, 0) along +x to a unit circle at the origin: b =
    // -5, c = 24, distance 4, normal (-1, 0).
    const Vector2 m = origin - shape.center;
    const float b = Vector2::Dot(m, direction);
    const float c = m.sqrMagnitude() - shape.radius * shape.radius;
    // Negative c means the origin is inside; positive c and b mean it is outside and heading away.
    // An origin exactly on the edge passes and comes out at distance 0.
    if (c < 0.0f || (c > 0.0f && b > 0.0f)) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    distance = std::max(0.0f, -b - std::sqrt(disc));
    const Vector2 at = origin + direction * distance - shape.center;
    const float length = at.magnitude();
    // A circle of radius 0 is hit at its centre, where no outward direction exists, so the normal
    // faces back along the ray.
    normal = length > 0.0f ? at / length : -direction;
    return true;
  }
  // The box is tested in its own frame as two slabs. Turning keeps lengths, so the distance found
  // there holds in the world as well.
  const Vector2 o = ToBox(shape, origin);
  const Vector2 d(Vector2::Dot(direction, shape.axisX), Cross(shape.axisX, direction));
  const Vector2& h = shape.halfExtents;
  if (std::abs(o.x) < h.x && std::abs(o.y) < h.y) return false;
  float enter = -kInfinity, exit = kInfinity;
  int axis = 0;
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to a slab stays inside or outside it throughout; handling that here also
    // avoids dividing by nearly zero.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The slab entered last holds the face that is hit. From (-5, 0) along +x with half extents
    // (1, 1), x gives 4 to 6 and y is skipped, so the distance is 4 on the x axis.
    if (t1 > enter) enter = t1, axis = i;
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // Inside origins are already gone, so this drops boxes behind the ray and rays that leave, or
  // run along, the edge they start on.
  if (exit < 0.0f || enter < 0.0f) return false;
  Vector2 local;
  local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  distance = enter;
  normal = FromBox(shape, local);
  return true;
}

}  // namespace

// Colliders.

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
  const detail::Shape2D s = WorldShape();
  Vector2 extents(s.radius, s.radius);
  if (s.box) {
    const Vector2 axisY = Vector2::Perpendicular(s.axisX);
    // Sums how far both half axes reach along each world axis: half extents (1, 1) turned 45
    // degrees give about 1.414 each way.
    extents = {std::abs(s.axisX.x) * s.halfExtents.x + std::abs(axisY.x) * s.halfExtents.y,
               std::abs(s.axisX.y) * s.halfExtents.x + std::abs(axisY.y) * s.halfExtents.y};
  }
  return Bounds(Vector3(s.center.x, s.center.y, s.depth), Vector3(extents.x, extents.y, 0.0f) * 2.0f);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  const detail::Shape2D s = WorldShape();
  if (!s.box) return (point - s.center).sqrMagnitude() <= s.radius * s.radius;
  const Vector2 local = ToBox(s, point);
  return std::abs(local.x) <= s.halfExtents.x && std::abs(local.y) <= s.halfExtents.y;
}

// The registry holds plain pointers, so OnDisable must take the collider out before it goes away.
// An override in a subclass has to call these.
void Collider2D::OnEnable() { detail::Register(*this); }
void Collider2D::OnDisable() { detail::Unregister(*this); }

detail::Shape2D BoxCollider2D::WorldShape() const {
  const Transform& t = transform();
  const Vector3 c = t.TransformPoint(Vector3(offset));
  detail::Shape2D s;
  s.box = true;
  s.center = {c.x, c.y};
  s.axisX = PlaneAxis(t);
  const Vector2 scale = PlaneScale(t);
  // Extents must not be negative for the inside and slab tests: size (2, 1) under scale (3, -1)
  // gives (3, 0.5).
  s.halfExtents = {std::abs(size.x) * scale.x * 0.5f, std::abs(size.y) * scale.y * 0.5f};
  s.depth = c.z;
  return s;
}

detail::Shape2D CircleCollider2D::WorldShape() const {
  const Transform& t = transform();
  const Vector3 c = t.TransformPoint(Vector3(offset));
  const Vector2 scale = PlaneScale(t);
  detail::Shape2D s;
  s.center = {c.x, c.y};
  s.radius = std::abs(radius) * std::max(scale.x, scale.y);
  s.depth = c.z;
  return s;
}

// Rigidbody2D.

Vector2 Rigidbody2D::position() const {
  const Vector3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::set_position(const Vector2& value) {
  const Vector3 p = transform().position();
  // Keeps z, and with it the depth the queries filter by.
  transform().set_position({value.x, value.y, p.z});
}

float Rigidbody2D::rotation() const { return transform().eulerAngles().z; }

void Rigidbody2D::set_rotation(float degrees) {
  const Vector3 e = transform().eulerAngles();
  transform().set_eulerAngles({e.x, e.y, degrees});
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  // Forces only accumulate here until Integrate spends them. With mass 2, a force of (10, 0) in
  // Force mode adds acceleration 5, worth 0.1 of velocity over 0.02 s; the other mode adds the
  // whole 5. The floor on mass prevents division by zero.
  const float inverseMass = 1.0f / std::max(mass, 1e-7f);
  if (mode == ForceMode2D::Force)
    acceleration_ += force * inverseMass;
  else
    velocityChange_ += force * inverseMass;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  const float inverseInertia = inertia > 0.0f ? 1.0f / inertia : 1.0f;
  if (mode == ForceMode2D::Force)
    angularAcceleration_ += torque * inverseInertia;
  else
    angularVelocityChange_ += torque * inverseInertia;
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
  AddForce(force, mode);
  // The torque is lever arm cross force: (0, 1) applied 2 units right of the centre of mass gives
  // 2, counter-clockwise.
  AddTorque(Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody2D::OnEnable() { detail::Register(*this); }
void Rigidbody2D::OnDisable() { detail::Unregister(*this); }

void Rigidbody2D::Integrate(float dt, const Vector2& gravity) {
  // A requested move applies once, to a body of any type, and before velocity moves a dynamic body
  // on from there.
  if (movePosition_) set_position(*movePosition_), movePosition_.reset();
  if (bodyType == RigidbodyType2D::Dynamic) {
    // Velocity is updated before the position uses it. Dividing by 1 + drag * dt slows the body
    // without reversing it, however large a positive drag is.
    velocity = (velocity + velocityChange_ + (acceleration_ + gravity * gravityScale) * dt) *
               (1.0f / (1.0f + drag * dt));
    // Torque sums are in radians, angularVelocity in degrees, hence the conversion.
    angularVelocity =
        (angularVelocity + (angularVelocityChange_ + angularAcceleration_ * dt) * Mathf::Rad2Deg) *
        (1.0f / (1.0f + angularDrag * dt));
    set_position(position() + velocity * dt);
    if (angularVelocity != 0.0f) transform().Rotate(Vector3(0.0f, 0.0f, angularVelocity * dt), Space::World);
  }
  // Cleared for every body type, so nothing left over carries into a later step.
  acceleration_ = velocityChange_ = Vector2::zero;
  angularAcceleration_ = angularVelocityChange_ = 0.0f;
}

// Queries.

Ref<Rigidbody2D> RaycastHit2D::rigidbody() const {
  const Collider2D* c = collider.Get();
  return c ? c->attachedRigidbody() : Ref<Rigidbody2D>();
}

Ref<Transform> RaycastHit2D::transform() const {
  const Collider2D* c = collider.Get();
  if (!c) return {};
  if (Rigidbody2D* body = c->attachedRigidbody().Get()) return Ref<Transform>(body->transform());
  return Ref<Transform>(c->transform());
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask, float minDepth, float maxDepth) {
  RaycastHit2D best;
  const float length = direction.magnitude();
  if (!(length > 1e-6f) || !(distance >= 0.0f)) return best;
  const Vector2 unit = direction / length;
  float nearest = kInfinity;
  for (const Collider2D* collider : detail::RegisteredColliders2D()) {
    if (!LayerMask::Contains(layerMask, collider->gameObject().layer)) continue;
    if (collider->isTrigger && !queriesHitTriggers) continue;
    const detail::Shape2D shape = collider->WorldShape();
    if (shape.depth < minDepth || shape.depth > maxDepth) continue;
    float t = 0.0f;
    Vector2 normal;
    // A hit at exactly `distance` counts, and on a tie the collider enabled first stays.
    if (!Cast(shape, origin, unit, t, normal) || t > distance || t >= nearest) continue;
    nearest = t;
    best.collider = Ref<Collider2D>(const_cast<Collider2D*>(collider));
    best.point = origin + unit * t;
    best.normal = normal;
    best.distance = t;
    // A hit at 4 of 10 gives 0.4; the guard avoids 0 / 0 for a query of zero length.
    best.fraction = std::isfinite(distance) && distance > 0.0f ? t / distance : 0.0f;
  }
  return best;
}

}  // namespace engine
