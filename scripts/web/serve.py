#!/usr/bin/env python3
"""Serves the built web page (build-web/page) and prints its address.

    scripts/web/serve.py DIR [--host HOST] [--port PORT]

HOST 127.0.0.1 (the default) serves this computer only; 0.0.0.0 lets a phone on the same network
open the printed address. The port stays the same from one run to the next (8080 unless told),
since the browser keeps the progress and the home-screen shortcut per address; 0 takes a free one.
Browsers start the game offline (its service worker) only from localhost or https.

The build keeps each file compressed beside it (FILE.br, FILE.gz); a browser that takes brotli
or gzip gets that copy with its Content-Encoding, any other the file itself.
"""
import argparse
import email.utils
import errno
import functools
import http.server
import os
import socket
import sys

# The compressed copies the build writes, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header takes (a q of 0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        if name.strip():
            taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".png": "image/png",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        encoding, copy = self.compressed_copy(path)
        if not copy:
            return super().send_head()
        modified = int(os.stat(path).st_mtime)
        if self.unchanged_since(modified):
            # The browser's copy is current: a service worker's check costs a header, not the file.
            self.send_response(304)
            self.end_headers()
            return None
        f = open(copy, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return f

    def unchanged_since(self, modified):
        """Whether the request's If-Modified-Since is at or after `modified` (seconds)."""
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            return email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError, IndexError, OverflowError):
            return False

    def compressed_copy(self, path):
        """The coding and the file of the best compressed copy of `path` the browser takes; a copy
        older than its file (a build under way) is passed over."""
        if not os.path.isfile(path):
            return None, None
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            copy = path + suffix
            if encoding in taken and os.path.isfile(copy) and os.stat(copy).st_mtime >= os.stat(path).st_mtime:
                return encoding, copy
        return None, None

    def end_headers(self):
        # A phone must see a new build at its next visit; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def lan_address():
    """This computer's address on its network, as a phone there would reach it (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("10.255.255.255", 1))
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description="Serve the Skyfling web page.")
    parser.add_argument("dir")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="0: a free port")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve: {args.dir} holds no built page; run make web first")
    handler = functools.partial(PageHandler, directory=args.dir)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        hint = "; stop what holds it or choose another port (make serve PORT=N)" if e.errno == errno.EADDRINUSE else ""
        sys.exit(f"serve: cannot serve on {args.host} port {args.port}: {e.strerror or e}{hint}")
    port = server.server_address[1]
    if args.host in ("0.0.0.0", ""):
        address = lan_address()
        print(f"Skyfling on http://localhost:{port}/", flush=True)
        if address:
            print(f"On a phone on the same network: http://{address}:{port}/", flush=True)
    else:
        print(f"Skyfling on http://{'localhost' if args.host == '127.0.0.1' else args.host}:{port}/", flush=True)
    print("Ctrl-C stops it.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
