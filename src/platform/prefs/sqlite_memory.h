#pragma once
// Inside the prefs library only: where SQLite takes its memory from.

namespace prefs::detail {

// Hands SQLite blocks that it gave back before, so that a write in steady play (the best
// distance, every frame of a record-beating flight) makes no call into the C heap. Takes effect
// once per process, before the first database opens; a no-op afterwards or where SQLite was
// started already by someone else.
void recycleSqliteMemory();

}  // namespace prefs::detail
