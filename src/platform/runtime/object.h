#pragma once
// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform and
// components. Objects are created and removed through the Runtime.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/transform.h"

namespace engine {

class Runtime;

// Told when the make-up at or below a watched object may have changed: an object made, removed
// (or asked to be), moved under another parent or (de)activated there, a component added or
// removed (or asked to be); and when the watched object itself, or a parent of it, turns active
// or inactive or goes under another parent (`moved`: its place in the scene changed). The screens
// watch their canvases, so that a change elsewhere in the scene costs them nothing.
class StructureWatch {
 public:
  virtual void structureChanged(bool moved) = 0;

 protected:
  ~StructureWatch() = default;
};

namespace detail {
// One address per component type: what a remembered lookup is keyed by.
template <class T>
inline constexpr char componentKey = 0;
}  // namespace detail

// Objects are made and removed in play (a burst at each bounce, the course as it grows): they,
// and their lists of children and components, take recycled blocks.
class GameObject : public recycled::Object {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Runtime& runtime() const { return runtime_; }
  const LifeToken& lifeToken() const { return life_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable/disable (and first-time creation) hooks of everything whose activity changes.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const recycled::Vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  int siblingIndex() const;
  // Moves the object under `newParent` (null: a root object). With worldPositionStays the object
  // keeps its place in the world; otherwise it keeps its local values.
  void setParent(GameObject* newParent, bool worldPositionStays = true);
  // A descendant by name or slash path ("levelFailed/btn_Revive"), inactive ones included.
  GameObject* find(std::string_view path) const;
  // Orders siblings (and root objects) as they stand in their list: an object put in a list
  // later has a larger place. Scene order compares the places where two objects' parents part.
  std::uint64_t place() const { return place_; }

  // Starts telling `watch` of every change of make-up at or below this object until
  // removeStructureWatch; a watch is removed before it goes.
  void addStructureWatch(StructureWatch& watch);
  void removeStructureWatch(StructureWatch& watch);

  // Adds a component. Outside a scene or template build, its Awake runs at once if the object is
  // active in the hierarchy.
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const recycled::Vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Kept when a scene is loaded (the object must be a root object).
  void dontDestroyOnLoad() { keepOnLoad_ = true; }
  bool keptOnLoad() const { return keepOnLoad_; }
  bool isBeingDestroyed() const { return destroyRequested_; }

 private:
  friend class Runtime;
  friend class Behaviour;
  void attach(Component* c, unsigned hooks);
  // Behaviours ask for their neighbours every frame; the answer (a miss too) is remembered
  // until the component list changes or a component is marked for removal.
  struct Lookup {
    const void* type = nullptr;
    void* found = nullptr;
  };
  const Lookup* recall(const void* type) const;
  void remember(const void* type, void* found) const;
  void forgetLookups() const { lookups_ = {}; }
  // The make-up here changed: the watches on every parent are told, and those here and below
  // (only branches that hold one are walked), with `moved` for the latter.
  void structureChanged(bool moved = false) const;
  void tellWatchesBelow(bool moved) const;
  // Adds to the count of watches below, here and in every parent.
  void countStructureWatches(std::ptrdiff_t delta);
  void refreshHierarchyActivity(recycled::Vector<GameObject*>& changed);
  // Runs the hooks of everything whose activity in the hierarchy changed.
  void applyActivityChange();
  bool parentChainActive() const;

  Runtime& runtime_;
  LifeToken life_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepOnLoad_ = false;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  recycled::Vector<GameObject*> children_;
  recycled::Vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::size_t slot_ = 0;  // index in the runtime's object table
  std::uint64_t place_ = 0;
  std::vector<StructureWatch*> structureWatches_;
  std::size_t structureWatchedBelow_ = 0;  // watches on this object and all below it
  // A few answers in place, replaced in turn: remembering never calls the heap, and an object's
  // behaviours ask for few types each frame.
  mutable std::array<Lookup, 4> lookups_{};
  mutable unsigned nextLookup_ = 0;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  components_.push_back(std::move(owned));
  attach(raw, detail::hookMask<T>());
  return raw;
}

inline const GameObject::Lookup* GameObject::recall(const void* type) const {
  for (const Lookup& l : lookups_)
    if (l.type == type) return &l;
  return nullptr;
}

inline void GameObject::remember(const void* type, void* found) const {
  lookups_[nextLookup_] = {type, found};
  nextLookup_ = (nextLookup_ + 1) % lookups_.size();
}

template <class T>
T* GameObject::getComponent() const {
  static_assert(!std::is_const_v<T>);
  const void* type = &detail::componentKey<T>;
  if (const Lookup* known = recall(type)) return static_cast<T*>(known->found);
  T* found = nullptr;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isBeingDestroyed()) {
      found = t;
      break;
    }
  remember(type, found);
  return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto* c : children_)
    if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isBeingDestroyed()) out.push_back(t);
  for (auto* c : children_) c->getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
