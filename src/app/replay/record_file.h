#pragma once
// A run's record in a file: read whole, or written so that a crash leaves the old file or the
// new one, never half of either.

#include <cstdint>
#include <string>
#include <vector>

namespace replay {

// The most a record file may hold: far more than an hour of play.
inline constexpr std::size_t kLargestRecordFile = 16 * 1024 * 1024;

// Reads the file into `bytes`; the reason, for a person, when it cannot.
std::string readRecordFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// Writes `bytes` as the file (through a file beside it, renamed over it); the reason when it
// cannot.
std::string writeRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace replay
