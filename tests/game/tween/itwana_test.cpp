// itwana on a small scene: the operation each setting chooses, the argument table it builds,
// and the click and repeat rules.

#include "game/tween/itwana.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/null_backend.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

namespace {

using engine::Vec3;
using Type = itwana::Type;
using Method = itwana::Method;
using Axis = itwana::Axis;

constexpr float kFrame = 0.02f;

class ItwanaScene : public ::testing::Test {
 protected:
  ItwanaScene() {
    // Position and scale differ on each axis and from each other, so a mixed-up axis or property
    // shows in the result.
    location->transform().setPosition({10, 20, 30});
    location->transform().setLocalScale({2, 3, 4});
    location->transform().setLocalEulerAngles({0, 45, 0});
    // Starting away from the origin separates absolute from relative motion: with x = 2, a move to
    // x ends at 2, while an added x ends at 3.
    animo->transform().setLocalPosition({1, 1, 1});
  }

  // An itwana on "animo" with the settings every case shares, then `setup`; its creation and
  // enable hooks run after the settings, as when a scene is built.
  itwana& make(const std::function<void(itwana&)>& setup) {
    rt.beginBuild();
    auto* t = animo->addComponent<itwana>();
    t->x = 2;
    t->y = 3;
    t->z = 4;
    t->Location = location;
    t->easeType = itwana::EaseType::spring;
    t->time = 0.5f;
    t->loopType = itwana::LoopType::none;
    t->clip = audio::makeClip("chime", 0.3f);
    t->pitch = 1.25f;
    t->volume = 0.75f;
    t->pathName = "loop";
    // Runs last, so a test can override the shared values, such as the time or the Location,
    // before the hooks see them.
    setup(*t);
    rt.endBuild();
    return *t;
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }

  // Copies the texts in log order, so that a test can compare the entire log and notice a line it
  // did not expect.
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    for (const auto& line : rt.log().lines()) out.push_back(line.text);
    return out;
  }

  // Must stay ahead of the two objects, whose initialisers call it; the constructor body then
  // finds the runtime and both objects ready.
  engine::Runtime rt{5};
  engine::GameObject* animo = rt.createObject("animo");
  engine::GameObject* location = rt.createObject("Location");
};

