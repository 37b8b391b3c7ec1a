// What the game's frame costs next to the bare physics it runs. The real scene's flight over two
// live segments is copied, collider by collider (every shape, pose and trigger flag, and the ball
// at its speed), into a plain Bullet world; the game frame and the bare world's step are timed in
// the same run, then counted in instructions by a second run of this program under callgrind, and
// the ratios of the first to the second are printed at the end, both ways: against Bullet with its
// defaults, with setForceUpdateAllAabbs(false) (only moved objects' bounds refreshed), and against
// the fairest bare world, which also moves the colliders the game moves, the same way, and sweeps
// the ball with Bullet's own continuous detection.
//
// A game frame is 1/60 s, a bare step one fixed step (1/50 s): the ratios are per frame shown.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/runtime/runtime.h"
#include "instruction_count.h"
#include "thrown_ball.h"

namespace {

using bench::FlightOverTwoSegments;

btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }

btTransform poseOf(const physics::Collider& c) {
  const engine::Transform& t = c.transform();
  engine::Quat q = t.rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBt(t.transformPoint(c.center())));
}

// The colliders the game moves in flight (bobbing trampolines, turning props), each with the
// poses it takes over a stretch of the game's frames, which the fairest bare world plays back.
struct Motion {
  engine::Ref<physics::Collider> collider;
  std::vector<btTransform> poses;
};

std::vector<Motion> recordMotions(FlightOverTwoSegments& scene, int frames) {
  std::vector<Motion> all;
  for (physics::Collider* c : scene.host.runtime().findObjectsOfType<physics::Collider>())
    if (c->inWorld() && c->attachedRigidbody() != scene.body) all.push_back({engine::Ref<physics::Collider>(c), {}});
  for (int i = 0; i < frames; ++i) {
    if (scene.pastStretch()) scene.restart();
    scene.host.frames(1);
    for (Motion& m : all)
      if (m.collider) m.poses.push_back(poseOf(*m.collider));
  }
  std::erase_if(all, [&](const Motion& m) {
    if (!m.collider || m.poses.size() != static_cast<std::size_t>(frames)) return true;
    for (const btTransform& pose : m.poses)
      if (!(pose == m.poses.front())) return false;
    return true;
  });
  return all;
}

// How the bare world treats the colliders it copies.
enum class Bare {
  Defaults,     // Bullet's defaults: every object's bounds refreshed at every step
  MovedBounds,  // setForceUpdateAllAabbs(false): only awake objects' bounds refreshed
  // The fairest: as MovedBounds, with the colliders the game moves moved the same way at each
  // step (kinematic objects, as the game's are), and the ball swept by Bullet's own continuous
  // detection, as the game sweeps it.
  Fairest,
};

// A btDiscreteDynamicsWorld holding a copy of every collider the game's world holds now.
class BareWorld {
 public:
  BareWorld(engine::Runtime& rt, const physics::Rigidbody& ball, Bare mode, const std::vector<Motion>& motions)
      : step_(rt.time().fixedDeltaTime), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, 0, 0));  // the game's ball flies without it too
    world_.setForceUpdateAllAabbs(mode == Bare::Defaults);
    for (physics::Collider* c : rt.findObjectsOfType<physics::Collider>()) {
      if (!c->inWorld()) continue;
      physics::detail::ScaledShape scaled = physics::detail::scaledShape(*c, c->transform().lossyScale());
      auto shape = physics::detail::buildShape(scaled);
      if (c->attachedRigidbody() == &ball) {
        addBall(std::move(shape), ball, mode == Bare::Fairest ? physics::detail::innerRadius(scaled) : 0);
        continue;
      }
      // Bullet's own idiom for a static object: a body of mass 0 (the world lets it sleep).
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
      info.m_startWorldTransform = poseOf(*c);
      auto object = std::make_unique<btRigidBody>(info);
      if (c->isTrigger())
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      const Motion* motion = mode == Bare::Fairest ? motionOf(*c, motions) : nullptr;
      if (motion) {
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
        moved_.push_back({object.get(), &motion->poses});
      }
      world_.addRigidBody(object.get());
      ++(c->isTrigger() ? triggers : statics);
      kinematics += motion != nullptr;
      shapes_.push_back(std::move(shape));
      objects_.push_back(std::move(object));
    }
  }
  ~BareWorld() {
    for (auto& o : objects_) world_.removeRigidBody(o.get());
    if (ball_) world_.removeRigidBody(ball_.get());
  }

  void step() {
    for (const Moved& m : moved_) m.object->setWorldTransform((*m.poses)[frame_ % m.poses->size()]);
    ++frame_;
    world_.stepSimulation(step_, 0);
  }
  bool pastStretch() const { return ball_->getWorldTransform().getOrigin().z() > FlightOverTwoSegments::stretchEnd; }
  void restart() {
    ball_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(FlightOverTwoSegments::start)));
    ball_->setLinearVelocity(toBt(FlightOverTwoSegments::velocity));
    ball_->setAngularVelocity(btVector3(0, 0, 0));
  }

  int statics = 0;     // solid colliders, resting or moved
  int triggers = 0;    // resting or moved
  int kinematics = 0;  // colliders moved at each step, solid or trigger

 private:
  struct Moved {
    btRigidBody* object;
    const std::vector<btTransform>* poses;
  };

  static const Motion* motionOf(const physics::Collider& c, const std::vector<Motion>& motions) {
    for (const Motion& m : motions)
      if (m.collider.get() == &c) return &m;
    return nullptr;
  }

  // innerRadius > 0: swept as the game sweeps it (sweepContinuous in the physics library).
  void addBall(std::unique_ptr<btCollisionShape> shape, const physics::Rigidbody& body, float innerRadius) {
    btVector3 inertia;
    shape->calculateLocalInertia(body.mass(), inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, shape.get(), inertia);
    ball_ = std::make_unique<btRigidBody>(info);
    ball_->setActivationState(DISABLE_DEACTIVATION);
    if (innerRadius > 0) {
      ball_->setCcdMotionThreshold(innerRadius * 0.5f);
      ball_->setCcdSweptSphereRadius(innerRadius * 0.8f);
    }
    world_.addRigidBody(ball_.get());
    restart();
    shapes_.push_back(std::move(shape));
  }

  float step_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> objects_;
  std::unique_ptr<btRigidBody> ball_;
  std::vector<Moved> moved_;
  std::size_t frame_ = 0;
};

