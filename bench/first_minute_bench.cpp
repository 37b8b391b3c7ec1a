// The first minute of a steered flight, frame by frame, in a fresh process: the desktop build and
// the WebAssembly one (under node) run the same program on the same script, so that the two can
// be set side by side (make web-bench). It replays a flight script (the one the flight recorder
// writes for the web build's same-output test) through the host in-process and times its frames
// from the throw's release on: the frames alone, not the reading of the script's lines.
// A fresh process is the point: WebAssembly starts on the engine's quick tier and moves the hot
// code to its optimising one as the minute goes, which each ten seconds' figure shows.
//
// Each figure is given twice: in real time, and in the CPU time of the thread that plays (what a
// machine that others keep busy does not inflate).
//
//   bench_first_minute SCRIPT
//     -> {"frames": 3600, "meanUs": ..., "cpuMeanUs": ..., "tenSecondsUs": [...], "tenSecondsCpuUs": [...]}
#include <time.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/host.h"

namespace {

constexpr int kFramesPerTenSeconds = 600;
constexpr int kMinuteFrames = 6 * kFramesPerTenSeconds;

// The frames a line of the form {"frames": N} asks for, or 0 for any other line.
int framesOf(std::string_view line) {
  constexpr std::string_view kPrefix = R"({"frames": )";
  if (!line.starts_with(kPrefix)) return 0;
  return std::stoi(std::string(line.substr(kPrefix.size())));
}

#ifdef __EMSCRIPTEN__
// A wait of a microsecond: the kernel brings the thread's account up to date as it leaves the
// processor, which it does otherwise only at each scheduler tick.
EM_JS(void, settle_thread_account, (), { Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 0.001); });
#endif

// The CPU time this thread has used, in microseconds. Under node the C library has no CPU clock,
// so the kernel's account of the thread is read instead, settled first.
double threadCpuUs() {
#ifdef __EMSCRIPTEN__
  settle_thread_account();
  std::ifstream stat("/proc/thread-self/schedstat");
  double ns = 0;
  stat >> ns;
  return ns / 1000;
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1000;
#endif
}

std::string listOf(const std::vector<double>& xs) {
  std::ostringstream out;
  for (double x : xs) out << (out.tellp() > 0 ? ", " : "") << x;
  return "[" + out.str() + "]";
}

double meanOf(const std::vector<double>& xs) {
  double sum = 0;
  for (double x : xs) sum += x;
  return sum / static_cast<double>(xs.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench_first_minute SCRIPT\n";
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "bench_first_minute: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::ostringstream sink;
  app::HostOptions options;
  options.seed = 5;  // the flight recorder's
  options.out = &sink;
  options.err = &sink;
  app::Host host(std::move(options));

  // Each ten seconds of flight is timed whole, its touches with its frames (as a phone's touch
  // events come with its frames): real time and the thread's CPU time, per frame.
  using Clock = std::chrono::steady_clock;
  struct Block {
    Clock::time_point start = Clock::now();
    double cpuStart = threadCpuUs();
  };
  Block block;
  std::vector<double> tenSeconds, tenSecondsCpu;
  bool released = false;
  int timed = 0;
  std::string line;
  while (timed < kMinuteFrames && std::getline(script, line)) {
    // The state the recorder asked for each second is its own check, not the game's work.
    if (released && line.starts_with(R"({"state")")) continue;
    const int frames = released ? framesOf(line) : 0;
    if (frames == 0) {
      if (!host.runLine(line)) {
        std::cerr << "bench_first_minute: " << host.lastError() << "\n";
        return 1;
      }
      sink.str("");
      if (!released && line.find(R"("release")") != std::string::npos) {
        released = true;
        block = Block{};
      }
      continue;
    }
    for (int i = 0; i < frames && timed < kMinuteFrames; ++i) {
      host.frames(1);
      if (++timed % kFramesPerTenSeconds != 0) continue;
      const double cpu = threadCpuUs();
      tenSeconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - block.start).count() /
                           kFramesPerTenSeconds);
      tenSecondsCpu.push_back((cpu - block.cpuStart) / kFramesPerTenSeconds);
      block = Block{};
    }
  }
  if (timed < kMinuteFrames) {
    std::cerr << "bench_first_minute: the script flies " << timed << " frames after the release, not a minute\n";
    return 1;
  }
  std::cout << R"({"frames": )" << timed << R"(, "meanUs": )" << meanOf(tenSeconds) << R"(, "cpuMeanUs": )"
            << meanOf(tenSecondsCpu) << R"(, "tenSecondsUs": )" << listOf(tenSeconds) << R"(, "tenSecondsCpuUs": )"
            << listOf(tenSecondsCpu) << "}\n";
  return 0;
}