// Each row is played for one frame and compared by code, keys, values, log and running tween.
// Scale starts at code 1, Move at 8 and Rotate at 15, each in the order To, From, Add, Update, By,
// Punch, Shake, so Rotate By is 15 + 4 = 19. Stab is 22, FollowPath 23, and Audio uses 24 to 26
// for To, From and Update.
TEST(ItwanaOperations, EachSettingChoosesItsOperationAndArguments) {
  const std::vector<Vec3> loop = {{0, 5, 0}, {5, 5, 5}};
  struct Case {
    Type type;
    Method method;
    Axis axis;
    std::int32_t code;              // `a` after start(); 0 when nothing was prepared
    std::vector<std::string> keys;  // every key of the table, beyond the timing ones
    bool timed;                     // a tween waits or runs on the object after the first frame
    std::string log;                // the one debug line, or none
    bool onclick = false;           // prepared for a click: nothing runs yet
  };
  // A code of 0 arises in two ways. A method that does not support the axis prepares nothing and
  // stays silent, as Scale Add with Gameobject does; an unsupported type or method also logs a
  // line. Support differs between types: Update accepts Gameobject for Move but not for Scale.
  // Update rows that do work still have timed false, because they leave no tween on the object.
  const Case cases[] = {
      {Type::Scale, Method::To, Axis::X, 1, {"x"}, true, ""},
      {Type::Scale, Method::From, Axis::XY, 2, {"x", "y"}, true, ""},
      {Type::Scale, Method::Add, Axis::XZ, 3, {"x", "z"}, true, ""},
      {Type::Scale, Method::Update, Axis::XYZ, 4, {"x", "y", "z"}, false, ""},
      {Type::Scale, Method::By, Axis::YZ, 5, {"y", "z"}, true, ""},
      {Type::Scale, Method::Punch, Axis::XYZ, 6, {"x", "y", "z"}, true, ""},
      {Type::Scale, Method::Shake, Axis::Y, 7, {"y"}, true, ""},
      {Type::Scale, Method::To, Axis::Gameobject, 1, {"scale"}, true, ""},
      {Type::Scale, Method::Add, Axis::Gameobject, 0, {}, false, ""},
      {Type::Scale, Method::Update, Axis::Gameobject, 0, {}, false, ""},
      {Type::Scale, Method::None, Axis::X, 0, {}, false, "there is no method in TypeScale"},
      {Type::Move, Method::To, Axis::Z, 8, {"z"}, true, ""},
      {Type::Move, Method::From, Axis::Gameobject, 9, {"position"}, true, ""},
      {Type::Move, Method::Add, Axis::X, 10, {"x"}, true, ""},
      {Type::Move, Method::Update, Axis::Gameobject, 11, {"position"}, false, ""},
      {Type::Move, Method::By, Axis::XYZ, 12, {"x", "y", "z"}, true, ""},
      {Type::Move, Method::Punch, Axis::Y, 13, {"y"}, true, ""},
      {Type::Move, Method::Shake, Axis::XZ, 14, {"x", "z"}, true, ""},
      {Type::Move, Method::To, Axis::None, 0, {}, false, ""},
      {Type::Move, Method::Punch, Axis::Gameobject, 0, {}, false, ""},
      {Type::Rotate, Method::To, Axis::Z, 15, {"z"}, true, ""},
      {Type::Rotate, Method::From, Axis::Gameobject, 16, {"rotation"}, true, ""},
      {Type::Rotate, Method::Add, Axis::Y, 17, {"y"}, true, ""},
      {Type::Rotate, Method::Update, Axis::Y, 18, {"y"}, false, ""},
      {Type::Rotate, Method::By, Axis::X, 19, {"x"}, true, ""},
      {Type::Rotate, Method::Punch, Axis::YZ, 20, {"y", "z"}, true, ""},
      {Type::Rotate, Method::Shake, Axis::XYZ, 21, {"x", "y", "z"}, true, ""},
      {Type::Rotate, Method::Add, Axis::Gameobject, 0, {}, false, ""},
      {Type::Rotate, Method::Shake, Axis::X, 21, {"x"}, true, ""},
      {Type::Stab, Method::None, Axis::None, 22, {"Audioclip", "pitch", "volume"}, true, ""},  // waits out
                                                                                               // its delay
      {Type::FollowPath, Method::None, Axis::None, 23, {"path"}, true, ""},
      {Type::Audio, Method::To, Axis::None, 24, {}, true, ""},
      {Type::Audio, Method::From, Axis::None, 25, {}, true, ""},
      {Type::Audio, Method::Update, Axis::None, 26, {}, false, ""},
      {Type::Audio, Method::Shake, Axis::X, 0, {}, false, "there is no method in Type Audio"},
      {Type::None, Method::To, Axis::X, 0, {}, false, "Select Correct type of animo"},
      {Type::Scale, Method::Punch, Axis::XYZ, 6, {"x", "y", "z"}, false, "", true},
      {Type::Move, Method::Update, Axis::X, 11, {"x"}, false, "", true},
      {Type::Rotate, Method::Add, Axis::Gameobject, 0, {}, false, "", true},
      {Type::Stab, Method::None, Axis::None, 22, {"Audioclip", "pitch", "volume"}, false, "", true},
      {Type::FollowPath, Method::None, Axis::None, 23, {"path"}, false, "", true},
      {Type::Audio, Method::From, Axis::None, 25, {}, false, "", true},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since the rows share the same checks and the source
    // position alone would not tell them apart.
    SCOPED_TRACE(std::string(itwana::nameOf(c.type)) + " method " +
                 std::to_string(static_cast<int>(c.method)) + " axis " +
                 std::to_string(static_cast<int>(c.axis)) + (c.onclick ? " on click" : ""));
    // A new runtime for each row keeps log lines and tweens of one row out of the next; it hides
    // nothing the fixture owns, as this test uses none.
    engine::Runtime rt(5);
    // Registered before the component starts, because the table takes its points from the path
    // with this name.
    tween::registerPath(rt, "loop", loop);
    engine::GameObject* animo = rt.createObject("animo");
    engine::GameObject* location = rt.createObject("Location");
    location->transform().setPosition({10, 20, 30});
    location->transform().setLocalScale({2, 3, 4});
    location->transform().setLocalEulerAngles({0, 45, 0});
    rt.beginBuild();
    auto* t = animo->addComponent<itwana>();
    t->type = c.type;
    t->method = c.method;
    t->axis = c.axis;
    t->Onclick = c.onclick;
    t->x = 2;
    t->y = 3;
    t->z = 4;
    t->Location = location;
    t->easeType = itwana::EaseType::spring;
    t->time = 0.5f;
    // The delay outlasts the single 0.02 s frame, so started operations are still waiting when the
    // row is checked, even the Stab.
    t->delay = 0.25f;
    t->loopType = itwana::LoopType::pingPong;
    t->clip = audio::makeClip("chime", 0.3f);
    t->pitch = 1.25f;
    t->volume = 0.75f;
    t->pathName = "loop";
    rt.endBuild();
    rt.frame(kFrame);  // the start hook builds the table and runs the operation

    EXPECT_EQ(t->operationCode(), c.code);
    const tween::Args& hash = t->arguments();
    // Rows that end in a log line are left out of the key count, as are, through the code check
    // below, rows whose axis prepares nothing.
    bool reachedKind = c.type != Type::None && c.log.empty();
    bool perFrame = c.method == Method::Update;
    // Scale To on X therefore has 4 + 1 = 5 entries, and Move Update on X has 2 + 1 = 3.
    std::size_t timingKeys =
        2 + (perFrame ? 0 : 2);  // "time", "delay" and, unless Update, the curve and loop
    if (reachedKind && c.code != 0) {
      // The exact size catches a surplus key, which looking up the expected keys alone would miss.
      EXPECT_EQ(hash.size(), timingKeys + c.keys.size());
      for (const std::string& key : c.keys) EXPECT_TRUE(hash.has(key)) << key;
    }
    // The timing entries are there even when no operation was prepared, so these checks stand
    // outside the branch above.
    EXPECT_FLOAT_EQ(hash.getFloat("time"), 0.5f);
    EXPECT_FLOAT_EQ(hash.getFloat("delay"), 0.25f);
    EXPECT_FALSE(hash.has("ignoretimescale"));
    // The method alone decides this: the curve and loop are missing for Scale Update with
    // Gameobject too, although its code is 0.
    if (perFrame) {
      EXPECT_FALSE(hash.has("EaseType"));
      EXPECT_FALSE(hash.has("LoopType"));
    } else {
      EXPECT_EQ(hash.getString("EaseType"), "spring");
      EXPECT_EQ(hash.getString("LoopType"), "pingPong");
    }
    // The guards let one set of value checks serve the different rows; whether a key belongs in
    // the table was settled by the key list above.
    if (hash.has("x")) {
      EXPECT_FLOAT_EQ(hash.getFloat("x"), 2);
    }
    if (hash.has("y")) {
      EXPECT_FLOAT_EQ(hash.getFloat("y"), 3);
    }
    if (hash.has("z")) {
      EXPECT_FLOAT_EQ(hash.getFloat("z"), 4);
    }
    // With the Gameobject axis the target comes from Location as one vector under a single key, in
    // place of separate x, y and z entries.
    if (hash.has("scale")) {
      EXPECT_EQ(hash.getVec3("scale"), (Vec3{2, 3, 4}));
    }
    if (hash.has("position")) {
      EXPECT_EQ(hash.getVec3("position"), (Vec3{10, 20, 30}));
    }
    if (hash.has("rotation")) {
      EXPECT_NEAR(hash.getVec3("rotation").y, 45, 1e-3f);
    }
    if (hash.has("path")) {
      EXPECT_EQ(hash.getPoints("path").size(), loop.size());
    }
    if (hash.has("Audioclip")) {
      EXPECT_FLOAT_EQ(hash.getFloat("pitch"), 1.25f);
      EXPECT_FLOAT_EQ(hash.getFloat("volume"), 0.75f);
    }

    EXPECT_EQ(tween::isTweening(*animo), c.timed);
    std::vector<std::string> lines;
    for (const auto& line : rt.log().lines()) lines.push_back(line.text);
    // Comparing the whole log also proves silence for the rows that expect no line.
    EXPECT_EQ(lines, c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
  }
}

TEST_F(ItwanaScene, NoneTypeOnlyLogsAndNothingMoves) {
  itwana& t = make([](itwana& t) {
    t.type = Type::None;
    t.method = Method::To;
    t.axis = Axis::X;
  });
  run(30);
  EXPECT_EQ(t.operationCode(), 0);
  EXPECT_EQ(animo->transform().localPosition(), (Vec3{1, 1, 1}));
  // One line after 30 frames shows that the type is reported once and not again in each frame.
  EXPECT_EQ(logLines(), std::vector<std::string>{"Select Correct type of animo"});
}

TEST_F(ItwanaScene, OnclickWaitsForTheClickThenPlaysOnceInTheNextFrame) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::To;
    t.axis = Axis::X;
    t.Onclick = true;
  });
  run(30);
  // The move is already prepared under its own code 8; only playing it waits for the click.
  EXPECT_EQ(t.operationCode(), 8);
  EXPECT_EQ(animo->transform().position(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(tween::isTweening(*animo));

  t.OnClickTwana();
  EXPECT_EQ(logLines(), std::vector<std::string>{"enter"});
  rt.frame(kFrame);
  // 27 replaces the code of the move once the click has been played, and the second click below
  // leaves both the code and the position alone.
  EXPECT_EQ(t.operationCode(), 27);
  EXPECT_TRUE(tween::isTweening(*animo));
  run(30);
  // To takes x as the target itself, so the object ends at 2 and not at 1 + 2.
  EXPECT_NEAR(animo->transform().position().x, 2, 1e-3f);

  // Further clicks do nothing.
  animo->transform().setPosition({1, 1, 1});
  t.OnClickTwana();
  run(30);
  EXPECT_EQ(t.operationCode(), 27);
  EXPECT_EQ(animo->transform().position(), (Vec3{1, 1, 1}));
}

TEST_F(ItwanaScene, WithoutOnclickAClickPlaysTheOperationOnceMore) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::Add;
    t.axis = Axis::X;
    // 0.1 s is five frames, so each run(10) lets a whole move finish before the next click.
    t.time = 0.1f;
  });
  run(10);
  EXPECT_NEAR(animo->transform().position().x, 3, 1e-3f);  // started at once: 1 + 2
  // Adds 2 once more, from 3 to 5. The code is 27 from then on, and the second click adds nothing.
  t.OnClickTwana();
  run(10);
  EXPECT_EQ(t.operationCode(), 27);
  EXPECT_NEAR(animo->transform().position().x, 5, 1e-3f);
  t.OnClickTwana();
  run(10);
  EXPECT_NEAR(animo->transform().position().x, 5, 1e-3f);
}

