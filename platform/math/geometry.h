#pragma once
// Rectangles, axis-aligned boxes, rays and planes.
//
// - Rect containment is half-open: min edges inside, max edges outside. Rect `==` is exact.
// - Bounds containment is closed: the whole boundary is inside. Bounds `==` compares centre and
//   extents with the approximate vector equality.
// - Ray directions and Plane normals are unit length (normalised when given; zero stays zero).

#include <iosfwd>
#include <string>

#include "platform/math/vector.h"

namespace engine {

// A 2-D rectangle from (x, y) with size (width, height); y grows up in screen space and down in
// GUI space, the rectangle does not care.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;
  [[nodiscard]] static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  // Edges; setting one edge keeps the opposite edge where it is.
  [[nodiscard]] constexpr float xMin() const { return x; }
  [[nodiscard]] constexpr float xMax() const { return x + width; }
  [[nodiscard]] constexpr float yMin() const { return y; }
  [[nodiscard]] constexpr float yMax() const { return y + height; }
  void set_xMin(float value);
  void set_xMax(float value) { width = value - x; }
  void set_yMin(float value);
  void set_yMax(float value) { height = value - y; }
  [[nodiscard]] constexpr Vector2 min() const { return {xMin(), yMin()}; }
  [[nodiscard]] constexpr Vector2 max() const { return {xMax(), yMax()}; }
  void set_min(const Vector2& value) { set_xMin(value.x), set_yMin(value.y); }
  void set_max(const Vector2& value) { set_xMax(value.x), set_yMax(value.y); }

  // Position, size and centre; setting the centre keeps the size.
  [[nodiscard]] constexpr Vector2 position() const { return {x, y}; }
  void set_position(const Vector2& value) { x = value.x, y = value.y; }
  [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
  void set_size(const Vector2& value) { width = value.x, height = value.y; }
  [[nodiscard]] constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  void set_center(const Vector2& value) { x = value.x - width * 0.5f, y = value.y - height * 0.5f; }

  // xMin <= p.x < xMax and yMin <= p.y < yMax (so nothing is inside a negative-size rect).
  [[nodiscard]] bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  // The interiors intersect (rects that only share an edge do not overlap). With allowInverse,
  // negative sizes are read as the same rect with positive size.
  [[nodiscard]] bool Overlaps(const Rect& other, bool allowInverse = false) const;
  // "(x:0.00, y:0.00, width:0.00, height:0.00)".
  [[nodiscard]] std::string ToString() const;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

struct Ray;

// An axis-aligned box: center and extents (half the size, not negative in normal use).
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& middle, const Vector3& size) : center(middle), extents(size * 0.5f) {}

  [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
  void set_size(const Vector3& value) { extents = value * 0.5f; }
  [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
  [[nodiscard]] constexpr Vector3 max() const { return center + extents; }
  // Setting one corner keeps the other.
  void set_min(const Vector3& value) { SetMinMax(value, max()); }
  void set_max(const Vector3& value) { SetMinMax(min(), value); }
  void SetMinMax(const Vector3& min, const Vector3& max);

  // min <= p <= max on every axis.
  [[nodiscard]] bool Contains(const Vector3& point) const;
  // The boxes touch or overlap (closed, like Contains).
  [[nodiscard]] bool Intersects(const Bounds& other) const;
  // Grows to include the point or box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size by amount on every axis (the extents by half of it).
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }
  // The point of the box nearest to `point` (the point itself when inside).
  [[nodiscard]] Vector3 ClosestPoint(const Vector3& point) const;
  [[nodiscard]] float SqrDistance(const Vector3& point) const;
  // Whether the ray (a half-line) meets the box. distance is the entry distance along the ray;
  // it is negative when the origin is inside (the line entered behind it), 0 when not hit.
  [[nodiscard]] bool IntersectRay(const Ray& ray) const;
  bool IntersectRay(const Ray& ray, float& distance) const;
  // "Center: (x, y, z), Extents: (x, y, z)".
  [[nodiscard]] std::string ToString() const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

// A half-line from origin along a unit direction.
struct Ray {
  Vector3 origin;

  constexpr Ray() = default;
  Ray(const Vector3& start, const Vector3& direction) : origin(start), direction_(direction.normalized()) {}

  [[nodiscard]] constexpr const Vector3& direction() const { return direction_; }
  // Stored normalised.
  void set_direction(const Vector3& value) { direction_ = value.normalized(); }
  // origin + direction * distance.
  [[nodiscard]] constexpr Vector3 GetPoint(float distance) const { return origin + direction_ * distance; }
  // "Origin: (x, y, z), Dir: (x, y, z)".
  [[nodiscard]] std::string ToString() const;

 private:
  Vector3 direction_;
};

// The points p with Dot(normal, p) + distance = 0; the positive side is where normal points.
struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through inPoint; distance = -Dot(normal, inPoint) with the normalised normal.
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // Through three points, normal along Cross(b - a, c - a).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
  void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
  // The same plane facing the other way.
  [[nodiscard]] Plane flipped() const;
  void Flip() { *this = flipped(); }

  // Signed distance: positive on the side the normal points to.
  [[nodiscard]] float GetDistanceToPoint(const Vector3& point) const;
  // Strictly on the positive side; a point exactly on the plane is not.
  [[nodiscard]] bool GetSide(const Vector3& point) const;
  [[nodiscard]] bool SameSide(const Vector3& a, const Vector3& b) const;
  [[nodiscard]] Vector3 ClosestPointOnPlane(const Vector3& point) const;
  // Where the ray's line meets the plane, from either side. enter is the signed distance along the
  // ray: positive ahead of the origin, negative behind it (a ray pointing away), 0 for a ray
  // parallel to the plane. True only when the plane lies ahead (enter > 0).
  bool Raycast(const Ray& ray, float& enter) const;
  // "(normal:(x, y, z), distance:d)" with one decimal.
  [[nodiscard]] std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const Bounds& b);
std::ostream& operator<<(std::ostream& os, const Ray& r);
std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace engine
