// The same page in Firefox ESR (Debian's firefox-esr, driven by puppeteer-core
// over WebDriver BiDi): the page's loader, the game's start, the title drawn
// as Chromium draws it, the upright card holding the play clock, and a blocked
// wasm file with its retry. Skipped, saying so, where firefox-esr is missing.
//
// usage: node firefox_test.mjs [SITE_DIR]   (after web_test.mjs, whose title.png it compares with)
// Exit codes: 0 passed, 1 failed, 77 skipped.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const outDir = path.join(path.dirname(site), 'test-output');
const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';
const kBootMs = 5000 + (243 * 1000) / 30;
const stage = { width: 800, height: 480 };
// Share of pixels that may differ from Chromium's picture (anti-aliased edges, glyphs).
const kMaxDiffer = 0.02;

let page = null;
let stepName = '';
async function step(name, fn) {
  stepName = name;
  const t0 = Date.now();
  await fn();
  console.log(`ok - firefox: ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
}
function check(cond, what) {
  if (!cond) throw new Error(what);
}
const state = () => page.evaluate(() => Module.clockmakerState());
const waitFor = (fn, timeout, arg) => page.waitForFunction(fn, { timeout, polling: 100 }, arg);

async function click(name) {
  const c = await page.evaluate((p) => Module.clockmakerClip(p), name);
  check(c && c.found && c.shown, `no clip ${name} on the stage`);
  const r = await page.evaluate(() => {
    const b = document.getElementById('stage').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  await page.mouse.click(r.left + ((c.x + c.width / 2) * r.width) / stage.width,
                         r.top + ((c.y + c.height / 2) * r.height) / stage.height);
}

// The share of pixels of two PNGs (same size) that differ by more than a
// little in any channel, measured by the browser's own decoder.
async function differ(a, b) {
  return page.evaluate(async (x, y) => {
    const load = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
      const bmp = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const cv = new OffscreenCanvas(bmp.width, bmp.height);
      const cx = cv.getContext('2d');
      cx.drawImage(bmp, 0, 0);
      return cx.getImageData(0, 0, bmp.width, bmp.height);
    };
    const p = await load(x), q = await load(y);
    if (p.width !== q.width || p.height !== q.height) return { size: [p.width, p.height, q.width, q.height] };
    let n = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      if (Math.abs(p.data[i] - q.data[i]) > 24 || Math.abs(p.data[i + 1] - q.data[i + 1]) > 24 ||
          Math.abs(p.data[i + 2] - q.data[i + 2]) > 24) n++;
    }
    return { share: n / (p.data.length / 4) };
  }, a.toString('base64'), b.toString('base64'));
}

async function main() {
  if (!fs.existsSync(firefox)) {
    console.log(`SKIP: firefox: ${firefox} is missing (apt-get install firefox-esr); the Firefox run did not happen`);
    return 77;
  }
  const puppeteer = (await import('puppeteer-core')).default;
  const server = await serveSite(site);
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: true,
    extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1 },
  });
  const viewport = { width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true };
  try {
    page = await browser.newPage();
    await page.setViewport(viewport);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));

    await step('the page loads, its loader gives way to the game\'s first frame', async () => {
      await page.goto(server.base);
      await waitFor(() => window.clockmakerLoad && clockmakerLoad.firstFrame, 30_000);
      // The boot loader is drawn first; the game is built once the rest of its files is in.
      await waitFor(() => Module.clockmakerState && Module.clockmakerState() !== null, 30_000);
      const s = await state();
      check(s && s.Ads.frame === 1, `the game is on frame ${s && s.Ads.frame}`);
      check(await page.evaluate(() => document.getElementById('loader').hidden), 'the loader is still shown');
      const backing = await page.evaluate(() => [Module.cm.canvas.width, Module.cm.canvas.height]);
      check(backing[0] === 1688 && backing[1] === 780, `backing store ${backing}`);
    });

    await step('the title is drawn as in Chromium', async () => {
      await waitFor(() => Module.clockmakerState().Ads.label === 'playpage', kBootMs + 20_000);
      await new Promise((r) => setTimeout(r, 500));
      const png = Buffer.from(await page.screenshot({ path: path.join(outDir, 'firefox_title.png') }));
      const chromium = path.join(outDir, 'title.png');
      if (!fs.existsSync(chromium)) {
        console.log('  (no Chromium title.png to compare with: run web_test.mjs first)');
        return;
      }
      const d = await differ(png, fs.readFileSync(chromium));
      check(d.share !== undefined, `the pictures differ in size: ${d.size}`);
      console.log(`  ${(100 * d.share).toFixed(2)}% of the title's pixels differ from Chromium's (allowed ${100 * kMaxDiffer}%)`);
      check(d.share <= kMaxDiffer, 'the title is drawn differently');
    });

    await step('held upright, the card shows and the play clock stands still; turned, it goes on', async () => {
      await click('play_btn');
      await waitFor(() => Module.clockmakerState().Ads.label === 'instrcutionpage', 5000);
      await click('next_btn');
      await waitFor(() => Module.clockmakerState().Ads.timerunss >= 1, 8000);
      await page.setViewport({ ...viewport, width: 390, height: 844 });
      await waitFor(() => getComputedStyle(document.getElementById('turn')).display !== 'none', 3000);
      const before = (await state()).Ads.timerunss;
      await new Promise((r) => setTimeout(r, 2500));
      const during = (await state()).Ads.timerunss;
      check(during === before, `the play clock ran while upright: ${before} -> ${during}`);
      await page.setViewport(viewport);
      await waitFor((b) => Module.clockmakerState().Ads.timerunss > b, 5000, before);
    });

    await step('a blocked wasm file shows the message and a retry button, and the retry starts the game', async () => {
      const context = await browser.createBrowserContext();
      page = await context.newPage();
      await page.setViewport(viewport);
      server.refuse.add('clockmaker.wasm');
      await page.goto(server.base);
      await waitFor(() => window.clockmakerLoad && clockmakerLoad.failed, 10_000);
      const text = await page.evaluate(() => document.getElementById('problem-text').textContent);
      check(/could not be downloaded/.test(text), `the page says ${JSON.stringify(text)}`);
      server.refuse.delete('clockmaker.wasm');
      await page.click('#retry');
      await waitFor(() => window.Module && Module.clockmakerState && Module.clockmakerState() !== null, 30_000);
      await context.close();
    });

    await step('no page errors', async () => {
      check(errors.length === 0, `errors in the page:\n  ${errors.join('\n  ')}`);
    });
    return 0;
  } catch (err) {
    console.log(`not ok - firefox: ${stepName}: ${err.message}`);
    if (page) await page.screenshot({ path: path.join(outDir, 'firefox_failure.png') }).catch(() => {});
    return 1;
  } finally {
    await browser.close().catch(() => {});
    await server.close();
  }
}

process.exit(await main());