TEST_F(ItwanaScene, ScaleUpdateRunsEveryFrameWithoutCurveOrLoop) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Scale;
    t.method = Method::Update;
    t.axis = Axis::XYZ;
    t.time = 1;
  });
  Vec3 last = animo->transform().localScale();
  // The growth is checked frame by frame because Update leaves no tween to carry the scale on: the
  // component has to move it anew each time.
  for (int frame = 0; frame < 5; ++frame) {
    rt.frame(kFrame);
    Vec3 now = animo->transform().localScale();
    EXPECT_GT(now.x, last.x) << "frame " << frame;
    last = now;
  }
  EXPECT_FALSE(t.arguments().has("EaseType"));
  EXPECT_FALSE(t.arguments().has("LoopType"));
  // 100 more frames are 2 s, twice the set time, which lets the gradual approach come within the
  // tolerance.
  run(100);
  Vec3 s = animo->transform().localScale();
  EXPECT_NEAR(s.x, 2, 1e-3f);
  EXPECT_NEAR(s.y, 3, 1e-3f);
  EXPECT_NEAR(s.z, 4, 1e-3f);
}

TEST_F(ItwanaScene, PerFrameUpdateRunsUntilAClickThenOnceMoreAndStops) {
  // With Onclick the per-frame update still runs each frame before the click; the click plays
  // it one last time and ends it.
  itwana& t = make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::Update;
    t.axis = Axis::Y;
    // A distant target keeps y well short of its end, so there is still room to see it grow in the
    // frame after the click.
    t.y = 50;
    t.Onclick = true;
  });
  run(3);
  float before = animo->transform().position().y;
  EXPECT_GT(before, 1);
  t.OnClickTwana();
  rt.frame(kFrame);
  EXPECT_EQ(t.operationCode(), 27);
  float after = animo->transform().position().y;
  EXPECT_GT(after, before);
  run(10);
  // Exact equality holds because no further update touches the position once the click has been
  // played.
  EXPECT_EQ(animo->transform().position().y, after);
}

