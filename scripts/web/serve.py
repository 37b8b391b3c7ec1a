#!/usr/bin/env python3
"""Serves the built web page (build-web/page) on a free port and prints its address.

    scripts/web/serve.py DIR [--host HOST] [--port PORT]

HOST 127.0.0.1 (the default) serves this computer only; 0.0.0.0 lets a phone on the same network
open the printed address. Browsers start the game offline (its service worker) only from
localhost or https.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        # A phone must see a new build at its next visit; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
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
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve: {args.dir} holds no built page; run make web first")
    handler = functools.partial(PageHandler, directory=args.dir)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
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
