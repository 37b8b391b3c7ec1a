// A run's record, byte by byte: what is written reads back the same, moves of one finger within
// a frame are kept as the last, a minute of steering stays within a few kilobytes, and bytes that
// are not a whole record are refused with a reason (cut anywhere, changed anywhere), never read
// past their end.

#include <gtest/gtest.h>

#include <cstdio>
#include <variant>

#include "app/replay/record_text.h"
#include "app/replay/run_record.h"

namespace {

using namespace replay;

RunEvent touch(std::uint32_t frame, std::uint32_t finger, TouchPhase phase, float x, float y) {
  RunEvent e;
  e.kind = RunEvent::Kind::Touch;
  e.frame = frame;
  e.finger = finger;
  e.phase = phase;
  e.x = x;
  e.y = y;
  return e;
}

RunEvent other(RunEvent::Kind kind, std::uint32_t frame, std::uint8_t code = 0, std::string text = {}) {
  RunEvent e;
  e.kind = kind;
  e.frame = frame;
  e.code = code;
  e.text = std::move(text);
  return e;
}

// A record with a start that goes on from an earlier load and an event of every kind.
RunRecord everything() {
  RunRecord r;
  r.version = "9.9.9";
  r.claims = {5000, 1234, -40, 4};
  r.start.scene = 0;
  r.start.seed = 0xdeadbeef;
  r.start.screen = {1080, 2340, 96.5f, 48};
  r.start.isRestart = true;
  r.start.colorNo = 3;
  r.start.multiplier = 0.75f;
  r.start.saved = {{"coins", 120}, {"SelectedBall", std::string("ball_ruby")}, {"myhigh", -1}};
  Carried c;
  c.clocks = {12.5f, 13.25f, 1.0f / 60, 1.0f / 60, 0.0125f, 800};
  c.calendar = CalendarState{638500000000000000, 120, -36000000000, false};
  c.ads.placementInitialized = true;
  c.ads.gameId = "1234567";
  c.ads.bannerPosition = 1;
  c.ads.slots = {{"banner", 2, 0}, {"rewardedVideo", 1, 0.4}, {"video", 0, 0}};
  c.ads.waiting = {{0, "video", 2}};
  c.ads.unitInitialized = true;
  c.ads.appId = "ca-app-pub";
  c.fingers.held = {{1, 300.5f, 400, true}};
  c.fingers.primary = 1;
  c.fingers.lastX = 300.5f;
  c.fingers.lastY = 400;
  r.start.carried = c;

  r.events = {touch(0, 0, TouchPhase::Began, 540, 960),
              touch(1, 0, TouchPhase::Moved, 543, 955),   // small
              touch(2, 0, TouchPhase::Moved, 600.5f, 700),  // large, half a pixel
              touch(2, 1, TouchPhase::Began, 100, 1800),    // another finger, same frame
              touch(3, 0, TouchPhase::Moved, 601.3f, 699.7f),  // off the half pixels
              touch(40, 1, TouchPhase::Stationary, 100, 1800),
              touch(41, 1, TouchPhase::Canceled, 100, 1800),
              touch(300, 0, TouchPhase::Ended, 610, 690),  // frames beyond the tag's count, after an exact one
              other(RunEvent::Kind::Text, 301, 0, "Ann"),
              other(RunEvent::Kind::Text, 301, 2),
              other(RunEvent::Kind::Pause, 302, 1),
              other(RunEvent::Kind::Pause, 9000, 0),
              other(RunEvent::Kind::AdEnd, 9100, 4),
              other(RunEvent::Kind::Script, 9101, 0, R"({"call": "Ui_Manager._SkinOpen"})")};
  RunEvent clock = other(RunEvent::Kind::ClockRead, 9000);
  clock.ticks = 638500000000000000;
  clock.offsetMinutes = -300;
  r.events.insert(r.events.begin() + 12, clock);
  RunEvent screen = other(RunEvent::Kind::Screen, 9102);
  screen.screen = {1920, 1080, 0, 0};
  r.events.push_back(screen);
  return r;
}

RunRecord read(const std::vector<std::uint8_t>& bytes) {
  auto parsed = readRunRecord(bytes);
  if (auto* e = std::get_if<RecordError>(&parsed)) ADD_FAILURE() << e->message;
  return std::holds_alternative<RunRecord>(parsed) ? std::get<RunRecord>(parsed) : RunRecord{};
}

TEST(RunRecord, WhatIsWrittenReadsBackTheSame) {
  const RunRecord r = everything();
  RunRecord back = read(writeRunRecord(r));
  EXPECT_EQ(back.version, r.version);
  EXPECT_EQ(back.claims, r.claims);
  EXPECT_EQ(back.start, r.start);
  EXPECT_EQ(back.events, r.events);

  auto header = readRunHeader(writeRunRecord(r));
  ASSERT_TRUE(std::holds_alternative<RunHeader>(header));
  EXPECT_EQ(std::get<RunHeader>(header).version, "9.9.9");
  EXPECT_EQ(std::get<RunHeader>(header).claims, r.claims);
}

TEST(RunRecord, MovesOfOneFingerInAFrameAreKeptAsTheLast) {
  EventWriter w;
  w.add(touch(3, 0, TouchPhase::Began, 500, 500));
  w.add(touch(4, 0, TouchPhase::Moved, 510, 500));
  w.add(touch(4, 0, TouchPhase::Moved, 520, 505));  // the same frame: the last counts
  w.add(touch(4, 1, TouchPhase::Moved, 10, 10));    // another finger: kept apart
  w.add(touch(4, 0, TouchPhase::Moved, 530, 505));  // after it: kept apart too
  w.add(touch(5, 0, TouchPhase::Moved, 531, 505));  // the next frame
  RunRecord r;
  r.version = "v";
  r.start.screen = {1080, 1920, 0, 0};
  RunRecord back = read(writeRunRecord(r.version, r.claims, r.start, w.ended()));
  std::vector<RunEvent> expected = {touch(3, 0, TouchPhase::Began, 500, 500), touch(4, 0, TouchPhase::Moved, 520, 505),
                                    touch(4, 1, TouchPhase::Moved, 10, 10), touch(4, 0, TouchPhase::Moved, 530, 505),
                                    touch(5, 0, TouchPhase::Moved, 531, 505)};
  EXPECT_EQ(back.events, expected);
}

TEST(RunRecord, AMinuteOfSteeringTakesAFewKilobytes) {
  // A finger down all minute, moving every frame as a player's does while steering: a few pixels
  // a frame, faster now and then.
  EventWriter w;
  float x = 540, y = 960;
  w.add(touch(0, 0, TouchPhase::Began, x, y));
  for (std::uint32_t frame = 1; frame <= 3600; ++frame) {
    float fast = frame % 90 < 10 ? 6 : 1;
    x += static_cast<float>((frame / 37) % 3) * fast - fast;
    y += static_cast<float>((frame / 53) % 3) * fast - fast;
    w.add(touch(frame, 0, TouchPhase::Moved, x, y));
  }
  std::size_t size = w.ended().size();
  std::printf("a minute of steering: %zu bytes\n", size);
  EXPECT_LT(size, 10 * 1024u);
}

TEST(RunRecord, BytesThatAreNotAWholeRecordAreRefusedWithAReason) {
  const std::vector<std::uint8_t> good = writeRunRecord(everything());
  // Cut anywhere: refused as cut short, or (where the cut falls in a count) as bad.
  for (std::size_t n = 0; n < good.size(); ++n) {
    auto parsed = readRunRecord({good.data(), n});
    ASSERT_TRUE(std::holds_alternative<RecordError>(parsed)) << "cut at " << n;
    EXPECT_FALSE(std::get<RecordError>(parsed).message.empty());
  }
  EXPECT_EQ(std::get<RecordError>(readRunRecord({good.data(), good.size() - 1})).reason, RecordError::Reason::Truncated);
  // Changed anywhere: read as some record or refused, never past the bytes given.
  for (std::size_t i = 0; i < good.size(); ++i)
    for (std::uint8_t flip : {0x01, 0x80, 0xff}) {
      std::vector<std::uint8_t> changed = good;
      changed[i] ^= flip;
      auto parsed = readRunRecord(changed);
      if (auto* e = std::get_if<RecordError>(&parsed)) {
        EXPECT_FALSE(e->message.empty());
      }
    }
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> otherLayout = good;
  otherLayout[4] = kLayout + 1;
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  for (const Case& c : {Case{"no record", {'P', 'K', 3, 4, 1}}, Case{"another layout", otherLayout},
                        Case{"bytes after its end", longer}}) {
    auto parsed = readRunRecord(c.bytes);
    ASSERT_TRUE(std::holds_alternative<RecordError>(parsed)) << c.what;
    EXPECT_EQ(std::get<RecordError>(parsed).reason, RecordError::Reason::BadFormat) << c.what;
  }
}

TEST(RecordText, ARecordGoesToTextAndBack) {
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < 8; ++n) {
    auto back = recordFromText(recordToText(bytes));
    ASSERT_TRUE(back.has_value()) << n;
    EXPECT_EQ(*back, bytes);
    bytes.push_back(static_cast<std::uint8_t>(0xff - 37 * n));
  }
  EXPECT_EQ(recordToText(std::vector<std::uint8_t>{'S', 'K', 'Y', 'R'}), "U0tZUg==");
  for (const char* bad : {"U0tZUg=", "U0t*Ug==", "U0=ZUg==", "U0tZU=g=", "===="})
    EXPECT_FALSE(recordFromText(bad).has_value()) << bad;
}

}  // namespace