TEST_F(ItwanaScene, RotateAddWithGameobjectDoesNothingSilently) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Rotate;
    t.method = Method::Add;
    t.axis = Axis::Gameobject;
  });
  run(30);
  // An axis that Add does not support for Rotate leaves the code at 0 and, unlike an unknown type,
  // logs nothing.
  EXPECT_EQ(t.operationCode(), 0);
  EXPECT_FALSE(tween::isTweening(*animo));
  EXPECT_EQ(animo->transform().localEulerAngles(), Vec3{});
  EXPECT_TRUE(logLines().empty());
}

TEST_F(ItwanaScene, GameobjectAxisWithoutLocationPreparesNothing) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::To;
    t.axis = Axis::Gameobject;
    // Clears the Location that make() has set just before.
    t.Location = nullptr;
  });
  run(5);
  EXPECT_EQ(t.operationCode(), 0);
  EXPECT_EQ(animo->transform().position(), (Vec3{1, 1, 1}));
  // A missing Location is reported, whereas an unsupported pairing of method and axis passes in
  // silence.
  EXPECT_TRUE(rt.log().contains("itwana on \"animo\": no Location for the Gameobject axis"));
}

TEST_F(ItwanaScene, MoveToGameobjectReachesTheLocationsWorldPosition) {
  make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::To;
    t.axis = Axis::Gameobject;
  });
  run(30);
  Vec3 p = animo->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-3f);
  EXPECT_NEAR(p.y, 20, 1e-3f);
  EXPECT_NEAR(p.z, 30, 1e-3f);
}

