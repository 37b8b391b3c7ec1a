/*
 * Keeps one process-wide RunWatch pointer, null until install sets it.
 */
#include "game/progress/run_watch.h"

namespace {
RunWatch* g_watch = nullptr;
}  // namespace

// A replaced watch is not deleted.
void RunWatch::install(RunWatch* watch) { g_watch = watch; }

RunWatch* RunWatch::installed() { return g_watch; }
