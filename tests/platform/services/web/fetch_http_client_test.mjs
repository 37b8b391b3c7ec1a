// The browser's HTTP client (the leaderboard's transport on the web) against a loopback server:
// answers reach their callbacks only from poll(), in the order the requests were sent, whatever
// order they came in; an error status is an answer; a refused address, a bad address and a
// server that never answers are status 0 with the reason; a client closed with requests open
// runs none of their callbacks, keeps none of their answers and aborts them.
//
//   node fetch_http_client_test.mjs fetch_probe.js

import assert from "node:assert/strict";
import http from "node:http";
import {createRequire} from "node:module";
import path from "node:path";
import test from "node:test";

const probeFile = process.argv[2];
if (!probeFile) throw new Error("usage: node fetch_http_client_test.mjs fetch_probe.js");
const probe = await createRequire(import.meta.url)(path.resolve(probeFile))();

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const send = (method, url, body = "") => probe.ccall("probe_send", null, ["string", "string", "string"], [method, url, body]);
const answers = () => JSON.parse(probe.UTF8ToString(probe._probe_answers()));

// Polls as frames would, every few milliseconds, until `count` callbacks have run in all.
async function pollUntil(count, limitMs = 10000) {
  for (const until = Date.now() + limitMs; Date.now() < until; await sleep(5))
    if (probe._probe_poll() >= count) return answers();
  assert.fail(`only ${probe._probe_poll()} of ${count} answers came in ${limitMs} ms`);
}

// The server: /echo answers with what it was sent, /slow after a while, /hang only when told.
// `dropped` counts the requests whose client went away before their answer.
const hanging = [];
let dropped = 0;
const server = http.createServer((req, res) => {
  res.on("close", () => {
    if (!res.writableFinished) dropped += 1;
  });
  let body = "";
  req.on("data", (chunk) => (body += chunk));
  req.on("end", () => {
    if (req.url === "/echo") {
      res.writeHead(201, {"Content-Type": "text/plain"});
      res.end(`${req.method} ${req.headers["content-type"] || "-"} ${body}`);
    } else if (req.url === "/slow") {
      setTimeout(() => res.end("slow"), 150);
    } else if (req.url === "/hang") {
      hanging.push(res);
    } else {
      res.writeHead(404);
      res.end("no such board");
    }
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;
let seen = 0;  // callbacks run before the current case

// A port nothing listens on: bound by a server of ours, then closed.
async function closedPort() {
  const s = http.createServer();
  await new Promise((resolve) => s.listen(0, "127.0.0.1", resolve));
  const port = s.address().port;
  await new Promise((resolve) => s.close(resolve));
  return port;
}

test("answers come through poll in the order sent, error statuses included", async () => {
  probe._probe_open(10);
  send("GET", `${base}/slow`);
  send("POST", `${base}/echo`, '{"name":"Ann","score":1234}');
  send("PUT", `${base}/echo`, '{"name":"Bo"}');
  send("POST", `${base}/echo`);
  send("GET", `${base}/v1/nothing`);
  await sleep(50);  // the quick answers are in, the slow one is not: nothing overtakes it
  assert.equal(probe._probe_poll(), seen);
  const got = (await pollUntil(seen + 5)).slice(seen);
  seen += 5;
  assert.deepEqual(got, [
    {status: 200, body: "slow", error: ""},
    {status: 201, body: 'POST application/json {"name":"Ann","score":1234}', error: ""},
    {status: 201, body: 'PUT application/json {"name":"Bo"}', error: ""},
    {status: 201, body: "POST - ", error: ""},  // no body, so no body type either
    {status: 404, body: "no such board", error: ""},
  ]);
});

test("no answer is status 0 with the reason", async () => {
  const cases = [
    {what: "a refused address", url: `http://127.0.0.1:${await closedPort()}/v1/top`, reason: /./},
    {what: "an address that is not http", url: "file:///etc/hostname", reason: /./},
    {what: "a server that never answers", url: `${base}/hang`, reason: /^no answer in time$/},
  ];
  probe._probe_open(1);
  const started = Date.now();
  for (const c of cases) send("GET", c.url);
  const got = (await pollUntil(seen + cases.length)).slice(seen);
  seen += cases.length;
  const tookMs = Date.now() - started;
  cases.forEach((c, i) => {
    assert.equal(got[i].status, 0, c.what);
    assert.equal(got[i].body, "", c.what);
    assert.match(got[i].error, c.reason, c.what);
  });
  assert.ok(tookMs >= 900 && tookMs < 5000, `the one-second timeout took ${tookMs} ms`);
  hanging.splice(0).forEach((res) => res.destroy());
});

test("a client closed with requests open aborts them, runs none of their callbacks and keeps no answer", async () => {
  probe._probe_open(10);
  send("GET", `${base}/slow`);
  send("GET", `${base}/hang`);
  await sleep(50);  // both have reached the server
  const droppedBefore = dropped;
  probe._probe_close();
  for (const until = Date.now() + 5000; dropped < droppedBefore + 2 && Date.now() < until;) await sleep(5);
  assert.equal(dropped - droppedBefore, 2, "requests of a closed client still held their connections");
  await sleep(200);  // past the slow answer's time: nothing comes back to nobody
  hanging.splice(0).forEach((res) => res.end("late"));
  probe._probe_open(10);
  send("POST", `${base}/echo`, "{}");
  const got = (await pollUntil(seen + 1)).slice(seen);
  seen += 1;
  assert.deepEqual(got, [{status: 201, body: "POST application/json {}", error: ""}]);
  assert.equal(probe.skyflingHttp.done.size, 0, "answers kept for requests nobody waits for");
  probe._probe_close();
});

test.after(() => {
  server.closeAllConnections();
  server.close();
});
