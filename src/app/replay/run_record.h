#pragma once
// A run's record: everything one run of the game depends on, and every event that reached it
// from outside, in a compact binary form. The game steps in fixed frames, so a run replays from
// its record alone, to the same distance on every platform.
//
// A run begins when a scene load has removed the old scene and is about to build the new one:
// the launch's first load, or a later one (a restart, the home button). It ends at any frame
// after that: a record may be taken mid-run (the score sent when the ball is lost) or when the
// next load begins. Frames are the host's frames of 1/60 s, counted from the start, whether or
// not the game stepped in them (a full-screen ad stops the game, not the frames).
//
// Layout. Numbers are LEB128 varints ("v"), zigzag varints for signed ones ("z"), or raw
// little-endian ("u8", "u32", "f32", "f64"); a string is a "v" length and its UTF-8 bytes.
//
//   magic     "SKYR"
//   layout    u8        kLayout; any other is refused as another layout
//   version   string    the game's version that played it (replayVersion())
//   claims    v frames, z distance (whole meters), z coins (the coin balance's change), u8 ending
//             (the game's state at the end: 0 Loading, 1 Ready, 2 Running, 3 LevelComplete,
//             4 LevelFailed)
//   start     v scene, u32 seed (the random source's, for this scene)
//             screen: v width, v height (pixels), f32 inset top, f32 inset bottom
//             u8 flags (1 the restart flag, 2 the revive video seen, 4 the pre-menu flag),
//             z the picker's colour, f32 the launch power the last scene left
//             v count, then each saved value: string key, u8 0 + z int | u8 1 + string
//             u8 carried: 0 for the launch's first load, 1 for a later one, which goes on with
//             what the launch kept (below)
//   carried   clocks: f32 time, f32 unscaled time, f32 frame time, f32 unscaled frame time,
//             f32 the fixed step's remainder, v frame count
//             calendar: u8 present; then z clock ticks, z offset minutes, z test offset ticks,
//             u8 window open
//             placement ads: u8 initialised, string game id, u8 test mode, u8 banner position,
//             u8 banner shown, v count of (string placement, u8 state, f64 load remaining),
//             v count of waiting calls (u8 kind, string text, u8 result)
//             unit ads: u8 initialised, string application id
//             fingers held: v count of (v finger, f32 x, f32 y, u8 on a control), u8 a primary
//             finger, v its id, f32 last pointer x, f32 last pointer y
//   events    v byte length, then the events, the last one End
//
// An event is a tag byte, kind in the low four bits, frames since the previous event in the
// high four (15: a v of the frames beyond 15 follows), then the kind's fields. Touches name no
// finger: they are the current finger's (finger 0 until a Finger event). Their positions are
// screen pixels (y up) in steps of half a pixel, relative to the previous such touch's (0, 0
// before the first); a position off those steps is written whole instead (kind 14):
//   0 Moved, small       u8: dx + 8 in the high four bits, dy + 8 in the low four (-8..7)
//   1 Moved              z dx, z dy
//   2 Began 3 Ended 4 Canceled 5 Stationary    z dx, z dy
//   14 Touch, exact      u8 phase (0 began, 1 moved, 2 stationary, 3 ended, 4 canceled),
//                        f32 x, f32 y; the previous position stays as it was
//   6 Finger             v finger: the current finger from now on
//   7 Text               u8 kind (0 insert, 1 replace, 2 erase, 3 commit, 4 cancel), string
//   8 Pause              u8 1 to the background, 0 back
//   9 Ad end             u8 how the shown ad was ended (0 finished, 1 skipped, 2 closed,
//                        3 failed, 4 earned)
//   10 Clock read        z ticks since the previous read's (0 before the first), z offset
//                        minutes: what the device's clock said when the game read it
//   11 Screen            v width, v height, f32 inset top, f32 inset bottom
//   12 Script            string: a script line that changed the game some other way (tests)
//   13 End
// Inputs (touches, text, pauses, ad ends, screens, script lines) reach the game before the frame
// numbered so starts; a clock read is what the game read during that frame.
//
// Several moves of one finger queued for the same frame are kept as the last one: the frame
// sees the same finger at the same place either way. Steering takes 2 or 3 bytes a frame the
// finger moves (the window's and the page's feeds report pixels or half pixels).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace replay {

inline constexpr std::uint8_t kLayout = 1;

struct RunClaims {
  std::uint32_t frames = 0;
  std::int32_t distance = 0;  // whole meters
  std::int32_t coins = 0;     // the coin balance's change over the run
  std::uint8_t ending = 0;    // the game's state at the end (numbers above)
  bool operator==(const RunClaims&) const = default;
};

struct ScreenShape {
  std::uint32_t width = 0, height = 0;  // pixels
  float insetTop = 0, insetBottom = 0;  // the safe area's, pixels
  bool operator==(const ScreenShape&) const = default;
};

struct SavedValue {
  std::string key;
  std::variant<std::int32_t, std::string> value;
  bool operator==(const SavedValue&) const = default;
};

struct RunClocks {
  float time = 0, unscaledTime = 0, deltaTime = 0, unscaledDeltaTime = 0, fixedRemainder = 0;
  std::uint64_t frameCount = 0;
  bool operator==(const RunClocks&) const = default;
};

