// SQLite as built by the distribution has no per-connection lookaside memory, so every statement
// step mallocs and frees a few small blocks (cursors, cell buffers, text values); the recycled
// blocks serve them instead.

#include "platform/prefs/sqlite_memory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/runtime/recycled_blocks.h"

namespace prefs::detail {
namespace {

namespace recycled = engine::recycled;

void* take(int n) { return recycled::take(static_cast<std::size_t>(std::max(n, 1))); }
void give(void* p) { recycled::give(p); }
int sizeOf(void* p) { return static_cast<int>(recycled::sizeOf(p)); }
int roundUp(int n) { return static_cast<int>(recycled::roundUp(static_cast<std::size_t>(std::max(n, 1)))); }

void* resize(void* p, int n) {
  if (sizeOf(p) == roundUp(n)) return p;
  void* grown = take(n);
  if (!grown) return nullptr;
  std::memcpy(grown, p, static_cast<std::size_t>(std::min(sizeOf(p), n)));
  give(p);
  return grown;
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
