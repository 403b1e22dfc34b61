// The web form's start-up and idle figures in Debian's chromium, each printed
// with its goal (figures, not pass or fail):
//   - first visit on a slow line (1.6 Mbps, 150 ms round trip), the site served
//     compressed: when the page's own loader shows (first contentful paint),
//     when the game draws its first frame (the boot loader) and when the title
//     comes;
//   - the longest task of the start-up at 1x (no CPU throttling, no line);
//   - the second visit: time to the first frame, and whether the game's files
//     came over the network (resource timing and the server's log);
//   - frames drawn per second on the title when idle;
//   - in the hall (the first room, nothing touched), at 1x and with the CPU
//     throttled 4x through the DevTools protocol (a phone's pace): frames drawn
//     a second, the main thread's busy share, the share of the stage the play
//     clock's once-a-second change repaints, and the frame of a close-up
//     opening (a full repaint of the 1688x780 backing store), p50 and p99.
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
const manifest = JSON.parse(fs.readFileSync(path.join(here, '../../assets/manifest.json'), 'utf8'));
const stage = { width: manifest.stage?.width ?? 800, height: manifest.stage?.height ?? 480 };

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

// Before any script of the page: every animation frame's callback (the game's
// frame loop runs in them) is timed, so the game's own share of the main
// thread can be told from the browser's.
function frameProbe() {
  const raf = window.requestAnimationFrame.bind(window);
  const f = (window.__frames = { on: false, calls: [] });
  window.requestAnimationFrame = (cb) => raf((ts) => {
    const t0 = performance.now();
    try {
      cb(ts);
    } finally {
      if (f.on) f.calls.push({ t: t0, ms: performance.now() - t0 });
    }
  });
}

// Wraps the page's replay of each frame the game draws: when, how long the
// replay took, and the share of the canvas it repaints, read from the frame's
// first command (Begin: all of it; Partial: its rectangles, which the painter
// keeps apart; a Partial without rectangles only makes layers ahead, unseen).
async function watchDraws(page) {
  await page.evaluate(() => {
    const f = window.__frames;
    f.draws = [];
    const draw = Module.cm.draw;
    Module.cm.draw = function (ptr, count) {
      const h = HEAPF64;
      const p = ptr >> 3;
      let share = 0;
      let kind = 'other';
      if (h[p] === 1) {
        kind = 'full';
        share = 1;
      } else if (h[p] === 8) {
        const n = h[p + 7];
        let a = 0;
        for (let r = 0; r < n; r++) a += h[p + 10 + 4 * r] * h[p + 11 + 4 * r];
        share = a / (h[p + 1] * h[p + 2]);
        kind = n > 0 ? 'partial' : 'ahead';
      }
      const t0 = performance.now();
      const lost = draw.call(this, ptr, count);
      if (f.on) f.draws.push({ t: t0, ms: performance.now() - t0, kind, share });
      return lost;
    };
  });
}

async function startWatch(page) {
  await page.evaluate(() => {
    const f = window.__frames;
    f.calls.length = 0;
    f.draws.length = 0;
    f.on = true;
  });
}

async function stopWatch(page) {
  return page.evaluate(() => {
    const f = window.__frames;
    f.on = false;
    return { calls: f.calls.slice(), draws: f.draws.slice() };
  });
}

// A tap on the centre of the named clip (a path as play scripts name clips).
async function tapClip(page, name) {
  const p = await page.evaluate(([n, w, h]) => {
    const c = Module.clockmakerClip(n);
    const b = document.getElementById('stage').getBoundingClientRect();
    return { c, x: b.left + ((c.x + c.width / 2) * b.width) / w, y: b.top + ((c.y + c.height / 2) * b.height) / h };
  }, [name, stage.width, stage.height]);
  if (!p.c || !p.c.found || !p.c.shown) throw new Error(`no clip ${name} to tap: ${JSON.stringify(p.c)}`);
  await page.touchscreen.tap(p.x, p.y);
}

const pct = (v) => `${(100 * v).toFixed(v < 0.1 ? 2 : 1)}%`;
function quantile(list, q) {
  if (!list.length) return NaN;
  const s = list.slice().sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(s.length * q))];
}

// The hall left alone for kIdleMs: frames drawn a second, the share of the
// stage each repaints, and the main thread's busy share from the DevTools
// protocol's Performance metrics (TaskDuration: the time the renderer's main
// thread spent running tasks, all of them, the browser's own included),
// beside the part spent in the animation frames' callbacks.
const kIdleMs = 5000;
async function idleRoom(page, cdp) {
  const metric = async () => {
    const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((e) => [e.name, e.value]));
    return { at: m.Timestamp, task: m.TaskDuration, script: m.ScriptDuration };
  };
  await startWatch(page);
  const m0 = await metric();
  await page.waitForTimeout(kIdleMs);
  const m1 = await metric();
  const w = await stopWatch(page);
  const seconds = m1.at - m0.at;
  const shown = w.draws.filter((d) => d.kind !== 'ahead');
  return {
    fps: shown.length / seconds,
    ahead: w.draws.length - shown.length,
    busy: (m1.task - m0.task) / seconds,
    script: (m1.script - m0.script) / seconds,
    callbacks: w.calls.length / seconds,
    inCallbacks: w.calls.reduce((s, c) => s + c.ms, 0) / 1000 / seconds,
    repainted: shown.map((d) => d.share),
  };
}

