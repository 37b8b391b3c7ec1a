#pragma once
// A heap for libraries that take and give back small blocks all the time (SQLite's statements,
// Bullet's pair tests): freed blocks stay on one list per power-of-two size and are handed out
// again, so that once play has reached its sizes the C heap is not called any more. Blocks above
// 64 KiB go straight to the C heap. Smaller ones are cut from 16 KiB slabs. What it keeps is
// bounded by the largest use at one time, plus at most a slab's worth of each size.
// Safe from any thread; blocks are aligned as the C heap's are, as new promises (16 bytes on the
// desktop, 8 under WebAssembly).
//
// Containers a frame fills and empties use Allocator (recycled::Vector), and objects made and
// dropped in play derive from Object, so that these stay off the C heap too.

#include <cstddef>
#include <new>
#include <vector>

namespace engine::recycled {

// A block of at least `bytes` (roundUp(bytes) in fact); null when the C heap has none.
void* take(std::size_t bytes);
// Gives back a block from take(); null is ignored.
void give(void* block);
// The usable size of a block from take().
std::size_t sizeOf(const void* block);
// The size take(bytes) really hands out.
std::size_t roundUp(std::size_t bytes);
// False in a sanitizer's build: there each block comes from the C heap and goes back to it, so
// that the sanitizer sees every use of an object after its removal.
bool recycles();

// A standard allocator handing out recycled blocks.
template <class T>
struct Allocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "recycled blocks are aligned as new is");
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>& /*other*/) {}
  T* allocate(std::size_t n) {
    void* block = take(n * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t /*n*/) { give(p); }
  template <class U>
  bool operator==(const Allocator<U>& /*other*/) const {
    return true;
  }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

// A base whose `new` and `delete` take and give recycled blocks; a type aligned past what new
// promises cannot be made with it.
struct Object {
  static void* operator new(std::size_t bytes) {
    void* block = take(bytes);
    if (!block) throw std::bad_alloc();
    return block;
  }
  static void operator delete(void* block) { give(block); }
  static void* operator new(std::size_t bytes, std::align_val_t alignment) = delete;
};

}  // namespace engine::recycled
