#include "platform/display/world_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/display/world_label.h"
#include "platform/input/screen.h"
#include "platform/object/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/printable.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace engine {
namespace {

// The search for a point a tap reaches: a grid of this many points a side over the collider's
// outline on the screen, after its centre.
constexpr int kSearchGrid = 9;

struct NamedColour {
  const Color* colour;
  std::string_view name;
};
constexpr std::array<NamedColour, 9> kNamedColours = {{{&Color::white, "white"},
                                                       {&Color::black, "black"},
                                                       {&Color::red, "red"},
                                                       {&Color::green, "green"},
                                                       {&Color::blue, "blue"},
                                                       {&Color::yellow, "yellow"},
                                                       {&Color::cyan, "cyan"},
                                                       {&Color::magenta, "magenta"},
                                                       {&Color::gray, "gray"}}};

std::string ColourOf(const GameObject& object) {
  const Ref<Renderer> renderer = object.GetComponent<Renderer>();
  if (!renderer) return {};
  const AssetRef<Material> material = renderer->sharedMaterial();
  return material ? ColourName(material->color()) : std::string();
}

bool OnScreen(const Vector3& s) {
  return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x < static_cast<float>(Screen::width()) &&
         s.y < static_cast<float>(Screen::height());
}

ScreenPoint Rounded(float x, float y) { return {std::lround(x), std::lround(y)}; }

bool Within(const GameObject& hit, const GameObject& object) {
  return &hit == &object || hit.transform().IsChildOf(object.transform());
}

// The first enabled collider on the object, else on one of its children.
Ref<Collider> ColliderOf(const GameObject& object) {
  if (Ref<Collider> own = object.GetComponent<Collider>(); own && own->enabled()) return own;
  for (const Ref<Collider>& child : object.GetComponentsInChildren<Collider>())
    if (child->enabled()) return child;
  return {};
}

bool TapReaches(const Camera& camera, const GameObject& object, const ScreenPoint& p) {
  const Vector2 point(static_cast<float>(p.x), static_cast<float>(p.y));
  if (detail::TopmostUiHit(point).isValid()) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera.ScreenPointToRay(Vector3(point)), hit)) return false;
  return Within(hit.collider->gameObject(), object);
}

std::optional<ScreenPoint> ElementPoint(const GameObject& object, const RectTransform& rect) {
  const Vector2 centre = rect.ScreenRect().center();
  const ScreenPoint p = Rounded(centre.x, centre.y);
  const RaycastResult top = detail::TopmostUiHit(Vector2(static_cast<float>(p.x), static_cast<float>(p.y)));
  if (!top.isValid() || !Within(*top.gameObject, object)) return std::nullopt;
  return p;
}

// Where the collider's centre shows, and the screen box around its corners.
struct Outline {
  Vector3 centre;
  float left, bottom, right, top;
};

Outline OutlineOf(const Camera& camera, const Bounds& bounds) {
  Outline o{camera.WorldToScreenPoint(bounds.center), INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 e = bounds.extents;
    const Vector3 at = bounds.center + Vector3((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y,
                                               (corner & 4) ? e.z : -e.z);
    const Vector3 s = camera.WorldToScreenPoint(at);
    o.left = std::fmin(o.left, s.x);
    o.right = std::fmax(o.right, s.x);
    o.bottom = std::fmin(o.bottom, s.y);
    o.top = std::fmax(o.top, s.y);
  }
  o.left = std::fmax(o.left, 0.0f);
  o.bottom = std::fmax(o.bottom, 0.0f);
  o.right = std::fmin(o.right, static_cast<float>(Screen::width() - 1));
  o.top = std::fmin(o.top, static_cast<float>(Screen::height() - 1));
  return o;
}

std::optional<ScreenPoint> WherePicked(const Camera& camera, const GameObject& object,
                                       const Collider& collider) {
  const Outline o = OutlineOf(camera, collider.bounds());
  if (o.centre.z > 0.0f) {
    const ScreenPoint centre = Rounded(o.centre.x, o.centre.y);
    if (OnScreen(o.centre) && TapReaches(camera, object, centre)) return centre;
  }
  if (!(o.left <= o.right && o.bottom <= o.top)) return std::nullopt;
  std::optional<ScreenPoint> best;
  float bestDistance = INFINITY;
  for (int i = 0; i < kSearchGrid; ++i) {
    for (int j = 0; j < kSearchGrid; ++j) {
      const float fx = (static_cast<float>(i) + 0.5f) / kSearchGrid;
      const float fy = (static_cast<float>(j) + 0.5f) / kSearchGrid;
      const ScreenPoint p = Rounded(o.left + (o.right - o.left) * fx, o.bottom + (o.top - o.bottom) * fy);
      const float d = std::hypot(static_cast<float>(p.x) - o.centre.x, static_cast<float>(p.y) - o.centre.y);
      if (d < bestDistance && TapReaches(camera, object, p)) {
        best = p;
        bestDistance = d;
      }
    }
  }
  return best;
}

}  // namespace

