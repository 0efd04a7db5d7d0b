/*
 * Implements the edge setters, overlap and containment tests, ray hits and distances of the
 * geometry types. Bounds stores a centre and half size, so its tests first derive the two corners,
 * and growing it goes back through SetMinMax. The Plane queries rely on a unit normal: without it
 * the signed distance and the projection onto the plane would be scaled wrongly.
 */
#include "platform/math/geometry.h"

#include <fmt/format.h>

#include <limits>
#include <ostream>
#include <utility>

#include "platform/math/mathf.h"

namespace engine {

// ---- Rect ----

void Rect::set_xMin(float value) {
  // Read before x changes, because xMax() is derived from x. With x 2 and width 3, setting 4 keeps
  // the far edge at 5 and leaves width 1; a value beyond 5 makes the width negative.
  const float oldMax = xMax();
  x = value;
  width = oldMax - x;
}

void Rect::set_yMin(float value) {
  const float oldMax = yMax();
  y = value;
  height = oldMax - y;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  Rect a = *this;
  Rect b = other;
  if (allowInverse) {
    for (Rect* r : {&a, &b}) {
      // The origin moves before the sign flips: x 5 with width -3 becomes x 2 with width 3. Only
      // the local copies change.
      if (r->width < 0.0f) r->x += r->width, r->width = -r->width;
      if (r->height < 0.0f) r->y += r->height, r->height = -r->height;
    }
  }
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

std::string Rect::ToString() const {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

// ---- Bounds ----

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  // The centre is derived from the new extents, so they come first: 2 and 6 give extents 2 and
  // centre 4.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max();
  const Vector3 otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  // Both corners are computed before SetMinMax writes anything. The old box stays included, so a
  // default box, a point at the origin, keeps the origin inside as it grows.
  SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough because the boxes are axis-aligned.
  Encapsulate(other.min());
  Encapsulate(other.max());
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
  // Clamps each axis separately; an inside point comes back unchanged, which makes SqrDistance 0
  // there.
  return Vector3::Max(min(), Vector3::Min(point, max()));
}

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray) const {
  float unused = 0.0f;
  return IntersectRay(ray, unused);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab method: the ray is inside the box between the latest entry and the earliest exit.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Vector3 lo = min();
  const Vector3 hi = max();
  float enter = -kInf;
  float exit = kInf;
  // Set up front so that every early miss reports 0.
  distance = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction()[axis];
    // Parallel to this pair of faces, the ray is between them all along or not at all. Dividing
    // would give NaN for an origin exactly on a face.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // A ray with a negative component reaches the high face first.
    if (t0 > t1) std::swap(t0, t1);
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
  }
  // From x -3 along +x, a box from -1 to 1 gives enter 2 and exit 4. A negative exit means the box
  // is wholly behind the origin; a negative enter alone is still a hit.
  if (enter > exit || exit < 0.0f) return false;
  distance = enter == -kInf ? 0.0f : enter;  // -inf only for a zero direction starting inside
  return true;
}

std::string Bounds::ToString() const {
  return fmt::format("Center: {}, Extents: {}", center.ToString(), extents.ToString());
}

// ---- Ray ----

std::string Ray::ToString() const {
  return fmt::format("Origin: {}, Dir: {}", origin.ToString(), direction_.ToString());
}

// ---- Plane ----

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
  // The distance must use the normalised normal: (0, 2, 0) through (0, 3, 0) gives (0, 1, 0) and
  // -3.
  normal = inNormal.normalized();
  distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Swapping two points flips the side the plane faces. Collinear points have a zero cross product
  // and so give no direction.
  normal = Vector3::Cross(b - a, c - a).normalized();
  distance = -Vector3::Dot(normal, a);
}

Plane Plane::flipped() const {
  // Filled field by field, since the constructor taking a normal would normalise it again.
  Plane result;
  result.normal = -normal;
  result.distance = -distance;
  return result;
}

float Plane::GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }

bool Plane::GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
  const float da = GetDistanceToPoint(a);
  const float db = GetDistanceToPoint(b);
  // A point on the plane counts with the negative side, in line with GetSide.
  return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
  return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction(), normal);
  // The negated signed distance of the origin. For normal (0, 1, 0), distance 0 and a ray going
  // straight down from height 5, toPlane is -5, along is -1 and enter is 5.
  const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
  if (Mathf::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  // An origin exactly on the plane gives 0 and so returns false.
  return enter > 0.0f;
}

std::string Plane::ToString() const {
  return fmt::format("(normal:{}, distance:{:.1f})", normal.ToString(), distance);
}

std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << r.ToString(); }
std::ostream& operator<<(std::ostream& os, const Bounds& b) { return os << b.ToString(); }
std::ostream& operator<<(std::ostream& os, const Ray& r) { return os << r.ToString(); }
std::ostream& operator<<(std::ostream& os, const Plane& p) { return os << p.ToString(); }

}  // namespace engine
