#pragma once
// Counts the disk syncs (fsync, fdatasync) of a whole program, SQLite's included. Include it in
// exactly one source file of a test program; the calls go on to the kernel unchanged.

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace disk_syncs {
inline std::atomic<long> count{0};
// Syncs asked for so far by the program.
inline long now() { return count.load(std::memory_order_relaxed); }
}  // namespace disk_syncs

extern "C" {
int fsync(int fd) {
  disk_syncs::count.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(syscall(SYS_fsync, fd));
}
int fdatasync(int fd) {
  disk_syncs::count.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}
}
