#pragma once
// A heap for libraries that take and give back small blocks all the time (SQLite's statements,
// Bullet's pair tests): freed blocks stay on one list per power-of-two size and are handed out
// again, so that once play has reached its sizes the C heap is not called any more. Blocks above
// 64 KiB go straight to the C heap. Smaller ones are cut from 16 KiB slabs. What it keeps is
// bounded by the largest use at one time, plus at most a slab's worth of each size.
// Safe from any thread; blocks are 8-byte aligned.

#include <cstddef>

namespace engine::recycled {

// A block of at least `bytes` (roundUp(bytes) in fact); null when the C heap has none.
void* take(std::size_t bytes);
// Gives back a block from take(); null is ignored.
void give(void* block);
// The usable size of a block from take().
std::size_t sizeOf(const void* block);
// The size take(bytes) really hands out.
std::size_t roundUp(std::size_t bytes);

}  // namespace engine::recycled
