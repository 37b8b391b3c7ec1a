// The web build's stand-in for floating-point to_chars must write exactly what the standard's
// does: the headless host's reports go through it, and both builds must print the same bytes.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/runtime/compat.h"

namespace {

std::string shortest(float value) {
  char text[64];
  int length = compat::detail::shortestFloat(text, sizeof text, value);
  return length < 0 ? "<too long>" : std::string(text, static_cast<std::size_t>(length));
}

TEST(CompatToChars, WritesTheShortestTextInTheShorterNotation) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},          {1200.0f, "1200"},           {1e6f, "1e+06"},
      {123456.0f, "123456"},  {1.5e-7f, "1.5e-07"},        {0.001f, "0.001"},
      {1e-5f, "1e-05"},       {16777216.0f, "16777216"},   {-2.5f, "-2.5"},
      {0.0f, "0"},            {-0.0f, "-0"},               {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},      {1.17549435e-38f, "1.1754944e-38"},
      {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
      {1.0f / 60.0f, "0.016666668"}, {9.8f, "9.8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortest(c.value), c.text) << c.text;
    char text[64];
    auto [end, ec] = compat::to_chars(text, text + sizeof text, c.value);
    ASSERT_EQ(ec, std::errc()) << c.text;
    EXPECT_EQ(std::string(text, end), c.text);
  }
}

TEST(CompatToChars, RefusesABufferTooSmall) {
  char text[4];
  auto [end, ec] = compat::to_chars(text, text + sizeof text, 0.016666668f);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, text + sizeof text);
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has its own, the two agree on every kind of float: random bit
// patterns over the whole range, and the powers of two, where a float's rounding interval is
// lopsided and the nearest short decimal is most often not the one that reads back.
TEST(CompatToChars, AgreesWithTheStandardLibrary) {
  auto standard = [](float value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
  };
  std::mt19937 random(2024);
  for (int i = 0; i < 50000; ++i) {
    float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (value != value) continue;  // NaN payloads print alike but are not worth a case
    ASSERT_EQ(shortest(value), standard(value)) << std::bit_cast<std::uint32_t>(value);
  }
  for (int e = 1; e < 255; ++e) {
    float power = std::bit_cast<float>(static_cast<std::uint32_t>(e) << 23);
    ASSERT_EQ(shortest(power), standard(power)) << e;
  }
}
#endif

}  // namespace
