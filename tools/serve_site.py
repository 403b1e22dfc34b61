#!/usr/bin/env python3
"""Serves the web site folder on 127.0.0.1 as a real host would: each file's
.br or .gz copy when the browser takes that encoding (with Content-Encoding and
Vary), the right types, and no caching of the page or the worker, so the
figures seen here are real transfer sizes.

usage: serve_site.py SITE_DIR [PORT]
"""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".gz", ".br")):
            self.send_error(404, "not found")
            return None
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, send = None, path
        for enc, ext in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(path + ext):
                encoding, send = enc, path + ext
                break
        f = open(send, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        # The files carry their content hash in their address; the page and
        # the worker must be asked for every time.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    os.chdir(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print("Serving %s on http://127.0.0.1:%d/ (Ctrl-C stops)" % (sys.argv[1], port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
