// The registries and the physics step: joints, integration, pair finding, depenetration and the
// trigger and contact messages (their rules are in physics.h).
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <map>
#include <optional>

#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/spring_joint.h"
#include "platform/physics/step_colliders.h"
#include "platform/runtime/kept.h"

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
  Vector3 relativeVelocity;  // b's velocity minus a's (contacts only)
  std::uint64_t shapeA = 0;  // the shape versions normal, point and depth were found with
  std::uint64_t shapeB = 0;
  // The messages a script on either side overrides (detail::FrameMessage bits), kept with the
  // hierarchy version they were found in: its colliders' message targets change only with it.
  Kept<std::uint16_t, std::uint64_t> heard;
};

// The broad phase grows every box by this much on each side, more than any pair's margin, so a
// pair it drops could not have overlapped.
constexpr float kSweepMargin = 2.0f * kContactOffset;

struct State {
  std::vector<Collider*> colliders;  // in registration order, for the queries
  StepColliders stepColliders{2.0f * kSweepMargin};
  std::vector<Rigidbody*> bodies;
  std::vector<SpringJoint*> joints;
  std::vector<Collider2D*> colliders2D;
  std::vector<Rigidbody2D*> bodies2D;
  std::map<PairKey, Pair> pairs;
  long long step = 0;
  std::vector<std::size_t> near;  // depenetration lookups, kept to reuse their storage
};

State& Registry() {
  static State state;
  return state;
}

// Counts every pair added or removed, over all worlds (a reset counts too), so that a pass over
// the pairs can tell that the map still holds what it held.
VersionStamp pairsChanged;