// Opens the hall's close-ups one after the other with a tap on the hotspot and
// closes each with its own Down button; for each opening, the frame that
// repaints the most: its animation-frame callback (the game's tick, its paint
// and the replay on the canvas) and the replay alone; also the dearest frame
// in the second after it, and the layers recorded in that second (the opening
// frame's included) with the time their recording took in the replay.
const kHall = [['Hot_s1_1', 'Symbol140_855'], ['Hot_s1_2', 'Symbol7_82'], ['Hot_s1_3', 'Symbol122_96'],
               ['Hot_s1_4', 'Symbol35_772']];
const kOpenings = 8;
async function openings(page) {
  const out = [];
  for (let k = 0; k < kOpenings; k++) {
    const [hot, closeUp] = kHall[k % kHall.length];
    await startWatch(page);
    const made0 = await page.evaluate(() => ({ ...Module.cm.made }));
    await tapClip(page, hot);
    await page.waitForFunction(() => Module.clockmakerState().MyVar.HitClip === true, null,
                               { timeout: 10_000, polling: 50 });
    await page.waitForTimeout(1100);
    const w = await stopWatch(page);
    const made1 = await page.evaluate(() => ({ ...Module.cm.made }));
    const big = w.draws.reduce((a, d) => (!a || d.share > a.share ? d : a), null);
    const call = big && w.calls.find((c) => c.t <= big.t && big.t <= c.t + c.ms);
    const later = w.calls.filter((c) => big && c.t > big.t).reduce((m, c) => Math.max(m, c.ms), 0);
    const made = { count: made1.count - made0.count, ms: made1.ms - made0.ms };
    if (big) out.push({ frame: call ? call.ms : big.ms, replay: big.ms, share: big.share, later, made });
    await tapClip(page, `${closeUp}/Down_btn`);
    await page.waitForFunction(() => Module.clockmakerState().MyVar.HitClip === false, null,
                               { timeout: 10_000, polling: 50 });
    await page.waitForTimeout(600);
  }
  return out;
}

async function hallFigures(page, context, say) {
  await tapClip(page, 'play_btn');
  await page.waitForFunction(() => Module.clockmakerState().Ads.label === 'instrcutionpage', null, { timeout: 10_000 });
  await tapClip(page, 'next_btn');
  await page.waitForFunction(() => Module.clockmakerState().Ads.label === 'main', null, { timeout: 10_000 });
  await watchDraws(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const size = await page.evaluate(() => [Module.cm.canvas.width, Module.cm.canvas.height].join('x'));
  try {
    for (const rate of [1, 4]) {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await page.waitForTimeout(1500); // the rooms beside are made ahead, the music has started
      const idle = await idleRoom(page, cdp);
      const open = await openings(page);
      const at = `  hall at ${rate}x CPU${rate > 1 ? ' (throttled)' : ''}:`;
      say(`${at} idle: ${idle.fps.toFixed(1)} frames drawn a second (goal 0 but the clock's change, 1 a second)` +
          `${idle.ahead ? `, ${idle.ahead} frames of layers made ahead` : ''}; main thread busy ${pct(idle.busy)} ` +
          `of a core over ${kIdleMs / 1000} s (goal under 2%; Performance.getMetrics TaskDuration), ` +
          `scripts ${pct(idle.script)}, animation-frame callbacks ${idle.callbacks.toFixed(0)} a second ` +
          `taking ${pct(idle.inCallbacks)}`);
      say(`${at} the clock's change repaints ${idle.repainted.length ? pct(Math.max(...idle.repainted)) : 'n/a'} ` +
          `of the stage (goal under 2%)`);
      const frames = open.map((o) => o.frame);
      const replays = open.map((o) => o.replay);
      say(`${at} close-up opening at ${size}, ${open.length} openings repainting ` +
          `${pct(Math.min(...open.map((o) => o.share)))} or more: frame p50 ${ms(quantile(frames, 0.5))}, ` +
          `p99 ${ms(quantile(frames, 0.99))} (the replay on the canvas p50 ${ms(quantile(replays, 0.5))}, ` +
          `p99 ${ms(quantile(replays, 0.99))}); the dearest frame of the second after it p50 ` +
          `${ms(quantile(open.map((o) => o.later), 0.5))}, p99 ${ms(quantile(open.map((o) => o.later), 0.99))}; ` +
          `layers recorded in that second with the opening p50 ${quantile(open.map((o) => o.made.count), 0.5)}, taking p50 ` +
          `${ms(quantile(open.map((o) => o.made.ms), 0.5))}, p99 ${ms(quantile(open.map((o) => o.made.ms), 0.99))}`);
    }
  } finally {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 }).catch(() => {});
    await cdp.detach().catch(() => {});
  }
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
      await context.addInitScript(frameProbe);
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
      await hallFigures(page, context, say);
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
