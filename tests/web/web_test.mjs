// The web form in a real browser: Debian's chromium in a phone emulation loads
// build/web/site, boots to the title, takes real taps, walks a scene, pauses
// while the page is hidden, and keeps a store through a reload.
//
// usage: node web_test.mjs [SITE_DIR]     (default: ../../build/web/site)
// Environment: CHROMIUM = the browser to run (default: chromium on PATH).
// Exit codes: 0 passed, 1 failed, 77 skipped (no chromium).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';

import { phoneChromium, serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build/web/site'));
const outDir = path.join(path.dirname(site), 'test-output');
const manifest = JSON.parse(fs.readFileSync(path.join(repo, 'assets/manifest.json'), 'utf8'));
const stage = { width: manifest.stage?.width ?? 800, height: manifest.stage?.height ?? 480 };
// The game's version, written once in CMakeLists.txt: the page and its manifest carry it.
const gameVersion = /project\(clockmaker VERSION ([0-9.]+)/.exec(fs.readFileSync(path.join(repo, 'CMakeLists.txt'), 'utf8'))[1];

// The boot loader waits 5 s and plays 243 frames at 30 fps before the title.
const kBootMs = 5000 + (243 * 1000) / 30;
const kOverallMs = 120_000;

// ---- the browser ----

function findChromium() {
  if (process.env.CHROMIUM) return fs.existsSync(process.env.CHROMIUM) ? process.env.CHROMIUM : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const p = path.join(dir, 'chromium');
    if (dir && fs.existsSync(p)) return p;
  }
  return fs.existsSync('/usr/bin/chromium') ? '/usr/bin/chromium' : null;
}

// ---- steps ----

let stepName = '';
let page = null;
const consoleLines = [];

async function step(name, fn) {
  stepName = name;
  const t0 = Date.now();
  await fn();
  console.log(`ok - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
}

function check(cond, what) {
  if (!cond) throw new Error(what);
}

const state = () => page.evaluate(() => Module.clockmakerState());
const clip = (p) => page.evaluate((q) => Module.clockmakerClip(q), p);

async function waitState(pred, what, timeout, arg = null) {
  try {
    await page.waitForFunction(pred, arg, { timeout, polling: 100 });
  } catch (err) {
    const s = await state().catch(() => null);
    throw new Error(`${what} did not happen within ${timeout} ms (Ads.label ${JSON.stringify(s?.Ads?.label)}, frame ${s?.Ads?.frame})`);
  }
}

// The centre of a clip's stage bounds as a page point, through the canvas's
// place on the page (the stage is stretched over the whole canvas).
async function pagePoint(name) {
  const c = await clip(name);
  check(c && c.found, `no clip ${name}: ${c && c.error}`);
  check(c.shown, `${name} is not shown`);
  check(c.width > 0 && c.height > 0, `${name} draws nothing`);
  const r = await page.evaluate(() => {
    const b = document.getElementById('stage').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return {
    x: r.left + ((c.x + c.width / 2) * r.width) / stage.width,
    y: r.top + ((c.y + c.height / 2) * r.height) / stage.height,
  };
}

async function tap(name) {
  const p = await pagePoint(name);
  await page.touchscreen.tap(p.x, p.y);
}

// Colour spread of a screenshot, measured by the browser's own PNG decoder:
// how many distinct colours (to 5 bits a channel) and the share of the
// commonest one.
async function pictureSpread(png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const bmp = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const cv = new OffscreenCanvas(bmp.width, bmp.height);
    const cx = cv.getContext('2d');
    cx.drawImage(bmp, 0, 0);
    const px = cx.getImageData(0, 0, bmp.width, bmp.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = ((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const top = Math.max(...counts.values());
    return { width: bmp.width, height: bmp.height, colours: counts.size, topShare: top / (px.length / 4) };
  }, png.toString('base64'));
}

async function screenshotNotBlank(file) {
  const png = await page.screenshot({ path: path.join(outDir, file) });
  const s = await pictureSpread(png);
  check(s.colours >= 32 && s.topShare < 0.9,
        `${file} looks blank: ${s.colours} colours, the commonest covers ${(100 * s.topShare).toFixed(1)}%`);
  return s;
}

// Pretends the page is hidden or shown again, as a phone does when the user
// switches apps: the page's own visibilitychange handler runs.
async function setHidden(hidden) {
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function waitRunning(timeout) {
  await page.waitForFunction(() => window.Module && Module.clockmakerState && Module.clockmakerState() !== null,
                             null, { timeout, polling: 50 });
}

// ---- the test ----

async function main() {
  const chromiumPath = findChromium();
  if (!chromiumPath) {
    console.log('SKIP: no chromium found (install Debian\'s chromium or set CHROMIUM); the browser test did not run');
    return 77;
  }
  for (const f of ['index.html', 'clockmaker.js', 'clockmaker.wasm', 'clockmaker.data']) {
    if (!fs.existsSync(path.join(site, f))) {
      console.log(`not ok - ${site}/${f} is missing: build the web form first (tools/web.sh)`);
      return 1;
    }
  }
  let playwright;
  try {
    playwright = await import('playwright-core');
  } catch (err) {
    console.log('not ok - playwright-core is not installed: run npm ci in tests/web');
    return 1;
  }
  fs.mkdirSync(outDir, { recursive: true });

  // A copy of the site, so a step can publish a rebuilt version over it.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'clockmaker-web-site-'));
  fs.cpSync(site, served, { recursive: true });
  const server = await serveSite(served);
  const base = server.base;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'clockmaker-web-test-'));
  let context = null;
  try {
    context = await playwright.chromium.launchPersistentContext(profile, phoneChromium(chromiumPath));
    page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));

    let started = 0;
    await step('the page loads and the game starts', async () => {
      await page.goto(base);
      await waitRunning(20_000);
      // The boot loader's 13 s count from its first frame, drawn before the game was built.
      started = Date.now() - (await page.evaluate(() => performance.now() - clockmakerLoad.firstFrame));
      const info = await page.evaluate(() => ({
        css: [Module.cm.canvas.clientWidth, Module.cm.canvas.clientHeight],
        backing: [Module.cm.canvas.width, Module.cm.canvas.height],
        touchAction: getComputedStyle(Module.cm.canvas).touchAction,
        audio: Module.cm.audio ? Module.cm.audio.state : 'none',
      }));
      check(info.css[0] === 844 && info.css[1] === 390, `the canvas does not fill the page: ${info.css}`);
      check(info.backing[0] === 1688 && info.backing[1] === 780,
            `backing store ${info.backing}, expected the CSS size times 2`);
      check(info.touchAction === 'none', `touch-action is ${info.touchAction}`);
      // Headless chromium lets this page's AudioContext start without a gesture
      // (it did not for the page that started the game from the data file's
      // own request); the game itself never needs it before the first tap.
      check(info.audio === 'suspended' || info.audio === 'running', `before any gesture the audio is ${info.audio}`);
    });

    await step('the boot frame shows the loader', async () => {
      const s = await state();
      check(s.Ads.frame === 1, `Ads.frame ${s.Ads.frame}, expected the boot frame 1`);
      const loader = await clip('LoadMC');
      check(loader.found && loader.shown, 'LoadMC is not on the stage');
      await page.waitForTimeout(300);  // a few frames drawn
      await screenshotNotBlank('boot.png');
    });

    await step('the title appears after the boot loader, in real time', async () => {
      await waitState(() => Module.clockmakerState().Ads.label === 'playpage', 'the title', kBootMs + 15_000);
      const took = Date.now() - started;
      // The game's clock never runs ahead of the page's.
      check(took >= kBootMs - 1500, `the title came after ${took} ms, sooner than the boot's ${kBootMs} ms`);
      const play = await clip('play_btn');
      check(play.button, 'play_btn does not show as a button');
      await page.waitForTimeout(200);
      await screenshotNotBlank('title.png');
    });

    await step('a tap on play shows the instructions and starts the audio', async () => {
      await tap('play_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'instrcutionpage', 'the instructions', 5000);
      await page.waitForFunction(() => Module.cm.audio && Module.cm.audio.state === 'running', null,
                                 { timeout: 5000 });
    });

    await step('a tap on next starts the game in the first scene', async () => {
      await tap('next_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'main', 'the first scene', 5000);
      const s = await state();
      check(s.Ads.once === true && s.Ads.gametimeStart === true, 'the game is not under way');
      if (manifest.sounds && manifest.sounds.bgSound) {
        await page.waitForFunction(() => Module.cm.channels.size > 0, null, { timeout: 3000 });
      }
      await page.waitForTimeout(200);
      await screenshotNotBlank('scene1.png');
    });

    await step('the arrows walk to the next scene and back', async () => {
      check((await clip('Left_btn')).shown === false, 'the first scene shows a left arrow');
      await tap('Right_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'f1', 'the second scene', 5000);
      await tap('Right_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'f2', 'the third scene', 5000);
      await tap('Left_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'f1', 'the way back', 5000);
      await tap('Left_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'main', 'the first scene again', 5000);
    });

    await step('each step of progress is in localStorage at once, without a leave', async () => {
      await tap('Right_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'f1', 'the second scene', 5000);
      const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('clockmaker/lumesta82vok')) || 'null');
      check(saved && saved.saveFormat === 1 && saved.lastFrame === 5,
            `the room entered is not in localStorage: ${JSON.stringify(saved && saved.lastFrame)}`);
      // What a save costs here (the figure is printed for the notes; the benchmarks hold the desktop's).
      const ms = await page.evaluate(() => Module.clockmakerSaveTiming(50));
      check(ms >= 0, `the saves were not written (${ms})`);
      const again = JSON.parse(await page.evaluate(() => localStorage.getItem('clockmaker/lumesta82vok')) || 'null');
      check(again && again.lastFrame === 5, 'the timed saves did not reach localStorage');
      console.log(`# a save into localStorage: ${ms.toFixed(3)} ms`);
      await tap('Left_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'main', 'the first scene again', 5000);
    });

    await step('the keys move the focus ring, the live region names it, and a controller\'s A taps', async () => {
      const live = () => page.evaluate(() => document.getElementById('cm-live').textContent);
      const liveIs = (text) => page.waitForFunction((t) => document.getElementById('cm-live').textContent === t,
                                                    text, { timeout: 3000 });
      check((await live()) === '', 'the live region speaks before any key');
      const region = await page.evaluate(() => {
        const e = document.getElementById('cm-live');
        return { polite: e.getAttribute('aria-live'), width: e.getBoundingClientRect().width };
      });
      check(region.polite === 'polite' && region.width <= 1, `the live region is ${JSON.stringify(region)}`);
      await page.keyboard.press('Tab');
      await liveIs('the top shelf of the coat rack');
      await page.keyboard.press('ArrowRight');
      await liveIs('the three-dial lock box on the hall shelf');
      check((await page.evaluate(() => document.activeElement === document.body || document.activeElement === Module.cm.canvas)),
            'Tab took the browser\'s focus off the game');
      // A controller of the standard mapping, made in the page: pressing A taps
      // the focused lock box, B is the back arrow.
      await page.evaluate(() => {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
        window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
        Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [window.testPad] });
        // as a browser does at a new controller's first press
        window.dispatchEvent(new Event('gamepadconnected'));
      });
      const press = async (b) => {
        await page.evaluate((i) => { window.testPad.buttons[i] = { pressed: true, touched: true, value: 1 }; }, b);
        await page.waitForTimeout(150);
        await page.evaluate((i) => { window.testPad.buttons[i] = { pressed: false, touched: false, value: 0 }; }, b);
        await page.waitForTimeout(100);
      };
      await press(0);
      await waitState(() => Module.clockmakerState().MyVar.TopCount === 5, 'the lock box opened by A', 3000);
      await press(1);
      await waitState(() => Module.clockmakerState().MyVar.TopCount === 0, 'the close-up closed by B', 3000);
      // A finger's tap makes the ring go; the region keeps its last words.
      await tap('Right_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'f1', 'the second scene by a tap', 5000);
      await tap('Left_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'main', 'the first scene again', 5000);
    });

    await step('an idle room: the loop rests between the clock\'s changes, and the play clock keeps real time', async () => {
      // Left alone, the page's loop stops asking for frames until the clock's
      // next second; a rest that lost time would slow the clock down.
      const t0 = Date.now();
      const before = (await state()).Ads.timerunss;
      await page.waitForTimeout(4000);
      const after = (await state()).Ads.timerunss;
      const real = (Date.now() - t0) / 1000;
      check(Math.abs(after - before - real) <= 1.2, `the play clock went ${after - before} s in ${real.toFixed(1)} s`);
      // A tap after the rest is taken at once.
      await tap('Right_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'f1', 'the second scene after a rest', 2000);
      await tap('Left_btn');
      await waitState(() => Module.clockmakerState().Ads.label === 'main', 'the first scene again', 2000);
    });

    await step('the options menu: taps, a cancelled touch, a second finger, sound switches, a link', async () => {
      const cdp = await context.newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      const ads = async () => (await state()).Ads;
      await tap('menubtn');
      await waitState(() => Module.clockmakerState().Ads.gametimePause === true, 'the menu opening', 3000);
      const eSnd = await pagePoint('menubg/Symbol214copy_491/e_snd');
      const bgSnd = await pagePoint('menubg/Symbol214copy_491/bg_snd');

      // A touch the browser cancels (a scroll, a system gesture) is no tap.
      await touch('touchStart', [{ x: eSnd.x, y: eSnd.y, id: 1 }]);
      await page.waitForTimeout(150);
      await touch('touchCancel', []);
      await page.waitForTimeout(300);
      check((await ads()).ef_mut === false, 'a cancelled touch toggled the effects switch');

      // One pointer: a second finger is ignored while the first is down.
      await touch('touchStart', [{ x: eSnd.x, y: eSnd.y, id: 1 }]);
      await page.waitForTimeout(100);
      await touch('touchStart', [{ x: eSnd.x, y: eSnd.y, id: 1 }, { x: bgSnd.x, y: bgSnd.y, id: 2 }]);
      await page.waitForTimeout(100);
      await touch('touchMove', [{ x: eSnd.x, y: eSnd.y, id: 1 }]);
      await page.waitForTimeout(100);
      await touch('touchEnd', []);
      await waitState(() => Module.clockmakerState().Ads.ef_mut === true, 'the first finger\'s tap', 3000);
      check((await ads()).bg_mut === false, 'the second finger tapped the music switch');
      await tap('menubg/Symbol214copy_491/e_snd');
      await waitState(() => Module.clockmakerState().Ads.ef_mut === false, 'effects on again', 3000);

      // The music switch stops every sound and starts the music again.
      await tap('menubg/Symbol214copy_491/bg_snd');
      await waitState(() => Module.clockmakerState().Ads.bg_mut === true, 'the music off', 3000);
      check(await page.evaluate(() => Module.cm.channels.size === 0), 'sounds still play with the music off');
      await tap('menubg/Symbol214copy_491/bg_snd');
      await waitState(() => Module.clockmakerState().Ads.bg_mut === false, 'the music on', 3000);
      if (manifest.sounds && manifest.sounds.bgSound) {
        check(await page.evaluate(() => Module.cm.channels.size > 0), 'the music did not start again');
      }
      // The privacy link opens its address in a new tab, with no way back to the game's page.
      await page.evaluate(() => {
        window.__opened = [];
        window.__open = window.open;
        window.open = (...args) => {
          window.__opened.push(args);
          return null;
        };
      });
      await tap('Symbol1copy99_79');
      await page.waitForFunction(() => window.__opened.length > 0, null, { timeout: 3000 });
      const [url, target, features] = await page.evaluate(() => window.__opened[0]);
      check(url === 'pages/privacy.html' && target === '_blank' && features === 'noopener',
            `window.open(${url}, ${target}, ${features})`);
      await page.evaluate(() => {
        window.open = window.__open;
      });

      await tap('sytrhujcopy_497');
      await waitState(() => Module.clockmakerState().Ads.gametimePause === false, 'the menu closing', 3000);
      await cdp.detach();
    });

    await step('the hint bulb, yes, and the walkthrough opens in a new tab with its pictures', async () => {
      await tap('walk_btn');
      await waitState(() => Module.clockmakerState().MyVar.Hint_clicked === true, 'the walkthrough dialog', 3000);
      check((await clip('watch_vid')).shown, 'the walkthrough dialog is not shown');
      const opened = context.waitForEvent('page', { timeout: 5000 });
      await tap('watch_vid/vid_Btn');
      const tab = await opened;
      await tab.waitForLoadState('load');
      check(new URL(tab.url()).pathname === '/pages/walkthrough.html', `the new tab shows ${tab.url()}`);
      check(await tab.evaluate(() => window.opener === null), 'the walkthrough tab can reach the game\'s page');
      // Every picture shipped with the page loads (loaded eagerly here: the page loads them as they scroll in).
      const shipped = fs.readdirSync(path.join(site, 'pages/walkthrough')).filter((f) => f.endsWith('.png'));
      const pictures = await tab.evaluate(async () => {
        const imgs = [...document.querySelectorAll('img')];
        for (const img of imgs) img.loading = 'eager';
        const ok = await Promise.all(imgs.map((img) => img.decode().then(() => true, () => false)));
        await new Promise((r) => setTimeout(r, 200));  // the error handlers have run
        return imgs.map((img, i) => ({ src: img.getAttribute('src'), ok: ok[i], width: img.naturalWidth,
                                       shown: !img.closest('figure').hidden }));
      });
      for (const f of shipped) {
        const p = pictures.find((q) => q.src === `walkthrough/${f}`);
        check(p && p.ok && p.width === stage.width, `the walkthrough picture ${f} did not load`);
      }
      // A picture not made yet leaves no broken image behind.
      for (const p of pictures) check(p.ok || !p.shown, `${p.src} shows as a broken image`);
      check(shipped.length > 0, 'no walkthrough pictures in the site');
      await tab.close();
      await page.bringToFront();
      await waitState(() => Module.clockmakerState().MyVar.Hint_clicked === false, 'the dialog closing', 3000);
    });

    await step('the hint bulb\'s nudge: a card, closed by a tap anywhere, and nothing of the game changed', async () => {
      const before = (await state()).MyVar;
      await tap('walk_btn');
      await waitState(() => Module.clockmakerState().MyVar.Hint_clicked === true, 'the walkthrough dialog', 3000);
      await tap('watch_vid/nudge_Btn');
      await waitState(() => Module.clockmakerState().MyVar.Hint_clicked === false, 'the dialog closing', 3000);
      check((await clip('nudgeCard')).shown, 'the nudge card is not shown');
      check(!(await clip('watch_vid')).shown, 'the walkthrough dialog is still shown');
      const count = await page.evaluate(() => Module.clockmakerStoreRead('nudges', 'used'));
      check(count === 1, `the nudges counted: ${count}`);
      await tap('nudgeCard');  // anywhere: the card covers the stage
      await page.waitForFunction(() => !Module.clockmakerClip('nudgeCard').shown, null, { timeout: 3000 });
      const after = (await state()).MyVar;
      check(JSON.stringify(after) === JSON.stringify(before), 'the nudge changed the state record');
    });

    await step('the game stands still while the page is hidden', async () => {
      await waitState(() => Module.clockmakerState().Ads.timerunss >= 1, 'the play clock', 5000);
      await setHidden(true);
      const before = (await state()).Ads.timerunss;
      await page.waitForTimeout(2500);
      const during = (await state()).Ads.timerunss;
      check(during === before, `the play clock ran while hidden: ${before} -> ${during}`);
      const audio = await page.evaluate(() => Module.cm.audio && Module.cm.audio.state);
      check(audio !== 'running', 'the audio kept running while hidden');
      // Hiding the page saved the game under way, in one entry.
      const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('clockmaker/lumesta82vok')) || 'null');
      const frame = (await state()).Ads.frame;
      check(saved && saved.saveFormat === 1 && saved.lastFrame === frame && saved.timerunss === before,
            `hiding the page did not save the game: ${JSON.stringify(saved && { lastFrame: saved.lastFrame, timerunss: saved.timerunss })}`);
      await setHidden(false);
      // Back on the page: the clock goes on and the sound comes back.
      await page.waitForFunction((b) => Module.clockmakerState().Ads.timerunss > b, before, { timeout: 5000 });
      await page.waitForFunction(() => Module.cm.audio.state === 'running', null, { timeout: 5000 });
    });

    await step('a value written to a store survives a reload', async () => {
      const value = { n: 42, text: 'tick – tock…', list: [1, 'two', null] };
      const wrote = await page.evaluate((v) => Module.clockmakerStoreWrite('webtest', 'probe', v), value);
      check(wrote === 1, `the store write returned ${wrote}`);
      const raw = await page.evaluate(() => localStorage.getItem('clockmaker/webtest'));
      check(raw && JSON.parse(raw).probe.n === 42, `localStorage holds ${raw}`);
      await page.reload();
      await waitRunning(20_000);
      const back = await page.evaluate(() => Module.clockmakerStoreRead('webtest', 'probe'));
      check(isDeepStrictEqual(back, value), `read back ${JSON.stringify(back)}`);
    });

    await step('the game left with the page hidden continues after the reload', async () => {
      const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('clockmaker/lumesta82vok')) || 'null');
      check(saved && saved.lastFrame >= 4, `no saved game to continue: ${saved && saved.lastFrame}`);
      await waitState(() => Module.clockmakerState().Ads.label === 'playpage', 'the title', kBootMs + 15_000);
      const load = await clip('loadbtn');
      check(load.button, 'the title offers no continue');
      await tap('loadbtn');
      await waitState((f) => Module.clockmakerState().Ads.frame === f, `the saved scene (frame ${saved.lastFrame})`, 5000,
                      saved.lastFrame);
      const s = await state();
      check(isDeepStrictEqual(s.MyVar.array, saved.array), `the bar holds ${JSON.stringify(s.MyVar.array)}`);
      check(s.Ads.timerunss >= saved.timerunss, `the play clock shows ${s.Ads.timerunss}, saved ${saved.timerunss}`);
    });

    await step('a write the browser refuses is reported, and the game goes on', async () => {
      await page.evaluate(() => {
        Storage.prototype.setItem = function () {
          throw new DOMException('the quota is full', 'QuotaExceededError');
        };
      });
      const wrote = await page.evaluate(() => Module.clockmakerStoreWrite('webtest', 'probe', 'lost'));
      check(wrote === 0, `a refused write returned ${wrote}`);
      check(consoleLines.some((l) => l.includes('store webtest') && l.includes('QuotaExceededError')),
            'the refused write was not logged');
      const kept = await page.evaluate(() => localStorage.getItem('clockmaker/webtest'));
      check(JSON.parse(kept).probe.n === 42, 'the previous copy was not kept');
      const f0 = (await state()).Ads.frame;
      check(typeof f0 === 'number', 'the game stopped after the refused write');
      await page.waitForTimeout(300);
      await screenshotNotBlank('after_refused_write.png');
    });

    await step('the manifest is found and valid, with its icons', async () => {
      const cdp = await context.newCDPSession(page);
      const m = await cdp.send('Page.getAppManifest');
      await cdp.detach();
      check(m.url && m.url.endsWith('manifest.webmanifest'), `the page names no manifest (${m.url})`);
      check(m.errors.length === 0, `manifest errors: ${JSON.stringify(m.errors)}`);
      const data = JSON.parse(m.data);
      check(data.name && data.short_name && data.display === 'fullscreen' && data.orientation === 'landscape',
            `the manifest says ${JSON.stringify(data)}`);
      check(data.version === gameVersion, `the manifest's version is ${data.version}, not ${gameVersion}`);
      check(/^#[0-9a-f]{6}$/i.test(data.background_color) && /^#[0-9a-f]{6}$/i.test(data.theme_color),
            `colours ${data.background_color} ${data.theme_color}`);
      for (const want of [192, 512]) {
        const icon = data.icons.find((i) => i.sizes === `${want}x${want}` && i.type === 'image/png');
        check(icon, `no ${want}x${want} icon`);
        const size = await page.evaluate(async (src) => {
          const res = await fetch(new URL(src, new URL('manifest.webmanifest', location.href)));
          const bmp = await createImageBitmap(await res.blob());
          return [bmp.width, bmp.height];
        }, icon.src);
        check(size[0] === want && size[1] === want, `the ${want} icon is ${size}`);
      }
    });

    await step('held upright, the page shows the card and the clock stands still; turned, it goes on', async () => {
      await waitState(() => Module.clockmakerState().Ads.timerunss >= 1, 'the play clock', 5000);
      await page.setViewportSize({ width: 390, height: 844 });
      await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display !== 'none', null,
                                 { timeout: 3000 });
      const before = (await state()).Ads.timerunss;
      await page.waitForTimeout(2500);
      const during = (await state()).Ads.timerunss;
      check(during === before, `the play clock ran while upright: ${before} -> ${during}`);
      await screenshotNotBlank('portrait.png');
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none', null,
                                 { timeout: 3000 });
      await page.waitForFunction((b) => Module.clockmakerState().Ads.timerunss > b, before, { timeout: 5000 });
      const backing = await page.evaluate(() => [Module.cm.canvas.width, Module.cm.canvas.height]);
      check(backing[0] === 1688 && backing[1] === 780, `the backing store is ${backing} after turning`);
    });

    let firstVisitFrame = null;
    await step('a second visit is served from the cache', async () => {
      firstVisitFrame = await page.evaluate(() => clockmakerLoad.firstFrame);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(async () => {
        const c = await caches.open('clockmaker-' + clockmakerLoad.version);
        return (await c.keys()).length >= 6;
      }, null, { timeout: 10_000, polling: 200 });
      server.log.length = 0;
      await page.goto(base);
      await waitRunning(20_000);
      const files = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((e) => /clockmaker\.(js|wasm|data|rest\.data)\?/.test(e.name))
        .map((e) => ({ name: e.name.replace(/^.*\//, ''), transferSize: e.transferSize,
                       worker: e.workerStart > 0, delivery: e.deliveryType })));
      check(files.length === 4, `resource timing shows ${JSON.stringify(files)}`);
      for (const f of files) {
        check(f.worker && f.transferSize === 0, `${f.name} came over the network: ${JSON.stringify(f)}`);
      }
      const fetched = server.log.filter((p) => /^clockmaker\./.test(p));
      check(fetched.length === 0, `the server was asked for ${fetched.join(', ')}`);
      await page.waitForFunction(() => clockmakerLoad.firstFrame, null, { timeout: 10_000 });
      const second = await page.evaluate(() => clockmakerLoad.firstFrame);
      console.log(`  time to the first frame: the visit before ${Math.round(firstVisitFrame)} ms, ` +
                  `second visit ${Math.round(second)} ms (from the cache)`);
    });

    await step('on a line that is connected but silent, the second visit starts from the cache within 4 s', async () => {
      server.stall = true;
      try {
        const t0 = Date.now();
        await page.goto(base, { timeout: 20_000 });
        await page.waitForFunction(() => clockmakerLoad.firstFrame !== null, null, { timeout: 10_000 });
        const frame = await page.evaluate(() => clockmakerLoad.firstFrame);
        const wall = Date.now() - t0;
        console.log(`  silent line: the first frame ${Math.round(frame)} ms after the page was asked for ` +
                    `(${wall} ms in all), ${server.held.length} requests left unanswered`);
        check(frame <= 4000, `the first frame came ${Math.round(frame)} ms after the page was asked for`);
        check(server.held.length > 0, 'the server was never asked: the test did not stall anything');
        await waitRunning(20_000);
      } finally {
        server.unstall();
      }
    });

    await step('the shipped pages carry an icon that is there', async () => {
      for (const name of fs.readdirSync(path.join(served, 'pages')).filter((n) => n.endsWith('.html'))) {
        const html = fs.readFileSync(path.join(served, 'pages', name), 'utf8');
        const m = html.match(/<link rel="icon"[^>]*href="([^"]+)"/);
        check(m, `pages/${name} has no icon link`);
        const res = await fetch(new URL(m[1], `${base}pages/${name}`));
        check(res.ok, `pages/${name}: its icon ${m[1]} answers ${res.status}`);
      }
    });

    await step('a new version published is picked up on the next visit, the old one dropped, the saves kept', async () => {
      const oldVersion = await page.evaluate(() => clockmakerLoad.version);
      const saves = await page.evaluate(() => localStorage.getItem('clockmaker/lumesta82vok'));
      check(saves, 'no saved game before the update');
      // A rebuilt site: the program's script changed, so every listing changes.
      fs.appendFileSync(path.join(served, 'clockmaker.js'), '\n// rebuilt for the update test\n');
      execFileSync('python3', [path.join(repo, 'web/make_site.py'), served, path.join(repo, 'web'),
                               path.join(repo, 'assets/icon/clockmaker.svg'),
                               path.join(site, '..', 'web_rest_index.json')],
                   { stdio: 'pipe', env: { ...process.env, CLOCKMAKER_VERSION: gameVersion } });
      server.log.length = 0;
      await page.goto(base);
      await waitRunning(20_000);
      const newVersion = await page.evaluate(() => clockmakerLoad.version);
      check(newVersion !== oldVersion, `the page still runs version ${oldVersion}`);
      check(server.log.includes('clockmaker.js'), `the new script was not fetched: ${server.log.join(', ')}`);
      check(!server.log.includes('clockmaker.wasm') && !server.log.includes('clockmaker.data') &&
            !server.log.includes('clockmaker.rest.data'),
            `unchanged files were fetched again: ${server.log.join(', ')}`);
      await page.waitForFunction(async (v) => {
        const keys = (await caches.keys()).filter((k) => k.startsWith('clockmaker-'));
        return keys.length === 1 && keys[0] === 'clockmaker-' + v;
      }, newVersion, { timeout: 15_000, polling: 250 });
      const after = await page.evaluate(() => localStorage.getItem('clockmaker/lumesta82vok'));
      check(after === saves, 'the update changed the saved game');
      await waitState(() => Module.clockmakerState().Ads.frame === 1, 'the boot frame of the new version', 5000);
    });

    await step('eight damaged saves in a row leave the newest three copies', async () => {
      for (let n = 1; n <= 8; n++) {
        await page.evaluate((k) => localStorage.setItem('clockmaker/lumesta82vok', `damaged ${k}`), n);
        // What counts here is the game's own start, not the page's load event,
        // which waits on every request the page has made.
        await page.reload({ waitUntil: 'domcontentloaded' });
        await waitRunning(20_000);
      }
      const kept = await page.evaluate(() => Object.keys(localStorage)
        .filter((k) => k.startsWith('clockmaker/lumesta82vok.'))
        .sort()
        .map((k) => [k, localStorage.getItem(k)]));
      const want = [['clockmaker/lumesta82vok.damaged', 'damaged 8'], ['clockmaker/lumesta82vok.damaged.2', 'damaged 7'],
                    ['clockmaker/lumesta82vok.damaged.3', 'damaged 6']];
      check(isDeepStrictEqual(kept, want), `the browser keeps ${JSON.stringify(kept)}`);
    });

    await context.close();
    context = null;
    // The program's file: nothing of the game is drawn. The rest of the assets:
    // the boot loader is drawn first, and the game is not built.
    for (const blockedFile of ['clockmaker.wasm', 'clockmaker.rest.data']) {
      await step(`a blocked ${blockedFile} shows the message and a retry button, and the retry starts the game`,
                 async () => {
        const blockedProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'clockmaker-web-test-'));
        const blocked = await playwright.chromium.launchPersistentContext(blockedProfile, phoneChromium(chromiumPath));
        const pattern = `**/${blockedFile}*`;
        try {
          page = blocked.pages()[0] || (await blocked.newPage());
          await blocked.route(pattern, (route) => route.abort('blockedbyclient'));
          await page.goto(base);
          // The page's own loader is there from the first bytes, before any script ran.
          await page.waitForFunction(() => window.clockmakerLoad && window.clockmakerLoad.failed, null,
                                     { timeout: 10_000 });
          const boot = blockedFile !== 'clockmaker.wasm';
          if (boot) {
            await page.waitForFunction(() => clockmakerLoad.firstFrame !== null, null, { timeout: 10_000 });
          }
          await page.waitForTimeout(300); // a game built by mistake, or a frame drawn, would be there by now
          const shown = await page.evaluate(() => ({
            text: document.getElementById('problem-text').textContent,
            problem: !document.getElementById('problem').hidden && !document.getElementById('loader').hidden,
            retry: document.getElementById('retry').getBoundingClientRect().height,
            drawn: clockmakerLoad.firstFrame !== null,
            built: !!(window.Module && Module.clockmakerState && Module.clockmakerState() !== null),
          }));
          check(shown.problem && /could not be downloaded/.test(shown.text), `the page says ${JSON.stringify(shown.text)}`);
          check(shown.retry >= 44, `the retry button is ${shown.retry} px tall`);
          check(shown.drawn === boot, boot ? 'the boot loader was not drawn before the rest of the assets'
                                           : 'a frame was drawn without the program');
          check(!shown.built, 'the game was built without all of its files');
          await screenshotNotBlank(`blocked_${blockedFile.replace(/\W+/g, '_')}.png`);
          await blocked.unroute(pattern);
          await page.tap('#retry');
          await waitRunning(20_000);
          const s = await state();
          check(s.Ads.frame === 1, `after the retry the game is on frame ${s.Ads.frame}`);
        } finally {
          await blocked.close().catch(() => {});
          fs.rmSync(blockedProfile, { recursive: true, force: true });
        }
      });
    }

    await step('one byte spoilt in a download says the download was damaged, and Try again starts the game', async () => {
      const spoiltProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'clockmaker-web-test-'));
      const spoilt = await playwright.chromium.launchPersistentContext(spoiltProfile, phoneChromium(chromiumPath));
      const pattern = '**/clockmaker.data*';
      try {
        page = spoilt.pages()[0] || (await spoilt.newPage());
        await spoilt.route(pattern, async (route) => {
          const res = await route.fetch();
          const body = Buffer.from(await res.body());
          body[body.length >> 1] ^= 0x55;
          await route.fulfill({ response: res, body });
        });
        await page.goto(base);
        await page.waitForFunction(() => window.clockmakerLoad && window.clockmakerLoad.failed, null,
                                   { timeout: 10_000 });
        const text = await page.evaluate(() => document.getElementById('problem-text').textContent);
        check(/download was damaged/.test(text) && !/new version/.test(text), `the page says ${JSON.stringify(text)}`);
        const retry = await page.evaluate(() => document.getElementById('retry').textContent);
        check(retry === 'Try again', `the button says ${JSON.stringify(retry)}`);
        await spoilt.unroute(pattern);
        await page.tap('#retry');
        await waitRunning(20_000);
      } finally {
        await spoilt.close().catch(() => {});
        fs.rmSync(spoiltProfile, { recursive: true, force: true });
      }
    });

    await step('without JavaScript the page says so, and nothing covers the words', async () => {
      const browser = await playwright.chromium.launch({
        executablePath: chromiumPath,
        headless: true,
        args: ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run'],
      });
      try {
        const ctx = await browser.newContext({ javaScriptEnabled: false, viewport: { width: 844, height: 390 } });
        page = await ctx.newPage();
        await page.goto(base);
        const seen = await page.evaluate(() => {
          const shown = (el) => el && getComputedStyle(el).display !== 'none' && !el.hidden;
          const words = [...document.querySelectorAll('.panel')].filter(shown).map((p) => p.innerText.trim());
          return { words, loader: shown(document.getElementById('loader')) };
        });
        check(!seen.loader, 'the loader shows without JavaScript');
        check(seen.words.length === 1 && /needs JavaScript/.test(seen.words[0]) &&
              seen.words[0].includes(`Version ${gameVersion}.`), `the panels shown say ${JSON.stringify(seen.words)}`);
        await page.screenshot({ path: path.join(outDir, 'no_javascript.png') });
      } finally {
        await browser.close().catch(() => {});
      }
    });

    const errors = consoleLines.filter((l) => l.startsWith('pageerror') || l.startsWith('error'));
    await step('no page errors', async () => {
      check(errors.length === 0, `errors in the page:\n  ${errors.join('\n  ')}`);
    });
    return 0;
  } catch (err) {
    console.log(`not ok - ${stepName}: ${err.message}`);
    if (page) await page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
    if (consoleLines.length) console.log('page console:\n  ' + consoleLines.slice(-30).join('\n  '));
    return 1;
  } finally {
    if (context) await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(served, { recursive: true, force: true });
  }
}

const timer = setTimeout(() => {
  console.log(`not ok - ${stepName}: the browser test took longer than ${kOverallMs / 1000} s`);
  process.exit(1);
}, kOverallMs);
const code = await main();
clearTimeout(timer);
if (code === 0) console.log(`web test passed (screenshots in ${outDir})`);
else if (code !== 77) console.log('web test FAILED');
process.exit(code);
