#!/usr/bin/env python3
"""Serves the browser build's folder over HTTP, gzip-compressed where the
browser accepts it, with revalidation on every load so that a new build is
seen at once. Usage: serve.py DIR [--host 127.0.0.1] [--port 8080]."""
import argparse
import functools
import gzip
import io
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
         '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.html': 'text/html'}


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers revalidate by ETag only what an HTTP/1.1 server sent: with
    # HTTP/1.0 every load of a file, the service worker's copy of the build
    # on a first visit too, would fetch it whole again.
    protocol_version = 'HTTP/1.1'
    compressed = {}  # (path, mtime) -> gzip bytes

    def log_message(self, *args):
        if not self.server.quiet:
            super().log_message(*args)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        etag = '"%x-%x-gz"' % (int(stat.st_mtime_ns), stat.st_size)
        if self.headers.get('If-None-Match') == etag:
            self.send_response(304)
            self.send_header('ETag', etag)
            self.end_headers()
            return None
        key = (path, stat.st_mtime_ns)
        body = self.compressed.get(key)
        if body is None:
            with open(path, 'rb') as f:
                body = gzip.compress(f.read(), 9)
            self.compressed[key] = body
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('ETag', etag)
        self.end_headers()
        return io.BytesIO(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('dir')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--quiet', action='store_true')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'serve: no index.html in {args.dir}; run make web first')
    server = http.server.ThreadingHTTPServer((args.host, args.port), functools.partial(Handler, directory=args.dir))
    server.quiet = args.quiet
    print(f'serve: http://{args.host}:{server.server_address[1]}/ (Ctrl-C to stop)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
