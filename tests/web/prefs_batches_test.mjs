// The page's storage script keeps a burst of batches from queueing behind a disk sync each: a
// batch handed on while the browser still writes one before it goes without a sync of its own,
// and once nothing is being written, the newest such batch is written again with one, which puts
// every batch before it on disk too. The browser writes transactions in turn, and a queue of
// synced ones outlasted a closed tab or a crash (on a slow disk a closed tab kept 7 of 20
// acknowledged writes). Here the browser is a list of the transactions handed to it, each ended
// when the case says; settled() resolves only once every one is written.
//
//   node prefs_batches_test.mjs PREFS_JS

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import vm from "node:vm";

const [prefsJs] = process.argv.slice(2);
if (!prefsJs) throw new Error("usage: node prefs_batches_test.mjs PREFS_JS");
vm.runInThisContext(readFileSync(prefsJs, "utf8"), {filename: prefsJs});

// One record setting `key` to the integer `value`, as the game frames it.
function batchSetting(key, value) {
  const bytes = [1, key.length, 0, 0, 0, ...Buffer.from(key, "latin1"), value & 255, 0, 0, 0];
  return new Uint8Array(bytes);
}
const settle = () => new Promise((resolve) => setImmediate(resolve));

// The page's bookkeeping over a browser that keeps every transaction until the case ends it.
function pageOverABrowser() {
  const handed = [];
  const prefs = skyflingPrefsOver(new Map(), (puts, deletes, strict) => new Promise((stored, refused) => {
    handed.push({keys: puts.map((r) => r.key).sort().join(","), strict, stored, refused});
  }));
  const seen = () => handed.map((t) => `${t.keys}${t.strict ? " strict" : " relaxed"}`);
  return {prefs, handed, seen};
}

// Each case: its steps (a batch written, or the browser ending the transaction it was handed as
// the nth), then the transactions the browser was handed, in order.
const cases = [
  {
    what: "a lone batch goes with its sync, and nothing follows it",
    steps: [{write: "coins"}, {store: 0}],
    handed: ["coins strict"],
  },
  {
    what: "batches handed on while the first is written go without, and the newest is written again with one",
    steps: [{write: "coins"}, {write: "myhigh"}, {write: "gems"}, {store: 0}, {store: 1}, {store: 2}, {store: 3}],
    handed: ["coins strict", "coins,myhigh relaxed", "coins,gems,myhigh relaxed", "coins,gems,myhigh strict"],
  },
  {
    what: "a batch handed on once the browser wrote the ones before goes with its sync",
    steps: [{write: "coins"}, {write: "myhigh"}, {store: 0}, {store: 1}, {store: 2}, {write: "gems"}, {store: 3}],
    handed: ["coins strict", "coins,myhigh relaxed", "coins,myhigh strict", "gems strict"],
  },
];

let failures = 0;
for (const c of cases) {
  try {
    const {prefs, handed, seen} = pageOverABrowser();
    let settled = null;  // whether the last settled() asked for has resolved
    for (const [i, step] of c.steps.entries()) {
      if (step.write) {
        assert.equal(prefs.write(batchSetting(step.write, i)), true);
      } else {
        assert.equal(settled, false, "settled() resolved before the browser wrote everything");
        handed[step.store].stored();
      }
      await settle();
      settled = false;
      prefs.settled().then(() => { settled = true; });
      await settle();
    }
    assert.deepEqual(seen(), c.handed);
    assert.equal(settled, true, "settled() did not resolve once the browser wrote everything");
    console.log(`ok   ${c.what}`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${c.what}: ${e.message}`);
  }
}
if (failures) process.exit(1);
