/*
 * While a run is on, each frame drops a ray from this object and moves the landing mark to the
 * hit, then stretches the line between the two. Outside a run it just hides the line.
 */
#include "game/launch/tragectory_point.h"

#include <limits>

#include "game/state/run_control.h"
#include "game/state/run_flow.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void tragectoryPoint::Start() { line = gameObject().getComponent<render::LineRenderer>(); }

void tragectoryPoint::Update() {
  bool running = run_.flow().is(GameStates::Running);
  if (!running) {
    if (line) line->setEnabled(false);
    return;
  }
  engine::GameObject* mark = run_.control().landingMark();
  if (!mark) return;
  engine::Vec3 from = transform().position();
  // The ball gets its body at the throw.
  const auto* body = gameObject().getComponent<physics::Rigidbody>();
  auto hit = runtime().service<physics::World>().raycast(from, engine::Vec3::down(),
                                                         std::numeric_limits<float>::infinity(), false, body);
  // With nothing below, the mark and the line keep their last positions; neither is hidden here.
  if (!hit) return;
  mark->transform().setPosition(hit->point);
  if (line) {
    line->setPosition(0, from);
    line->setPosition(1, mark->transform().position());
  }
}
