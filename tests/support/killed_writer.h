#pragma once
// A crash at a chosen moment of a stream of writes: a child process writes and reports each
// write once it has returned, and is killed (SIGKILL) after a given number of reports. What the
// files hold afterwards can then be held to what was reported.
//
//   const auto killed = test_support::killAfterReports<int>(300, [&](const auto& report) {
//     for (int i = 0;; ++i) {
//       if (!store.setInt(key(i), i)) _exit(2);
//       report(i);
//     }
//   });
//   ASSERT_TRUE(killed.killed && killed.last);  // every write up to *killed.last returned

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <type_traits>

namespace test_support {

template <class Report>
struct KilledWriter {
  bool killed = false;          // the child was killed, not ended by itself
  int reports = 0;              // reports read, those already on their way at the kill included
  std::optional<Report> last;   // the last of them
};

// Runs `writes(report)` in a child process, which passes `report` each write that has returned
// (a failure is the child's _exit with a status of its own), and kills the child once `killAfter`
// reports have come and `then` has passed: a kill sent as soon as a report comes lands at the
// same point of the child's next write each time, a wait of a write's length or so spreads it
// over the whole write. A child must not run test assertions: it reports, or exits.
template <class Report>
KilledWriter<Report> killAfterReports(int killAfter,
                                      const std::function<void(const std::function<void(const Report&)>&)>& writes,
                                      std::chrono::microseconds then = {}) {
  static_assert(std::is_trivially_copyable_v<Report>, "a report crosses a pipe as bytes");
  KilledWriter<Report> out;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return out;
  const pid_t child = fork();
  if (child < 0) return out;
  if (child == 0) {
    close(pipeEnds[0]);
    writes([&](const Report& r) {
      if (write(pipeEnds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
    });
    _exit(0);
  }
  close(pipeEnds[1]);
  Report r;
  while (out.reports < killAfter && read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
    out.last = r;
    ++out.reports;
  }
  std::this_thread::sleep_for(then);
  kill(child, SIGKILL);
  // A report still in the pipe was sent after its write returned: it counts too.
  while (read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
    out.last = r;
    ++out.reports;
  }
  close(pipeEnds[0]);
  int status = 0;
  out.killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return out;
}

}  // namespace test_support
