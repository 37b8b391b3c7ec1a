#include "platform/runtime/recycled_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace recycled = engine::recycled;

namespace {

// What a plain `new` (and the C heap under it) promises: 16 bytes here, 8 in WebAssembly.
constexpr std::size_t kHeapAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

TEST(RecycledBlocks, EveryBlockHoldsWhatWasAskedAlignedAndApart) {
  struct Case {
    std::size_t bytes, handedOut;
  };
  for (Case c : {Case{0, 16}, Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{1000, 1024}, Case{65536, 65536},
                 Case{65537, 65544}, Case{200000, 200000}}) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(recycled::roundUp(c.bytes), c.handedOut);
    // Blocks taken together, filled to their end, do not overlap; a whole slab's worth of them
    // and more.
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i) {
      void* b = recycled::take(c.bytes);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % kHeapAlignment, 0u);
      EXPECT_EQ(recycled::sizeOf(b), c.handedOut);
      std::memset(b, i, c.handedOut);
      blocks.push_back(b);
    }
    for (int i = 0; i < 40; ++i) {
      const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
      EXPECT_EQ(bytes[0], i);
      EXPECT_EQ(bytes[c.handedOut - 1], i);
    }
    for (void* b : blocks) recycled::give(b);
  }
}

TEST(RecycledBlocks, GivenBackBlocksAreHandedOutAgain) {
  if (!recycled::recycles()) GTEST_SKIP() << "a sanitizer's build hands out every block fresh";
  std::set<void*> given;
  for (int i = 0; i < 5; ++i) given.insert(recycled::take(300));
  for (void* b : given) recycled::give(b);
  for (int i = 0; i < 5; ++i) {
    void* b = recycled::take(300);
    EXPECT_TRUE(given.count(b)) << "a fresh block while given ones were free";
    recycled::give(b);
  }
  recycled::give(nullptr);  // ignored
}

// Objects and containers made and dropped in play take the blocks given back before them.
TEST(RecycledBlocks, ObjectsAndVectorsReuseTheBlocksTheirPredecessorsGaveBack) {
  if (!recycled::recycles()) GTEST_SKIP() << "a sanitizer's build hands out every block fresh";
  struct alignas(kHeapAlignment) Made : recycled::Object {
    double payload[5] = {};
  };
  Made* first = new Made;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % kHeapAlignment, 0u);
  EXPECT_GE(recycled::sizeOf(first), sizeof(Made));
  delete first;
  Made* second = new Made;
  EXPECT_EQ(second, first);
  delete second;

  const void* storage = nullptr;
  for (int round = 0; round < 3; ++round) {
    recycled::Vector<int> v;
    for (int i = 0; i < 100; ++i) v.push_back(i);
    EXPECT_EQ(v[99], 99);
    if (round == 0) storage = v.data();
    EXPECT_EQ(v.data(), storage) << "round " << round;
  }
}

}  // namespace
