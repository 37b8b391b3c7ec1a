#include "platform/services/clock.h"

#include <chrono>
#include <ctime>

namespace services {
namespace {

// Ticks from 0001-01-01 to the Unix epoch, 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

DateTime SystemClock::now() const {
  const auto point = std::chrono::system_clock::now();
  const std::int64_t utcTicks =
      kUnixEpochTicks +
      std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count() / 100;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
  std::tm local{};
  int offsetMinutes = 0;
  if (localtime_r(&seconds, &local) != nullptr)
    offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  const auto time = DateTime::fromTicks(
      utcTicks + std::int64_t{offsetMinutes} * TimeSpan::kTicksPerMinute, offsetMinutes);
  // A device clock outside years 1..9999 reads as the smallest date-time rather than garbage.
  return time.value_or(DateTime::minValue());
}

}  // namespace services
