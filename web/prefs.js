// The game's saved progress in the browser: one IndexedDB object store, one entry per key, each
// holding that key's last record as the game wrote it (src/platform/prefs/web/records.h).
// Everything is read before the game starts. Each batch the game hands over (a run's end, a
// purchase, a claim, a pause: a few a minute) is handed on to the browser in one transaction,
// committed at once, before the game is told it is stored, and strictly (on disk, not just in the
// browser's memory) unless the browser is still writing one before it: a closed tab keeps every
// write the game was told was stored, and so does a crashed renderer or a killed browser once
// the browser has had a moment (250 ms) to write it; within that moment they may lose the newest
// batch whole, never part of one (tests/web/store_kill_test.mjs). A batch the browser refuses
// (its storage full, evicted) is kept here and offered again with the next batch and every few
// seconds, until the browser takes it.
"use strict";

// The record bookkeeping, apart from where the records go: `entries` maps each key (its bytes as
// a Latin-1 string) to its record; `persist(puts, deletes, strict)` stores one batch (on disk when
// strict) and returns a promise of its end (rejected with the browser's reason), or nothing when
// it is stored at once.
function skyflingPrefsOver(entries, persist) {
  var kRetryMs = 3000;
  // Each key's newest change the browser has not yet said it stored: handed on, or refused.
  var unstored = new Map();
  var underWay = new Set();
  var retry = null;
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
  // A batch handed on while another is being written goes without a disk sync of its own (a
  // relaxed transaction: in the browser's files at once, on disk with the next sync). The
  // browser writes transactions in turn, and a burst of strict ones, a sync each, stays queued
  // for longer than a closed tab or a crash leaves it: what is still queued then is lost. Once
  // everything is written, the newest relaxed batch is written again strictly, which puts every
  // batch before it on disk too.
  var unsynced = null;  // the last batch written, when it went without a sync
  // Hands every unstored change on in one transaction. Those it stores are done with (unless
  // changed again meanwhile); if the browser refuses, they stay, and are offered again.
  function handOn() {
    if (retry !== null) { clearTimeout(retry); retry = null; }
    if (!unstored.size) return;
    var changes = Array.from(unstored.values());
    var puts = changes.filter(function (c) { return !c.remove; });
    var deletes = changes.filter(function (c) { return c.remove; }).map(function (c) { return c.key; });
    var strict = underWay.size === 0;
    var done;
    try { done = Promise.resolve(persist(puts, deletes, strict)); } catch (e) { done = Promise.reject(e); }
    var attempt = done.then(function () {
      changes.forEach(function (c) { if (unstored.get(c.key) === c) unstored.delete(c.key); });
      unsynced = strict ? null : changes;
      prefs.recover();
    }, function (reason) {
      prefs.fail(reason);
      if (retry === null) retry = setTimeout(handOn, kRetryMs);
    }).then(function () {
      underWay.delete(attempt);
      if (underWay.size || !unsynced) return;
      unsynced.forEach(function (c) { if (!unstored.has(c.key)) unstored.set(c.key, c); });
      unsynced = null;
      handOn();
    });
    underWay.add(attempt);
  }
  var prefs = {
    // Why the browser refuses progress right now; "" while it takes every write.
    error: "",
    // Hears the reason when the browser starts refusing, and "" when it takes progress again.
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
    // Hands the batch on to the browser; false while the browser refuses progress (the batch is
    // kept and offered again all the same), or when the batch is not a whole list of records.
    write: function (batch) {
      var records = split(batch);
      if (!records) {
        console.error("skyfling: the game handed over a damaged record; it is not stored");
        return false;
      }
      records.forEach(function (r) {
        if (r.remove) entries.delete(r.key);
        else entries.set(r.key, r.record);
        unstored.set(r.key, r);
      });
      handOn();
      return !prefs.error;
    },
    // Resolves once every batch handed on so far is on disk or refused.
    settled: function () {
      return underWay.size ? Promise.all(Array.from(underWay)).then(prefs.settled) : Promise.resolve();
    },
    // The browser refused progress (or a test says it did).
    fail: function (reason) {
      if (!prefs.error) {
        prefs.error = String(reason);
        if (prefs.onError) prefs.onError(prefs.error);
      }
      return false;
    },
    // The browser took progress again.
    recover: function () {
      if (!prefs.error) return;
      prefs.error = "";
      if (prefs.onError) prefs.onError("");
    },
  };
  return prefs;
}

// Opens the page's database and reads every entry. Resolves to the object the game's store talks
// to (Module.skyflingPrefs); rejects with a reason a player can read when there is no storage.
function openSkyflingPrefs() {
  return new Promise(function (resolve, reject) {
    var why = function (error, fallback) { return error ? error.name + (error.message ? ": " + error.message : "") : fallback; };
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
      function persist(puts, deletes, strict) {
        return new Promise(function (stored, refused) {
          var tx = db.transaction("prefs", "readwrite", {durability: strict ? "strict" : "relaxed"});
          tx.oncomplete = function () { stored(); };
          tx.onabort = function () { refused(why(tx.error, "the browser refused to store progress")); };
          var store = tx.objectStore("prefs");
          deletes.forEach(function (key) { store.delete(key); });
          puts.forEach(function (r) { store.put(r.record.slice().buffer, r.key); });
          // Committed now rather than once the browser has answered every put: the transaction
          // reaches the disk a round trip sooner.
          if (tx.commit) tx.commit();
        });
      }
    };
  });
}
