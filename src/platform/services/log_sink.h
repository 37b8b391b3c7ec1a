#pragma once
// Where a service reports what went wrong. The owner routes it to the debug log; services never
// print on their own, so a headless run's output stays the host's.

#include <functional>
#include <string_view>

namespace services {

// Receives one finished line per call; an empty sink drops the line.
using LogSink = std::function<void(std::string_view line)>;

}  // namespace services