TEST_F(ItwanaScene, RepeatRestoresTheTransformOfTheLastEnableAndStartsAgain) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Scale;
    t.method = Method::To;
    t.axis = Axis::X;
    t.repeat = true;
  });
  // Ten frames are 0.2 s of the 0.5 s tween, so the object is switched off below while the scale
  // is still changing.
  run(10);
  EXPECT_GT(animo->transform().localScale().x, 1.1f);
  // Position and rotation are changed by hand, so the checks show that the whole transform is
  // restored and not just the scale that the tween drives.
  animo->transform().setLocalPosition({7, 7, 7});
  animo->transform().setLocalEulerAngles({0, 0, 30});
  animo->setActive(false);
  EXPECT_EQ(animo->transform().localScale(), Vec3::one());
  EXPECT_EQ(animo->transform().localPosition(), (Vec3{1, 1, 1}));
  EXPECT_NEAR(animo->transform().localEulerAngles().z, 0, 1e-3f);

  // A new enable captures the new starting transform and runs again from it.
  animo->transform().setLocalPosition({4, 4, 4});
  animo->setActive(true);
  // The code is checked before another frame runs, so with repeat the enable itself prepares the
  // operation again; only the first time does that wait for the start hook.
  EXPECT_EQ(t.operationCode(), 1);
  run(30);
  EXPECT_NEAR(animo->transform().localScale().x, 2, 1e-3f);
  animo->setActive(false);
  EXPECT_EQ(animo->transform().localScale(), Vec3::one());
  EXPECT_EQ(animo->transform().localPosition(), (Vec3{4, 4, 4}));
}

