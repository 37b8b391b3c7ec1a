/*
 * Drives a game from one object that owns the scene's objects, services, timed calls, routines,
 * templates and scene builders. Each frame advances the clocks, then runs starts, fixed steps,
 * updates, due calls, routines and late updates, and only then removes what was asked to go and
 * loads a requested scene. Behaviours pass from Awake to registration in the hook lists, then
 * OnEnable, then a queued Start. Hooks can change almost anything while a list is being walked, so
 * the walks work on copies or indices, hold Refs where an entry may vanish, and check state again
 * before each call.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace engine {
namespace {
// The runtime built last or given a frame last; the destructor clears it only if it still points
// to that runtime.
Runtime* g_current = nullptr;
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// The seed is kept as the scene seed too, so that the first scene load seeds the random source
// with it again.
Runtime::Runtime(std::uint32_t seed) : random_(seed), sceneSeed_(seed) { g_current = this; }

// Coroutine frames and stored calls go first, since their locals and captures may refer to
// objects. The objects then go the normal way, so OnDisable and OnDestroy still run while the
// services exist; services go last.
Runtime::~Runtime() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  std::vector<GameObject*> all = roots_;
  for (auto* o : all) destroy(o);
  processRemovals();
  objects_.clear();
  services_.clear();
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::current() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject* Runtime::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = owned.get();
  // The object's index in objects_, which removeNow uses to take it out without a search; it must
  // be set before the push.
  o->slot_ = objects_.size();
  o->place_ = nextPlace();
  objects_.push_back(std::move(owned));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // A new object is active itself, so its parent's activity is the whole answer.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    addRoot(o);
  }
  o->structureChanged();
  return o;
}

void Runtime::addRoot(GameObject* o) { roots_.push_back(o); }

void Runtime::removeRoot(GameObject* o) { std::erase(roots_, o); }

// Only marks and queues the object; processRemovals takes it out later, so pointers to it hold
// until then. The flag makes a second request do nothing.
void Runtime::destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  object->structureChanged();
  pendingRemoval_.push_back(object);
}

// Counts in scaled time and goes through runCalls, so even a delay of 0 waits for the next pass
// there. Until then the object is not marked; if it goes earlier, the Ref comes back empty and the
// call does nothing.
void Runtime::destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  // The object is named by the call itself: a function holding it would not fit in place.
  calls_.push_back({nullptr, false, false, time_.time + delaySeconds, {}, "destroy", Ref<GameObject>(object)});
}

void Runtime::destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  // A remembered lookup would go on answering with this component, as getComponent checks the
  // removal mark only when it searches afresh.
  component->gameObject().forgetLookups();
  component->gameObject().structureChanged();
  pendingComponentRemoval_.push_back(component);
}

// Walks depth first in scene order: children are pushed in reverse, so the first child is popped
// first. Skipping an inactive object skips its whole branch, which can hold nothing active.
GameObject* Runtime::find(std::string_view name, bool includeInactive) const {
  recycled::Vector<GameObject*> stack(roots_.rbegin(), roots_.rend());  // a Start may look: no heap
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (o->name() == name) return o;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

GameObject* Runtime::findPath(std::string_view path, bool includeInactive) const {
  // "a/b/c" splits into "a" and "b/c"; without a slash the whole path is the first part and the
  // rest is empty.
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Every object named like the first part is tried in scene order; the first that holds the rest wins.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (o->name() == first) {
      if (rest.empty()) return o;
      if (GameObject* hit = o->find(rest)) return hit;
    }
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Runtime::componentAttached(GameObject& object, Behaviour* b) {
  // A growing number that no other behaviour has; it settles the order between behaviours of equal
  // order_.
  b->sequence_ = ++sequence_;
  // During a build Awake waits for endBuild, so that it finds the object complete, with its later
  // components and children.
  if (buildDepth_ > 0)
    pendingAwake_.push_back(b);
  else if (object.activeInHierarchy())
    awaken(b);
}

// Only the outermost end of nested builds wakes the batch. The depth is back at 0 before hooks
// run, so a build begun in a hook wakes its own behaviours at its own end.
void Runtime::endBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Hooks may build again (a template copied from a creation hook); those run at once.
  recycled::Vector<Behaviour*> batch;  // a burst is built at every bounce: no heap
  batch.swap(pendingAwake_);
  recycled::Vector<Ref<Behaviour>> refs(batch.begin(), batch.end());
  for (auto& r : refs) {
    Behaviour* b = r.get();
    // An earlier Awake in the batch may have removed, woken or deactivated this one. One left
    // asleep on an inactive object is woken by hierarchyActivated later.
    if (b && !b->awoken_ && !b->isBeingDestroyed() && b->gameObject().activeInHierarchy()) awaken(b);
  }
}

void Runtime::awaken(Behaviour* b) {
  // Set before the hook, so that an activation caused by Awake itself cannot run Awake a second
  // time.
  b->awoken_ = true;
  b->Awake();
  // Awake may have disabled the behaviour or deactivated its object, or an activation inside it
  // may have registered the behaviour already.
  if (b->enabled_ && !b->registered_ && !b->isBeingDestroyed() && b->gameObject().activeInHierarchy())
    enableNow(b);
}

void Runtime::enableNow(Behaviour* b) {
  if (b->registered_) return;
  register_(b);
  // Start runs once in a lifetime. The queued flag keeps a behaviour that is switched off and on
  // before its Start from standing in the queue twice.
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.push_back(b);
  }
  b->OnEnable();
}

// Unregisters before the hook, so a nested call from OnDisable returns at the check and the hook
// runs once per enable.
void Runtime::disableNow(Behaviour* b) {
  if (!b->registered_) return;
  unregister(b);
  b->OnDisable();
}

// Only lists whose hook the type has are joined. unregister must mirror this list by list, or a
// pointer would stay behind after its behaviour is gone.
void Runtime::register_(Behaviour* b) {
  b->registered_ = true;
  if (b->hooks_ & HookUpdate) updateList_.add(b, b->order_, b->sequence_);
  if (b->hooks_ & HookLateUpdate) lateList_.add(b, b->order_, b->sequence_);
  if (b->hooks_ & HookFixedUpdate) fixedList_.add(b, b->order_, b->sequence_);
}

void Runtime::unregister(Behaviour* b) {
  b->registered_ = false;
  if (b->hooks_ & HookUpdate) updateList_.remove(b, b->order_, b->sequence_);
  if (b->hooks_ & HookLateUpdate) lateList_.remove(b, b->order_, b->sequence_);
  if (b->hooks_ & HookFixedUpdate) fixedList_.remove(b, b->order_, b->sequence_);
}

namespace {
// Collects Refs before any hook runs, since a hook may add or remove components and so upset a
// direct walk of the lists.
recycled::Vector<Ref<Behaviour>> behavioursOf(const recycled::Vector<GameObject*>& objects) {
  recycled::Vector<Ref<Behaviour>> out;
  for (auto* o : objects)
    for (auto& c : o->components())
      if (auto* b = c->asBehaviour()) out.emplace_back(b);
  return out;
}
}  // namespace

void Runtime::hierarchyActivated(const recycled::Vector<GameObject*>& objects) {
  for (auto& r : behavioursOf(objects)) {
    Behaviour* b = r.get();
    // Checked for each behaviour, as a hook run for an earlier one may have removed this one or
    // deactivated its object again.
    if (!b || b->isBeingDestroyed() || !b->gameObject().activeInHierarchy()) continue;
    if (!b->awoken_) {
      if (buildDepth_ == 0) awaken(b);  // inside a build, endBuild wakes it
    } else if (b->enabled_) {
      enableNow(b);
    }
  }
}

void Runtime::hierarchyDeactivated(const recycled::Vector<GameObject*>& objects) {
  for (auto& r : behavioursOf(objects)) {
    Behaviour* b = r.get();
    if (!b) continue;
    // Raised for disabled behaviours too, because their routines run on while they are disabled.
    ++b->routineEpoch_;  // routines end with their object's activity
    disableNow(b);
  }
}

// ---------------------------------------------------------------- the frame

void Runtime::frame(float unscaledDt) {
  g_current = this;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDt;
  time_.unscaledTime += unscaledDt;
  // With a maximum of 0.1 and a time scale of 0.5, a frame of 0.3 s advances game time by 0.05,
  // while unscaled time advances by the full 0.3.
  time_.deltaTime = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  forEachService(&Service::beginFrame);
  runStarts();
  runFixedSteps();
  runHookList(updateList_, &Behaviour::Update);
  runCalls();
  runRoutines();
  runHookList(lateList_, &Behaviour::LateUpdate);
  // Comes after every hook of the frame, which is what lets runHookList use plain pointers.
  processRemovals();
  if (pendingScene_ >= 0) {
    // Cleared before loading, so a loadScene call made while the new scene is built is kept for
    // the next frame.
    int index = std::exchange(pendingScene_, -1);
    loadSceneNow(index);
  }
  forEachService(&Service::endFrame);
  forEachService(&Service::render);
}

void Runtime::forEachService(void (Service::*hook)()) {
  // By index: a hook may create another service, which grows the list mid-walk.
  for (std::size_t i = 0; i < services_.size(); ++i) (services_[i].second.get()->*hook)();
}

void Runtime::runStarts() {
  // The batch's lists keep their room from one pass to the next, so starts cost no heap work.
  while (!startQueue_.empty()) {
    startBatch_.clear();
    startBatch_.swap(startQueue_);
    // A total order (creation numbers are unique), so a plain sort orders as a stable one would.
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Behaviour* a, const Behaviour* b) {
      return HookList::runsBefore(a->order_, a->sequence_, b->order_, b->sequence_);
    });
    // Cleared for the whole batch before any Start runs: from here on startQueue_ no longer holds
    // these, and one that is skipped below can be queued again when next enabled.
    for (auto* b : startBatch_) b->startQueued_ = false;
    startRefs_.assign(startBatch_.begin(), startBatch_.end());
    for (auto& r : startRefs_) {
      Behaviour* b = r.get();
      // One disabled before its turn is skipped without being marked as started, so enableNow
      // queues it again.
      if (!b || b->started_ || !b->registered_ || b->isBeingDestroyed()) continue;
      b->started_ = true;
      b->Start();
    }
    // Behaviours enabled by a Start hook start in this same pass, before any Update sees them.
  }
  startBatch_.clear();
  startRefs_.clear();
}

// Pays out game time in equal steps and carries the remainder over: with a step of 0.02 and an
// empty accumulator, a frame of 0.05 runs two steps and leaves 0.01.
void Runtime::runFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  float frameDelta = time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && time_.timeScale > 0) {
    if (steps == time_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // a long hitch is dropped rather than replayed
      break;
    }
    // FixedUpdate reads the fixed step as its delta time; the frame's own value is put back after
    // the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    runHookList(fixedList_, &Behaviour::FixedUpdate);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->fixedStep(time_.fixedDeltaTime);
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }
  if (time_.timeScale <= 0) fixedAccumulator_ = 0;
  time_.deltaTime = frameDelta;
}

void Runtime::runHookList(HookList& list, void (Behaviour::*hook)()) {
  // A copy, so hooks may enable or disable anything mid-walk; removals wait for the frame's end,
  // so every pointer stays valid until then.
  list.copyTo(walkBuffer_);
  for (std::size_t i = 0; i < walkBuffer_.size(); ++i) {
    Behaviour* b = walkBuffer_[i];
    // The copy may hold behaviours disabled or removed since the walk began. One enabled after
    // runStarts has not started yet and waits for the next frame.
    if (b->registered_ && b->started_ && !b->isBeingDestroyed()) (b->*hook)();
  }
}

// ---------------------------------------------------------------- deferred calls

void Runtime::scheduleCall(Behaviour* owner, float delay, std::function<void()> call, std::string_view name,
                           bool unscaled) {
  // The due time is on the clock the call asked for, and runCalls compares it with that same
  // clock.
  float now = unscaled ? time_.unscaledTime : time_.time;
  calls_.push_back({Ref<Behaviour>(owner), owner != nullptr, unscaled, now + delay, std::move(call),
                    std::string(name), nullptr});
}

void Runtime::cancelCalls(Behaviour* owner) {
  std::erase_if(calls_, [owner](const Call& c) { return c.owned && c.owner.get() == owner; });
}

// Sorts out due calls and closes the gaps in one pass: of A (waiting), B (due) and C (waiting), B
// moves to the buffer, C moves to index 1, and the list shrinks to two.
void Runtime::runCalls() {
  callBuffer_.clear();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.owned && !c.owner) continue;  // its object is gone
    float now = c.unscaled ? time_.unscaledTime : time_.time;
    if (now + kTimeEpsilon >= c.due)
      callBuffer_.push_back(std::move(c));
    else if (keep++ != i)
      calls_[keep - 1] = std::move(c);  // never move onto itself: that empties the handle
  }
  calls_.resize(keep);
  // Calls scheduled by these run in a later pass.
  std::vector<Call> due;
  due.swap(callBuffer_);
  for (auto& c : due) {
    // Checked again, since an earlier call in this batch may have led to the owner's end.
    if (c.owned && !c.owner) continue;
    if (c.fn)
      c.fn();
    else if (GameObject* doomed = c.doomed.get())
      destroy(doomed);
  }
  due.clear();
  // Hands the larger storage back, so that later passes can reuse its room.
  if (callBuffer_.capacity() < due.capacity()) callBuffer_.swap(due);
}

// ---------------------------------------------------------------- routines

void Runtime::startRoutine(Behaviour* owner, Routine routine) {
  // Runs the routine at once up to its first wait; one that ends before any wait never enters the
  // list. Without an owner the coroutine is destroyed unrun.
  Routine::Handle h = routine.release();
  if (!h || !owner) {
    if (h) h.destroy();
    return;
  }
  RoutineSlot slot{Ref<Behaviour>(owner), owner->routineEpoch_, h, WaitKind::None, 0, 0};
  resumeRoutine(slot);
  if (slot.handle) routines_.push_back(slot);
}

void Runtime::resumeRoutine(RoutineSlot& slot) {
  // Cleared so that an old wait is not read again; a suspension that sets no wait leaves None,
  // which runRoutines treats like NextFrame.
  slot.handle.promise().wait = {};
  slot.handle.resume();
  Behaviour* owner = slot.owner.get();
  // The routine may have ended, or its own code may have removed its owner or stopped the owner's
  // routines. The coroutine is suspended here, so destroying it is allowed.
  if (slot.handle.done() || !owner || owner->routineEpoch_ != slot.epoch) {
    slot.handle.destroy();
    slot.handle = {};
    return;
  }
  WaitRequest w = slot.handle.promise().wait;
  slot.kind = w.kind;
  slot.frame = time_.frameCount;
  // WaitSeconds{1} reached at game time 5.2 is due at 6.2. For NextFrame the frame number decides
  // instead.
  slot.due = (w.kind == WaitKind::Unscaled ? time_.unscaledTime : time_.time) + w.seconds;
}

void Runtime::stopRoutines(Behaviour* owner) {
  // Slots with the old number are stale and are destroyed by runRoutines or resumeRoutine. Nothing
  // is destroyed here, so a routine may stop its own behaviour's routines while it is running.
  if (owner) ++owner->routineEpoch_;
}

void Runtime::runRoutines() {
  // Fixed at the start, so routines started during the pass get their next turn in a later one.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Worked on as a copy, because a routine that starts another may make the vector move its
    // storage.
    RoutineSlot slot = routines_[i];
    if (!slot.handle) continue;
    Behaviour* owner = slot.owner.get();
    bool stale = !owner || owner->routineEpoch_ != slot.epoch || !owner->gameObject().activeInHierarchy();
    if (stale) {
      slot.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    bool ready = false;
    switch (slot.kind) {
      case WaitKind::None:
      // The frame number must have grown, so a routine resumed in this frame is not resumed again
      // in it.
      case WaitKind::NextFrame: ready = time_.frameCount > slot.frame; break;
      case WaitKind::Scaled: ready = time_.time + kTimeEpsilon >= slot.due; break;
      case WaitKind::Unscaled: ready = time_.unscaledTime + kTimeEpsilon >= slot.due; break;
    }
    if (!ready) continue;
    resumeRoutine(slot);
    routines_[i] = slot;  // routines started meanwhile were appended; index i is still ours
  }
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

// ---------------------------------------------------------------- removal

void Runtime::processRemovals() {
  // OnDisable and OnDestroy may ask for more removals; the loop goes on until both lists stay
  // empty.
  while (!pendingRemoval_.empty() || !pendingComponentRemoval_.empty()) {
    recycled::Vector<Component*> comps;
    comps.swap(pendingComponentRemoval_);
    for (auto* c : comps) removeComponentNow(c);
    recycled::Vector<GameObject*> batch;
    batch.swap(pendingRemoval_);
    // An object whose parent goes too is removed with it; keep only the topmost ones.
    recycled::Vector<Ref<GameObject>> refs(batch.begin(), batch.end());
    // If a parent was removed first, the child's Ref is empty; a child listed before its parent is
    // simply removed first by itself.
    for (auto& r : refs)
      if (GameObject* o = r.get()) removeNow(o);
  }
}

namespace {
void postOrder(GameObject* o, recycled::Vector<GameObject*>& out) {
  for (auto* c : o->children()) postOrder(c, out);
  out.push_back(o);
}
}  // namespace

void Runtime::removeNow(GameObject* object) {
  // Told before anything goes, so that no watch keeps a pointer into what is removed.
  object->structureChanged();
  recycled::Vector<GameObject*> doomed;  // a burst goes at every bounce: no heap
  postOrder(object, doomed);
  // Marks the whole branch, so that a destroy call from a hook below does not queue one of these
  // objects again.
  for (auto* o : doomed) o->destroyRequested_ = true;
  // All hooks run before the first object is freed, so an OnDestroy can still reach the rest of
  // the branch.
  for (auto* o : doomed)
    for (auto& c : o->components())
      if (auto* b = c->asBehaviour()) {
        ++b->routineEpoch_;
        disableNow(b);
        if (b->awoken_) b->OnDestroy();
      }
  if (object->parent_)
    std::erase(object->parent_->children_, object);
  else
    removeRoot(object);
  object->parent_ = nullptr;
  for (auto* o : doomed) {
    for (auto& c : o->components())
      if (auto* b = c->asBehaviour()) {
        // Both queues hold plain pointers, which would dangle once the behaviour is freed.
        if (b->startQueued_) std::erase(startQueue_, b);
        std::erase(pendingAwake_, b);
      }
    std::size_t slot = o->slot_;
    // The last object fills the gap, so nothing else shifts: of five objects, removing slot 1
    // moves the one in slot 4 there and updates its slot_. The order of objects_ therefore means
    // nothing.
    if (slot != objects_.size() - 1) {
      std::swap(objects_[slot], objects_.back());
      objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();  // destroys the object and its components
  }
}

void Runtime::removeComponentNow(Component* c) {
  GameObject& owner = c->gameObject();
  if (owner.destroyRequested_) return;  // goes with its object
  owner.structureChanged();
  if (auto* b = c->asBehaviour()) {
    ++b->routineEpoch_;
    disableNow(b);
    // A behaviour that never woke gets no OnDestroy either.
    if (b->awoken_) b->OnDestroy();
    if (b->startQueued_) std::erase(startQueue_, b);
    std::erase(pendingAwake_, b);
  }
  std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  owner.forgetLookups();
}

// ---------------------------------------------------------------- templates and scenes

void Runtime::registerTemplate(std::string name, TemplateBuilder builder) { templates_[std::move(name)] = std::move(builder); }

bool Runtime::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Runtime::instantiate(std::string_view name, Vec3 position, Quat rotation, GameObject* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    log_.error("no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Building keeps Awake back until the parent, position and rotation are set. endBuild is reached
  // even when the builder returns null, which keeps the depth balanced.
  beginBuild();
  GameObject* root = it->second(*this);
  if (root) {
    if (parent) root->setParent(parent, false);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  }
  endBuild();
  return root;
}

void Runtime::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

// Only notes the index; frame does the loading after removals, and the last request in a frame
// wins.
void Runtime::loadScene(int index) { pendingScene_ = index; }

void Runtime::unloadScene() {
  // Services are told while the old objects still exist.
  forEachService(&Service::sceneUnloading);
  std::vector<GameObject*> all = roots_;
  for (auto* o : all)
    if (!o->keptOnLoad()) destroy(o);
  processRemovals();
}

void Runtime::loadSceneNow(int index) {
  auto it = scenes_.find(index);
  // Checked before unloading, so an unknown index leaves the current scene in place.
  if (it == scenes_.end()) {
    log_.error("no scene with index " + std::to_string(index));
    return;
  }
  unloadScene();
  // Whatever paused the old scene (a hint, a refused throw) is gone and can no longer unpause.
  time_.timeScale = 1;
  // The first load keeps the constructor's seed. Later ones draw theirs from the running random
  // source, so a whole run follows from the first seed. A seed set in nextSceneSeed_ takes
  // precedence and is used up by one load.
  const bool first = !std::exchange(loadedBefore_, true);
  if (nextSceneSeed_)
    sceneSeed_ = *std::exchange(nextSceneSeed_, std::nullopt);
  else if (!first)
    sceneSeed_ = random_.bits();
  random_.seed(sceneSeed_);
  // By index, as forEachService: a hook may create another service.
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->sceneBuilding(index);
  // Changed only after the services' sceneBuilding hooks, which still find the former index here.
  activeScene_ = index;
  beginBuild();
  it->second(*this);
  endBuild();
}

}  // namespace engine
