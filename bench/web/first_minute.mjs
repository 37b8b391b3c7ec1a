// The first minute of a steered flight in WebAssembly under node against the desktop build: one
// program (bench/first_minute_bench.cpp) built by both, run on the same flight script in fresh
// processes, in turn for ROUNDS rounds. Node runs the module as a browser does: each function on
// the quick compiler first (Liftoff), the hot ones moved to the optimising one (TurboFan) as they
// run; for reference also on the optimising compiler alone. Prints the medians of the rounds, per
// frame, in the CPU time of the thread that plays and in real time, and wasm against native.
//
//   node first_minute.mjs NATIVE_BUILD WEB_BUILD      (make web-bench runs it)

import {execFileSync} from "node:child_process";
import os from "node:os";
import path from "node:path";

const [nativeBuild, webBuild] = process.argv.slice(2);
if (!nativeBuild || !webBuild) throw new Error("usage: node first_minute.mjs NATIVE_BUILD WEB_BUILD");
const ROUNDS = 5;

// The flight: the one the web build's same-output test replays, recorded afresh.
const script = path.resolve(webBuild, "bench/first-minute-flight.jsonl");
execFileSync(path.join(nativeBuild, "tests/app/flight_recorder"), ["--gtest_filter=*OneMinuteOfSteeredFlight"],
  {env: {...process.env, SKYFLING_FLIGHT_SCRIPT: script}, stdio: "ignore"});

const wasm = path.join(webBuild, "bench/bench_first_minute.js");
const ways = {
  native: [path.join(nativeBuild, "bench/bench_first_minute"), [script]],
  tiered: [process.execPath, [wasm, script]],
  optimised: [process.execPath, ["--no-liftoff", wasm, script]],
};
const runs = Object.fromEntries(Object.keys(ways).map((way) => [way, []]));
for (let r = 0; r < ROUNDS; r++) {
  for (const [way, [program, args]] of Object.entries(ways))
    runs[way].push(JSON.parse(execFileSync(program, args).toString()));
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const of = (way, key) => median(runs[way].map((run) => run[key]));
const us = (x) => `${x.toFixed(1)} µs`;
const cpu = Object.fromEntries(Object.keys(ways).map((way) => [way, of(way, "cpuMeanUs")]));
const v8 = `node ${process.versions.node}, V8 ${process.versions.v8.split(".").slice(0, 2).join(".")}`;
const line = (label, way) => `  ${label}`.padEnd(34) + `${us(cpu[way])}, ${us(of(way, "meanUs"))}` +
  (way === "native" ? "" : `: ${(cpu[way] / cpu.native).toFixed(2)}x native`);
console.log(`first minute of flight, per frame (median of ${ROUNDS} rounds; CPU time of the playing thread, real time; ` +
            `load ${os.loadavg()[0].toFixed(0)} on ${os.availableParallelism()} cores):`);
console.log(line("native:", "native"));
console.log(line(`wasm, Liftoff then TurboFan:`, "tiered"));
console.log(line(`wasm, TurboFan only:`, "optimised"));
const tens = [0, 1, 2, 3, 4, 5].map((i) => median(runs.tiered.map((run) => run.tenSecondsCpuUs[i])));
console.log(`  Liftoff then TurboFan, each 10 s: ${tens.map((x) => x.toFixed(1)).join(", ")} µs (CPU; ${v8})`);
