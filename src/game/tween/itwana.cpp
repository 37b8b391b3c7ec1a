/*
 * Turns a component's settings into one tween library call. Starting it fills the shared argument
 * set and resolves type and method to an operation code, which indexes a table of functions.
 * One-shot operations run at once or wait for a click; update operations are run from Update frame
 * after frame. The arguments must be complete before an operation runs, since they are handed over
 * as they stand.
 */
#include "game/tween/itwana.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop.h"
#include "platform/tween/tween.h"

namespace {

using Operation = void (*)(engine::GameObject&, const tween::Args&);

// The tween library operation of each code 1..26, in code order.
constexpr std::array<Operation, 26> kOperations = {
    // 1-7
    tween::scaleTo, tween::scaleFrom, tween::scaleAdd, tween::scaleUpdate, tween::scaleBy, tween::punchScale,
    tween::shakeScale,
    // 8-14
    tween::moveTo, tween::moveFrom, tween::moveAdd, tween::moveUpdate, tween::moveBy, tween::punchPosition,
    tween::shakePosition,
    // 15-21
    tween::rotateTo, tween::rotateFrom, tween::rotateAdd, tween::rotateUpdate, tween::rotateBy,
    tween::punchRotation, tween::shakeRotation,
    // 22-26: the one-shot sound, along a path, the audio fades
    tween::stab, tween::moveTo, tween::audioTo, tween::audioFrom, tween::audioUpdate,
};

// Indexed by the numeric value of Type, so the order here has to follow that enum.
constexpr std::array<std::string_view, 7> kTypeNames = {"None",  "Scale", "Move", "Rotate", "Stab",
                                                        "FollowPath", "Audio"};

// How far each kind's update operation lies from its To operation.
constexpr std::int32_t kUpdateStep =
    static_cast<std::int32_t>(itwana::Method::Update) - static_cast<std::int32_t>(itwana::Method::To);

// These three are what TransformMethods can read from Location: scale and rotation are local,
// position is in world space.
engine::Vec3 localScaleOf(engine::GameObject& o) { return o.transform().localScale(); }
engine::Vec3 worldPositionOf(engine::GameObject& o) { return o.transform().position(); }
engine::Vec3 localEulerAnglesOf(engine::GameObject& o) { return o.transform().localEulerAngles(); }

}  // namespace

std::string_view itwana::nameOf(Type value) {
  auto n = static_cast<std::size_t>(value);
  // A negative value turns into a huge index in the cast, so this one check covers both ends and
  // yields an empty name.
  return n < kTypeNames.size() ? kTypeNames[n] : std::string_view{};
}

std::string_view itwana::nameOf(EaseType value) { return tween::easeName(value); }

std::string_view itwana::nameOf(LoopType value) { return tween::loopName(value); }

void itwana::OnEnable() {
  // The pose is recorded before start, which may run the tween at once; OnDisable puts it back so
  // that a repeating tween begins from the same pose at the next enable.
  pos = transform().localPosition();
  scal = transform().localScale();
  rot = transform().localEulerAngles();
  if (repeat) start();
}

void itwana::Start() {
  // OnEnable has already started a repeating tween, so this keeps it from starting twice.
  if (!repeat) start();
}

void itwana::OnDisable() {
  if (!repeat) return;
  transform().setLocalPosition(pos);
  transform().setLocalScale(scal);
  transform().setLocalEulerAngles(rot);
}

void itwana::Update() {
  // After a click the stored code runs once and kDone replaces it; kDone has to lie outside
  // kScaleTo..kAudioUpdate or the code would run again. A click therefore also ends an update
  // operation, after one last run.
  if (a >= kScaleTo && a <= kAudioUpdate && Onclickhelp) {
    Run(a);
    a = kDone;
  } else if (!Onclickhelp) {
    if (IsPerFrame(a)) Run(a);
  }
}

void itwana::start() {
  // A fresh set drops the keys of an earlier start, such as an x left behind when the axis is now
  // Y.
  hash = tween::Args();
  if (method != Method::Update) {
    hash.set(tween::key::easeType, nameOf(easeType));
    hash.set(tween::key::loopType, nameOf(loopType));
  }
  hash.set(tween::key::time, time);
  hash.set(tween::key::delay, delay);
  if (ignoreTimeScale) hash.set(tween::key::ignoreTimeScale, true);
  switch (type) {
    case Type::Scale: ScaleMethods(); break;
    case Type::Move: MoveMethods(); break;
    case Type::Rotate: RotateMethods(); break;
    case Type::Stab: StabMethod(); break;
    case Type::FollowPath: MovePathMethod(); break;
    case Type::Audio: AudioMethods(); break;
    // Prepare is not reached here, so `a` keeps the code it had.
    default: runtime().log().info("Select Correct type of animo"); break;
  }
}

