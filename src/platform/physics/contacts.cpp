// Which collider pairs started touching in a step, and the callbacks that tell their objects.

#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/convert.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"

namespace physics {

using detail::BodyEntry;
using detail::Kind;
using detail::ShapeEntry;
using detail::toVec;
using engine::Vec3;

namespace {
// A contact point this close, or one the solver pushed on, means the pair touches.
constexpr float kTouchSlop = 1e-3f;
}  // namespace

// The solver may already have changed a dynamic body's velocity when contacts are read, so the one
// kept from the start of the step is used; other kinds report what Bullet holds now.
Vec3 World::Impl::velocityOf(const BodyEntry& e) const {
  if (e.kind == Kind::Dynamic) return e.velocityBefore;
  return toVec(e.object->getLinearVelocity());
}

// Finds the collider behind a contact's child index through the user pointer set in refreshShape.
// An index outside the compound still resolves when there is just one child: -1 gives child 0 of
// one, but null for a compound of three, and findContacts skips that point.
ShapeEntry* World::Impl::shapeAt(const BodyEntry& e, int child) {
  if (!e.compound) return e.shapes.front();
  int n = e.compound->getNumChildShapes();
  if (child < 0 || child >= n) child = n == 1 ? 0 : -1;
  if (child < 0) return nullptr;
  return static_cast<ShapeEntry*>(e.compound->getChildShape(child)->getUserPointer());
}

namespace {

// Bullet tests a pair only while one side is awake, and only the simulation puts a dynamic body
// to sleep (at the end of a step, after its pairs were tested); static, kinematic and trigger
// objects sleep and wake only as moveKinematics says, before the step. A pair of two of those
// asleep kept its contact points from the step that last tested it, and so touches or not as it
// did then.
bool restedThroughStep(const btPersistentManifold& m, const BodyEntry& e0, const BodyEntry& e1) {
  return e0.kind != Kind::Dynamic && e1.kind != Kind::Dynamic && !m.getBody0()->isActive() && !m.getBody1()->isActive();
}

}  // namespace

void World::Impl::findContacts() {
  seen.clear();
  nextTouching.clear();
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    BodyEntry* e0 = detail::entryOf(m->getBody0());
    BodyEntry* e1 = detail::entryOf(m->getBody1());
    if (!e0 || !e1 || !detail::reports(*e0, *e1)) continue;
    bool rested = restedThroughStep(*m, *e0, *e1);
    if (rested && !e0->compound && !e1->compound) {
      // Two colliders on objects of their own: one pair, whatever the points.
      std::uint64_t key = detail::pairKey(e0->shapes.front()->id, e1->shapes.front()->id);
      if (std::binary_search(touching.begin(), touching.end(), key)) nextTouching.push_back(key);
      continue;
    }
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      ShapeEntry* s0 = shapeAt(*e0, pt.m_index0);
      ShapeEntry* s1 = shapeAt(*e1, pt.m_index1);
      if (!s0 || !s1) continue;
      std::uint64_t key = detail::pairKey(s0->id, s1->id);
      if (rested) {
        if (std::binary_search(touching.begin(), touching.end(), key)) nextTouching.push_back(key);
        continue;
      }
      bool first = s0->id < s1->id;
      seen.push_back({key, first ? s0 : s1, first ? s1 : s0, &pt, first, static_cast<std::uint32_t>(seen.size())});
    }
  }
  // By pair, in the order found within a pair (a stable sort would need a buffer each step).
  std::sort(seen.begin(), seen.end(),
            [](const Seen& x, const Seen& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });

  events.clear();
  eventPoints.clear();
  for (std::size_t i = 0; i < seen.size();) {
    std::size_t end = i;
    while (end < seen.size() && seen[end].key == seen[i].key) ++end;
    const Seen& head = seen[i];
    bool trigger = head.a->collider->isTrigger() || head.b->collider->isTrigger();
    bool enters = false;
    for (std::size_t k = i; k < end; ++k) {
      const btManifoldPoint& pt = *seen[k].point;
      enters = enters || (trigger ? pt.getDistance() <= 0
                                  : pt.getDistance() <= kTouchSlop || pt.getAppliedImpulse() > 0);
    }
    bool was = std::binary_search(touching.begin(), touching.end(), head.key);
    if (was || enters) nextTouching.push_back(head.key);
    if (!was && enters) {
      std::size_t first = eventPoints.size();
      for (std::size_t k = i; k < end && !trigger; ++k) {
        const btManifoldPoint& pt = *seen[k].point;
        Vec3 onBody0 = toVec(pt.getPositionWorldOnA()), onBody1 = toVec(pt.getPositionWorldOnB());
        Vec3 toward0 = toVec(pt.m_normalWorldOnB);
        auto order = static_cast<std::uint32_t>(k - i);
        if (seen[k].aIsBody0)
          eventPoints.push_back({onBody0, onBody1, toward0, pt.getDistance(), order});
        else
          eventPoints.push_back({onBody1, onBody0, -toward0, pt.getDistance(), order});
      }
      // Deepest first; equal depths keep the order found.
      std::sort(eventPoints.begin() + static_cast<std::ptrdiff_t>(first), eventPoints.end(),
                [](const EventPoint& x, const EventPoint& y) {
                  return x.distance != y.distance ? x.distance < y.distance : x.order < y.order;
                });
      events.push_back({head.key, head.a->collider, head.b->collider, head.a->id, head.b->id, trigger,
                        velocityOf(*head.a->body), velocityOf(*head.b->body), first, eventPoints.size() - first,
                        static_cast<std::uint32_t>(events.size())});
    }
    i = end;
  }
  for (auto [child, trigger] : swept) {
    std::uint64_t key = detail::pairKey(child->id, trigger->id);
    if (std::binary_search(touching.begin(), touching.end(), key) ||
        std::find(nextTouching.begin(), nextTouching.end(), key) != nextTouching.end())
      continue;
    nextTouching.push_back(key);
    ShapeEntry* a = child->id < trigger->id ? child : trigger;
    ShapeEntry* b = a == child ? trigger : child;
    events.push_back({key, a->collider, b->collider, a->id, b->id, true, {}, {}, eventPoints.size(), 0,
                      static_cast<std::uint32_t>(events.size())});
  }
  std::sort(nextTouching.begin(), nextTouching.end());
  // A resting body's pair comes once per contact point.
  nextTouching.erase(std::unique(nextTouching.begin(), nextTouching.end()), nextTouching.end());
  std::sort(events.begin(), events.end(),
            [](const Event& x, const Event& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  touching.swap(nextTouching);
}

// Lists the behaviours on the collider's own object first, then those on its body's object; when
// both are one object, it is visited once.
void World::Impl::gatherListeners(Collider& c) {
  listeners.clear();
  engine::GameObject* own = &c.gameObject();
  Rigidbody* rb = c.attachedRigidbody();
  engine::GameObject* bodyObject = rb && &rb->gameObject() != own ? &rb->gameObject() : nullptr;
  for (engine::GameObject* o : {own, bodyObject}) {
    if (!o) continue;
    for (auto& component : o->components())
      if (auto* b = component->asBehaviour()) listeners.emplace_back(b);
  }
}

void World::Impl::dispatch() {
  // Callbacks may change the world and cast rays, so the step's events move aside first; the
  // lists keep their room for the next step.
  delivering.swap(events);
  deliveringPoints.swap(eventPoints);
  // A collider that a callback took out and put back has a new id, so events from its earlier stay
  // no longer match and are dropped.
  auto live = [](const engine::Ref<Collider>& r, std::uint32_t id) {
    Collider* c = r.get();
    return c && c->entry_ && c->entry_->id == id;
  };
  auto deliver = [this](Collider& self, const auto& call) {
    gatherListeners(self);
    for (auto& ref : listeners)
      if (engine::Behaviour* b = ref.get(); b && !b->isBeingDestroyed()) call(*b);
  };
  for (const Event& ev : delivering) {
    for (int side = 0; side < 2; ++side) {
      // Tested again for the second side, since the first side's callbacks may have removed either
      // collider.
      if (!live(ev.a, ev.idA) || !live(ev.b, ev.idB)) break;
      Collider& self = side == 0 ? *ev.a : *ev.b;
      Collider& other = side == 0 ? *ev.b : *ev.a;
      if (ev.trigger) {
        deliver(self, [&other](engine::Behaviour& b) { b.OnTriggerEnter(other); });
        continue;
      }
      Collision collision(other, self);
      collision.contacts.swap(contactPoints);
      collision.contacts.clear();
      for (std::size_t k = ev.firstPoint; k < ev.firstPoint + ev.pointCount; ++k) {
        const EventPoint& p = deliveringPoints[k];
        collision.contacts.push_back(side == 0 ? ContactPoint{p.onB, p.normalTowardA, p.distance}
                                               : ContactPoint{p.onA, -p.normalTowardA, p.distance});
      }
      // Own velocity minus the other's: if a moves at 5 and b rests, a is told 5 and b is told -5.
      collision.relativeVelocity = side == 0 ? ev.velocityA - ev.velocityB : ev.velocityB - ev.velocityA;
      deliver(self, [&collision](engine::Behaviour& b) { b.OnCollisionEnter(collision); });
      contactPoints.swap(collision.contacts);
    }
  }
  delivering.clear();
  deliveringPoints.clear();
}

}  // namespace physics
