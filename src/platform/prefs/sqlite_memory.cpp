// SQLite as built by the distribution has no per-connection lookaside memory, so every statement
// step mallocs and frees a few small blocks (cursors, cell buffers, text values). This allocator
// keeps freed blocks on one list per power-of-two size and hands them out again; blocks above the
// largest size go straight to the C heap. What it holds is bounded by SQLite's peak use.

#include "platform/prefs/sqlite_memory.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace prefs::detail {
namespace {

constexpr int kSmallestShift = 4;   // 16 bytes
constexpr int kLargestShift = 16;   // 64 KiB
constexpr int kClasses = kLargestShift - kSmallestShift + 1;
// Each block starts with its size class (or its size, above the largest), keeping SQLite's
// 8-byte alignment.
constexpr std::size_t kHeader = 8;
constexpr std::uint64_t kLarge = std::uint64_t{1} << 63;

struct FreeBlock {
  FreeBlock* next;
};

std::mutex guard;
FreeBlock* freeLists[kClasses] = {};

int classOf(std::size_t bytes) {
  int shift = kSmallestShift;
  while ((std::size_t{1} << shift) < bytes) ++shift;
  return shift - kSmallestShift;
}
std::size_t classBytes(int c) { return std::size_t{1} << (c + kSmallestShift); }
std::uint64_t& headerOf(void* p) { return *reinterpret_cast<std::uint64_t*>(static_cast<char*>(p) - kHeader); }

int roundUp(int n) {
  auto bytes = static_cast<std::size_t>(n < 1 ? 1 : n);
  if (bytes > classBytes(kClasses - 1)) return static_cast<int>((bytes + 7) & ~std::size_t{7});
  return static_cast<int>(classBytes(classOf(bytes)));
}

void* take(int n) {
  auto bytes = static_cast<std::size_t>(roundUp(n));
  if (bytes > classBytes(kClasses - 1)) {
    auto* raw = static_cast<char*>(std::malloc(kHeader + bytes));
    if (!raw) return nullptr;
    *reinterpret_cast<std::uint64_t*>(raw) = kLarge | bytes;
    return raw + kHeader;
  }
  int c = classOf(bytes);
  {
    std::lock_guard lock(guard);
    if (FreeBlock* block = freeLists[c]) {
      freeLists[c] = block->next;
      return block;
    }
  }
  auto* raw = static_cast<char*>(std::malloc(kHeader + bytes));
  if (!raw) return nullptr;
  *reinterpret_cast<std::uint64_t*>(raw) = static_cast<std::uint64_t>(c);
  return raw + kHeader;
}

void give(void* p) {
  if (!p) return;
  std::uint64_t header = headerOf(p);
  if (header & kLarge) {
    std::free(static_cast<char*>(p) - kHeader);
    return;
  }
  auto* block = static_cast<FreeBlock*>(p);
  std::lock_guard lock(guard);
  block->next = freeLists[header];
  freeLists[header] = block;
}

int sizeOf(void* p) {
  std::uint64_t header = headerOf(p);
  return static_cast<int>(header & kLarge ? header & ~kLarge : classBytes(static_cast<int>(header)));
}

void* resize(void* p, int n) {
  if (sizeOf(p) == roundUp(n)) return p;
  void* fresh = take(n);
  if (!fresh) return nullptr;
  std::memcpy(fresh, p, static_cast<std::size_t>(std::min(sizeOf(p), n)));
  give(p);
  return fresh;
}

int start(void*) { return SQLITE_OK; }
void stop(void*) {}

}  // namespace

void recycleSqliteMemory() {
  static std::once_flag once;
  std::call_once(once, [] {
    static const sqlite3_mem_methods methods{take, give, resize, sizeOf, roundUp, start, stop, nullptr};
    // Refused once SQLite has started; it then keeps its own allocator, which is still correct.
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  });
}

}  // namespace prefs::detail
