// The same page in WebKitGTK (the engine of Safari): Debian's WebKitWebDriver
// drives MiniBrowser under Xvfb through plain W3C WebDriver calls. Steps: the
// game starts, the title drawn as Chromium draws it, the upright card holding
// the play clock, and a blocked wasm file with its retry. Pointer events come
// as a mouse here (WebKitGTK has no touch emulation).
//
// usage: xvfb-run -a node webkit_test.mjs [SITE_DIR]   (after web_test.mjs, for its title.png)
// Exit codes: 0 passed, 1 failed, 77 skipped.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const outDir = path.join(path.dirname(site), 'test-output');
const driverPath = '/usr/bin/WebKitWebDriver';
const miniBrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser']
  .find((p) => fs.existsSync(p));
const kBootMs = 5000 + (243 * 1000) / 30;
const stage = { width: 800, height: 480 };
const kMaxDiffer = 0.02;

let stepName = '';
async function step(name, fn) {
  stepName = name;
  const t0 = Date.now();
  await fn();
  console.log(`ok - webkit: ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
}
function check(cond, what) {
  if (!cond) throw new Error(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

let wd = '';
let blockedServer = null;
let session = '';
async function call(method, route, body) {
  const res = await fetch(`${wd}${route}`, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await res.json();
  if (!res.ok) throw new Error(`${method} ${route}: ${json.value && json.value.message}`);
  return json.value;
}
const s = (route) => `/session/${session}${route}`;
const run = (script, ...args) => call('POST', s('/execute/sync'), { script, args });

async function waitFor(script, timeout, what, ...args) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await run(script, ...args).catch(() => null);
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${timeout} ms`);
    await sleep(100);
  }
}
const state = () => run('return Module.clockmakerState();');

// The window sized so the page's viewport is w x h.
async function viewport(w, h) {
  for (let i = 0; i < 3; i++) {
    const inner = await run('return [innerWidth, innerHeight];');
    if (inner[0] === w && inner[1] === h) return;
    const rect = await call('GET', s('/window/rect'));
    await call('POST', s('/window/rect'), { width: rect.width + w - inner[0], height: rect.height + h - inner[1] });
    await sleep(300);
  }
}

async function click(name) {
  const p = await run(`
    const c = Module.clockmakerClip(arguments[0]);
    if (!c || !c.found || !c.shown) return null;
    const b = document.getElementById('stage').getBoundingClientRect();
    return [Math.round(b.left + (c.x + c.width / 2) * b.width / ${stage.width}),
            Math.round(b.top + (c.y + c.height / 2) * b.height / ${stage.height})];`, name);
  check(p, `no clip ${name} on the stage`);
  await call('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
    actions: [{ type: 'pointerMove', x: p[0], y: p[1] }, { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 },
              { type: 'pointerUp', button: 0 }] }] });
  await call('DELETE', s('/actions')).catch(() => {});
}

