// The web form's start-up and idle figures in Debian's chromium, each printed
// with its goal (figures, not pass or fail):
//   - first visit on a slow line (1.6 Mbps, 150 ms round trip), the site served
//     compressed: when the page's own loader shows (first contentful paint),
//     when the game draws its first frame (the boot loader) and when the title
//     comes;
//   - the longest task of the start-up at 1x (no CPU throttling, no line);
//   - the second visit: time to the first frame, and whether the game's files
//     came over the network (resource timing and the server's log);
//   - frames drawn per second on the title and in the first room when idle.
//
// usage: node web_timing.mjs [SITE_DIR]     (default: ../../build/web/site)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { phoneChromium, serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kBootMs = 5000 + (243 * 1000) / 30;

// Before any script of the page: long tasks, the first contentful paint, and
// the first frame the game draws (the page's own mark where it has one, else
// the first animation frame after the game's loop has started).
function probe() {
  window.__t = { longTasks: [], fcp: null, frame: null };
  try {
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.__t.longTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) if (e.name === 'first-contentful-paint') window.__t.fcp = e.startTime;
    }).observe({ type: 'paint', buffered: true });
  } catch (err) {}
  const look = () => {
    if (window.clockmakerLoad && window.clockmakerLoad.firstFrame) {
      window.__t.frame = window.clockmakerLoad.firstFrame;
      return;
    }
    if (window.Module && Module.cm && Module.cm.running) {
      requestAnimationFrame(() => { window.__t.frame = window.__t.frame || performance.now(); });
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function launch(playwright, profile) {
  const context = await playwright.chromium.launchPersistentContext(profile, phoneChromium(chromium));
  await context.addInitScript(probe);
  const page = context.pages()[0] || (await context.newPage());
  return { context, page };
}

const ms = (v) => (v == null ? 'n/a' : `${Math.round(v)} ms`);

async function visit(page, base, timeout = 60_000) {
  await page.goto(base);
  await page.waitForFunction(() => window.__t && window.__t.frame !== null, null, { timeout, polling: 50 });
  await page.waitForTimeout(1500); // the start-up's long tasks are over
  return page.evaluate(() => {
    const files = performance.getEntriesByType('resource')
      .filter((e) => /clockmaker\.(wasm|data|rest\.data)/.test(e.name))
      .map((e) => ({ name: e.name.replace(/^.*\//, ''), transferSize: e.transferSize, worker: e.workerStart > 0,
                     deliveryType: e.deliveryType }));
    const t = window.__t;
    const startUp = t.longTasks.filter((l) => l.start < t.frame + 1000);
    return { fcp: t.fcp, frame: t.frame, longest: Math.max(0, ...startUp.map((l) => l.ms)),
             longTasks: startUp.map((l) => Math.round(l.ms)), files };
  });
}

// Frames the game draws in 3 s of doing nothing.
async function idleFps(page) {
  return page.evaluate(async () => {
    let n = 0;
    const draw = Module.cm.draw;
    Module.cm.draw = function (...a) {
      n++;
      return draw.apply(this, a);
    };
    await new Promise((r) => setTimeout(r, 3000));
    Module.cm.draw = draw;
    return n / 3;
  });
}

async function main() {
  if (!fs.existsSync(chromium)) {
    console.log('SKIP: no chromium for the timing');
    return 77;
  }
  const playwright = await import('playwright-core');
  const server = await serveSite(site);
  const out = [];
  const say = (line) => {
    out.push(line);
    console.log(line);
  };
  const profiles = [];
  const fresh = () => {
    const p = fs.mkdtempSync(path.join(os.tmpdir(), 'clockmaker-web-timing-'));
    profiles.push(p);
    return p;
  };
  try {
    say(`web timing of ${site} (chromium, phone emulation 844x390 at 2x)`);
    {
      const { context, page } = await launch(playwright, fresh());
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
      const r = await visit(page, server.base, 90_000);
      say(`  slow line, first visit: page's loader ${ms(r.fcp)} (goal under 300 ms), ` +
          `game's first frame ${ms(r.frame)} (goal under 2000 ms)`);
      // The rest of the assets arrives behind the boot loader, whose 13 s count from its first frame.
      await page.waitForFunction(() => Module.clockmakerState && Module.clockmakerState() &&
                                 Module.clockmakerState().Ads.label === 'playpage', null,
                                 { timeout: kBootMs + 30_000, polling: 50 });
      const title = await page.evaluate(() => performance.now());
      say(`  slow line, first visit: the title at ${ms(title)} (goal: the first frame + ${ms(kBootMs)} = ` +
          `${ms(r.frame + kBootMs)})`);
      await context.close();
    }
    {
      const { context, page } = await launch(playwright, fresh());
      const first = await visit(page, server.base);
      say(`  start-up at 1x: longest task ${ms(first.longest)} (goal under 150 ms); long tasks ${JSON.stringify(first.longTasks)}`);
      say(`  first visit, local line: first frame ${ms(first.frame)}`);
      await page.waitForTimeout(2000); // the worker takes the files
      server.log.length = 0;
      const second = await visit(page, server.base);
      const fetched = server.log.filter((p) => /clockmaker\.(wasm|data|rest\.data)$/.test(p));
      say(`  second visit, local line: first frame ${ms(second.frame)}; wasm and data files over the network: ` +
          `${fetched.length ? fetched.join(', ') : 'none'}; resource timing ${JSON.stringify(second.files)}`);
      await page.waitForFunction(() => Module.clockmakerState && Module.clockmakerState() &&
                                 Module.clockmakerState().Ads.label === 'playpage', null,
                                 { timeout: kBootMs + 15_000, polling: 200 });
      await page.waitForTimeout(500);
      say(`  idle title: ${(await idleFps(page)).toFixed(1)} frames drawn a second (goal 0)`);
      await context.close();
    }
    {
      // The second visit on the slow line, against a cold first one above.
      const { context, page } = await launch(playwright, fresh());
      await visit(page, server.base);
      await page.waitForTimeout(2000);
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
      const r = await visit(page, server.base, 90_000);
      say(`  slow line, second visit: page's loader ${ms(r.fcp)}, game's first frame ${ms(r.frame)}`);
      await context.close();
    }
    return 0;
  } finally {
    await server.close();
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  }
}

process.exit(await main());