// Enough of the game's frames for every bobbing and turning collider to go through its cycle.
constexpr int kRecordedFrames = 240;

// The game's flight, a frame at a time.
struct GameRun {
  FlightOverTwoSegments scene;
  bool pastStretch() const { return scene.pastStretch(); }
  void restart() { scene.restart(); }
  void frame() { scene.host.frames(1); }
  double objects() { return static_cast<double>(scene.host.runtime().service<physics::World>().objectCount()); }
};

// A bare world made from the game's flight, a step at a time.
struct BareRun {
  explicit BareRun(Bare mode)
      : motions(mode == Bare::Fairest ? recordMotions(scene, kRecordedFrames) : std::vector<Motion>{}),
        world(scene.host.runtime(), *scene.body, mode, motions) {}
  bool pastStretch() const { return world.pastStretch(); }
  void restart() { world.restart(); }
  void frame() { world.step(); }
  FlightOverTwoSegments scene;
  std::vector<Motion> motions;
  BareWorld world;
};

// Frames until the benchmark has its time, the ball put back at the start of its stretch
// outside the timing.
template <class Run>
void timeFrames(benchmark::State& state, Run& run) {
  for (auto _ : state) {
    if (run.pastStretch()) {
      state.PauseTiming();
      run.restart();
      state.ResumeTiming();
    }
    run.frame();
  }
}

void GameFrame(benchmark::State& state) {
  GameRun run;
  timeFrames(state, run);
  state.counters["objects"] = run.objects();
}
BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond);

void BareStep(benchmark::State& state, Bare mode) {
  BareRun run(mode);
  timeFrames(state, run);
  state.counters["statics"] = run.world.statics;
  state.counters["moved"] = run.world.kinematics;
  state.counters["triggers"] = run.world.triggers;
}
BENCHMARK_CAPTURE(BareStep, defaults, Bare::Defaults)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareStep, movedBounds, Bare::MovedBounds)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareStep, fairest, Bare::Fairest)->Unit(benchmark::kMicrosecond);

// The run under callgrind: the same four, a fixed number of frames or steps each, the ball put
// back at the start of its stretch outside the count.
constexpr int kCountedFrames = 600;

template <class Run>
void countFrames(const std::string& name, Run& run) {
  instructions::Section section(name);
  for (int i = 0; i < kCountedFrames; ++i) {
    if (run.pastStretch()) {
      section.pause();
      run.restart();
      section.resume();
    }
    run.frame();
  }
}

void countInstructions() {
  {
    GameRun game;
    countFrames("GameFrame", game);
  }
  const std::pair<const char*, Bare> bare[] = {
      {"BareStep/defaults", Bare::Defaults}, {"BareStep/movedBounds", Bare::MovedBounds}, {"BareStep/fairest", Bare::Fairest}};
  for (auto [name, mode] : bare) {
    BareRun run(mode);
    countFrames(name, run);
  }
}

// The console report, keeping the CPU times it saw (the medians when repeated).
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      bool median = run.run_type == Run::RT_Aggregate;
      if (median || !medians_.count(name)) times[name] = run.GetAdjustedCPUTime();
      if (median) medians_[name] = true;
    }
  }
  std::map<std::string, double> times;

 private:
  std::map<std::string, bool> medians_;
};

// The game frame against each bare world, by `what` (CPU time or instructions).
void printRatios(const char* what, const std::map<std::string, double>& figures) {
  auto game = figures.find("GameFrame");
  if (game == figures.end()) return;
  const std::pair<const char*, const char*> bare[] = {
      {"Bullet's defaults", "BareStep/defaults"},
      {"setForceUpdateAllAabbs(false)", "BareStep/movedBounds"},
      {"the fairest (moved bounds, the colliders the game moves, a continuous ball)", "BareStep/fairest"}};
  for (auto [label, name] : bare) {
    auto step = figures.find(name);
    if (step == figures.end() || step->second <= 0) continue;
    std::printf("game frame / bare step, %s, %s: %.2f\n", what, label, game->second / step->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (instructions::counting()) {
    countInstructions();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::map<std::string, double> counts = instructions::countInChild(argv[0]);
  for (auto& [name, total] : counts) {
    total /= kCountedFrames;
    std::printf("instructions per call, %s: %.0f\n", name.c_str(), total);
  }
  printRatios("CPU time", reporter.times);
  printRatios("instructions", counts);
  return 0;
}
