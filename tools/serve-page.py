#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1 and says where to open it.

Usage: serve-page.py FOLDER [PORT]; without a port a free one is taken.
"""
import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(QuietHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"TORVEX: open http://127.0.0.1:{server.server_port}/ in your browser "
              "(Ctrl+C stops the server)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