void itwana::OnClickTwana() {
  runtime().log().info("enter");
  Onclickhelp = true;
}

void itwana::ScaleMethods() { TransformMethods(kScaleTo, tween::key::scale, false, localScaleOf); }

void itwana::MoveMethods() { TransformMethods(kMoveTo, tween::key::position, true, worldPositionOf); }

void itwana::RotateMethods() { TransformMethods(kRotateTo, tween::key::rotation, false, localEulerAnglesOf); }

void itwana::StabMethod() {
  hash.setObject(tween::key::audioClip, clip);
  hash.set(tween::key::pitch, pitch);
  hash.set(tween::key::volume, volume);
  Prepare(kStab, false);
}

void itwana::MovePathMethod() {
  std::span<const engine::Vec3> points = tween::findPath(runtime(), pathName);
  // The points are copied into a vector, so the arguments do not depend on the storage behind the
  // span.
  hash.set(tween::key::path, std::vector<engine::Vec3>(points.begin(), points.end()));
  Prepare(kMovePath, false);
}

void itwana::AudioMethods() {
  switch (method) {
    case Method::To: Prepare(kAudioTo, false); break;
    case Method::From: Prepare(kAudioFrom, false); break;
    case Method::Update: Prepare(kAudioUpdate, true); break;
    default: runtime().log().info("there is no method in Type " + std::string(nameOf(type))); break;
  }
}

void itwana::TransformMethods(std::int32_t firstCode, std::string_view vectorKey, bool updateTakesGameobject,
                              engine::Vec3 (*reference)(engine::GameObject&)) {
  // Without this check the sum below could land in the next group: one step past shakeScale, code
  // 7, is moveTo, code 8.
  if (method < Method::To || method > Method::Shake) {
    runtime().log().info("there is no method in Type" + std::string(nameOf(type)));
    return;
  }
  // Location can stand in for the axis values with To and From, and with Update for moves alone.
  bool gameobjectAccepted =
      method == Method::To || method == Method::From || (updateTakesGameobject && method == Method::Update);
  if (!AddAxisKeys(vectorKey, gameobjectAccepted, reference)) return;
  // The methods from To to Shake must keep the order of each group of seven in kOperations. Move
  // with From gives 8 + 1 = 9, which is moveFrom.
  Prepare(firstCode + static_cast<std::int32_t>(method) - static_cast<std::int32_t>(Method::To),
          method == Method::Update);
}

bool itwana::AddAxisKeys(std::string_view vectorKey, bool gameobjectAccepted,
                         engine::Vec3 (*reference)(engine::GameObject&)) {
  // Axes that are not chosen get no key at all, rather than a zero. A false result makes
  // TransformMethods stop before Prepare, so nothing runs.
  switch (axis) {
    case Axis::X: hash.set(tween::key::x, x); return true;
    case Axis::Y: hash.set(tween::key::y, y); return true;
    case Axis::Z: hash.set(tween::key::z, z); return true;
    case Axis::XY: hash.set(tween::key::x, x).set(tween::key::y, y); return true;
    case Axis::XZ: hash.set(tween::key::x, x).set(tween::key::z, z); return true;
    case Axis::YZ: hash.set(tween::key::y, y).set(tween::key::z, z); return true;
    case Axis::XYZ: hash.set(tween::key::x, x).set(tween::key::y, y).set(tween::key::z, z); return true;
    case Axis::Gameobject:
      if (!gameobjectAccepted) return false;
      if (!Location) {
        // A reference the scene never set, or one removed since: nothing to aim at.
        runtime().log().warning("itwana on \"" + gameObject().name() +
                                "\": no Location for the Gameobject axis");
        return false;
      }
      // Location is read once, here; if it moves later, the stored target stays where it was, even
      // for an update operation.
      hash.set(vectorKey, reference(*Location));
      return true;
    default: return false;
  }
}

void itwana::Prepare(std::int32_t code, bool perFrame) {
  // With Onclick set, a one-shot waits in `a` for OnClickTwana. One that runs here is stored as
  // well, so a later click plays it again.
  if (!Onclick && !perFrame) Run(code);
  a = code;
}

void itwana::Run(std::int32_t code) {
  // Keeps the table index within 0..25 for whatever code is passed in.
  if (code < kScaleTo || code > kAudioUpdate) return;
  kOperations[static_cast<std::size_t>(code - kScaleTo)](gameObject(), hash);
}

bool itwana::IsPerFrame(std::int32_t code) {
  // The three transform groups have their update operation at the same distance from To: codes 4,
  // 11 and 18. Audio lacks the full set of seven, so its code is named directly.
  return code == kScaleTo + kUpdateStep || code == kMoveTo + kUpdateStep || code == kRotateTo + kUpdateStep ||
         code == kAudioUpdate;
}
