// Node's fetch would take the .wasm file's path for a URL, so the module loads without it; the
// requests under test get it back before anything runs.
var fetch = undefined;
Module["preRun"] = [function () { fetch = globalThis.fetch; }];
