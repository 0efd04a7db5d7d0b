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

// Puts an item or a text at `at` of `list`, in place; whether that changed the list.
template <class T>
bool Put(std::vector<T>& list, std::size_t at, T&& value) {
  if (at == list.size()) {
    list.push_back(std::move(value));
    return true;
  }
  if (list[at] == value) return false;
  list[at] = std::move(value);
  return true;
}

// The screen's size in pixels, read once for many points.
struct ScreenSize {
  float width = static_cast<float>(Screen::width());
  float height = static_cast<float>(Screen::height());
  [[nodiscard]] bool Shows(const Vector3& s) const {
    return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x < width && s.y < height;
  }
};

bool OnScreen(const Vector3& s) { return ScreenSize{}.Shows(s); }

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

// What a tap at `p` meets first in the world; none under a user-interface element, which takes
// the touch first.
const Collider* FirstHit(const Camera& camera, const ScreenPoint& p) {
  const Vector2 point(static_cast<float>(p.x), static_cast<float>(p.y));
  if (detail::TopmostUiHit(point).isValid()) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(camera.ScreenPointToRay(Vector3(point)), hit)) return nullptr;
  return hit.collider.Get();
}

std::optional<ScreenPoint> ElementPoint(const GameObject& object, const RectTransform& rect) {
  const Vector2 centre = rect.ScreenRect().center();
  // An element slid off the screen is out of reach.
  if (!OnScreen(Vector3(centre.x, centre.y, 1.0f))) return std::nullopt;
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

// The point nearest the collider's centre where a tap meets that collider itself, which is what
// a script reads by its tag and name; failing that, one where it meets another part of the object.
std::optional<ScreenPoint> WherePicked(const Camera& camera, const GameObject& object,
                                       const Collider& collider) {
  struct Found {
    std::optional<ScreenPoint> at;
    float distance = INFINITY;
  };
  Found itself;
  Found part;
  const auto consider = [&](const ScreenPoint& p, float distance) {
    if (distance >= itself.distance) return;
    const Collider* hit = FirstHit(camera, p);
    if (hit == &collider)
      itself = {p, distance};
    else if (hit && distance < part.distance && Within(hit->gameObject(), object))
      part = {p, distance};
  };
  const Outline o = OutlineOf(camera, collider.bounds());
  if (o.centre.z > 0.0f && OnScreen(o.centre)) consider(Rounded(o.centre.x, o.centre.y), 0.0f);
  if (!itself.at && o.left <= o.right && o.bottom <= o.top) {
    for (int i = 0; i < kSearchGrid; ++i) {
      for (int j = 0; j < kSearchGrid; ++j) {
        const float fx = (static_cast<float>(i) + 0.5f) / kSearchGrid;
        const float fy = (static_cast<float>(j) + 0.5f) / kSearchGrid;
        const ScreenPoint p = Rounded(o.left + (o.right - o.left) * fx, o.bottom + (o.top - o.bottom) * fy);
        consider(p, std::hypot(static_cast<float>(p.x) - o.centre.x, static_cast<float>(p.y) - o.centre.y));
      }
    }
  }
  return itself.at ? itself.at : part.at;
}

}  // namespace

std::string ColourName(const Color& c) {
  for (const NamedColour& named : kNamedColours)
    if (*named.colour == c) return std::string(named.name);
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
}

void WorldWatch::Rebuild(const detail::World& world) {
  labelled_.clear();
  texts_.clear();
  for (const GameObject* object : world.GameObjects()) {
    if (!object) continue;
    const std::vector<Ref<WorldLabel>> labels = object->GetComponents<WorldLabel>();
    if (!labels.empty()) {
      std::vector<const Collider*> colliders;
      for (const Ref<Collider>& collider : object->GetComponentsInChildren<Collider>(true))
        colliders.push_back(collider.Get());
      // Its own colliders first, as ColliderOf takes them.
      std::stable_partition(colliders.begin(), colliders.end(),
                            [object](const Collider* c) { return &c->gameObject() == object; });
      Labelled entry;
      entry.object = object;
      for (const Ref<WorldLabel>& label : labels) entry.labels.push_back(label.Get());
      entry.colliders = std::move(colliders);
      entry.renderer = object->GetComponent<Renderer>().Get();
      labelled_.push_back(std::move(entry));
    }
    if (const Ref<TextMesh> mesh = object->GetComponent<TextMesh>()) texts_.push_back({object, mesh.Get()});
  }
  world_ = &world;
  hierarchyVersion_ = detail::HierarchyVersion();
  objectCount_ = world.GameObjects().size();
}

