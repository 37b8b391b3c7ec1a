#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/recycled_blocks.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Told when a watched transform's world pose may have changed: it or a parent was written, or it
// moved under another parent. The physics world watches the transforms of its colliders and
// bodies, so that a step or a ray cast looks only at what moved.
class TransformWatch {
 public:
  virtual void transformChanged() = 0;

 protected:
  ~TransformWatch() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  // The product of the scales up the chain, as an approximation under rotation.
  Vec3 lossyScale() const;

  // Position, rotation and lossy scale in the world, from one walk up the parents. Each
  // transform keeps its last answer until it or a parent changes, so that the many objects
  // under a resting parent do not compose its pose again and again.
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  Pose worldPose() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  // Turns the object so that its forward axis points at `target` (world position).
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
  // Turns by Euler degrees about the object's own axes or the world's.
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void translate(Vec3 delta) { setPosition(position() + delta); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Grows whenever this transform or any parent changes, and never comes back to a value it had
  // (a move under another parent makes it jump past any sum of stamps the old parents had), so a
  // reader that remembers the last value knows cheaply whether the world pose moved.
  std::uint64_t worldStamp() const;

  // Starts telling `watch` of every change until removeWatch; a watch is removed before it goes.
  void addWatch(TransformWatch& watch);
  void removeWatch(TransformWatch& watch);

 private:
  friend class GameObject;
  void touch() { touchBy(1); }
  // Under another parent: the world stamp jumps past whatever the old parents added up to.
  void touchMoved() { touchBy(kMovedStep); }
  void touchBy(std::uint64_t step) {
    stamp_ += step;
    if (watchedBelow_) tellWatches();
  }
  // The world pose, given this transform's world stamp (a parent's is this one's less stamp_).
  const Pose& poseAt(std::uint64_t stamp) const;
  // Tells the watches here and below; only branches that hold one are walked.
  void tellWatches();
  // Adds to the count of watches below, here and in every parent.
  void countWatches(std::ptrdiff_t delta);

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // Far more than all the touches a chain of parents can take in a session.
  static constexpr std::uint64_t kMovedStep = std::uint64_t{1} << 40;
  std::uint64_t stamp_ = 1;
  mutable Pose pose_;
  mutable std::uint64_t poseStamp_ = 0;  // the world stamp pose_ is of; 0: none yet
  recycled::Vector<TransformWatch*> watches_;  // watched while in the world: off the C heap
  std::size_t watchedBelow_ = 0;  // watches on this transform and all below it
};

}  // namespace engine
