#include "platform/physics/shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/math/mathf.h"

namespace engine::detail {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kTinySqr = 1e-12f;  // squared length below which a direction counts as zero

// Unit vector along v; `fallback` when v has (nearly) no length. Vector3::normalized gives zero
// below 1e-5, too coarse for contact normals.
Vector3 Unit(const Vector3& v, const Vector3& fallback) {
  const float length = std::sqrt(v.sqrMagnitude());
  return length > 1e-12f ? v / length : fallback;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  const float length2 = ab.sqrMagnitude();
  if (length2 <= kTinySqr) return a;
  return a + ab * std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f);
}

// The closest pair of points of segments p1-q1 and p2-q2.
void ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                            Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTinySqr && e <= kTinySqr) {
    // both points
  } else if (a <= kTinySqr) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kTinySqr) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Box-local frame.
Vector3 ToLocal(const Shape& box, const Vector3& p) {
  return Quaternion::Inverse(box.rotation) * (p - box.center);
}
Vector3 ToWorld(const Shape& box, const Vector3& local) { return box.center + box.rotation * local; }

Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
  return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

float SqrDistanceToBox(const Vector3& p, const Vector3& h) { return (p - ClampToBox(p, h)).sqrMagnitude(); }

// The parameter in [0, 1] of the point of segment a-b nearest the box (box-local). The squared
// distance to a box is convex along a segment, so a golden-section search finds its minimum.
float NearestOnSegmentToBox(const Vector3& a, const Vector3& b, const Vector3& h) {
  const Vector3 ab = b - a;
  if (ab.sqrMagnitude() <= kTinySqr) return 0.0f;
  auto f = [&](float t) { return SqrDistanceToBox(a + ab * t, h); };
  constexpr float kGolden = 0.618034f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 40; ++i) {
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - kGolden * (hi - lo), f1 = f(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + kGolden * (hi - lo), f2 = f(x2);
    }
  }
  float best = 0.5f * (lo + hi);
  for (float end : {0.0f, 1.0f})  // the minimum often lies exactly on an end
    if (f(end) <= f(best)) best = end;
  return best;
}

// Ray against a sphere whose inside does not hold the origin.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  const Vector3 m = o - c;
  const float b = Vector3::Dot(m, d);
  const float cc = m.sqrMagnitude() - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

// Ray against a capsule (segment a-b, radius r) whose inside does not hold the origin: the
// nearest entry into its two end spheres and its side.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t) {
  float best = kInfinity, candidate = 0.0f;
  if (RaySphere(o, d, a, r, candidate)) best = std::min(best, candidate);
  const Vector3 ab = b - a;
  const float length2 = ab.sqrMagnitude();
  if (length2 > kTinySqr) {
    if (RaySphere(o, d, b, r, candidate)) best = std::min(best, candidate);
    const float length = std::sqrt(length2);
    const Vector3 u = ab / length;
    const Vector3 m = o - a;
    const Vector3 dp = d - u * Vector3::Dot(d, u);
    const Vector3 mp = m - u * Vector3::Dot(m, u);
    const float qa = dp.sqrMagnitude(), qb = Vector3::Dot(mp, dp), qc = mp.sqrMagnitude() - r * r;
    if (qa > kTinySqr) {
      const float disc = qb * qb - qa * qc;
      if (disc >= 0.0f) {
        const float side = (-qb - std::sqrt(disc)) / qa;
        const float along = Vector3::Dot(m + d * side, u);
        if (side >= 0.0f && along >= 0.0f && along <= length) best = std::min(best, side);
      }
    }
  }
  if (best == kInfinity) return false;
  t = best;
  return true;
}

// Slab test of a box-local ray against the box of half extents h: the entry and exit distances
// and the axis entered through. False when the line misses or the box lies behind.
bool Slab(const Vector3& o, const Vector3& d, const Vector3& h, float& enter, float& exit, int& axis) {
  enter = -kInfinity, exit = kInfinity, axis = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1, axis = i;
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  return exit >= 0.0f;
}

bool CastBox(const Shape& box, const Vector3& origin, const Vector3& direction, float& distance,
             Vector3& normal) {
  const Vector3 o = ToLocal(box, origin);
  const Vector3 d = Quaternion::Inverse(box.rotation) * direction;
  const Vector3& h = box.halfExtents;
  if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z) return false;
  float enter = 0.0f, exit = 0.0f;
  int axis = 0;
  if (!Slab(o, d, h, enter, exit, axis) || enter < 0.0f) return false;
  Vector3 local;
  local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  distance = enter;
  normal = box.rotation * local;
  return true;
}

