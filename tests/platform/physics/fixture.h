#pragma once
// Small scenes for the physics tests: a runtime stepping 0.02 s per frame, and a behaviour that
// records the contact and trigger callbacks it receives.

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"

namespace physics::testing {

using engine::GameObject;
using engine::Vec3;

constexpr float kStep = 0.02f;

struct Recorder : engine::Behaviour {
  struct Contact {
    std::string other;
    Vec3 velocity;  // this object's body velocity inside the callback
    Collision collision;
  };
  std::vector<Contact> contacts;
  std::vector<std::string> triggers;
  void OnCollisionEnter(const Collision& c) override {
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    contacts.push_back({c.gameObject().name(), rb ? rb->velocity() : Vec3{}, c});
  }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

struct Scene {
  engine::Runtime rt;
  World& world = rt.service<World>();

  Scene() { rt.time().fixedDeltaTime = kStep; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kStep);
  }

  // A static box of the given full size centred at `position`.
  GameObject* box(const std::string& name, Vec3 position, Vec3 size, float bounciness = 0) {
    GameObject* o = rt.createObject(name);
    o->transform().setPosition(position);
    auto* c = o->addComponent<BoxCollider>();
    c->setSize(size);
    if (bounciness > 0) c->setMaterial(bouncy(bounciness));
    return o;
  }

  // A dynamic ball with a recorder.
  GameObject* ball(const std::string& name, Vec3 position, float radius = 0.5f, float bounciness = 0) {
    GameObject* o = rt.createObject(name);
    o->transform().setPosition(position);
    auto* c = o->addComponent<SphereCollider>();
    c->setRadius(radius);
    if (bounciness > 0) c->setMaterial(bouncy(bounciness));
    o->addComponent<Rigidbody>();
    o->addComponent<Recorder>();
    return o;
  }

  static std::shared_ptr<PhysicMaterial> bouncy(float bounciness) {
    auto m = std::make_shared<PhysicMaterial>();
    m->name = "bouncy";
    m->bounciness = bounciness;
    return m;
  }
};

inline Rigidbody& body(GameObject* o) { return *o->getComponent<Rigidbody>(); }
inline Recorder& recorder(GameObject* o) { return *o->getComponent<Recorder>(); }

}  // namespace physics::testing
