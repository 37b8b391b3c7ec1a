// What the game's frame costs next to the bare physics it runs. The real scene's flight over two
// live segments is copied, collider by collider (every shape, pose and trigger flag, and the ball
// at its speed), into a plain Bullet world; the game frame and the bare world's step are timed in
// the same run, and the ratios of the first to the second are printed at the end: against Bullet
// with its defaults, and with setForceUpdateAllAabbs(false) (only moved objects' bounds refreshed).
//
// gameFrame and bareStep are kept out of line so that an instruction count can be taken of them
// alone: scripts/frame-instructions.sh.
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
#include "thrown_ball.h"

namespace {

using bench::FlightOverTwoSegments;

btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }

btTransform poseOf(const physics::Collider& c) {
  const engine::Transform& t = c.transform();
  engine::Quat q = t.rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBt(t.transformPoint(c.center())));
}

// A btDiscreteDynamicsWorld holding a copy of every collider the game's world holds now.
class BareWorld {
 public:
  BareWorld(engine::Runtime& rt, const physics::Rigidbody& ball, bool forceUpdateAllAabbs)
      : step_(rt.time().fixedDeltaTime), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, 0, 0));  // the game's ball flies without it too
    world_.setForceUpdateAllAabbs(forceUpdateAllAabbs);
    for (physics::Collider* c : rt.findObjectsOfType<physics::Collider>()) {
      if (!c->inWorld()) continue;
      auto shape = physics::detail::buildShape(physics::detail::scaledShape(*c, c->transform().lossyScale()));
      if (c->attachedRigidbody() == &ball) {
        addBall(std::move(shape), ball);
        continue;
      }
      // Bullet's own idiom for a static object: a body of mass 0 (the world lets it sleep).
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
      info.m_startWorldTransform = poseOf(*c);
      auto object = std::make_unique<btRigidBody>(info);
      if (c->isTrigger())
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world_.addRigidBody(object.get());
      ++(c->isTrigger() ? triggers : statics);
      shapes_.push_back(std::move(shape));
      objects_.push_back(std::move(object));
    }
  }
  ~BareWorld() {
    for (auto& o : objects_) world_.removeRigidBody(o.get());
    if (ball_) world_.removeRigidBody(ball_.get());
  }

  void step() { world_.stepSimulation(step_, 0); }
  bool pastStretch() const { return ball_->getWorldTransform().getOrigin().z() > FlightOverTwoSegments::stretchEnd; }
  void restart() {
    ball_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(FlightOverTwoSegments::start)));
    ball_->setLinearVelocity(toBt(FlightOverTwoSegments::velocity));
    ball_->setAngularVelocity(btVector3(0, 0, 0));
  }

  int statics = 0;
  int triggers = 0;

 private:
  void addBall(std::unique_ptr<btCollisionShape> shape, const physics::Rigidbody& body) {
    btVector3 inertia;
    shape->calculateLocalInertia(body.mass(), inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, shape.get(), inertia);
    ball_ = std::make_unique<btRigidBody>(info);
    ball_->setActivationState(DISABLE_DEACTIVATION);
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
};

[[gnu::noinline]] void gameFrame(FlightOverTwoSegments& scene) { scene.host.frames(1); }

[[gnu::noinline]] void bareStep(BareWorld& world) { world.step(); }

void GameFrame(benchmark::State& state) {
  FlightOverTwoSegments scene;
  for (auto _ : state) {
    if (scene.pastStretch()) {
      state.PauseTiming();
      scene.restart();
      state.ResumeTiming();
    }
    gameFrame(scene);
  }
  state.counters["objects"] = static_cast<double>(scene.host.runtime().service<physics::World>().objectCount());
}
BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond);

void BareStep(benchmark::State& state) {
  FlightOverTwoSegments scene;
  BareWorld world(scene.host.runtime(), *scene.body, state.range(0) != 0);
  for (auto _ : state) {
    if (world.pastStretch()) {
      state.PauseTiming();
      world.restart();
      state.ResumeTiming();
    }
    bareStep(world);
  }
  state.counters["statics"] = world.statics;
  state.counters["triggers"] = world.triggers;
}
BENCHMARK(BareStep)->ArgName("forceUpdateAllAabbs")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The console report, then the ratios from the CPU times it saw (the medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      bool median = run.run_type == Run::RT_Aggregate;
      if (median || !medians_.count(name)) times_[name] = run.GetAdjustedCPUTime();
      if (median) medians_[name] = true;
    }
  }
  void printRatios() const {
    auto ratio = [this](const char* label, const std::string& bare) {
      auto game = times_.find("GameFrame"), step = times_.find(bare);
      if (game == times_.end() || step == times_.end() || step->second <= 0) return;
      std::printf("game frame / bare step, %s: %.2f\n", label, game->second / step->second);
    };
    ratio("Bullet's defaults", "BareStep/forceUpdateAllAabbs:1");
    ratio("setForceUpdateAllAabbs(false)", "BareStep/forceUpdateAllAabbs:0");
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