// A sphere of radius r swept against a box: a ray against the box with rounded margin r. The ray
// enters the grown box either through a face region (exact) or near an edge or corner, where the
// margin is a capsule around that edge.
bool SweepBox(const Shape& box, const Vector3& origin, const Vector3& direction, float r, float& distance) {
  const Vector3 o = ToLocal(box, origin);
  const Vector3 d = Quaternion::Inverse(box.rotation) * direction;
  const Vector3& h = box.halfExtents;
  if (SqrDistanceToBox(o, h) <= r * r) return false;  // starting inside or touching: not entered
  float enter = 0.0f, exit = 0.0f;
  int axis = 0;
  if (!Slab(o, d, h + Vector3(r, r, r), enter, exit, axis)) return false;
  enter = std::max(enter, 0.0f);
  const Vector3 p = o + d * enter;
  unsigned below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) below |= 1u << i;
    if (p[i] > h[i]) above |= 1u << i;
  }
  const int outside = std::popcount(below | above);
  if (outside <= 1) {
    distance = enter;
    return true;
  }
  Vector3 corner;
  for (int i = 0; i < 3; ++i) corner[i] = (below >> i) & 1u ? -h[i] : h[i];
  float best = kInfinity, t = 0.0f;
  for (int k = 0; k < 3; ++k) {
    if (outside == 2 && ((below | above) >> k) & 1u) continue;  // an edge region: only its edge
    Vector3 from = corner, to = corner;
    from[k] = -h[k], to[k] = h[k];
    if (RayCapsule(o, d, from, to, r, t)) best = std::min(best, t);
  }
  if (best == kInfinity) return false;
  distance = best;
  return true;
}

std::optional<Penetration> RoundRound(const Shape& a, const Shape& b) {
  Vector3 ca, cb;
  ClosestBetweenSegments(a.segmentStart(), a.segmentEnd(), b.segmentStart(), b.segmentEnd(), ca, cb);
  const Vector3 between = ca - cb;
  const Vector3 n = Unit(between, Vector3::up);
  return Penetration{n, a.radius + b.radius - std::sqrt(between.sqrMagnitude()), cb + n * b.radius};
}

std::optional<Penetration> RoundBox(const Shape& round, const Shape& box) {
  const Vector3 a = ToLocal(box, round.segmentStart()), b = ToLocal(box, round.segmentEnd());
  const Vector3& h = box.halfExtents;
  const Vector3 s = a + (b - a) * NearestOnSegmentToBox(a, b, h);
  const Vector3 q = ClampToBox(s, h);
  const Vector3 gap = s - q;
  Vector3 normal, onBox = q;
  float depth = 0.0f;
  if (gap.sqrMagnitude() > 0.0f) {
    const float distance = std::sqrt(gap.sqrMagnitude());
    normal = gap / distance;
    depth = round.radius - distance;
  } else {
    // The segment reaches into the box: leave through the face that needs the shortest push.
    depth = kInfinity;
    for (int i = 0; i < 3; ++i) {
      const float lo = std::min(a[i], b[i]), hi = std::max(a[i], b[i]);
      const float up = h[i] - lo + round.radius, down = hi + h[i] + round.radius;
      if (up < depth) depth = up, normal = Vector3::zero, normal[i] = 1.0f, onBox = s, onBox[i] = h[i];
      if (down < depth) depth = down, normal = Vector3::zero, normal[i] = -1.0f, onBox = s, onBox[i] = -h[i];
    }
  }
  return Penetration{box.rotation * normal, depth, ToWorld(box, onBox)};
}

std::optional<Penetration> BoxBox(const Shape& a, const Shape& b, float margin) {
  Vector3 axesA[3], axesB[3];
  for (int i = 0; i < 3; ++i) {
    Vector3 e;
    e[i] = 1.0f;
    axesA[i] = a.rotation * e, axesB[i] = b.rotation * e;
  }
  const Vector3 between = a.center - b.center;
  float best = kInfinity;
  Vector3 normal = Vector3::up;
  // Overlap along L; false once the boxes are separated by more than the margin on it.
  auto test = [&](Vector3 axis, float bias) {
    const float length2 = axis.sqrMagnitude();
    if (length2 < 1e-10f) return true;  // parallel edges: covered by the face axes
    axis = axis / std::sqrt(length2);
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += a.halfExtents[i] * std::abs(Vector3::Dot(axesA[i], axis));
      rb += b.halfExtents[i] * std::abs(Vector3::Dot(axesB[i], axis));
    }
    const float along = Vector3::Dot(between, axis);
    const float overlap = ra + rb - std::abs(along);
    if (overlap < -margin) return false;
    if (overlap + bias < best) best = overlap, normal = along >= 0.0f ? axis : -axis;
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(axesA[i], 0.0f) || !test(axesB[i], 0.0f)) return std::nullopt;
  for (const Vector3& ea : axesA)
    for (const Vector3& eb : axesB)
      if (!test(Vector3::Cross(ea, eb), 1e-4f)) return std::nullopt;  // faces win near-ties
  // Contact: a's deepest corner against b, brought onto b.
  Vector3 support = a.center;
  for (int i = 0; i < 3; ++i)
    support -= axesA[i] * (a.halfExtents[i] * Mathf::Sign(Vector3::Dot(axesA[i], normal)));
  return Penetration{normal, best, ClosestPoint(b, support)};
}

}  // namespace

