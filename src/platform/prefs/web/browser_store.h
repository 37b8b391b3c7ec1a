#pragma once
// The web build's preference store: the page's IndexedDB database, through the page's storage
// script (web/prefs.js), which has read every saved value before the game starts. Reads come
// from memory; every write goes to the database at once, in a transaction of its own that the
// browser commits to disk within milliseconds (the browser does not wait for it: a kill in that
// moment can lose the last write, never corrupt the rest).
//
//   prefs::OpenResult opened = prefs::web::openBrowserStore();
//   if (!opened.message.empty()) /* the page said why storage is missing; the game plays on */;
//
// A write the browser refuses (storage full, private mode, blocked) makes the page say so, and
// every later write returns false with that reason: the values of this session stay as the
// game last read them, as on a full disk.

#include "platform/prefs/store.h"

namespace prefs::web {

// Never null. Without the page's storage (no IndexedDB, or it would not open) the store lives in
// memory and the message says that progress will not be kept; saved records that cannot be read
// are skipped, and the message says how many.
OpenResult openBrowserStore();

}  // namespace prefs::web
