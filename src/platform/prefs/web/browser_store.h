#pragma once
// The web build's preference store: the page's IndexedDB database, through the page's storage
// script (web/prefs.js), which has read every saved value before the game starts. Reads come
// from memory; every write (a plain one, or a transaction: the game groups a run's writes into
// one at its end) is handed on to the database at once, in one transaction that the browser
// commits to disk strictly (or, made while the browser still writes one before it, puts on disk
// with the next sync), and the game does not wait for it: a closed tab keeps it, and so does
// a crashed renderer or a killed browser once the browser has had 250 ms to write it; a kill
// within that moment can lose the newest batch whole, never part of it or anything older.
//
//   prefs::OpenResult opened = prefs::web::openBrowserStore();
//   if (!opened.message.empty()) /* the page said why storage is missing; the game plays on */;
//
// A write the browser refuses (storage full, private mode, blocked) makes the page say so; the
// page keeps it and offers it again until the browser takes it. Meanwhile every write returns
// false with that reason, as on a full disk (the game keeps its values in play), and once the
// browser takes progress again, writes return true again.

#include "platform/prefs/store.h"

namespace prefs::web {

// Never null. Without the page's storage (no IndexedDB, or it would not open) the store lives in
// memory and the message says that progress will not be kept; saved records that cannot be read
// are skipped, and the message says how many.
OpenResult openBrowserStore();

}  // namespace prefs::web
