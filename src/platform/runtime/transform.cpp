/*
 * Keeps a local pose per object and works out the world pose on demand. Local setters write a
 * field and then touch, which raises the stamp and tells the watches; world setters convert into
 * the parent's space and end in the local ones. World reads sum the stamps up the parents and
 * recompose only where that sum differs from the cached pose's.
 */
#include "platform/runtime/transform.h"

#include <algorithm>

#include "platform/runtime/object.h"

namespace engine {
namespace {
Vec3 safeDivide(Vec3 v, Vec3 s) {
  // An axis of zero scale yields 0 instead of a division by zero: (4, 5, 6) by (2, 0, 1) gives (2,
  // 0, 6).
  auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  touch();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::position() const { return worldPose().position; }

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const { return worldPose().rotation; }

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const { return worldPose().scale; }

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  if (dir.length() < 1e-6f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  // The order picks the axes: a turn multiplied on the right is about the object's own, on the
  // left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * Quat::euler(eulerDegrees));
  else
    setRotation(Quat::euler(eulerDegrees) * rotation());
}

Transform::Pose Transform::worldPose() const { return poseAt(worldStamp()); }

const Transform::Pose& Transform::poseAt(std::uint64_t stamp) const {
  // Stamps start at 1, so the initial 0 in poseStamp_ never matches and the first read composes.
  if (stamp == poseStamp_) return pose_;
  const Transform* p = parent();
  if (!p) {
    pose_ = {localPosition_, localRotation_, localScale_};
  } else {
    // With own stamp 2 and world stamp 5 the parent's world stamp is 3, which saves summing the
    // chain again.
    const Pose& up = p->poseAt(stamp - stamp_);
    pose_ = {up.position + up.rotation * up.scale.scaled(localPosition_), up.rotation * localRotation_,
             up.scale.scaled(localScale_)};
  }
  poseStamp_ = stamp;
  return pose_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Pose w = worldPose();
  return w.position + w.rotation * w.scale.scaled(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Pose w = worldPose();
  return safeDivide(w.rotation.inverse() * (world - w.position), w.scale);
}

void Transform::addWatch(TransformWatch& watch) {
  watches_.push_back(&watch);
  countWatches(1);
}

void Transform::removeWatch(TransformWatch& watch) {
  auto it = std::find(watches_.begin(), watches_.end(), &watch);
  if (it == watches_.end()) return;
  watches_.erase(it);
  countWatches(-1);
}

void Transform::tellWatches() {
  for (TransformWatch* w : watches_) w->transformChanged();
  for (GameObject* child : owner_.children())
    if (child->transform().watchedBelow_) child->transform().tellWatches();
}

void Transform::countWatches(std::ptrdiff_t delta) {
  // A delta of -1 wraps to the largest size_t, and the unsigned addition then takes one off.
  for (Transform* t = this; t; t = t->parent()) t->watchedBelow_ += static_cast<std::size_t>(delta);
}

std::uint64_t Transform::worldStamp() const {
  // A sum of counters that only grow grows whenever any of them does.
  std::uint64_t sum = 0;
  for (const Transform* t = this; t; t = t->parent()) sum += t->stamp_;
  return sum;
}

}  // namespace engine
