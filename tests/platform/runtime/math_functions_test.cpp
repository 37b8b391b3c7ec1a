// Every build computes the float functions with the same code (third_party/musl-math), in the
// game and in Bullet alike. Each case is an input where the C libraries' own versions round the
// other way, so a build that fell back to its C library's function fails here.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// bitCast is missing from one of our libraries.
template <class To, class From>
To bitCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

TEST(MathFunctions, GiveTheSameBitsInEveryBuild) {
  auto f = [](std::uint32_t bits) { return bitCast<float>(bits); };
  auto bitsOf = [](float value) { return bitCast<std::uint32_t>(value); };
  // std::sin(float) and the rest call the C names (sinf, ...), as Bullet does.
  struct Case {
    const char* name;
    std::uint32_t result, expected;
  };
  volatile std::uint32_t a = 0x4290ca46, b = 0xc1a5a064, c = 0x42a40303, d = 0x3f2a2e1c, e = 0xbf758dc8,
                         y = 0x3f05d91c, x = 0x40f3a7b2, t = 0x3e849318;
  float s = 0, co = 0;
  sincosf(f(a), &s, &co);
  const Case cases[] = {
      {"sinf", bitsOf(std::sin(f(a))), 0xbe0d4dea},   {"sincosf", bitsOf(s), 0xbe0d4dea},
      {"cosf", bitsOf(std::cos(f(b))), 0xbe8ef3a1},   {"tanf", bitsOf(std::tan(f(c))), 0x3eac378e},
      {"acosf", bitsOf(std::acos(f(d))), 0x3f57f732}, {"asinf", bitsOf(std::asin(f(e))), 0xbfa45eb3},
      {"atan2f", bitsOf(std::atan2(f(y), f(x))), 0x3d8c68c0}, {"tanhf", bitsOf(std::tanh(f(t))), 0x3e81b064},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  volatile std::uint64_t z = 0xc0594eda0ccccccdull;
  EXPECT_EQ(bitCast<std::uint64_t>(std::cos(bitCast<double>(static_cast<std::uint64_t>(z)))),
            0x3fe873cf9d2b587dull);
}

}  // namespace
