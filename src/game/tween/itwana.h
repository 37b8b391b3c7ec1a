#pragma once
// A scene object that animates itself from its settings: the kind of animation, the tween method
// and the axes become one named-argument table for the tween library, and the chosen operation
// starts when the object first runs, on every enable (repeat), or in the frame after a click.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/clip.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/tween/args.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop.h"

namespace engine {
class GameObject;
}

class itwana : public engine::Behaviour {
 public:
  enum class Type : std::int32_t {
    None = 0,
    Scale = 1,
    Move = 2,
    Rotate = 3,
    Stab = 4,
    FollowPath = 5,
    Audio = 6
  };
  enum class Method : std::int32_t {
    None = 0,
    To = 1,
    From = 2,
    Add = 3,
    Update = 4,
    By = 5,
    Punch = 6,
    Shake = 7
  };
  enum class Axis : std::int32_t {
    None = 0,
    X = 1,
    Y = 2,
    Z = 3,
    XY = 4,
    XZ = 5,
    YZ = 6,
    XYZ = 7,
    Gameobject = 8
  };
  // The tween library's own numbering and names, which the argument table carries as text.
  using LoopType = tween::LoopType;
  using EaseType = tween::EaseType;

  // Operation codes kept in `a`: scale 1-7, move 8-14, rotate 15-21 in method order (to, from,
  // add, update, by, punch, shake), then the one-shot sound, the path and the audio operations.
  static constexpr std::int32_t kScaleTo = 1;
  static constexpr std::int32_t kMoveTo = 8;
  static constexpr std::int32_t kRotateTo = 15;
  static constexpr std::int32_t kStab = 22;
  static constexpr std::int32_t kMovePath = 23;
  static constexpr std::int32_t kAudioTo = 24;
  static constexpr std::int32_t kAudioFrom = 25;
  static constexpr std::int32_t kAudioUpdate = 26;
  static constexpr std::int32_t kDone = 27;

  Type type = Type::None;
  Method method = Method::None;
  Axis axis = Axis::None;
  float x = 0;
  float y = 0;
  float z = 0;
  engine::Ref<engine::GameObject> Location;  // the reference object of Axis::Gameobject
  EaseType easeType = EaseType::easeInQuad;
  float time = 0;   // seconds
  float delay = 0;  // seconds
  LoopType loopType = LoopType::none;
  bool Onclick = false;          // wait for a click instead of starting at once
  bool repeat = false;           // start on every enable, restore the transform on every disable
  bool ignoreTimeScale = false;  // run in unscaled time
  audio::ClipRef clip;           // the sound of Stab
  float pitch = 0;
  float volume = 0;
  std::string pathName;  // the registered path of FollowPath

  // Captures the local transform; with repeat, starts.
  void OnEnable() override;
  // Without repeat, starts.
  void Start() override;
  // A clicked operation plays once; otherwise the per-frame update operations run.
  void Update() override;
  // With repeat, puts back the local transform captured at the last enable.
  void OnDisable() override;

  // Builds a fresh argument table and prepares (and usually runs) the operation.
  void start();
  // Bound to a click: logs "enter" and remembers the click for good.
  void OnClickTwana();

  // The per-kind steps of start(): add their keys, run unless waiting for a click, set `a`.
  void ScaleMethods();
  void MoveMethods();
  void RotateMethods();
  void StabMethod();
  void MovePathMethod();
  void AudioMethods();

  // The code of the prepared operation (0 before any, 27 once a click has played it), for tests
  // and the headless host.
  std::int32_t operationCode() const { return a; }
  // The argument table of the last start().
  const tween::Args& arguments() const { return hash; }

  // The enumerations' names as the argument table and the debug log write them.
  static std::string_view nameOf(Type value);
  static std::string_view nameOf(EaseType value);
  static std::string_view nameOf(LoopType value);

 private:
  // The shared scheme of scale, move and rotate: `firstCode` is the kind's To operation and
  // `vectorKey` the key Axis::Gameobject fills with `reference` (when the method accepts it).
  void TransformMethods(std::int32_t firstCode, std::string_view vectorKey, bool updateTakesGameobject,
                        engine::Vec3 (*reference)(engine::GameObject&));
  // Adds the axis keys; false when the axis gives none for this method (nothing may run).
  bool AddAxisKeys(std::string_view vectorKey, bool gameobjectAccepted,
                   engine::Vec3 (*reference)(engine::GameObject&));
  // Runs now unless a click is awaited (per-frame operations never run here), then keeps the code.
  void Prepare(std::int32_t code, bool perFrame);
  // Runs the tween library operation of `code` on this object with `hash`.
  void Run(std::int32_t code);
  static bool IsPerFrame(std::int32_t code);

  std::int32_t a = 0;
  bool Onclickhelp = false;
  tween::Args hash;
  engine::Vec3 pos{};
  engine::Vec3 rot{};
  engine::Vec3 scal{};
};