std::string ColourName(const Color& c) {
  for (const NamedColour& named : kNamedColours)
    if (*named.colour == c) return std::string(named.name);
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
}

void WorldWatch::Capture(WorldView& view) {
  view.items.clear();
  view.texts.clear();
  const detail::World* world = detail::TryCurrentWorld();
  if (!world) {
    world_ = nullptr;
    return;
  }
  if (world != world_ || hierarchyVersion_ != detail::HierarchyVersion() ||
      objectCount_ != world->GameObjects().size()) {
    labelled_.clear();
    texts_.clear();
    for (const GameObject* object : world->GameObjects()) {
      if (!object) continue;
      if (const Ref<WorldLabel> label = object->GetComponent<WorldLabel>()) {
        Labelled entry{object, label.Get(), {}};
        for (const Ref<Collider>& collider : object->GetComponentsInChildren<Collider>(true))
          entry.colliders.push_back(collider.Get());
        // Its own colliders first, as ColliderOf takes them.
        std::stable_partition(entry.colliders.begin(), entry.colliders.end(),
                              [object](const Collider* c) { return &c->gameObject() == object; });
        labelled_.push_back(std::move(entry));
      }
      if (const Ref<TextMesh> mesh = object->GetComponent<TextMesh>()) texts_.push_back({object, mesh.Get()});
    }
    world_ = world;
    hierarchyVersion_ = detail::HierarchyVersion();
    objectCount_ = world->GameObjects().size();
  }

  if (const Ref<Camera> camera = Camera::main()) {
    for (const Labelled& entry : labelled_) {
      const GameObject& object = *entry.object;
      if (!object.activeInHierarchy()) continue;
      std::string label = entry.label->Current();
      if (label.empty()) continue;
      const Collider* collider = nullptr;
      for (const Collider* c : entry.colliders)
        if (c->enabled() && c->gameObject().activeInHierarchy()) {
          collider = c;
          break;
        }
      const Vector3 s =
          camera->WorldToScreenPoint(collider ? collider->bounds().center : object.transform().position());
      if (!OnScreen(s)) continue;
      view.items.push_back({object.GetInstanceID(), std::move(label), Rounded(s.x, s.y), ColourOf(object)});
    }
  }
  for (const Labelling& entry : texts_) {
    if (!entry.object->activeInHierarchy()) continue;
    const std::string& text = entry.mesh->text;
    if (!text.empty()) view.texts.push_back({entry.object->GetInstanceID(), entry.object->name, text});
  }
}

WorldView CaptureWorld() {
  WorldWatch watch;
  WorldView view;
  watch.Capture(view);
  return view;
}

std::optional<ScreenPoint> TouchPointOf(const GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  if (const Ref<RectTransform> rect = object.GetComponent<RectTransform>())
    return ElementPoint(object, *rect);
  const Ref<Camera> camera = Camera::main();
  const Ref<Collider> collider = ColliderOf(object);
  if (!camera || !collider) return std::nullopt;
  return WherePicked(*camera, object, *collider);
}

std::vector<std::string> ListTouchables() {
  std::vector<std::string> lines;
  const detail::World* world = detail::TryCurrentWorld();
  if (!world) return lines;
  for (const GameObject* object : world->GameObjects()) {
    if (!object || !object->activeInHierarchy()) continue;
    const Ref<WorldLabel> label = object->GetComponent<WorldLabel>();
    if (!label) continue;
    const std::string name = label->Current();
    if (name.empty()) continue;
    const std::optional<ScreenPoint> at = TouchPointOf(*object);
    if (!at) continue;
    if (!label->dragFrom) {
      lines.push_back(fmt::format("tap {} {}   # {}", at->x, at->y, Printable(name)));
      continue;
    }
    const std::optional<ScreenPoint> from = TouchPointOf(*label->dragFrom);
    if (from)
      lines.push_back(
          fmt::format("drag {} {} {} {} 1   # {}", from->x, from->y, at->x, at->y, Printable(name)));
  }
  return lines;
}

}  // namespace engine