async function main() {
  if (!fs.existsSync(driverPath) || !miniBrowser) {
    console.log('SKIP: webkit: WebKitWebDriver or MiniBrowser is missing (apt-get install webkit2gtk-driver)');
    return 77;
  }
  if (!process.env.DISPLAY) {
    console.log('SKIP: webkit: no X display (run under xvfb-run -a)');
    return 77;
  }
  const server = await serveSite(site);
  const port = await freePort();
  const driver = spawn(driverPath, [`--port=${port}`], { stdio: 'ignore' });
  wd = `http://127.0.0.1:${port}`;
  try {
    for (let i = 0; ; i++) {
      try {
        await fetch(`${wd}/status`);
        break;
      } catch (err) {
        if (i > 50) throw new Error('WebKitWebDriver did not start');
        await sleep(100);
      }
    }
    session = (await call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } } })).sessionId;

    await step('the page loads, its loader gives way to the game\'s first frame', async () => {
      await call('POST', s('/url'), { url: server.base });
      await viewport(844, 390);
      await waitFor('return window.clockmakerLoad && clockmakerLoad.firstFrame;', 30_000, 'the first frame');
      // The boot loader is drawn first; the game is built once the rest of its files is in.
      await waitFor('return !!(Module.clockmakerState && Module.clockmakerState() !== null);', 30_000, 'the game');
      const st = await state();
      check(st && st.Ads.frame === 1, `the game is on frame ${st && st.Ads.frame}`);
      check(await run('return document.getElementById("loader").hidden;'), 'the loader is still shown');
    });

    await step('the title is drawn as in Chromium', async () => {
      await waitFor('return Module.clockmakerState().Ads.label === "playpage";', kBootMs + 20_000, 'the title');
      await viewport(844, 390);
      await sleep(500);
      const png = await call('GET', s('/screenshot'));
      fs.writeFileSync(path.join(outDir, 'webkit_title.png'), Buffer.from(png, 'base64'));
      const chromium = path.join(outDir, 'title.png');
      if (!fs.existsSync(chromium)) {
        console.log('  (no Chromium title.png to compare with: run web_test.mjs first)');
        return;
      }
      // Both pictures drawn at the size of this one, then compared pixel by pixel.
      const d = await call('POST', s('/execute/async'), { script: `
        const done = arguments[2];
        const load = async (b64) => {
          const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
          return createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        };
        (async () => {
          const a = await load(arguments[0]), b = await load(arguments[1]);
          const px = (bmp) => {
            const cv = document.createElement('canvas');
            cv.width = a.width; cv.height = a.height;
            const cx = cv.getContext('2d');
            cx.drawImage(bmp, 0, 0, a.width, a.height);
            return cx.getImageData(0, 0, a.width, a.height).data;
          };
          const p = px(a), q = px(b);
          let n = 0;
          for (let i = 0; i < p.length; i += 4) {
            if (Math.abs(p[i] - q[i]) > 24 || Math.abs(p[i + 1] - q[i + 1]) > 24 || Math.abs(p[i + 2] - q[i + 2]) > 24) n++;
          }
          done({ share: n / (p.length / 4), size: [a.width, a.height, b.width, b.height] });
        })().catch((e) => done({ error: String(e) }));`,
        args: [png, fs.readFileSync(chromium).toString('base64')] });
      check(d.share !== undefined, `the comparison failed: ${d.error}`);
      console.log(`  ${(100 * d.share).toFixed(2)}% of the title's pixels differ from Chromium's ` +
                  `(${d.size[0]}x${d.size[1]} against ${d.size[2]}x${d.size[3]} scaled; allowed ${100 * kMaxDiffer}%)`);
      check(d.share <= kMaxDiffer, 'the title is drawn differently');
    });

    await step('held upright, the card shows and the play clock stands still; turned, it goes on', async () => {
      await click('play_btn');
      await waitFor('return Module.clockmakerState().Ads.label === "instrcutionpage";', 5000, 'the instructions');
      await click('next_btn');
      await waitFor('return Module.clockmakerState().Ads.timerunss >= 1;', 8000, 'the play clock');
      await viewport(390, 700);
      await waitFor('return getComputedStyle(document.getElementById("turn")).display !== "none";', 3000, 'the card');
      const before = (await state()).Ads.timerunss;
      await sleep(2500);
      const during = (await state()).Ads.timerunss;
      check(during === before, `the play clock ran while upright: ${before} -> ${during}`);
      await viewport(844, 390);
      await waitFor(`return Module.clockmakerState().Ads.timerunss > ${before};`, 5000, 'the clock going on');
    });

    await step('a blocked wasm file shows the message and a retry button, and the retry starts the game', async () => {
      // A second server is another origin, where no offline copy serves the file.
      const other = await serveSite(site);
      blockedServer = other;
      other.refuse.add('clockmaker.wasm');
      await call('POST', s('/url'), { url: other.base });
      await waitFor('return window.clockmakerLoad && clockmakerLoad.failed;', 10_000, 'the message');
      const text = await run('return document.getElementById("problem-text").textContent;');
      check(/could not be downloaded/.test(text), `the page says ${JSON.stringify(text)}`);
      other.refuse.delete('clockmaker.wasm');
      const el = await call('POST', s('/element'), { using: 'css selector', value: '#retry' });
      await call('POST', s(`/element/${Object.values(el)[0]}/click`), {});
      await waitFor('return window.Module && Module.clockmakerState && Module.clockmakerState() !== null;', 30_000,
                    'the game after the retry');
    });
    return 0;
  } catch (err) {
    console.log(`not ok - webkit: ${stepName}: ${err.message}`);
    return 1;
  } finally {
    if (session) await call('DELETE', `/session/${session}`).catch(() => {});
    driver.kill();
    await server.close();
    if (blockedServer) await blockedServer.close();
  }
}

process.exit(await main());
