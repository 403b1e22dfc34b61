// The test's static server for build/web/site, serving as a real host does:
// each file's .br or .gz copy when the browser takes that encoding, with
// Content-Encoding and Vary. It keeps a log of the paths asked for, and a
// test can make it refuse a path (as a blocked or missing file) or fall
// silent (`stall`: every request is taken and never answered, as on a line
// that is connected but carries nothing; `unstall()` drops the ones held).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

export async function serveSite(dir) {
  const root = path.resolve(dir);
  const state = { root, log: [], refuse: new Set(), stall: false, held: [] };
  state.unstall = () => {
    state.stall = false;
    for (const res of state.held.splice(0)) res.destroy();
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    state.log.push(rel);
    if (state.stall) {
      state.held.push(res);
      return;
    }
    const file = path.resolve(state.root, rel);
    if (state.refuse.has(rel) || rel.endsWith('.gz') || rel.endsWith('.br') ||
        !file.startsWith(state.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const accepted = (req.headers['accept-encoding'] || '').split(',').map((e) => e.split(';')[0].trim());
    let send = file;
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
      Vary: 'Accept-Encoding',
    };
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(enc) && fs.existsSync(file + ext)) {
        send = file + ext;
        headers['Content-Encoding'] = enc;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(send).size;
    res.writeHead(200, headers);
    fs.createReadStream(send).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  state.server = server;
  state.base = `http://127.0.0.1:${server.address().port}/`;
  state.close = () => new Promise((resolve) => {
    state.unstall();
    server.close(resolve);
  });
  return state;
}

// The options every browser test launches Chromium with: headless, quiet, as a
// landscape phone (844x390 CSS px at 2x, touch).
export function phoneChromium(executablePath) {
  return {
    executablePath,
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  };
}