struct CalendarState {
  std::int64_t nowTicks = 0;
  std::int32_t nowOffsetMinutes = 0;
  std::int64_t testOffsetTicks = 0;
  bool windowOpen = false;
  bool operator==(const CalendarState&) const = default;
};

struct AdSlot {
  std::string name;
  std::uint8_t state = 0;  // 0 idle, 1 loading, 2 ready
  double loadRemaining = 0;
  bool operator==(const AdSlot&) const = default;
};

struct AdCall {
  std::uint8_t kind = 0;  // 0 ready, 1 start, 2 error, 3 finish
  std::string text;
  std::uint8_t result = 0;  // 0 failed, 1 skipped, 2 finished
  bool operator==(const AdCall&) const = default;
};

struct AdsState {
  bool placementInitialized = false;
  std::string gameId;
  bool testMode = false;
  std::uint8_t bannerPosition = 0;  // 0 top, 1 bottom
  bool bannerVisible = false;
  std::vector<AdSlot> slots;
  std::vector<AdCall> waiting;
  bool unitInitialized = false;
  std::string appId;
  bool operator==(const AdsState&) const = default;
};

struct HeldFinger {
  std::uint32_t finger = 0;
  float x = 0, y = 0;
  bool onControl = false;
  bool operator==(const HeldFinger&) const = default;
};

struct Fingers {
  std::vector<HeldFinger> held;
  std::optional<std::uint32_t> primary;
  float lastX = 0, lastY = 0;
  bool operator==(const Fingers&) const = default;
};

// What a later load goes on with from the runs of its launch before it.
struct Carried {
  RunClocks clocks;
  std::optional<CalendarState> calendar;
  AdsState ads;
  Fingers fingers;
  bool operator==(const Carried&) const = default;
};

struct RunStart {
  std::uint32_t scene = 0;
  std::uint32_t seed = 0;
  ScreenShape screen;
  bool isRestart = false, isAdSeen = false, preMainMenu = true;
  std::int32_t colorNo = 0;
  float multiplier = 0;
  std::vector<SavedValue> saved;
  std::optional<Carried> carried;  // empty: the launch's first load
  bool operator==(const RunStart&) const = default;
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct RunEvent {
  enum class Kind : std::uint8_t { Touch, Text, Pause, AdEnd, ClockRead, Screen, Script };
  Kind kind = Kind::Touch;
  std::uint32_t frame = 0;
  // Touch
  std::uint32_t finger = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;  // screen pixels, y up
  // Text: its kind in `code`, its text in `text`; Pause: `code` 1 away, 0 back; AdEnd: `code`;
  // Script: `text`.
  std::uint8_t code = 0;
  std::string text;
  // ClockRead
  std::int64_t ticks = 0;
  std::int32_t offsetMinutes = 0;
  // Screen
  ScreenShape screen;
  bool operator==(const RunEvent&) const = default;
};

// The events of a run as they come, encoded at once into room kept for them, so recording
// costs the heap nothing until that room is full (kInitialRoom: minutes of steering); past the
// most a record may hold it stops taking events and says so.
class EventWriter {
 public:
  static constexpr std::size_t kInitialRoom = 64 * 1024;
  static constexpr std::size_t kMostBytes = 4 * 1024 * 1024;

  EventWriter();
  // Forgets every event: a new run.
  void restart();
  void add(const RunEvent& event);
  // True once an event did not fit: the run is too long to keep.
  bool overflowed() const { return overflowed_; }
  // The encoded events so far, ended (what goes into a record; the writer goes on).
  std::vector<std::uint8_t> ended() const;

 private:
  struct Pen {
    std::uint32_t frame = 0;
    std::uint32_t finger = 0;
    std::int64_t x = 0, y = 0;  // half pixels
    std::int64_t ticks = 0;
  };
  static void encode(std::vector<std::uint8_t>& out, Pen& pen, const RunEvent& event);

  std::vector<std::uint8_t> bytes_;
  Pen pen_;
  std::optional<RunEvent> heldMove_;  // the last move, until a later report shows it final
  bool overflowed_ = false;
};

struct RunRecord {
  std::string version;
  RunClaims claims;
  RunStart start;
  std::vector<RunEvent> events;
};

// Why bytes are not a record.
struct RecordError {
  enum class Reason { BadFormat, Truncated };
  Reason reason;
  std::string message;
};

// The record's bytes, its events from `events` (EventWriter::ended()).
std::vector<std::uint8_t> writeRunRecord(std::string_view version, const RunClaims& claims, const RunStart& start,
                                         std::span<const std::uint8_t> events);
// The same from a whole record (its events encoded again).
std::vector<std::uint8_t> writeRunRecord(const RunRecord& record);
// The whole record; bytes after its end are refused as a bad format.
std::variant<RunRecord, RecordError> readRunRecord(std::span<const std::uint8_t> bytes);

// The version and the claims alone, read without the rest.
struct RunHeader {
  std::string version;
  RunClaims claims;
};
std::variant<RunHeader, RecordError> readRunHeader(std::span<const std::uint8_t> bytes);

}  // namespace replay