template <class T>
void Add(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Remove(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

using Entry = StepEntry;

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
  auto& pairs = Registry().pairs;
  const PairKey key{a.id, b.id, *kind};
  auto it = pairs.find(key);
  // An open pair whose two shapes are still the ones it was found with overlaps just as it did.
  if (it == pairs.end() || it->second.shapeA != a.shapeVersion || it->second.shapeB != b.shapeVersion) {
    const auto overlap = Penetrate(a.shape, b.shape, *kind == PairKind::Contact ? kContactOffset : 0.0f);
    if (!overlap) return;
    if (it == pairs.end()) {
      it = pairs.emplace(key, Pair{}).first;
      pairsChanged.Changed();
      it->second.a = a.collider, it->second.b = b.collider, it->second.kind = *kind;
    }
    Pair& pair = it->second;
    pair.normal = overlap->normal;
    pair.point = overlap->point;
    pair.depth = overlap->depth;
    pair.shapeA = a.shapeVersion;
    pair.shapeB = b.shapeVersion;
  }
  Pair& pair = it->second;
  pair.seenStep = step;
  // Only a contact's messages carry the velocities (as its Collision).
  if (pair.kind == PairKind::Contact)
    pair.relativeVelocity = VelocityAt(b, pair.point) - VelocityAt(a, pair.point);
}

// Each moving entry is tested against the entries whose grown boxes meet its own; each pair is
// tested once, with the lower instance id first, as the pair keys are. Static-static pairs are
// never looked at, nor two moving entries neither of which is a trigger or a dynamic body (no
// kind of pair fits them).
void FindPairs(StepColliders& colliders, long long step) {
  const std::vector<Entry>& entries = colliders.entries();
  colliders.ForEachNearPair(
      [&entries, step](std::size_t i, std::size_t j) {
        if (j < i)
          TestPair(entries[j], entries[i], step);
        else
          TestPair(entries[i], entries[j], step);
      },
      [](const Entry& e) { return e.collider->isTrigger || (e.body && e.body->isDynamic()); });
}

// The box a moving shape is looked up with: grown like the entries' boxes.
Box SearchBox(const Shape& shape) {
  Bounds box = ShapeBounds(shape);
  box.Expand(2.0f * kSweepMargin);
  return Box::Of(box);
}

// Pushes non-kinematic bodies out of the non-trigger colliders without a dynamic body, in
// instance id order, with the friction of each push. Only the colliders near the body's box are tried; when a
// push takes the body out of the box it was looked up with, the rest of the pass is looked up again from
// there.
void Depenetrate(StepColliders& colliders, std::vector<std::size_t>& near, float dt) {
  const std::vector<Entry>& entries = colliders.entries();
  auto pushes = [](const Entry& o) { return !o.collider->isTrigger && !(o.body && o.body->isDynamic()); };
  // Moving colliders are looked up only when one of them can push (kinematic or a controller).
  const std::vector<std::size_t>& moving = colliders.moving();
  const bool movingPush =
      std::any_of(moving.begin(), moving.end(), [&](std::size_t i) { return pushes(entries[i]); });
  for (std::size_t i : moving) {
    const Entry& e = entries[i];
    if (!e.body || !e.body->isDynamic() || e.body->IsSleeping() || e.collider->isTrigger) continue;
    Shape shape = e.collider->WorldShape();  // taken again only after the body has moved
    bool pushed = true;
    // A pass that pushes nothing leaves everything as it was: the passes after it would push
    // nothing either.
    for (int pass = 0; pass < kDepenetrationPasses && pushed; ++pass) {
      pushed = false;
      Box searched = SearchBox(shape);
      colliders.Query(searched, i, movingPush, near);
      for (std::size_t k = 0; k < near.size();) {
        const std::size_t index = near[k++];
        const Entry& o = entries[index];
        if (!pushes(o)) continue;
        if (&o.collider->gameObject() == &e.collider->gameObject()) continue;
        const auto overlap = Penetrate(shape, o.shape);
        if (!overlap || !(overlap->depth > 0.0f)) continue;
        const float pushImpulse = e.body->Depenetrate(overlap->normal * overlap->depth, overlap->normal);
        e.body->ApplyFriction(overlap->point, overlap->normal, pushImpulse,
                              std::min(e.collider->staticFriction, o.collider->staticFriction),
                              std::min(e.collider->dynamicFriction, o.collider->dynamicFriction), dt);
        pushed = true;
        shape = e.collider->WorldShape();
        if (const Box moved = SearchBox(shape); !moved.Inside(searched)) {
          searched = moved;
          colliders.Query(searched, i, movingPush, near);
          std::erase_if(near, [index](std::size_t at) { return at <= index; });
          k = 0;
        }
      }
    }
  }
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

// The FrameMessage bit of a pair's message.
std::uint16_t MessageBit(PairKind kind, Phase phase) {
  static constexpr std::uint16_t kBits[2][3] = {{kTriggerEnter, kTriggerStay, kTriggerExit},
                                                {kCollisionEnter, kCollisionStay, kCollisionExit}};
  return kBits[kind == PairKind::Trigger ? 0 : 1][static_cast<int>(phase)];
}

// Calls the pair's `phase` message on the scripts that hear it, on both sides. The listeners are
// taken as the message starts; a message may change the hierarchy, and a listener still among
// the collider's targets is then looked at through its targets made again.
void Send(const Pair& pair, Phase phase) {
  const std::uint16_t message = MessageBit(pair.kind, phase);
  for (const bool forA : {true, false}) {
    const Collider* self = (forA ? pair.a : pair.b).Get();
    if (!self) continue;
    auto deliver = [&](Script& script) {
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
    };
    const Ref<Rigidbody> body = self->messageTargets().body;
    const std::array<Ref<GameObject>, 2> listeners = {
        Ref<GameObject>(self->gameObject()), body ? Ref<GameObject>(body->gameObject()) : Ref<GameObject>()};
    for (std::size_t k = 0; k < listeners.size(); ++k) {
      const Collider::MessageTargets& targets = self->messageTargets();
      const bool same = k == 0 || targets.body == body;     // its own object stays its own
      if (same && !(targets.heard[k] & message)) continue;  // none overrides it
      SendToScripts(listeners[k], deliver);
    }
  }
}

// Whether a script on either side of the pair overrides the message (else Send calls none).
bool Heard(Pair& pair, Phase phase) {
  const std::uint16_t heard = pair.heard.Get(HierarchyVersion(), [&pair] {
    std::uint16_t bits = 0;
    for (const Ref<Collider>* side : {&pair.a, &pair.b})
      if (const Collider* collider = side->Get()) {
        const Collider::MessageTargets& targets = collider->messageTargets();
        bits = static_cast<std::uint16_t>(bits | targets.heard[0] | targets.heard[1]);
      }
    return bits;
  });
  return (heard & MessageBit(pair.kind, phase)) != 0;
}

// Messages for every pair open as the pass starts, in key order: enter or stay for a pair seen in
// this step, exit for one no longer seen (which ends it). Scripts may end pairs (a disabled
// collider) or start them (a physics step of their own) while a message is sent. Until one does,
// the map holds the keys taken less those ended here, in order, so each key's pair is the one
// after the last; once one did, each is looked up.
void Dispatch(long long step) {
  auto& pairs = Registry().pairs;
  static SnapshotBuffers<PairKey> buffers;  // a message handler may step the physics
  const auto keys = buffers.Take();
  for (const auto& [key, pair] : pairs) keys->push_back(key);
  auto it = pairs.begin();
  bool lookUp = false;
  auto send = [&lookUp](const Pair& pair, Phase phase) {
    const std::uint64_t before = pairsChanged.value();
    Send(pair, phase);
    lookUp = lookUp || pairsChanged.value() != before;
  };
  for (const PairKey& key : *keys) {
    if (lookUp) it = pairs.find(key);
    if (it == pairs.end()) continue;
    const auto at = it++;
    if (at->second.seenStep != step) {
      const Pair ended = at->second;
      pairs.erase(at);
      pairsChanged.Changed();
      if (ended.entered) send(ended, Phase::Exit);
      continue;
    }
    const Phase phase = at->second.entered ? Phase::Stay : Phase::Enter;
    at->second.entered = true;
    if (Heard(at->second, phase)) send(Pair(at->second), phase);  // a copy: a message may end the pair
  }
}

// Calls `f` on each item of the list that is still there when its turn comes.
template <class T, class F>
void ForEachLive(const std::vector<T*>& list, F&& f) {
  static SnapshotBuffers<Ref<T>> buffers;
  const auto refs = buffers.Take();
  refs->assign(list.begin(), list.end());
  for (const Ref<T>& ref : *refs)
    if (T* item = ref.Get()) f(*item);
}

}  // namespace

void Register(Collider& collider) {
  Add(Registry().colliders, collider);
  Registry().stepColliders.Add(collider);
}

void Unregister(Collider& collider) {
  auto& world = Registry();
  Remove(world.colliders, collider);
  world.stepColliders.Remove(collider);
  const int id = collider.GetInstanceID();
  std::vector<Pair> ended;
  for (auto it = world.pairs.begin(); it != world.pairs.end();) {
    if (it->first.a == id || it->first.b == id) {
      if (it->second.entered) ended.push_back(it->second);
      it = world.pairs.erase(it);
      pairsChanged.Changed();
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
  ForEachLive(world.joints, [](SpringJoint& j) { j.ApplySpring(); });
  // Integration runs no script, so the list holds still under it.
  for (Rigidbody* body : world.bodies)
    if (!body->Resting()) body->Integrate(dt, Physics::gravity);
  ForEachLive(world.bodies2D, [dt](Rigidbody2D& b) { b.Integrate(dt, Physics2D::gravity); });
  world.stepColliders.Refresh();
  FindPairs(world.stepColliders, step);
  Depenetrate(world.stepColliders, world.near, dt);
  Dispatch(step);
}

void ResetPhysicsWorld() {
  Registry() = State{};
  pairsChanged.Changed();
}

}  // namespace engine::detail