TEST_F(ItwanaScene, AClickSeenOnceLetsEveryRepeatRunWithoutANewClick) {
  itwana& t = make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::To;
    t.axis = Axis::Y;
    t.Onclick = true;
    t.repeat = true;
  });
  run(5);
  t.OnClickTwana();
  run(30);
  EXPECT_NEAR(animo->transform().position().y, 3, 1e-3f);
  // Switching off puts y back from 3 to 1. Switching on returns the code from 27 to 8, and the
  // remembered click lets the next frame play the move again.
  animo->setActive(false);
  animo->setActive(true);
  EXPECT_EQ(t.operationCode(), 8);
  EXPECT_EQ(animo->transform().position(), (Vec3{1, 1, 1}));
  rt.frame(kFrame);
  EXPECT_EQ(t.operationCode(), 27);
  run(30);
  EXPECT_NEAR(animo->transform().position().y, 3, 1e-3f);
}

TEST_F(ItwanaScene, IgnoreTimeScaleRunsWhileThePauseHolds) {
  // At scale 0 no game time passes, so z can get from 1 to 4 only if the tween runs on unscaled
  // time.
  rt.setTimeScale(0);
  itwana& t = make([](itwana& t) {
    t.type = Type::Move;
    t.method = Method::To;
    t.axis = Axis::Z;
    t.ignoreTimeScale = true;
  });
  run(30);
  EXPECT_TRUE(t.arguments().getBool("ignoretimescale"));
  EXPECT_NEAR(animo->transform().position().z, 4, 1e-3f);
}

TEST_F(ItwanaScene, StabPlaysItsClipAndFollowPathRunsThroughThePoints) {
  auto& sound = rt.service<audio::Audio>();
  make([](itwana& t) { t.type = Type::Stab; });
  // No delay is set here, so one frame is enough for the clip to play; the table test sets one to
  // keep it waiting.
  rt.frame(kFrame);
  ASSERT_EQ(sound.nullBackend()->plays().size(), 1u);
  EXPECT_EQ(sound.nullBackend()->plays()[0].clip, "chime");
  EXPECT_FLOAT_EQ(sound.nullBackend()->plays()[0].volume, 0.75f);
  EXPECT_FLOAT_EQ(sound.nullBackend()->plays()[0].pitch, 1.25f);

  // A separate object keeps the path motion apart from animo, which already carries the Stab
  // component.
  engine::GameObject* rider = rt.createObject("rider");
  tween::registerPath(rt, "loop", {{0, 5, 0}, {5, 5, 5}});
  rt.beginBuild();
  auto* path = rider->addComponent<itwana>();
  path->type = Type::FollowPath;
  path->pathName = "loop";
  path->time = 1;
  // A linear curve makes progress follow time, so 26 frames, 0.52 s of the 1 s run, bring the
  // rider about halfway. The shared spring curve would not keep that relation.
  path->easeType = itwana::EaseType::linear;
  rt.endBuild();
  run(26);  // halfway: the first point
  Vec3 mid = rider->transform().position();
  EXPECT_NEAR(mid.y, 5, 1e-2f);
  // 56 frames in total are 1.12 s, past the end of the 1 s run, so z has arrived at the 5 of the
  // last point.
  run(30);
  EXPECT_NEAR(rider->transform().position().z, 5, 1e-3f);
}

}  // namespace
