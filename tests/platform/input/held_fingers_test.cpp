// The back ends' held fingers: small ids from 1, the lowest free one for each new finger.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/held_fingers.h"

namespace {

using input::HeldFingers;

std::vector<int> ids(const HeldFingers& held) {
  std::vector<int> out;
  for (const HeldFingers::Finger& f : held.held()) out.push_back(f.fingerId);
  return out;
}

TEST(HeldFingers, ANewFingerTakesTheLowestIdNoHeldFingerUses) {
  HeldFingers held;
  for (std::int64_t device : {900, 7, -3}) held.press(device, {});
  EXPECT_EQ(ids(held), (std::vector<int>{1, 2, 3}));

  held.lift(7);
  held.lift(12345);  // never went down: nothing changes
  EXPECT_EQ(ids(held), (std::vector<int>{1, 3}));
  EXPECT_EQ(held.press(55, {}).fingerId, 2);  // the gap is filled first
  EXPECT_EQ(held.press(56, {}).fingerId, 4);
  EXPECT_EQ(ids(held), (std::vector<int>{1, 3, 2, 4}));  // in the order they went down

  ASSERT_NE(held.find(-3), nullptr);
  EXPECT_EQ(held.find(-3)->fingerId, 3);
  EXPECT_EQ(held.find(7), nullptr);
  held.clear();
  EXPECT_EQ(held.count(), 0);
  EXPECT_EQ(held.press(7, {}).fingerId, 1);
}

}  // namespace
