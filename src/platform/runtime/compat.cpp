#include "platform/runtime/compat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace compat::detail {
namespace {

// A decimal of `digits` significant digits: mantissa × 10^(exponent - digits + 1), so `exponent`
// is the power of ten of the first digit.
struct Decimal {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int exponent = 0;
};

std::uint64_t powerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The correctly rounded decimal of `digits` digits, through printf's %e.
Decimal rounded(double value, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  Decimal d;
  d.digits = digits;
  const char* c = text;
  for (; *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
  d.exponent = std::atoi(c + 1);
  return d;
}

// One unit of the last digit down or up, staying at the same number of digits.
Decimal step(Decimal d, int direction) {
  const std::uint64_t low = powerOfTen(d.digits - 1), high = powerOfTen(d.digits);
  if (direction < 0 && d.mantissa == low) return {high - 1, d.digits, d.exponent - 1};
  if (direction > 0 && d.mantissa == high - 1) return {low, d.digits, d.exponent + 1};
  d.mantissa = direction < 0 ? d.mantissa - 1 : d.mantissa + 1;
  return d;
}

double valueOf(const Decimal& d) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.mantissa), d.exponent - d.digits + 1);
  return std::strtod(text, nullptr);
}

bool readsBackAs(const Decimal& d, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.mantissa), d.exponent - d.digits + 1);
  return std::strtof(text, nullptr) == value;
}

// Both notations; the shorter one wins, fixed on a tie. A whole number in fixed notation shows
// every digit of its exact value, as printf's %.0f does, not the shortest digits padded with zeros.
std::string notation(const std::string& digits, int exponent, float magnitude) {
  const int n = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += power;

  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (n <= exponent + 1) {
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
    fixed = whole;
  } else {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

int shortestFloat(char* out, std::size_t size, float value) {
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    const float magnitude = std::fabs(value);
    Decimal best;
    for (int digits = 1; digits <= 9; ++digits) {
      const Decimal nearest = rounded(magnitude, digits);
      // The nearest decimal of this length may miss while its neighbour on the wider side of the
      // float's rounding interval (at a power of two) still reads back.
      const Decimal other = step(nearest, valueOf(nearest) > magnitude ? -1 : 1);
      const bool nearestFits = readsBackAs(nearest, magnitude), otherFits = readsBackAs(other, magnitude);
      if (!nearestFits && !otherFits) continue;
      best = nearestFits ? nearest : other;
      break;
    }
    std::string digits = std::to_string(best.mantissa);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    text += notation(digits, best.exponent, magnitude);
  }
  if (text.size() > size) return -1;
  std::memcpy(out, text.data(), text.size());
  return static_cast<int>(text.size());
}

}  // namespace compat::detail
