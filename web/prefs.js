// The game's saved progress in the browser: one IndexedDB object store, one entry per key, each
// holding that key's last record as the game wrote it (src/platform/prefs/web/records.h).
// Everything is read before the game starts; every write is its own transaction, committed at
// once and strictly (on disk, not just in the browser's memory): a closed or crashed tab keeps
// every write the game was told was stored, a killed browser all but those of its last few
// milliseconds (tests/web/store_kill_test.mjs).
"use strict";

// The record bookkeeping, apart from where the records go: `entries` maps each key (its bytes as
// a Latin-1 string) to its record; `persist(puts, deletes, fail)` stores one batch and may
// return a promise of its end.
function skyflingPrefsOver(entries, persist) {
  var stored = Promise.resolve();
  function u32(bytes, at) {
    return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24)) >>> 0;
  }
  // The batch's records as {key, record, remove}; null when it is not a whole list of records.
  function split(batch) {
    var records = [];
    for (var at = 0; at < batch.length;) {
      if (batch.length - at < 5) return null;
      var op = batch[at], keyLength = u32(batch, at + 1), keyEnd = at + 5 + keyLength;
      if (keyEnd > batch.length || op > 2) return null;
      var end = keyEnd + (op === 1 ? 4 : 0);
      if (op === 2) {
        if (keyEnd + 4 > batch.length) return null;
        end = keyEnd + 4 + u32(batch, keyEnd);
      }
      if (end > batch.length) return null;
      var key = "";
      for (var i = at + 5; i < keyEnd; i++) key += String.fromCharCode(batch[i]);
      records.push({key: key, record: batch.slice(at, end), remove: op === 0});
      at = end;
    }
    return records;
  }
  var prefs = {
    error: "",
    onError: null,
    // Every saved record, each framed by its length.
    snapshot: function () {
      var total = 0;
      entries.forEach(function (record) { total += 4 + record.length; });
      var out = new Uint8Array(total), at = 0;
      entries.forEach(function (record) {
        var n = record.length;
        out[at] = n & 255; out[at + 1] = (n >> 8) & 255; out[at + 2] = (n >> 16) & 255; out[at + 3] = (n >>> 24) & 255;
        out.set(record, at + 4);
        at += 4 + n;
      });
      return out;
    },
    // Stores the batch; false once the browser has refused a write (the reason is in `error`).
    write: function (batch) {
      if (prefs.error) return false;
      var records = split(batch);
      if (!records) return prefs.fail("the game handed over a damaged record");
      var puts = [], deletes = [];
      records.forEach(function (r) {
        if (r.remove) { entries.delete(r.key); deletes.push(r.key); puts = puts.filter(function (p) { return p.key !== r.key; }); }
        else { entries.set(r.key, r.record); puts.push(r); }
      });
      if (puts.length || deletes.length) {
        var done = persist(puts, deletes, prefs.fail);
        stored = stored.then(function () { return done; });
      }
      return !prefs.error;
    },
    // Resolves once every write handed over so far is stored (or refused).
    settled: function () { return stored; },
    fail: function (reason) {
      if (!prefs.error) {
        prefs.error = String(reason);
        if (prefs.onError) prefs.onError(prefs.error);
      }
      return false;
    },
  };
  return prefs;
}

// Opens the page's database and reads every entry. Resolves to the object the game's store talks
// to (Module.skyflingPrefs); rejects with a reason a player can read when there is no storage.
function openSkyflingPrefs() {
  return new Promise(function (resolve, reject) {
    var why = function (error, fallback) { return error ? error.name + ": " + error.message : fallback; };
    if (!self.indexedDB) return reject("this browser keeps no data for pages");
    var open;
    try { open = indexedDB.open("skyfling", 1); } catch (e) { return reject(why(e, "storage is blocked")); }
    open.onupgradeneeded = function () { open.result.createObjectStore("prefs"); };
    open.onblocked = function () { reject("another tab of the game holds the storage"); };
    open.onerror = function () { reject(why(open.error, "storage would not open")); };
    open.onsuccess = function () {
      var db = open.result, entries = new Map();
      var read;
      try { read = db.transaction("prefs", "readonly").objectStore("prefs").openCursor(); }
      catch (e) { return reject(why(e, "storage would not open")); }
      read.onerror = function () { reject(why(read.error, "saved progress could not be read")); };
      read.onsuccess = function () {
        var cursor = read.result;
        if (!cursor) return resolve(skyflingPrefsOver(entries, persist));
        // Anything else in the database is not ours to read; the game skips records it cannot use.
        if (typeof cursor.key === "string" && cursor.value instanceof ArrayBuffer) entries.set(cursor.key, new Uint8Array(cursor.value));
        cursor.continue();
      };
      function persist(puts, deletes, fail) {
        return new Promise(function (done) {
          try {
            var tx = db.transaction("prefs", "readwrite", {durability: "strict"});
            var store = tx.objectStore("prefs");
            deletes.forEach(function (key) { store.delete(key); });
            puts.forEach(function (r) { store.put(r.record.slice().buffer, r.key); });
            // Committed now rather than once the browser has answered every put: the
            // transaction reaches the disk a round trip sooner.
            if (tx.commit) tx.commit();
            tx.oncomplete = done;
            tx.onabort = function () { fail(why(tx.error, "the browser refused to store progress")); done(); };
          } catch (e) {
            fail(why(e, "the browser refused to store progress"));
            done();
          }
        });
      }
    };
  });
}
