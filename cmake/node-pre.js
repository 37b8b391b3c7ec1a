// Runs before the module in node: node's fetch takes the .wasm beside us for a URL and fails,
// while without it the module reads the file from disk.
var fetch = undefined;