Shape Shape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

Shape Shape::Sphere(const Vector3& center, float radius) { return Capsule(center, center, radius); }

Shape Shape::Capsule(const Vector3& a, const Vector3& b, float radius) {
  Shape s;
  s.kind = ShapeKind::Round;
  s.center = (a + b) * 0.5f;
  s.axisHalf = (b - a) * 0.5f;
  s.radius = radius;
  return s;
}

Bounds ShapeBounds(const Shape& shape) {
  if (shape.kind == ShapeKind::Round) {
    const Vector3 r(shape.radius, shape.radius, shape.radius);
    const Vector3 half(std::abs(shape.axisHalf.x), std::abs(shape.axisHalf.y), std::abs(shape.axisHalf.z));
    return Bounds(shape.center, (half + r) * 2.0f);
  }
  Vector3 extents;
  for (int i = 0; i < 3; ++i) {
    Vector3 e;
    e[i] = 1.0f;
    const Vector3 axis = shape.rotation * e;
    extents += Vector3(std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)) * shape.halfExtents[i];
  }
  return Bounds(shape.center, extents * 2.0f);
}

Vector3 ClosestPoint(const Shape& shape, const Vector3& point) {
  if (shape.kind == ShapeKind::Round) {
    const Vector3 s = ClosestOnSegment(shape.segmentStart(), shape.segmentEnd(), point);
    const Vector3 out = point - s;
    if (out.sqrMagnitude() <= shape.radius * shape.radius) return point;
    return s + Unit(out, Vector3::up) * shape.radius;
  }
  const Vector3 local = ToLocal(shape, point);
  const Vector3 clamped = ClampToBox(local, shape.halfExtents);
  if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return point;
  return ToWorld(shape, clamped);
}

bool CastRay(const Shape& shape, const Vector3& origin, const Vector3& direction, float inflate,
             float& distance, Vector3& normal) {
  float t = 0.0f;
  if (shape.kind == ShapeKind::Round) {
    const float r = shape.radius + inflate;
    const Vector3 a = shape.segmentStart(), b = shape.segmentEnd();
    // A ray starting on the surface may enter; a sphere starting there touches, which counts as inside.
    const float gap = (origin - ClosestOnSegment(a, b, origin)).sqrMagnitude();
    if (gap < r * r || (inflate > 0.0f && gap <= r * r)) return false;
    if (!RayCapsule(origin, direction, a, b, r, t)) return false;
    const Vector3 at = origin + direction * t;
    distance = t;
    normal = Unit(at - ClosestOnSegment(a, b, at), -direction);
    return true;
  }
  if (inflate <= 0.0f) return CastBox(shape, origin, direction, distance, normal);
  if (!SweepBox(shape, origin, direction, inflate, t)) return false;
  const Vector3 at = origin + direction * t;
  distance = t;
  normal = Unit(at - ClosestPoint(shape, at), -direction);
  return true;
}

std::optional<Penetration> Penetrate(const Shape& a, const Shape& b, float margin) {
  Bounds near = ShapeBounds(a);
  near.Expand(2.0f * margin);
  if (!near.Intersects(ShapeBounds(b))) return std::nullopt;
  std::optional<Penetration> p;
  if (a.kind == ShapeKind::Round && b.kind == ShapeKind::Round) {
    p = RoundRound(a, b);
  } else if (a.kind == ShapeKind::Round) {
    p = RoundBox(a, b);
  } else if (b.kind == ShapeKind::Round) {
    p = RoundBox(b, a);
    if (p) p->normal = -p->normal, p->point = p->point + p->normal * p->depth;  // onto b's surface
  } else {
    p = BoxBox(a, b, margin);
  }
  if (!p || p->depth < -margin) return std::nullopt;
  return p;
}

}  // namespace engine::detail
