/*
 * Turns a run's record into bytes and back: four letters, a layout number, the version, the
 * claims, the start, then a length and a block of events. Out and In handle the same basic shapes,
 * and the write and read functions must go through the fields in the same order, or everything
 * after the difference is misread. Events are stored as steps from the previous one, so
 * EventWriter and readEvents each keep a pen that has to move in the same way. In holds on to its
 * first error, which lets the readers run on and check later.
 */
#include "app/replay/run_record.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace replay {
namespace {

constexpr char kMagic[4] = {'S', 'K', 'Y', 'R'};
// A touch beyond this many pixels from the screen's corner is no touch a screen gives.
constexpr std::int64_t kFarthestPixel = 1 << 20;
// Touch positions are stored in half pixels, so the bound doubles: 1048576 pixels are 2097152
// halves.
constexpr std::int64_t kFarthestHalf = 2 * kFarthestPixel;
constexpr std::uint32_t kLargestScreen = 16384;
constexpr std::uint8_t kLastEnding = 4;
// A limit for reading, in bytes: 65536 is still taken, one more is refused before any text is
// copied.
constexpr std::size_t kLongestString = 64 * 1024;

// The bits of a number as stored, and back (the web build's library has no std::bit_cast).
template <class To, class From>
To sameBits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes is the defined way to see a float as an integer; a pointer cast would break
  // the aliasing rules.
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// The low four bits of an event's first byte. These numbers are the stored format, so changing one
// makes existing records read as something else. kMoved to kStationary must also stay in a row,
// because readEvents subtracts kMoved to index its table of phases.
enum Tag : std::uint8_t {
  kMovedSmall = 0,
  kMoved = 1,
  kBegan = 2,
  kEnded = 3,
  kCanceled = 4,
  kStationary = 5,
  kFinger = 6,
  kText = 7,
  kPause = 8,
  kAdEnd = 9,
  kClockRead = 10,
  kScreen = 11,
  kScript = 12,
  kEnd = 13,
  kTouchExact = 14,
};
// The high four bits of a tag hold the frames since the last event. Up to 14 fit directly; 15
// means that a number with the remainder follows, so 20 frames are stored as 15 and then 5.
constexpr std::uint8_t kFramesInTag = 15;

// ---------------------------------------------------------------- writing

class Out {
 public:
  explicit Out(std::vector<std::uint8_t>& bytes) : b_(bytes) {}
  void u8(std::uint8_t v) { b_.push_back(v); }
  void flag(bool v) { u8(v ? 1 : 0); }
  // Seven bits to a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
  // 0x02, and anything below 128 takes one byte.
  void v(std::uint64_t v) {
    while (v >= 0x80) {
      u8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    u8(static_cast<std::uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. Without it, -1 would take ten bytes.
  void z(std::int64_t v) { this->v((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  // Lowest byte first by shifting, so the bytes are the same whatever order the machine stores its
  // numbers in.
  void raw(std::uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) u8(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void u32(std::uint32_t v) { raw(v, 4); }
  // Stores the exact bits, so a replay starts from the very same value and not from a rounded one.
  void f32(float v) { raw(sameBits<std::uint32_t>(v), 4); }
  void f64(double v) { raw(sameBits<std::uint64_t>(v), 8); }
  void str(std::string_view s) {
    v(s.size());
    b_.insert(b_.end(), s.begin(), s.end());
  }
  void bytes(std::span<const std::uint8_t> s) { b_.insert(b_.end(), s.begin(), s.end()); }

 private:
  std::vector<std::uint8_t>& b_;
};

void writeScreen(Out& o, const ScreenShape& s) {
  o.v(s.width);
  o.v(s.height);
  o.f32(s.insetTop);
  o.f32(s.insetBottom);
}

void writeClaims(Out& o, const RunClaims& c) {
  o.v(c.frames);
  o.z(c.distance);
  o.z(c.coins);
  o.u8(c.ending);
}

// An optional part has a flag before it and a list has its count, which is how readCarried knows
// what follows.
void writeCarried(Out& o, const Carried& c) {
  o.f32(c.clocks.time);
  o.f32(c.clocks.unscaledTime);
  o.f32(c.clocks.deltaTime);
  o.f32(c.clocks.unscaledDeltaTime);
  o.f32(c.clocks.fixedRemainder);
  o.v(c.clocks.frameCount);
  o.flag(c.calendar.has_value());
  if (c.calendar) {
    o.z(c.calendar->nowTicks);
    o.z(c.calendar->nowOffsetMinutes);
    o.z(c.calendar->testOffsetTicks);
    o.flag(c.calendar->windowOpen);
  }
  const AdsState& a = c.ads;
  o.flag(a.placementInitialized);
  o.str(a.gameId);
  o.flag(a.testMode);
  o.u8(a.bannerPosition);
  o.flag(a.bannerVisible);
  o.v(a.slots.size());
  for (const AdSlot& s : a.slots) {
    o.str(s.name);
    o.u8(s.state);
    o.f64(s.loadRemaining);
  }
  o.v(a.waiting.size());
  for (const AdCall& call : a.waiting) {
    o.u8(call.kind);
    o.str(call.text);
    o.u8(call.result);
  }
  o.flag(a.unitInitialized);
  o.str(a.appId);
  o.v(c.fingers.held.size());
  for (const HeldFinger& f : c.fingers.held) {
    o.v(f.finger);
    o.f32(f.x);
    o.f32(f.y);
    o.flag(f.onControl);
  }
  o.flag(c.fingers.primary.has_value());
  // Written even when there is no primary finger, as 0. The reader takes this number whatever the
  // flag says, so leaving it out would shift all that comes after.
  o.v(c.fingers.primary.value_or(0));
  o.f32(c.fingers.lastX);
  o.f32(c.fingers.lastY);
}

void writeStart(Out& o, const RunStart& s) {
  o.v(s.scene);
  o.u32(s.seed);
  writeScreen(o, s.screen);
  // Three flags share a byte: a restart with preMainMenu set is 1 + 4 = 5.
  o.u8(static_cast<std::uint8_t>((s.isRestart ? 1 : 0) | (s.isAdSeen ? 2 : 0) | (s.preMainMenu ? 4 : 0)));
  o.z(s.colorNo);
  o.f32(s.multiplier);
  o.v(s.saved.size());
  for (const SavedValue& value : s.saved) {
    o.str(value.key);
    if (const auto* number = std::get_if<std::int32_t>(&value.value)) {
      // The type byte comes before the value: 0 for a number, 1 for a text.
      o.u8(0);
      o.z(*number);
    } else {
      o.u8(1);
      o.str(std::get<std::string>(value.value));
    }
  }
  o.flag(s.carried.has_value());
  if (s.carried) writeCarried(o, *s.carried);
}

// Gives the general tag for a phase. The short form, kMovedSmall, is chosen in encode, where the
// size of the move is known.
Tag touchTag(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return kBegan;
    case TouchPhase::Moved: return kMoved;
    case TouchPhase::Stationary: return kStationary;
    case TouchPhase::Ended: return kEnded;
    case TouchPhase::Canceled: return kCanceled;
  }
  return kMoved;
}

// ---------------------------------------------------------------- reading

class In {
 public:
  explicit In(std::span<const std::uint8_t> bytes) : b_(bytes) {}
  bool failed() const { return error_.has_value(); }
  // Call only after failed() has returned true, since there is no error to refer to before that.
  const RecordError& error() const { return *error_; }
  std::size_t left() const { return b_.size() - at_; }

  // Keeps the first problem. Those after it are often just its consequences and would hide the
  // cause.
  void bad(const std::string& what) {
    if (!error_) error_ = RecordError{RecordError::Reason::BadFormat, what};
  }
  std::uint8_t u8() {
    // After a failure every read gives zero or an empty value without moving on, so callers can
    // read a row of fields and check once.
    if (failed()) return 0;
    if (at_ >= b_.size()) {
      error_ = RecordError{RecordError::Reason::Truncated, "the record ends early"};
      return 0;
    }
    return b_[at_++];
  }
  bool flag(const char* what) {
    std::uint8_t f = u8();
    if (f > 1) bad(std::string(what) + " is neither 0 nor 1");
    return f == 1;
  }
  std::uint64_t v() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t byte = u8();
      if (failed()) return 0;
      // Nine bytes carry 63 bits, so a tenth may add only the last one. A larger value there, or a
      // sign that more bytes follow, would not fit in 64 bits.
      if (shift == 63 && byte > 1) break;
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value;
    }
    bad("a number is longer than 64 bits");
    return 0;
  }
  std::int64_t z() {
    std::uint64_t u = v();
    // Undoes the fold of Out::z: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
  }
  // A number that must lie in [min, max].
  std::int64_t zIn(std::int64_t min, std::int64_t max, const char* what) {
    std::int64_t value = z();
    if (value < min || value > max) bad(std::string(what) + " is out of range");
    // A number out of range comes back as 0, so the narrowing casts at the call sites never see
    // it.
    return value < min || value > max ? 0 : value;
  }
  std::uint64_t vUpTo(std::uint64_t max, const char* what) {
    std::uint64_t value = v();
    if (value > max) bad(std::string(what) + " is out of range");
    return value > max ? 0 : value;
  }
  // A count of things of at least one byte each: more than the bytes left cannot all follow.
  std::size_t count() {
    std::uint64_t value = v();
    // Caps the loops that use the count: a short record that claims a billion entries fails here
    // and not after a long run of reads and allocations.
    if (value > left() && !failed()) error_ = RecordError{RecordError::Reason::Truncated, "the record ends early"};
    return failed() ? 0 : static_cast<std::size_t>(value);
  }
  std::uint64_t raw(int bytes) {
    std::uint64_t bits = 0;
    for (int i = 0; i < bytes; ++i) bits |= static_cast<std::uint64_t>(u8()) << (8 * i);
    return bits;
  }
  std::uint32_t u32() { return static_cast<std::uint32_t>(raw(4)); }
  float f32(const char* what) {
    float value = sameBits<float>(static_cast<std::uint32_t>(raw(4)));
    if (!std::isfinite(value)) bad(std::string(what) + " is not a finite number");
    // Putting 0 in place of a NaN matters to place(), whose range test a NaN would pass, as it
    // compares false with everything.
    return std::isfinite(value) ? value : 0;
  }
  // A position on (or near) a screen, in pixels.
  float place(const char* what) {
    float value = f32(what);
    if (value < -kFarthestPixel || value > kFarthestPixel) bad(std::string(what) + " lies off any screen");
    return value;
  }
  double f64(const char* what) {
    double value = sameBits<double>(raw(8));
    if (!std::isfinite(value)) bad(std::string(what) + " is not a finite number");
    return std::isfinite(value) ? value : 0;
  }
  std::string str(const char* what) {
    std::uint64_t size = v();
    if (failed()) return {};
    if (size > kLongestString) {
      bad(std::string(what) + " is too long");
      return {};
    }
    // Checked against what is left before the string is made, so a false length neither allocates
    // nor reads past the end.
    if (size > left()) {
      error_ = RecordError{RecordError::Reason::Truncated, "the record ends early"};
      return {};
    }
    std::string s(reinterpret_cast<const char*>(b_.data() + at_), static_cast<std::size_t>(size));
    at_ += static_cast<std::size_t>(size);
    return s;
  }
  std::span<const std::uint8_t> take(std::size_t size) {
    if (failed()) return {};
    if (size > left()) {
      error_ = RecordError{RecordError::Reason::Truncated, "the record ends early"};
      return {};
    }
    // A view into the caller's bytes and not a copy, so they must stay alive while the part is
    // read.
    auto part = b_.subspan(at_, size);
    at_ += size;
    return part;
  }

 private:
  std::span<const std::uint8_t> b_;
  std::size_t at_ = 0;
  std::optional<RecordError> error_;
};

ScreenShape readScreen(In& in) {
  ScreenShape s;
  s.width = static_cast<std::uint32_t>(in.vUpTo(kLargestScreen, "the screen's width"));
  s.height = static_cast<std::uint32_t>(in.vUpTo(kLargestScreen, "the screen's height"));
  s.insetTop = in.f32("the screen's top inset");
  s.insetBottom = in.f32("the screen's bottom inset");
  // Together with the limits above, each side must lie between 1 and 16384.
  if (!in.failed() && (s.width == 0 || s.height == 0)) in.bad("the screen has no size");
  return s;
}

void readHeader(In& in, RunHeader& h) {
  // A wrong letter is reported as a bad format, but a file that stops within these four bytes is
  // reported as ending early.
  for (char c : kMagic)
    if (in.u8() != static_cast<std::uint8_t>(c) && !in.failed()) in.bad("this is not a run's record");
  if (in.failed()) return;
  // The layout comes before the fields it governs, so a record of another layout is turned down
  // before its version or claims are taken.
  if (std::uint8_t layout = in.u8(); !in.failed() && layout != kLayout)
    in.bad("the record's layout " + std::to_string(layout) + " is not this game's " + std::to_string(kLayout));
  h.version = in.str("the version");
  h.claims.frames = static_cast<std::uint32_t>(in.vUpTo(std::numeric_limits<std::uint32_t>::max(), "the frames"));
  h.claims.distance = static_cast<std::int32_t>(in.zIn(INT32_MIN, INT32_MAX, "the distance"));
  h.claims.coins = static_cast<std::int32_t>(in.zIn(INT32_MIN, INT32_MAX, "the coins"));
  h.claims.ending = in.u8();
  if (!in.failed() && h.claims.ending > kLastEnding) in.bad("the ending is not a state of the game");
}

Carried readCarried(In& in) {
  Carried c;
  c.clocks.time = in.f32("the clock");
  c.clocks.unscaledTime = in.f32("the clock");
  c.clocks.deltaTime = in.f32("the frame time");
  c.clocks.unscaledDeltaTime = in.f32("the frame time");
  c.clocks.fixedRemainder = in.f32("the fixed step's remainder");
  c.clocks.frameCount = in.v();
  if (in.flag("the calendar's flag")) {
    CalendarState cal;
    cal.nowTicks = in.z();
    cal.nowOffsetMinutes = static_cast<std::int32_t>(in.zIn(-24 * 60, 24 * 60, "the calendar's offset"));
    cal.testOffsetTicks = in.z();
    cal.windowOpen = in.flag("the calendar's window flag");
    c.calendar = cal;
  }
  AdsState& a = c.ads;
  a.placementInitialized = in.flag("the ads' flag");
  a.gameId = in.str("the ads' game id");
  a.testMode = in.flag("the ads' test mode");
  a.bannerPosition = static_cast<std::uint8_t>(in.vUpTo(1, "the banner's position"));
  a.bannerVisible = in.flag("the banner's flag");
  // The count is read once, when the loop starts. If an entry fails, the half-filled slot is still
  // added, but readRunRecord then returns the error and drops the whole start.
  for (std::size_t i = 0, n = in.count(); i < n && !in.failed(); ++i) {
    AdSlot slot;
    slot.name = in.str("a placement");
    slot.state = static_cast<std::uint8_t>(in.vUpTo(2, "a placement's state"));
    slot.loadRemaining = in.f64("a placement's load");
    a.slots.push_back(std::move(slot));
  }
  for (std::size_t i = 0, n = in.count(); i < n && !in.failed(); ++i) {
    AdCall call;
    call.kind = static_cast<std::uint8_t>(in.vUpTo(3, "an ad call"));
    call.text = in.str("an ad call");
    call.result = static_cast<std::uint8_t>(in.vUpTo(2, "an ad call's result"));
    a.waiting.push_back(std::move(call));
  }
  a.unitInitialized = in.flag("the unit ads' flag");
  a.appId = in.str("the unit ads' id");
  for (std::size_t i = 0, n = in.count(); i < n && !in.failed(); ++i) {
    HeldFinger f;
    f.finger = static_cast<std::uint32_t>(in.vUpTo(INT32_MAX, "a finger"));
    f.x = in.place("a finger's place");
    f.y = in.place("a finger's place");
    f.onControl = in.flag("a finger's control flag");
    c.fingers.held.push_back(f);
  }
  bool hasPrimary = in.flag("the primary finger's flag");
  auto primary = static_cast<std::uint32_t>(in.vUpTo(INT32_MAX, "the primary finger"));
  if (hasPrimary) c.fingers.primary = primary;
  c.fingers.lastX = in.place("the pointer's place");
  c.fingers.lastY = in.place("the pointer's place");
  return c;
}

RunStart readStart(In& in) {
  RunStart s;
  s.scene = static_cast<std::uint32_t>(in.vUpTo(INT32_MAX, "the scene"));
  s.seed = in.u32();
  s.screen = readScreen(in);
  std::uint8_t flags = in.u8();
  // Only the three lowest bits have a meaning, so 7 is the largest valid value.
  if (flags > 7) in.bad("unknown start flags");
  s.isRestart = flags & 1;
  s.isAdSeen = flags & 2;
  s.preMainMenu = flags & 4;
  s.colorNo = static_cast<std::int32_t>(in.zIn(INT32_MIN, INT32_MAX, "the colour"));
  s.multiplier = in.f32("the multiplier");
  for (std::size_t i = 0, n = in.count(); i < n && !in.failed(); ++i) {
    SavedValue value;
    value.key = in.str("a saved key");
    std::uint8_t type = in.u8();
    if (type == 0)
      value.value = static_cast<std::int32_t>(in.zIn(INT32_MIN, INT32_MAX, "a saved number"));
    else if (type == 1)
      value.value = in.str("a saved text");
    else
      in.bad("a saved value is neither a number nor a text");
    s.saved.push_back(std::move(value));
  }
  if (in.flag("the carried flag")) s.carried = readCarried(in);
  return s;
}

// What the next event is measured from. It starts at zero for each block, as the writer's pen
// does, and an update made on one side only would put every later event in the wrong place.
struct EventPen {
  std::uint32_t frame = 0;
  std::uint32_t finger = 0;
  std::int64_t x = 0, y = 0;  // half pixels
  std::int64_t ticks = 0;
};

// A position in half pixels, when it is one.
std::optional<std::int64_t> halves(float v) {
  float h = v * 2;
  // Written as a negated test so that a NaN is refused too. 10.5 gives 21 halves; 10.25 gives
  // 20.5, which is not whole and gives nothing.
  if (!(h >= -kFarthestHalf && h <= kFarthestHalf) || h != std::trunc(h)) return std::nullopt;
  return static_cast<std::int64_t>(h);
}

// The events up to End; false (with the error in `in`) when they do not parse.
void readEvents(In& in, std::vector<RunEvent>& events) {
  EventPen pen;
  while (!in.failed()) {
    std::uint8_t tag = in.u8();
    if (in.failed()) return;
    std::uint64_t frames = tag >> 4;
    if (frames == kFramesInTag) frames += in.v();
    if (pen.frame + frames > std::numeric_limits<std::uint32_t>::max()) return in.bad("an event's frame is out of range");
    pen.frame += static_cast<std::uint32_t>(frames);
    RunEvent e;
    e.frame = pen.frame;
    // Takes a step in half pixels and moves the pen by it. The bound is tested on the sum, because
    // a run of small steps can also leave the allowed area.
    auto place = [&](std::int64_t dx, std::int64_t dy) {
      pen.x += dx;
      pen.y += dy;
      if (pen.x < -kFarthestHalf || pen.x > kFarthestHalf || pen.y < -kFarthestHalf || pen.y > kFarthestHalf)
        in.bad("a touch lies off any screen");
      e.kind = RunEvent::Kind::Touch;
      e.finger = pen.finger;
      e.x = static_cast<float>(pen.x) / 2;
      e.y = static_cast<float>(pen.y) / 2;
    };
    switch (tag & 0x0f) {
      case kMovedSmall: {
        std::uint8_t d = in.u8();
        e.phase = TouchPhase::Moved;
        // Each half of the byte holds a step plus 8, for a range of -8 to 7. 0x9A means 1 and 2:
        // half a pixel along x and a whole one along y.
        place((d >> 4) - 8, (d & 0x0f) - 8);
        break;
      }
      case kMoved:
      case kBegan:
      case kEnded:
      case kCanceled:
      case kStationary: {
        // Must list the phases in the order of the tags from kMoved to kStationary.
        static constexpr TouchPhase kPhases[] = {TouchPhase::Moved, TouchPhase::Began, TouchPhase::Ended,
                                                 TouchPhase::Canceled, TouchPhase::Stationary};
        e.phase = kPhases[(tag & 0x0f) - kMoved];
        // Twice the farthest position, since one step may lead from one edge of the allowed area
        // to the opposite edge.
        std::int64_t dx = in.zIn(-2 * kFarthestHalf, 2 * kFarthestHalf, "a touch's move");
        std::int64_t dy = in.zIn(-2 * kFarthestHalf, 2 * kFarthestHalf, "a touch's move");
        place(dx, dy);
        break;
      }
      // Leaves the pen's position alone, as encode does for this tag, so the next step still
      // counts from the last half-pixel touch.
      case kTouchExact: {
        std::uint8_t phase = in.u8();
        if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled)) in.bad("a touch's phase is unknown");
        e.kind = RunEvent::Kind::Touch;
        e.finger = pen.finger;
        e.phase = static_cast<TouchPhase>(phase);
        e.x = in.place("a touch's place");
        e.y = in.place("a touch's place");
        break;
      }
      case kFinger:
        pen.finger = static_cast<std::uint32_t>(in.vUpTo(INT32_MAX, "a finger"));
        // Changes the pen only and yields no event. Its frames have been added already, and the
        // touch after it is counted from there.
        continue;
      case kText:
        e.kind = RunEvent::Kind::Text;
        e.code = static_cast<std::uint8_t>(in.vUpTo(4, "a text edit's kind"));
        e.text = in.str("a text edit");
        break;
      case kPause:
        e.kind = RunEvent::Kind::Pause;
        e.code = in.flag("a pause");
        break;
      case kAdEnd:
        e.kind = RunEvent::Kind::AdEnd;
        e.code = static_cast<std::uint8_t>(in.vUpTo(4, "an ad's end"));
        break;
      case kClockRead: {
        e.kind = RunEvent::Kind::ClockRead;
        std::int64_t step = in.z();
        // Signed overflow is undefined in C++, so the builtin does the sum and reports whether it
        // fitted.
        if (__builtin_add_overflow(pen.ticks, step, &pen.ticks)) return in.bad("a clock reading is out of range");
        e.ticks = pen.ticks;
        e.offsetMinutes = static_cast<std::int32_t>(in.zIn(-24 * 60, 24 * 60, "a clock's offset"));
        break;
      }
      case kScreen:
        e.kind = RunEvent::Kind::Screen;
        e.screen = readScreen(in);
        break;
      case kScript:
        e.kind = RunEvent::Kind::Script;
        e.text = in.str("a script line");
        break;
      case kEnd:
        // The one way out without an error; a block that runs out of bytes first fails in u8().
        return;
      default:
        return in.bad("an event of an unknown kind");
    }
    if (!in.failed()) events.push_back(std::move(e));
  }
}

}  // namespace

// ---------------------------------------------------------------- EventWriter

EventWriter::EventWriter() { bytes_.reserve(kInitialRoom); }

// The pen has to go back to zero along with the bytes, because a reader starts each block from
// zero. Clearing keeps the vector's memory for the next run.
void EventWriter::restart() {
  bytes_.clear();
  pen_ = {};
  heldMove_.reset();
  overflowed_ = false;
}

void EventWriter::add(const RunEvent& event) {
  if (overflowed_) return;
  bool move = event.kind == RunEvent::Kind::Touch && event.phase == TouchPhase::Moved;
  // Moves of one finger within a frame merge while nothing comes between them: x at 10, 12 and 15
  // in frame 7 leaves a single move to 15. This is why the latest move is held back and not
  // encoded at once.
  if (move && heldMove_ && heldMove_->finger == event.finger && heldMove_->frame == event.frame) {
    heldMove_->x = event.x;
    heldMove_->y = event.y;
    return;
  }
  // The longest event a writer takes: a tag, a frame count, two numbers or a string's length and
  // a script line's text.
  std::size_t longest = 32 + event.text.size();
  if (bytes_.size() + longest > kMostBytes) {
    // From here on add() ignores everything until restart(), so the bytes hold an unbroken
    // beginning of the run and not one with gaps.
    overflowed_ = true;
    return;
  }
  // The held move happened before this event, so it is written first. The exchange empties the
  // slot in the same step, which keeps it from being written twice.
  if (heldMove_) encode(bytes_, pen_, *std::exchange(heldMove_, std::nullopt));
  if (move)
    heldMove_ = event;
  else
    encode(bytes_, pen_, event);
}

std::vector<std::uint8_t> EventWriter::ended() const {
  // Works on copies of the bytes and the pen, so a record can be taken in the middle of a run
  // while the writer goes on adding.
  std::vector<std::uint8_t> out = bytes_;
  Pen pen = pen_;
  if (heldMove_) encode(out, pen, *heldMove_);
  out.push_back(kEnd);
  return out;
}

void EventWriter::encode(std::vector<std::uint8_t>& bytes, Pen& pen, const RunEvent& e) {
  Out o(bytes);
  // An event stamped earlier than the one before it counts as zero frames on, as the format has no
  // way to step back.
  std::uint32_t frames = e.frame > pen.frame ? e.frame - pen.frame : 0;
  pen.frame += frames;
  auto tag = [&](Tag kind) {
    if (frames < kFramesInTag) {
      o.u8(static_cast<std::uint8_t>(kind | (frames << 4)));
    } else {
      o.u8(static_cast<std::uint8_t>(kind | (kFramesInTag << 4)));
      o.v(frames - kFramesInTag);
    }
    // One event may need two tags, kFinger and then the touch. The first carries the frames, and
    // the second must add none or they would count twice.
    frames = 0;
  };
  switch (e.kind) {
    case RunEvent::Kind::Touch: {
      if (e.finger != pen.finger) {
        tag(kFinger);
        o.v(e.finger);
        pen.finger = e.finger;
      }
      std::optional<std::int64_t> hx = halves(e.x), hy = halves(e.y);
      // Positions off the half-pixel grid, or too far out, are stored as whole floats so that they
      // come back unchanged. The pen must not move here.
      if (!hx || !hy) {
        tag(kTouchExact);
        o.u8(static_cast<std::uint8_t>(e.phase));
        o.f32(e.x);
        o.f32(e.y);
        break;
      }
      std::int64_t dx = *hx - pen.x, dy = *hy - pen.y;
      pen.x = *hx;
      pen.y = *hy;
      // With the pen at 20, 20, a move to (11.5, 9) is 23, 18 in halves, so the steps are 3 and -2
      // and the byte is 0xB6. That makes two bytes with the tag, where the general form takes at
      // least three.
      if (e.phase == TouchPhase::Moved && dx >= -8 && dx <= 7 && dy >= -8 && dy <= 7) {
        tag(kMovedSmall);
        o.u8(static_cast<std::uint8_t>(((dx + 8) << 4) | (dy + 8)));
      } else {
        tag(touchTag(e.phase));
        o.z(dx);
        o.z(dy);
      }
      break;
    }
    case RunEvent::Kind::Text:
      tag(kText);
      o.u8(e.code);
      o.str(e.text);
      break;
    case RunEvent::Kind::Pause:
      tag(kPause);
      o.u8(e.code ? 1 : 0);
      break;
    case RunEvent::Kind::AdEnd:
      tag(kAdEnd);
      o.u8(e.code);
      break;
    case RunEvent::Kind::ClockRead:
      tag(kClockRead);
      // The difference from the last reading is usually a much smaller number than the reading
      // itself, and so takes fewer bytes.
      o.z(e.ticks - pen.ticks);
      pen.ticks = e.ticks;
      o.z(e.offsetMinutes);
      break;
    case RunEvent::Kind::Screen:
      tag(kScreen);
      writeScreen(o, e.screen);
      break;
    case RunEvent::Kind::Script:
      tag(kScript);
      o.str(e.text);
      break;
  }
}

// ---------------------------------------------------------------- records

std::vector<std::uint8_t> writeRunRecord(std::string_view version, const RunClaims& claims, const RunStart& start,
                                         std::span<const std::uint8_t> events) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(256 + events.size());
  Out o(bytes);
  for (char c : kMagic) o.u8(static_cast<std::uint8_t>(c));
  o.u8(kLayout);
  o.str(version);
  writeClaims(o, claims);
  writeStart(o, start);
  // The length lets a reader fence off the events. They must come from EventWriter::ended(), which
  // adds the closing tag that readEvents needs.
  o.v(events.size());
  o.bytes(events);
  return bytes;
}

std::vector<std::uint8_t> writeRunRecord(const RunRecord& record) {
  EventWriter events;
  // Goes through a fresh writer, so neighbouring moves of a finger within one frame are merged
  // here too.
  for (const RunEvent& e : record.events) events.add(e);
  return writeRunRecord(record.version, record.claims, record.start, events.ended());
}

// Stops after the claims, so a good header does not show that the start or the events can be read.
std::variant<RunHeader, RecordError> readRunHeader(std::span<const std::uint8_t> bytes) {
  In in(bytes);
  RunHeader h;
  readHeader(in, h);
  if (in.failed()) return in.error();
  return h;
}

std::variant<RunRecord, RecordError> readRunRecord(std::span<const std::uint8_t> bytes) {
  In in(bytes);
  RunHeader h;
  readHeader(in, h);
  RunRecord r;
  r.version = std::move(h.version);
  r.claims = h.claims;
  r.start = readStart(in);
  std::uint64_t size = in.v();
  // A size beyond what is left becomes left() + 1, which makes take() fail and keeps the cast in
  // range where size_t has 32 bits. The events get a reader of their own, so they cannot run into
  // bytes outside their block.
  In events(in.take(size > in.left() ? in.left() + 1 : static_cast<std::size_t>(size)));
  // Covers the header, the start and the length in one check, before any event is read.
  if (in.failed()) return in.error();
  readEvents(events, r.events);
  if (events.failed()) {
    RecordError e = events.error();
    // The events end early inside a whole record only if the record lies about their length.
    if (e.reason == RecordError::Reason::Truncated) e = {RecordError::Reason::BadFormat, "the events have no end"};
    return e;
  }
  // Together with the next check this leaves no byte unread, so nothing can be added to a record
  // without it being refused.
  if (events.left() > 0) return RecordError{RecordError::Reason::BadFormat, "the events go on after their end"};
  if (in.left() > 0) return RecordError{RecordError::Reason::BadFormat, "bytes follow the record's end"};
  return r;
}

}  // namespace replay
