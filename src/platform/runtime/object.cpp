/*
 * Keeps the scene tree consistent as objects are switched, reparented and given components. A
 * switch first updates the cached activity of the whole subtree, then hands the changed objects to
 * the runtime as one batch, and only then tells the structure watches. Each object counts the
 * watches on itself and below, so a notification going down skips branches without any;
 * reparenting has to carry those counts from the old ancestors to the new ones.
 */
#include "platform/runtime/object.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Expired first, so handles to this object already read as empty while its components are torn
  // down.
  life_.expire();
  // A component's teardown may still ask for its neighbours: those already gone read as null,
  // and no answer outlives the component it names.
  for (auto& c : components_) {
    c.reset();
    forgetLookups();
  }
  components_.clear();
}

bool GameObject::parentChainActive() const { return parent_ ? parent_->activeInHierarchy_ : true; }

void GameObject::refreshHierarchyActivity(recycled::Vector<GameObject*>& changed) {
  bool now = activeSelf_ && parentChainActive();
  // Children depend on this object only through this value, so when it stays the same the subtree
  // needs no visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (auto* c : children_) c->refreshHierarchyActivity(changed);
}

void GameObject::applyActivityChange() {
  recycled::Vector<GameObject*> changed;  // objects are switched in play: off the C heap
  refreshHierarchyActivity(changed);
  if (changed.empty()) return;
  // One test serves the whole batch: a child is listed only if it switched the same way as this
  // object, and one that is switched off itself stays inactive and unlisted.
  if (activeInHierarchy_)
    runtime_.hierarchyActivated(changed);
  else
    runtime_.hierarchyDeactivated(changed);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  applyActivityChange();
  structureChanged();
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int GameObject::siblingIndex() const {
  auto indexIn = [this](const auto& list) {
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  };
  return parent_ ? indexIn(parent_->children_) : indexIn(runtime_.roots());
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // The old ancestors' watches are told while the parent link still leads to them; the call at the
  // end reaches the new ones.
  for (const GameObject* p = parent_; p; p = p->parent_)
    for (StructureWatch* w : p->structureWatches_) w->structureChanged(false);
  // Read before unlinking, because the world pose depends on the old parent.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();

  // The watches below this object now count under the new parents.
  const auto watched = static_cast<std::ptrdiff_t>(transform_.watchedBelow_);
  // Signed, so the same count can be taken from the old ancestors and added to the new.
  const auto structureWatched = static_cast<std::ptrdiff_t>(structureWatchedBelow_);
  if (parent_) {
    parent_->transform_.countWatches(-watched);
    parent_->countStructureWatches(-structureWatched);
    std::erase(parent_->children_, this);
  } else {
    runtime_.removeRoot(this);
  }
  parent_ = newParent;
  place_ = runtime_.nextPlace();
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->transform_.countWatches(watched);
    parent_->countStructureWatches(structureWatched);
  } else {
    runtime_.addRoot(this);
  }

  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    // World scale 2 under a parent of scale 4 becomes local scale 0.5; on an axis where the
    // parent's scale is 0 the world value is kept as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.setLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)});
  }
  transform_.touchMoved();

  // The new parent may differ in activity from the old one, so the move itself can switch the
  // subtree on or off.
  applyActivityChange();
  structureChanged(true);
}

void GameObject::addStructureWatch(StructureWatch& watch) {
  structureWatches_.push_back(&watch);
  countStructureWatches(1);
}

void GameObject::removeStructureWatch(StructureWatch& watch) {
  auto it = std::find(structureWatches_.begin(), structureWatches_.end(), &watch);
  if (it == structureWatches_.end()) return;
  structureWatches_.erase(it);
  countStructureWatches(-1);
}

void GameObject::structureChanged(bool moved) const {
  // Ancestors did not move themselves, so they are told false even when this object did.
  for (const GameObject* p = parent_; p; p = p->parent_)
    for (StructureWatch* w : p->structureWatches_) w->structureChanged(false);
  if (structureWatchedBelow_) tellWatchesBelow(moved);
}

void GameObject::tellWatchesBelow(bool moved) const {
  for (StructureWatch* w : structureWatches_) w->structureChanged(moved);
  for (const GameObject* child : children_)
    if (child->structureWatchedBelow_) child->tellWatchesBelow(moved);
}

void GameObject::countStructureWatches(std::ptrdiff_t delta) {
  // A negative delta wraps when cast, and the unsigned addition wraps back, which subtracts.
  for (GameObject* o = this; o; o = o->parent_) o->structureWatchedBelow_ += static_cast<std::size_t>(delta);
}

// Walks down one name at a time through direct children, inactive ones included. The first child
// of a matching name is taken without trying its namesakes later, and empty parts are skipped, so
// "a//b" finds the same as "a/b".
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    at = next;
  }
  // A path with no names in it never leaves this object and gives null.
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

void GameObject::attach(Component* c, unsigned hooks) {
  forgetLookups();
  c->owner_ = this;
  if (auto* b = c->asBehaviour()) {
    b->hooks_ = hooks;
    // Asked once and stored, since the hook lists find a behaviour by an order that must not
    // change.
    b->order_ = b->executionOrder();
    runtime_.componentAttached(*this, b);
  }
  structureChanged();
}

}  // namespace engine
