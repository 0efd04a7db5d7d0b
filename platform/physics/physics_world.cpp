// The registries and the physics step: joints, integration, pair finding, depenetration and the
// trigger and contact messages (their rules are in physics.h).
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>
#include <optional>

#include "platform/physics/box_grid.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/spring_joint.h"

namespace engine::detail {
namespace {

constexpr float kContactOffset = 0.01f;  // contact pairs start this far before touching
constexpr int kDepenetrationPasses = 2;

enum class PairKind { Trigger, Contact };
enum class Phase { Enter, Stay, Exit };

struct PairKey {
  int a = 0;  // the lower instance id
  int b = 0;
  PairKind kind = PairKind::Trigger;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct Pair {
  Ref<Collider> a;
  Ref<Collider> b;
  PairKind kind = PairKind::Trigger;
  bool entered = false;  // its enter message went out
  long long seenStep = -1;
  Vector3 normal;  // out of b, toward a
  Vector3 point;   // on b's surface
  float depth = 0.0f;
  Vector3 relativeVelocity;  // b's velocity minus a's
};

struct State {
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<SpringJoint*> joints;
  std::vector<Collider2D*> colliders2D;
  std::vector<Rigidbody2D*> bodies2D;
  std::map<PairKey, Pair> pairs;
  long long step = 0;
  std::vector<Bounds> boxes;  // the step's grown boxes, kept to reuse their storage
  BoxGrid grid;
};

State& Registry() {
  static State state;
  return state;
}

template <class T>
void Add(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Remove(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// One collider as the step sees it.
struct Entry {
  Collider* collider = nullptr;
  int id = 0;
  Shape shape;
  Rigidbody* body = nullptr;
  bool controller = false;
  Bounds bounds;  // around the shape, grown by the sweep's margin

  // Static: neither a body nor a controller; two of them never make a pair.
  [[nodiscard]] bool isStatic() const { return !body && !controller; }
};

// The broad phase grows every box by this much on each side, more than any pair's margin, so a
// pair it drops could not have overlapped.
constexpr float kSweepMargin = 2.0f * kContactOffset;

std::vector<Entry> Snapshot() {
  // In instance id order: the colliders are sorted, not the larger entries.
  std::vector<Collider*> byId = Registry().colliders;
  std::sort(byId.begin(), byId.end(),
            [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
  std::vector<Entry> entries;
  entries.reserve(byId.size());
  for (Collider* c : byId) {
    const Shape shape = c->WorldShape();
    Bounds bounds = ShapeBounds(shape);
    bounds.Expand(2.0f * kSweepMargin);
    entries.push_back(Entry{c, c->GetInstanceID(), shape, c->attachedRigidbody().Get(),
                            ComponentCast<CharacterController>(c) != nullptr, bounds});
  }
  return entries;
}

std::optional<PairKind> KindOf(const Entry& a, const Entry& b) {
  if (&a.collider->gameObject() == &b.collider->gameObject()) return std::nullopt;
  if (a.body && a.body == b.body) return std::nullopt;
  if (a.collider->isTrigger || b.collider->isTrigger) {
    if (a.body || a.controller || b.body || b.controller) return PairKind::Trigger;
    return std::nullopt;
  }
  if ((a.body && a.body->isDynamic()) || (b.body && b.body->isDynamic())) return PairKind::Contact;
  return std::nullopt;
}

Vector3 VelocityAt(const Entry& e, const Vector3& point) {
  if (e.body) return e.body->GetPointVelocity(point);
  if (e.controller) return static_cast<CharacterController*>(e.collider)->velocity();
  return Vector3::zero;
}

void TestPair(const Entry& a, const Entry& b, long long step) {
  const std::optional<PairKind> kind = KindOf(a, b);
  if (!kind) return;
  const auto overlap = Penetrate(a.shape, b.shape, *kind == PairKind::Contact ? kContactOffset : 0.0f);
  if (!overlap) return;
  Pair& pair = Registry().pairs[PairKey{a.id, b.id, *kind}];
  if (pair.seenStep < 0) pair.a = a.collider, pair.b = b.collider, pair.kind = *kind;
  pair.seenStep = step;
  pair.normal = overlap->normal;
  pair.point = overlap->point;
  pair.depth = overlap->depth;
  pair.relativeVelocity = VelocityAt(b, overlap->point) - VelocityAt(a, overlap->point);
}

// A box with a NaN in it meets nothing (every comparison fails).
bool HasNaN(const Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  for (int i = 0; i < 3; ++i)
    if (std::isnan(lo[i]) || std::isnan(hi[i])) return true;
  return false;
}

// Each moving entry looks up the entries whose grown boxes meet its own; each pair is tested once,
// with the lower instance id first, as the pair keys are. Static-static pairs are never looked at.
void FindPairs(const std::vector<Entry>& entries, const BoxGrid& grid, long long step) {
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.isStatic() || HasNaN(e.bounds)) continue;
    grid.Query(e.bounds, near);
    for (std::size_t j : near) {
      const Entry& o = entries[j];
      if (j == i || (!o.isStatic() && j < i) || HasNaN(o.bounds)) continue;
      if (j < i)
        TestPair(o, e, step);
      else
        TestPair(e, o, step);
    }
  }
}

// The box a moving shape is looked up with: grown like the entries' boxes.
Bounds SearchBox(const Shape& shape) {
  Bounds box = ShapeBounds(shape);
  box.Expand(2.0f * kSweepMargin);
  return box;
}

bool Inside(const Bounds& inner, const Bounds& outer) {
  const Vector3 lo = inner.min(), hi = inner.max(), outerLo = outer.min(), outerHi = outer.max();
  for (int i = 0; i < 3; ++i)
    if (!(lo[i] >= outerLo[i] && hi[i] <= outerHi[i])) return false;
  return true;
}

// Pushes non-kinematic bodies out of the non-trigger colliders without a dynamic body, in
// instance id order. Only the colliders near the body's box are tried; when a push takes the body
// out of the box it was looked up with, the rest of the pass is looked up again from there.
void Depenetrate(const std::vector<Entry>& entries, const BoxGrid& grid) {
  std::vector<std::size_t> near;
  for (const Entry& e : entries) {
    if (!e.body || !e.body->isDynamic() || e.body->IsSleeping() || e.collider->isTrigger) continue;
    Shape shape = e.collider->WorldShape();  // taken again only after the body has moved
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
      Bounds searched = SearchBox(shape);
      grid.Query(searched, near);
      for (std::size_t k = 0; k < near.size();) {
        const std::size_t index = near[k++];
        const Entry& o = entries[index];
        if (o.collider->isTrigger || (o.body && o.body->isDynamic())) continue;
        if (&o.collider->gameObject() == &e.collider->gameObject()) continue;
        const auto overlap = Penetrate(shape, o.shape);
        if (!overlap || !(overlap->depth > 0.0f)) continue;
        e.body->Depenetrate(overlap->normal * overlap->depth, overlap->normal);
        shape = e.collider->WorldShape();
        if (const Bounds moved = SearchBox(shape); !Inside(moved, searched)) {
          searched = moved;
          grid.Query(searched, near);
          std::erase_if(near, [index](std::size_t i) { return i <= index; });
          k = 0;
        }
      }
    }
  }
}

// The objects whose scripts hear about a collider: its own, and its rigidbody's when that is a
// parent's.
std::vector<Ref<GameObject>> Listeners(const Collider& collider) {
  std::vector<Ref<GameObject>> out{Ref<GameObject>(collider.gameObject())};
  if (Ref<Rigidbody> body = collider.attachedRigidbody();
      body && &body->gameObject() != &collider.gameObject())
    out.emplace_back(body->gameObject());
  return out;
}

Collision MakeCollision(const Pair& pair, bool forA) {
  Collision c;
  c.collider = forA ? pair.b : pair.a;
  if (Collider* other = c.collider.Get()) c.rigidbody = other->attachedRigidbody();
  c.relativeVelocity = forA ? pair.relativeVelocity : -pair.relativeVelocity;
  ContactPoint contact;
  contact.point = forA ? pair.point : pair.point - pair.normal * pair.depth;
  contact.normal = forA ? pair.normal : -pair.normal;
  contact.separation = -pair.depth;
  contact.thisCollider = forA ? pair.a : pair.b;
  contact.otherCollider = c.collider;
  c.contacts = Array<ContactPoint>{contact};
  return c;
}

void Send(const Pair& pair, Phase phase) {
  for (const bool forA : {true, false}) {
    const Collider* self = (forA ? pair.a : pair.b).Get();
    if (!self) continue;
    for (const Ref<GameObject>& listener : Listeners(*self)) {
      SendToScripts(listener, [&](Script& script) {
        Collider* other = (forA ? pair.b : pair.a).Get();
        if (!other) return;
        if (pair.kind == PairKind::Trigger) {
          switch (phase) {
            case Phase::Enter: script.OnTriggerEnter(*other); break;
            case Phase::Stay: script.OnTriggerStay(*other); break;
            case Phase::Exit: script.OnTriggerExit(*other); break;
          }
          return;
        }
        Collision collision = MakeCollision(pair, forA);
        switch (phase) {
          case Phase::Enter: script.OnCollisionEnter(collision); break;
          case Phase::Stay: script.OnCollisionStay(collision); break;
          case Phase::Exit: script.OnCollisionExit(collision); break;
        }
      });
    }
  }
}

// Messages for every open pair. Scripts may end pairs (a disabled collider) while this runs, so
// each pair is looked up again before it is used.
void Dispatch(long long step) {
  auto& pairs = Registry().pairs;
  std::vector<PairKey> keys;
  keys.reserve(pairs.size());
  for (const auto& [key, pair] : pairs) keys.push_back(key);
  for (const PairKey& key : keys) {
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    if (it->second.seenStep == step) {
      const Phase phase = it->second.entered ? Phase::Stay : Phase::Enter;
      it->second.entered = true;
      const Pair pair = it->second;
      Send(pair, phase);
    } else {
      const Pair pair = it->second;
      pairs.erase(it);
      if (pair.entered) Send(pair, Phase::Exit);
    }
  }
}

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& list) {
  return std::vector<Ref<T>>(list.begin(), list.end());
}

}  // namespace

void Register(Collider& collider) { Add(Registry().colliders, collider); }

void Unregister(Collider& collider) {
  auto& world = Registry();
  Remove(world.colliders, collider);
  const int id = collider.GetInstanceID();
  std::vector<Pair> ended;
  for (auto it = world.pairs.begin(); it != world.pairs.end();) {
    if (it->first.a == id || it->first.b == id) {
      if (it->second.entered) ended.push_back(it->second);
      it = world.pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& pair : ended) Send(pair, Phase::Exit);
}

void Register(Rigidbody& body) { Add(Registry().bodies, body); }
void Unregister(Rigidbody& body) { Remove(Registry().bodies, body); }
void Register(SpringJoint& joint) { Add(Registry().joints, joint); }
void Unregister(SpringJoint& joint) { Remove(Registry().joints, joint); }
void Register(Collider2D& collider) { Add(Registry().colliders2D, collider); }
void Unregister(Collider2D& collider) { Remove(Registry().colliders2D, collider); }
void Register(Rigidbody2D& body) { Add(Registry().bodies2D, body); }
void Unregister(Rigidbody2D& body) { Remove(Registry().bodies2D, body); }

const std::vector<Collider*>& RegisteredColliders() { return Registry().colliders; }
const std::vector<Collider2D*>& RegisteredColliders2D() { return Registry().colliders2D; }

void StepPhysics(float dt) {
  auto& world = Registry();
  const long long step = ++world.step;
  for (const auto& joint : Refs(world.joints))
    if (SpringJoint* j = joint.Get()) j->ApplySpring();
  for (const auto& body : Refs(world.bodies))
    if (Rigidbody* b = body.Get()) b->Integrate(dt, Physics::gravity);
  for (const auto& body : Refs(world.bodies2D))
    if (Rigidbody2D* b = body.Get()) b->Integrate(dt, Physics2D::gravity);
  const std::vector<Entry> entries = Snapshot();
  world.boxes.clear();
  for (const Entry& e : entries) world.boxes.push_back(e.bounds);
  // Cells pay off once the moving entries' lookups would cost more than sorting the boxes.
  const auto moving = static_cast<double>(
      std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.isStatic(); }));
  const double count = static_cast<double>(entries.size());
  world.grid.Build(world.boxes, moving > 2.0 * std::log2(count + 1.0));
  FindPairs(entries, world.grid, step);
  Depenetrate(entries, world.grid);
  Dispatch(step);
}

void ResetPhysicsWorld() { Registry() = State{}; }

}  // namespace engine::detail
