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

Vec3 World::Impl::velocityOf(const BodyEntry& e) const {
  if (e.kind == Kind::Dynamic) return e.velocityBefore;
  return toVec(e.object->getLinearVelocity());
}

ShapeEntry* World::Impl::shapeAt(const BodyEntry& e, int child) {
  if (!e.compound) return e.shapes.front();
  int n = e.compound->getNumChildShapes();
  if (child < 0 || child >= n) child = n == 1 ? 0 : -1;
  if (child < 0) return nullptr;
  return static_cast<ShapeEntry*>(e.compound->getChildShape(child)->getUserPointer());
}

void World::Impl::findContacts() {
  seen.clear();
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    BodyEntry* e0 = detail::entryOf(m->getBody0());
    BodyEntry* e1 = detail::entryOf(m->getBody1());
    if (!e0 || !e1 || !detail::reports(*e0, *e1)) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      ShapeEntry* s0 = shapeAt(*e0, pt.m_index0);
      ShapeEntry* s1 = shapeAt(*e1, pt.m_index1);
      if (!s0 || !s1) continue;
      bool first = s0->id < s1->id;
      seen.push_back({detail::pairKey(s0->id, s1->id), first ? s0 : s1, first ? s1 : s0, &pt, first});
    }
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return x.key < y.key; });

  events.clear();
  nextTouching.clear();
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
      Event ev{head.key, head.a->collider, head.b->collider, head.a->id, head.b->id, trigger,
               velocityOf(*head.a->body), velocityOf(*head.b->body), {}};
      for (std::size_t k = i; k < end && !trigger; ++k) {
        const btManifoldPoint& pt = *seen[k].point;
        Vec3 onBody0 = toVec(pt.getPositionWorldOnA()), onBody1 = toVec(pt.getPositionWorldOnB());
        Vec3 toward0 = toVec(pt.m_normalWorldOnB);
        if (seen[k].aIsBody0)
          ev.points.push_back({onBody0, onBody1, toward0, pt.getDistance()});
        else
          ev.points.push_back({onBody1, onBody0, -toward0, pt.getDistance()});
      }
      std::stable_sort(ev.points.begin(), ev.points.end(),
                       [](const Event::Point& x, const Event::Point& y) { return x.distance < y.distance; });
      events.push_back(std::move(ev));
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
    events.push_back({key, a->collider, b->collider, a->id, b->id, true, {}, {}, {}});
  }
  std::sort(nextTouching.begin(), nextTouching.end());
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  touching.swap(nextTouching);
}

std::vector<engine::Ref<engine::Behaviour>> World::Impl::listeners(Collider& c) {
  std::vector<engine::Ref<engine::Behaviour>> out;
  engine::GameObject* own = &c.gameObject();
  Rigidbody* rb = c.attachedRigidbody();
  engine::GameObject* bodyObject = rb && &rb->gameObject() != own ? &rb->gameObject() : nullptr;
  for (engine::GameObject* o : {own, bodyObject}) {
    if (!o) continue;
    for (auto& component : o->components())
      if (auto* b = dynamic_cast<engine::Behaviour*>(component.get())) out.emplace_back(b);
  }
  return out;
}

void World::Impl::dispatch() {
  std::vector<Event> batch;
  batch.swap(events);
  auto live = [](const engine::Ref<Collider>& r, std::uint32_t id) {
    Collider* c = r.get();
    return c && c->entry_ && c->entry_->id == id;
  };
  auto deliver = [](Collider& self, const auto& call) {
    for (auto& ref : listeners(self))
      if (engine::Behaviour* b = ref.get(); b && !b->isBeingDestroyed()) call(*b);
  };
  for (Event& ev : batch) {
    for (int side = 0; side < 2; ++side) {
      if (!live(ev.a, ev.idA) || !live(ev.b, ev.idB)) break;
      Collider& self = side == 0 ? *ev.a : *ev.b;
      Collider& other = side == 0 ? *ev.b : *ev.a;
      if (ev.trigger) {
        deliver(self, [&other](engine::Behaviour& b) { b.OnTriggerEnter(other); });
        continue;
      }
      Collision collision(other, self);
      for (const Event::Point& p : ev.points)
        collision.contacts.push_back(side == 0 ? ContactPoint{p.onB, p.normalTowardA, p.distance}
                                               : ContactPoint{p.onA, -p.normalTowardA, p.distance});
      collision.relativeVelocity = side == 0 ? ev.velocityA - ev.velocityB : ev.velocityB - ev.velocityA;
      deliver(self, [&collision](engine::Behaviour& b) { b.OnCollisionEnter(collision); });
    }
  }
}

}  // namespace physics
