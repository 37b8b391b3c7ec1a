"""The page's server (scripts/web/serve.py): the build's compressed copies sent to the browsers
that take them, the file itself to the others, and one line when its port is taken.

    python3 serve_test.py ROOT
"""
import errno
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../..")
SERVE = os.path.join(ROOT, "scripts/web/serve.py")
PAGE = b"<!doctype html><title>Skyfling</title>" + b"sky " * 200


def start(folder, port="0"):
    server = subprocess.Popen([sys.executable, SERVE, folder, "--port", port], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if not line.startswith("Skyfling on http://localhost:"):
        server.kill()
        raise AssertionError(f"the server said {line!r}: {server.stderr.read()}")
    return server, int(line.rsplit(":", 1)[1].strip("/\n"))


class Serve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.write("index.html", PAGE)
        cls.write("index.html.gz", gzip.compress(PAGE, mtime=0))
        cls.write("index.html.br", b"brotli stands in here")
        cls.write("prefs.js", b"var prefs;")  # no copies: served as it is
        # A copy older than its file is from an earlier build.
        cls.write("page.js.gz", gzip.compress(b"old", mtime=0))
        past = time.time() - 60
        os.utime(os.path.join(cls.folder, "page.js.gz"), (past, past))
        cls.write("page.js", b"var page;")
        cls.server, cls.port = start(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()

    @classmethod
    def write(cls, name, data):
        with open(os.path.join(cls.folder, name), "wb") as f:
            f.write(data)

    def get(self, path, accept=None, since=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Accept-Encoding": accept} if accept is not None else {}
        if since:
            headers["If-Modified-Since"] = since
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_each_browser_gets_the_coding_it_takes(self):
        for path, accept, coding, body in [
            ("/", "gzip, deflate, br", "br", b"brotli stands in here"),
            ("/index.html", "gzip, deflate, br", "br", b"brotli stands in here"),
            ("/index.html", "gzip", "gzip", gzip.compress(PAGE, mtime=0)),
            ("/index.html", "br;q=0, gzip;q=0.5", "gzip", gzip.compress(PAGE, mtime=0)),
            ("/index.html", "identity", None, PAGE),
            ("/index.html", None, None, PAGE),
            ("/?board=http://host:1", "br", "br", b"brotli stands in here"),
            ("/prefs.js", "gzip, br", None, b"var prefs;"),
            ("/page.js", "gzip", None, b"var page;"),
        ]:
            with self.subTest(path=path, accept=accept):
                response, got = self.get(path, accept)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(got, body)
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                want = "text/html" if "html" in path or path.startswith("/?") or path == "/" else "text/javascript"
                self.assertEqual(response.getheader("Content-Type").split(";")[0], want)

    def test_a_copy_the_browser_has_is_not_sent_again(self):
        first, _ = self.get("/index.html", "br")
        modified = first.getheader("Last-Modified")
        for accept in ("br", "gzip", None):
            with self.subTest(accept=accept):
                response, body = self.get("/index.html", accept, since=modified)
                self.assertEqual((response.status, body), (304, b""))
        # A date before the file's: the file itself, compressed.
        response, body = self.get("/index.html", "br", since="Mon, 01 Jan 2001 00:00:00 GMT")
        self.assertEqual((response.status, response.getheader("Content-Encoding")), (200, "br"))
        response, body = self.get("/index.html", "br", since="not a date")
        self.assertEqual(response.status, 200)

    def test_a_missing_file_is_not_found(self):
        response, _ = self.get("/nothing.js", "gzip, br")
        self.assertEqual(response.status, 404)

    def test_a_taken_port_is_said_in_one_line_with_the_reason(self):
        result = subprocess.run([sys.executable, SERVE, self.folder, "--port", str(self.port)], capture_output=True,
                                text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
        self.assertIn(f"port {self.port}", result.stderr)
        self.assertIn(os.strerror(errno.EADDRINUSE), result.stderr)
        self.assertIn("PORT=", result.stderr)


if __name__ == "__main__":
    unittest.main()
