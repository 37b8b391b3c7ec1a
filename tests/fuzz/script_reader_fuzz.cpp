// libFuzzer target for the headless host's script reader: every input is a script, played on a
// fresh host over a store in memory until the host refuses a line. Whatever the bytes, the host
// must refuse or run each line; a crash, a leak or undefined behaviour is a finding.
//
// Lines that run frames are held to a few frames each, so one input stays quick; every value
// beyond that (out of range, of the wrong type, not a number at all) reaches the reader as written.
//
// Each input gets a new host on purpose. Making the host costs about a millisecond; the scene it
// builds and takes down again is nearly all of an input's time, and a host kept between inputs
// would have to rebuild that scene anyway to start each one from the same state. A new host is
// that same state by construction (it resets what the game keeps class-wide), so an input does
// what it does whatever ran before it, and the fuzzer's leak check still sees each input alone.
//
// A finding is replayed alone, in a new process, by naming its file:
//   build-check/tests/fuzz/script_reader_fuzz build-check/fuzz-findings/crash-<hash>
// It fails there just as it did in the run; inputs played in a row and one by one give the same
// output, line for line.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/host/host.h"

namespace {

using Json = nlohmann::json;

constexpr double kMaxFramesPerLine = 2;
constexpr double kMaxSecondsPerLine = kMaxFramesPerLine / 60;

// `field` of `object` lowered to `cap` when it is a number between cap and ten million (the
// reader's own range checks start far above that, so they still meet the larger values); true
// when it was lowered.
bool cap(Json& object, const char* field, double cap) {
  if (!object.contains(field) || !object[field].is_number()) return false;
  double value = object[field].get<double>();
  if (value <= cap || value >= 1e7) return false;
  object[field] = cap;
  return true;
}

// The line as the host gets it: frame counts held low, anything else byte for byte.
std::string bounded(std::string_view line) {
  Json cmd = Json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!cmd.is_object()) return std::string(line);
  bool lowered = cap(cmd, "frames", kMaxFramesPerLine);
  lowered = cap(cmd, "seconds", kMaxSecondsPerLine) || lowered;
  if (cmd.contains("until")) {
    if (!cmd.contains("max_frames")) {
      cmd["max_frames"] = kMaxFramesPerLine;
      lowered = true;
    }
    lowered = cap(cmd, "max_frames", kMaxFramesPerLine) || lowered;
  }
  return lowered ? cmd.dump() : std::string(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream out;
  std::ostringstream err;
  app::HostOptions options;
  options.out = &out;
  options.err = &err;
  app::Host host(std::move(options));
  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty()) {
    std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    if (!host.runLine(bounded(line))) break;
  }
  return 0;
}
