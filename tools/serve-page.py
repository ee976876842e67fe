#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1 and says where to open it.

Usage: serve-page.py FOLDER [PORT]; without a port a free one is taken.
A port that cannot be had ends it with one line saying so, status 1.

Every answer isolates the page from other origins (COOP and COEP), which
browsers ask of a page before it may run threads: POV-Ray renders in the
page with them.
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    text = sys.argv[2] if len(sys.argv) > 2 else "0"
    port = int(text) if text.isdigit() else -1
    if not 0 <= port <= 65535:
        print(f"torvex: {text} is no port number (0 to 65535)", file=sys.stderr)
        return 1
    handler = functools.partial(PageHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        print(f"torvex: port {port} on 127.0.0.1 cannot be used ({error.strerror}); "
              "name another: ./run.sh --web PORT", file=sys.stderr)
        return 1
    with server:
        print(f"TORVEX: open http://127.0.0.1:{server.server_port}/ in your browser "
              "(Ctrl+C stops the server)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