// Inline: called for every labelled object at every capture, where a call costs as much as the
// compare of an unchanged key.
inline const Vector3& WorldWatch::ScreenPointOf(Labelled& entry, const Camera& camera) const {
  PlacedKey key;
  for (const Collider* c : entry.colliders)
    if (c->enabled() && c->gameObject().activeInHierarchy()) {
      key.collider = c;
      key.fields = c->FieldBits();
      break;
    }
  key.placement = (key.collider ? key.collider->transform() : entry.object->transform()).placementStamp();
  key.view = views_;
  // The centre is read after the stamp: a move after the read moves the stamp on.
  return entry.screen.Get(key, [&entry, &key, &camera] {
    return camera.WorldToScreenPoint(key.collider ? key.collider->Kept().bounds.center
                                                  : entry.object->transform().position());
  });
}

bool WorldWatch::Capture(WorldView& view) {
  std::size_t items = 0;
  std::size_t texts = 0;
  bool changed = false;
  const detail::World* world = detail::TryCurrentWorld();
  if (!world) {
    world_ = nullptr;
  } else {
    if (world != world_ || hierarchyVersion_ != detail::HierarchyVersion() ||
        objectCount_ != world->GameObjects().size())
      Rebuild(*world);

    if (const Ref<Camera> camera = Camera::main()) {
      // Where a point shows is worked out again only when the point or the camera's view moved.
      const CameraView seen =
          BitsOf(camera->pixelRect(), camera->projectionMatrix(), camera->worldToCameraMatrix());
      if (views_ == 0 || !(seen == cameraView_)) {
        cameraView_ = seen;
        ++views_;
      }
      const ScreenSize screen;
      // Read once for every object: the labels are queries, which destroy nothing.
      const Camera& main = *camera;
      for (Labelled& entry : labelled_) {
        if (!entry.object->activeInHierarchy()) continue;
        const Vector3& s = ScreenPointOf(entry, main);
        if (!screen.Shows(s)) continue;
        // The labels last: what decides them is the game's (a pet's state, a task's stage) and
        // costs more than the rest together, and only what shows needs them.
        for (const WorldLabel* label : entry.labels) {
          std::string text = label->Current();
          if (text.empty()) continue;
          changed |= Put(view.items, items++,
                         WorldItem{label->GetInstanceID(), std::move(text), Rounded(s.x, s.y),
                                   ColourOf(entry), label->followed});
        }
      }
    }
    for (const Labelling& entry : texts_) {
      if (!entry.object->activeInHierarchy()) continue;
      const std::string& text = entry.mesh->text;
      if (!text.empty())
        changed |=
            Put(view.texts, texts++, WorldText{entry.object->GetInstanceID(), entry.object->name, text});
    }
  }
  changed |= view.items.size() != items || view.texts.size() != texts;
  view.items.resize(items);
  view.texts.resize(texts);
  return changed;
}

const std::string& WorldWatch::ColourOf(Labelled& entry) {
  static const std::string none;
  if (!entry.renderer) return none;
  const AssetRef<Material> material = entry.renderer->sharedMaterial();
  if (!material) return none;
  const Color c = material->color();
  return entry.colourName.Get(BitsOf(c), [&c] { return ColourName(c); });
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

namespace {

// The command that touches what `label` names on `object`, when something reaches it.
void ListTouchable(const GameObject& object, const WorldLabel& label, std::vector<std::string>& lines) {
  const std::string name = label.Current();
  if (name.empty()) return;
  const Ref<GameObject> dragFrom = label.DragFrom();
  const WorldLabel::Touch touch = label.Touching();
  if (!dragFrom && touch == WorldLabel::Touch::None) return;
  const std::optional<ScreenPoint> at = TouchPointOf(object);
  if (!at) return;
  if (dragFrom) {
    if (const std::optional<ScreenPoint> from = TouchPointOf(*dragFrom))
      lines.push_back(
          fmt::format("drag {} {} {} {} 1   # {}", from->x, from->y, at->x, at->y, Printable(name)));
  } else if (touch == WorldLabel::Touch::Hold) {
    lines.push_back(fmt::format("mouse {} {} down   # {}", at->x, at->y, Printable(name)));
  } else {
    lines.push_back(fmt::format("tap {} {}   # {}", at->x, at->y, Printable(name)));
  }
}

}  // namespace

std::vector<std::string> ListTouchables() {
  std::vector<std::string> lines;
  const detail::World* world = detail::TryCurrentWorld();
  if (!world) return lines;
  for (const GameObject* object : world->GameObjects()) {
    if (!object || !object->activeInHierarchy()) continue;
    for (const Ref<WorldLabel>& label : object->GetComponents<WorldLabel>())
      ListTouchable(*object, *label, lines);
  }
  return lines;
}

}  // namespace engine
