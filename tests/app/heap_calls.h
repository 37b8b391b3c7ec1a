#pragma once
// Counts every call into the C heap of a whole program (malloc, calloc, realloc and the aligned
// forms), which is where operator new and SQLite both get their memory. Include it in exactly one
// source file of a test program. The calls go on to glibc's own allocator, so free and every other
// heap function keep working unchanged.
//
// A sanitizer brings its own allocator, which this would bypass: there the count is off and
// heap_calls::counting() says so.

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKYFLING_HEAP_CALLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SKYFLING_HEAP_CALLS 0
#endif
#endif
#ifndef SKYFLING_HEAP_CALLS
#define SKYFLING_HEAP_CALLS 1
#endif

namespace heap_calls {
inline std::atomic<long> count{0};
// Heap calls made so far by the program.
inline long now() { return count.load(std::memory_order_relaxed); }
// False where the count cannot be taken (a sanitizer's build).
constexpr bool counting() { return SKYFLING_HEAP_CALLS != 0; }
}  // namespace heap_calls

#if SKYFLING_HEAP_CALLS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
  heap_calls::count.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  heap_calls::count.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  heap_calls::count.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  heap_calls::count.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  heap_calls::count.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif
