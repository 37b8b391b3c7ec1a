#include "platform/services/vibrator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/services/reachability.h"

namespace services {
namespace {

using Pulses = std::vector<std::int64_t>;

TEST(RecordingVibratorTest, KeepsEachPulseUntilCleared) {
  RecordingVibrator vibrator;
  // Calls go through the interface, as a caller would make them, while the records are read from
  // the concrete object.
  Vibrator& device = vibrator;
  EXPECT_TRUE(device.hasVibrator());
  device.vibrate(40);
  device.vibrate(20);
  device.vibrate(0);   // nothing to feel
  device.vibrate(-5);  // nor here
  EXPECT_EQ(vibrator.pulses(), (Pulses{40, 20}));
  vibrator.clear();
  EXPECT_TRUE(vibrator.pulses().empty());
}

struct PatternCase {
  Pulses pattern;
  int repeat;
  Pulses pulses;
  bool repeating;
};

// Steps alternate between off and on, starting with off, so {0, 100, 50, 200} records 100 and 200.
// A repeat of -1 plays once, and an index inside the pattern repeats. Any other value rejects the
// whole pattern, so nothing is recorded.
TEST(RecordingVibratorTest, PatternsRecordTheirOnSegments) {
  const PatternCase cases[] = {
      {{0, 100, 50, 200}, -1, {100, 200}, false},
      {{10, 30}, 0, {30}, true},
      {{0, 100, 50}, 2, {100}, true},
      {{0, 100}, 2, {}, false},  // repeat index outside the pattern
      {{0, 100}, -2, {}, false},
      {{}, -1, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "repeat " << c.repeat << ", " << c.pattern.size() << " steps");
    RecordingVibrator vibrator;
    vibrator.vibrate(c.pattern, c.repeat);
    EXPECT_EQ(vibrator.pulses(), c.pulses);
    EXPECT_EQ(vibrator.repeating(), c.repeating);
  }
}

TEST(RecordingVibratorTest, CancelStopsARepeatingPattern) {
  RecordingVibrator vibrator;
  const Pulses pattern{0, 100};
  vibrator.vibrate(pattern, 0);
  vibrator.cancel();
  EXPECT_FALSE(vibrator.repeating());
  EXPECT_EQ(vibrator.cancels(), 1);
  // Clearing resets the count of cancels as well as the pulses.
  vibrator.clear();
  EXPECT_EQ(vibrator.cancels(), 0);
}

TEST(DeviceNetworkTest, LocalAreaUntilSet) {
  DeviceNetwork network;
  EXPECT_EQ(network.reachability(), Reachability::ViaLocalArea);
  network.setReachability(Reachability::NotReachable);
  EXPECT_EQ(network.reachability(), Reachability::NotReachable);
  network.setReachability(Reachability::ViaCarrier);
  EXPECT_EQ(network.reachability(), Reachability::ViaCarrier);
}

}  // namespace
}  // namespace services
