#include "platform/runtime/recycled_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKYFLING_RECYCLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SKYFLING_RECYCLES 0
#endif
#endif
#ifndef SKYFLING_RECYCLES
#define SKYFLING_RECYCLES 1
#endif

namespace engine::recycled {
namespace {

constexpr bool kRecycles = SKYFLING_RECYCLES != 0;

constexpr int kSmallestShift = 4;  // 16 bytes
constexpr int kLargestShift = 16;  // 64 KiB
constexpr int kClasses = kLargestShift - kSmallestShift + 1;
// Each block starts with its size class (or, above the largest, its size), padded so that blocks
// keep the C heap's alignment (16 bytes at most): any object `new` makes may live in one.
constexpr std::size_t kHeader = 16;
constexpr std::uint64_t kLarge = std::uint64_t{1} << 63;

struct FreeBlock {
  FreeBlock* next;
};

std::mutex guard;
FreeBlock* freeLists[kClasses] = {};

std::size_t classBytes(int c) { return std::size_t{1} << (c + kSmallestShift); }
int classOf(std::size_t bytes) {
  int shift = kSmallestShift;
  while ((std::size_t{1} << shift) < bytes) ++shift;
  return shift - kSmallestShift;
}
std::uint64_t headerOf(const void* p) {
  return *reinterpret_cast<const std::uint64_t*>(static_cast<const char*>(p) - kHeader);
}
void* fresh(std::size_t bytes, std::uint64_t header) {
  auto* raw = static_cast<char*>(std::malloc(kHeader + bytes));
  if (!raw) return nullptr;
  *reinterpret_cast<std::uint64_t*>(raw) = header;
  return raw + kHeader;
}

// Small blocks come from the C heap a slab at a time: one heap call serves a run of takes, and
// the slab's spare blocks absorb the odd block a steady stretch needs beyond what it had before
// (a list a little longer than ever), so that stretch makes no heap call. Caller holds the guard.
constexpr std::size_t kSlabBytes = std::size_t{16} << 10;
void* freshSlab(int c) {
  std::size_t stride = kHeader + classBytes(c);
  std::size_t count = std::max<std::size_t>(1, kSlabBytes / stride);
  auto* raw = static_cast<char*>(std::malloc(stride * count));
  if (!raw) return fresh(classBytes(c), static_cast<std::uint64_t>(c));
  for (std::size_t i = 0; i < count; ++i) {
    char* block = raw + i * stride;
    *reinterpret_cast<std::uint64_t*>(block) = static_cast<std::uint64_t>(c);
    if (i == 0) continue;
    auto* spare = reinterpret_cast<FreeBlock*>(block + kHeader);
    spare->next = freeLists[c];
    freeLists[c] = spare;
  }
  return raw + kHeader;
}

}  // namespace

std::size_t roundUp(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > classBytes(kClasses - 1)) return (bytes + 7) & ~std::size_t{7};
  return classBytes(classOf(bytes));
}

void* take(std::size_t bytes) {
  bytes = roundUp(bytes);
  if (bytes > classBytes(kClasses - 1)) return fresh(bytes, kLarge | bytes);
  int c = classOf(bytes);
  if (!kRecycles) return fresh(bytes, static_cast<std::uint64_t>(c));
  std::lock_guard lock(guard);
  if (FreeBlock* block = freeLists[c]) {
    freeLists[c] = block->next;
    return block;
  }
  return freshSlab(c);
}

void give(void* block) {
  if (!block) return;
  std::uint64_t header = headerOf(block);
  if ((header & kLarge) || !kRecycles) {
    std::free(static_cast<char*>(block) - kHeader);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  std::lock_guard lock(guard);
  freed->next = freeLists[header];
  freeLists[header] = freed;
}

bool recycles() { return kRecycles; }

std::size_t sizeOf(const void* block) {
  std::uint64_t header = headerOf(block);
  return header & kLarge ? static_cast<std::size_t>(header & ~kLarge) : classBytes(static_cast<int>(header));
}

}  // namespace engine::recycled
