// The page side of the web backend (linked in with --pre-js): replays the stage's
// drawing on a Canvas 2D, turns pointer, key, page and network events into calls
// of the game's exported functions, and holds the Web Audio, storage and
// wake-lock objects. The C++ side reaches it through Module.cm.

var cm = (Module['cm'] = {
  canvas: null,
  ctx: null,
  pointer: null, // id of the one pointer the game follows, null when none is down
  cursor: '',
  audio: null, // the AudioContext, null where the browser has none
  buffers: [], // decoded sounds by id
  channels: new Map(), // playing sources by channel id
  wantAwake: false,
  wakeLock: null,
  running: false, // the game is built and the frame loop runs
  drawnAt: null, // when the first frame was drawn (performance.now())
});

// ---- strings to the C++ side ----

cm.withString = function (s, fn) {
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  try {
    return fn(p);
  } finally {
    _free(p);
  }
};

// A copy of the text in the wasm heap for the C++ side, which frees it.
cm.heapString = function (s) {
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
};

cm.message = function (text) {
  var el = document.getElementById('message');
  if (!el) return;
  el.textContent = text;
  el.hidden = false;
  var loader = document.getElementById('loader');
  if (loader) loader.hidden = true; // the message replaces the page's loader
};

// ---- the rest of the assets ----

// The page's Module.rest resolves, once the rest of the assets has arrived and
// been checked, to its bytes and its listing ([path, size] in order); each
// file goes into the assets' folder, then done() builds the game.
cm.awaitRest = function (done) {
  Module['rest'].then(function (r) {
    var at = 0;
    r.index.forEach(function (e) {
      var rel = e[0];
      var n = e[1];
      var parts = String(rel).split('/');
      if (!rel || parts.indexOf('') >= 0 || parts.indexOf('.') >= 0 || parts.indexOf('..') >= 0) {
        throw new Error('the listing names a file "' + rel + '"');
      }
      if (!(n >= 0) || at + n > r.bytes.length) throw new Error('the listing is longer than the file');
      var p = '/assets/' + rel;
      FS.mkdirTree(p.substring(0, p.lastIndexOf('/')));
      FS.writeFile(p, r.bytes.subarray(at, at + n));
      at += n;
    });
    if (at !== r.bytes.length) throw new Error('the listing is shorter than the file');
    done();
  }).catch(function (err) {
    console.error('clockmaker: the rest of the assets: ' + err);
    cm.message('The game cannot start: the rest of its files (' + err.message + '). Reload the page to try again.');
  });
};

// ---- drawing ----

// Sizes the backing store to the canvas's CSS size times the device pixel
// ratio, up to 3 while the frames stay cheap (see cm.frameCost), else up to 2;
// true when it changed, which clears the picture.
cm.dprCap = 3;
cm.fit = function () {
  var c = cm.canvas;
  var dpr = Math.min(window.devicePixelRatio || 1, cm.dprCap);
  var w = Math.max(1, Math.round(c.clientWidth * dpr));
  var h = Math.max(1, Math.round(c.clientHeight * dpr));
  if (c.width === w && c.height === h) return false;
  c.width = w;
  c.height = h;
  cm.layers.clear(); // kept images are in pixels of the old size
  return true;
};

// The replay times of the last frames drawn above 2x: when their median comes
// over a quarter of a 60 Hz frame, the backing store goes down to 2x for good.
cm.costs = [];
cm.kCostFrames = 30;
cm.kCostMs = 4;
cm.frameCost = function (ms) {
  if (cm.dprCap <= 2 || cm.canvas.width <= cm.canvas.clientWidth * 2 + 1) return;
  cm.costs.push(ms);
  if (cm.costs.length < cm.kCostFrames) return;
  var sorted = cm.costs.slice().sort(function (a, b) {
    return a - b;
  });
  cm.costs = [];
  if (sorted[sorted.length >> 1] > cm.kCostMs) {
    cm.dprCap = 2;
    console.log('[web] frames cost ' + sorted[sorted.length >> 1].toFixed(1) + ' ms at ' +
                (window.devicePixelRatio || 1) + 'x: drawing at 2x');
  }
};

function cmColor(h, i) {
  var r = Math.round(h[i] * 255), g = Math.round(h[i + 1] * 255), b = Math.round(h[i + 2] * 255);
  return 'rgba(' + r + ',' + g + ',' + b + ',' + h[i + 3] + ')';
}

var cmCaps = ['butt', 'round', 'square'];
var cmJoins = ['miter', 'round', 'bevel'];

// Reads a paint at h[i] into the fill (or stroke) style; returns the next index.
function cmPaint(ctx, h, i, stroke) {
  var kind = h[i++];
  var style;
  if (kind === 1) {
    style = cmColor(h, i);
    i += 4;
  } else {
    if (kind === 2) {
      style = ctx.createLinearGradient(h[i], h[i + 1], h[i + 2], h[i + 3]);
      i += 4;
    } else {
      style = ctx.createRadialGradient(h[i], h[i + 1], 0, h[i], h[i + 1], h[i + 2]);
      i += 3;
    }
    var n = h[i++];
    for (var k = 0; k < n; k++) {
      style.addColorStop(h[i], cmColor(h, i + 1));
      i += 5;
    }
  }
  if (stroke) ctx.strokeStyle = style;
  else ctx.fillStyle = style;
  return i;
}

// Reads a path at h[i] into the context's current path; returns the next index.
function cmPath(ctx, h, i) {
  var n = h[i++];
  ctx.beginPath();
  for (var k = 0; k < n; k++) {
    switch (h[i++]) {
      case 1:
        ctx.moveTo(h[i], h[i + 1]);
        i += 2;
        break;
      case 2:
        ctx.lineTo(h[i], h[i + 1]);
        i += 2;
        break;
      case 3:
        ctx.bezierCurveTo(h[i], h[i + 1], h[i + 2], h[i + 3], h[i + 4], h[i + 5]);
        i += 6;
        break;
      default:
        ctx.closePath();
        break;
    }
  }
  return i;
}

// Kept layer images by key: {canvas, ctx, x, y, used}; each covers its own
// rectangle of canvas pixels at x, y.
cm.layers = new Map();
// Layers recorded so far and the time their recording took (for the timing).
cm.made = {count: 0, ms: 0};

// Draws a kept image where it belongs on the canvas; (ox, oy) is where the
// context drawn into sits on the canvas (a layer being recorded, or 0, 0).
function cmBlit(ctx, layer, ox, oy) {
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(layer.canvas, layer.x - ox, layer.y - oy);
  ctx.restore();
}

// Replays one frame recorded by web::CanvasCommands (see canvas_commands.h).
// Returns true when a kept layer was missing, so the game draws them all anew.
cm.draw = function (ptr, count) {
  var t0 = performance.now();
  var lost = cm.replay(ptr, count);
  cm.frameCost(performance.now() - t0);
  if (!cm.drawn) {
    cm.drawn = true;
    cm.drawnAt = t0;
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  }
  return lost;
};

cm.replay = function (ptr, count) {
  var main = cm.ctx;
  var ctx = main;
  var targets = []; // [context to go back to, layer being recorded or null, its offset x, y]
  var lost = false;
  var clipped = false; // a partial frame: the main context is clipped to its rectangles
  var ox = 0, oy = 0; // where the layer being recorded sits on the canvas
  var h = HEAPF64;
  var i = ptr >> 3;
  var end = i + count;
  var layer, w, ht;
  while (i < end) {
    switch (h[i++]) {
      case 1: // Begin
        w = h[i];
        ht = h[i + 1];
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.clearRect(0, 0, w, ht);
        ctx.fillStyle = cmColor(h, i + 2);
        ctx.fillRect(0, 0, w, ht);
        i += 6;
        break;
      case 8: // Partial
        w = h[i];
        ht = h[i + 1];
        var rects = h[i + 6];
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.save();
        clipped = true;
        ctx.beginPath();
        for (var r = 0; r < rects; r++) {
          var q = i + 7 + 4 * r;
          ctx.rect(h[q], h[q + 1], h[q + 2], h[q + 3]);
        }
        ctx.clip();
        ctx.clearRect(0, 0, w, ht);
        ctx.fillStyle = cmColor(h, i + 2);
        ctx.fillRect(0, 0, w, ht);
        i += 7 + 4 * rects;
        break;
      case 2: // Transform
        ctx.setTransform(h[i], h[i + 1], h[i + 2], h[i + 3], h[i + 4] - ox, h[i + 5] - oy);
        i += 6;
        break;
      case 3: // Fill
        var evenOdd = h[i++] === 1;
        i = cmPaint(ctx, h, i, false);
        i = cmPath(ctx, h, i);
        ctx.fill(evenOdd ? 'evenodd' : 'nonzero');
        break;
      case 4: // Stroke
        ctx.lineWidth = h[i];
        ctx.lineCap = cmCaps[h[i + 1]];
        ctx.lineJoin = cmJoins[h[i + 2]];
        i = cmPaint(ctx, h, i + 3, true);
        i = cmPath(ctx, h, i);
        ctx.stroke();
        break;
      case 5: // LayerBegin
        layer = cm.layers.get(h[i]);
        if (!layer) {
          var lc = document.createElement('canvas');
          layer = {canvas: lc, ctx: null, x: 0, y: 0, used: false};
          cm.layers.set(h[i], layer);
        }
        layer.x = h[i + 1];
        layer.y = h[i + 2];
        if (layer.canvas.width !== h[i + 3] || layer.canvas.height !== h[i + 4]) {
          layer.canvas.width = h[i + 3];
          layer.canvas.height = h[i + 4];
        }
        i += 5;
        if (!layer.ctx) layer.ctx = layer.canvas.getContext('2d');
        layer.used = true;
        if (!layer.ctx) {
          // No memory for another canvas: this frame draws the layer directly.
          targets.push([ctx, null, ox, oy]);
          lost = true;
          break;
        }
        targets.push([ctx, layer, ox, oy, performance.now()]);
        ctx = layer.ctx;
        ox = layer.x;
        oy = layer.y;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.clearRect(0, 0, layer.canvas.width, layer.canvas.height);
        break;
      case 6: // LayerEnd
      case 10: // LayerStore: the image is kept, not drawn
        var store = h[i - 1] === 10;
        var back = targets.pop();
        if (!back) break;
        ctx = back[0];
        ox = back[2];
        oy = back[3];
        if (back[1] && !store) cmBlit(ctx, back[1], ox, oy);
        if (back[1]) {
          cm.made.count++;
          cm.made.ms += performance.now() - back[4];
        }
        break;
      case 7: // LayerDraw
        layer = cm.layers.get(h[i]);
        i += 1;
        if (layer && layer.ctx) {
          layer.used = true;
          cmBlit(ctx, layer, ox, oy);
        } else {
          lost = true;
        }
        break;
      case 9: // LayerKeep
        layer = cm.layers.get(h[i]);
        i += 1;
        if (layer) layer.used = true;
        else lost = true;
        break;
      default:
        i = end; // a damaged list: stop rather than draw garbage
        lost = true;
        break;
    }
  }
  if (clipped) main.restore();
  // The same rule as the game's side: a layer not used in this frame goes.
  cm.layers.forEach(function (l, key) {
    if (l.used) l.used = false;
    else cm.layers.delete(key);
  });
  if (lost) cm.layers.clear();
  return lost;
};

cm.setCursor = function (hand) {
  var want = hand ? 'pointer' : 'default';
  if (cm.cursor === want) return;
  cm.cursor = want;
  cm.canvas.style.cursor = want;
};

// ---- input and page events ----

// Kinds as web_app.cpp reads them.
var CM_DOWN = 0, CM_UP = 1, CM_MOVE = 2, CM_CANCEL = 3;

cm.sendPointer = function (kind, e) {
  var r = cm.canvas.getBoundingClientRect();
  if (!(r.width > 0 && r.height > 0)) return;
  _cm_web_pointer(kind, (e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height);
};

// Browsers let sound start only inside a gesture; every press and key tries.
cm.unlockAudio = function () {
  var a = cm.audio;
  if (a && a.state !== 'running' && document.visibilityState === 'visible') {
    a.resume().catch(function () {});
  }
};

cm.keyName = function (e) {
  if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') return 'BACK';
  if (e.key === ' ') return 'Space'; // as the desktop names it
  if (e.key === 'Tab' && e.shiftKey) return 'Shift+Tab';
  return e.key || e.code || 'Unidentified';
};

// The keys that move and use the focus ring: the page keeps them (Tab would
// take the browser's focus off the game, the arrows would scroll).
cm.focusKeys = {Tab: 1, ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Enter: 1};

// Game controllers (the Gamepad API's standard mapping): a button going down
// is a key the game knows by the same names as the desktop's controllers.
cm.padButtons = {0: 'PadA', 1: 'PadB', 4: 'PadL', 5: 'PadR', 12: 'PadUp', 13: 'PadDown', 14: 'PadLeft', 15: 'PadRight'};
// The pads are read each animation frame, but only while one is connected: an
// idle page without a controller asks for no frames (the loop rests).
cm.padsDown = {};
cm.polling = false;
cm.pollPads = function () {
  var pads = navigator.getGamepads ? navigator.getGamepads() : [];
  var connected = false;
  for (var i = 0; pads && i < pads.length; ++i) {
    var p = pads[i];
    if (!p || !p.buttons || p.connected === false) continue;
    connected = true;
    var was = cm.padsDown[p.index] || {};
    var now = {};
    for (var b in cm.padButtons) {
      var button = p.buttons[b];
      var pressed = !!(button && (typeof button === 'object' ? button.pressed : button > 0.5));
      if (pressed) now[b] = 1;
      if (pressed && !was[b] && cm.running && document.visibilityState === 'visible') {
        cm.unlockAudio();
        cm.withString(cm.padButtons[b], _cm_web_key);
      }
    }
    cm.padsDown[p.index] = now;
  }
  cm.polling = connected;
  if (connected) window.requestAnimationFrame(cm.pollPads);
};
cm.startPollingPads = function () {
  if (cm.polling) return;
  cm.polling = true;
  window.requestAnimationFrame(cm.pollPads);
};

// Tells a screen reader the focused control's name.
cm.announce = function (text) {
  var live = document.getElementById('cm-live');
  if (live) live.textContent = text;
};

cm.listen = function () {
  cm.running = true;
  var c = cm.canvas;
  // One pointer: further fingers are ignored until the first one is lifted.
  c.addEventListener('pointerdown', function (e) {
    if (cm.pointer !== null) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    cm.pointer = e.pointerId;
    try {
      c.setPointerCapture(e.pointerId);
    } catch (err) {}
    cm.unlockAudio();
    cm.sendPointer(CM_DOWN, e);
  });
  c.addEventListener('pointermove', function (e) {
    if (cm.pointer === null) {
      if (e.pointerType === 'mouse') cm.sendPointer(CM_MOVE, e); // hover shows the hand
      return;
    }
    if (e.pointerId === cm.pointer) cm.sendPointer(CM_MOVE, e);
  });
  c.addEventListener('pointerup', function (e) {
    if (e.pointerId !== cm.pointer) return;
    cm.pointer = null;
    cm.unlockAudio();
    cm.sendPointer(CM_UP, e);
  });
  var cancel = function (e) {
    if (e.pointerId !== cm.pointer) return;
    cm.pointer = null;
    cm.sendPointer(CM_CANCEL, e);
  };
  c.addEventListener('pointercancel', cancel);
  c.addEventListener('lostpointercapture', cancel);
  // No long-press menu, no selection, no double-tap zoom on the stage.
  c.addEventListener('contextmenu', function (e) {
    e.preventDefault();
  });
  c.addEventListener('touchend', cm.unlockAudio, {passive: true});

  window.addEventListener('keydown', function (e) {
    // The focus ring's keys are the game's; others keep the browser's own action.
    if (cm.focusKeys[e.key]) e.preventDefault();
    if (e.repeat) return;
    cm.unlockAudio();
    cm.withString(cm.keyName(e), _cm_web_key);
  });
  // A browser tells of a controller once one of its buttons is pressed.
  window.addEventListener('gamepadconnected', cm.startPollingPads);
  cm.startPollingPads();

  // A phone held upright (a page taller than wide) shows the page's card asking
  // for landscape; the game waits behind it as it does while the page is hidden.
  var upright = window.matchMedia ? window.matchMedia('(orientation: portrait)') : null;
  cm.upright = function () {
    return !!(upright && upright.matches);
  };
  var page = function () {
    var shown = document.visibilityState === 'visible' && !cm.upright();
    if (shown) {
      cm.unlockAudio();
      cm.applyWakeLock();
    } else {
      cm.pointer = null;
      if (cm.audio && cm.audio.state === 'running') cm.audio.suspend().catch(function () {});
    }
    _cm_web_page(shown ? 1 : 0);
  };
  document.addEventListener('visibilitychange', page);
  window.addEventListener('pageshow', page);
  window.addEventListener('pagehide', function () {
    cm.pointer = null;
    _cm_web_page(0);
  });

  if (upright) {
    if (upright.addEventListener) upright.addEventListener('change', page);
    else if (upright.addListener) upright.addListener(page);
  }
  // A page opened in a background tab, or on a phone held upright, starts held.
  if (document.visibilityState === 'hidden' || cm.upright()) page();

  // The loop rests while nothing is due (web_app.cpp); a new size is drawn at once.
  window.addEventListener('resize', function () {
    _cm_web_wake();
  });

  window.addEventListener('online', function () {
    _cm_web_network();
  });
  window.addEventListener('offline', function () {
    _cm_web_network();
  });
};

cm.online = function () {
  return typeof navigator.onLine === 'boolean' ? navigator.onLine : true;
};

// ---- keep awake (Screen Wake Lock where the browser has it) ----

cm.applyWakeLock = function () {
  if (!cm.wantAwake) {
    if (cm.wakeLock) cm.wakeLock.release().catch(function () {});
    cm.wakeLock = null;
    return;
  }
  if (cm.wakeLock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
  navigator.wakeLock.request('screen').then(
    function (lock) {
      cm.wakeLock = lock;
      lock.addEventListener('release', function () {
        if (cm.wakeLock === lock) cm.wakeLock = null; // the browser lets go when the page hides
      });
      if (!cm.wantAwake) cm.applyWakeLock();
    },
    function (err) {
      console.warn('[web] no screen wake lock: ' + err);
    }
  );
};

// ---- storage (localStorage) ----

// Returns [text or null, error or null]; reading may throw where storage is blocked.
cm.storageRead = function (key) {
  try {
    return [window.localStorage.getItem(key), null];
  } catch (err) {
    return [null, String(err && err.name ? err.name + ': ' + err.message : err)];
  }
};

cm.storageWrite = function (key, text) {
  try {
    window.localStorage.setItem(key, text);
    return null;
  } catch (err) {
    // QuotaExceededError, SecurityError in private modes: reported, never fatal.
    return String(err && err.name ? err.name + ': ' + err.message : err);
  }
};

cm.storageRemove = function (key) {
  try {
    window.localStorage.removeItem(key);
    return null;
  } catch (err) {
    return String(err && err.name ? err.name + ': ' + err.message : err);
  }
};

// ---- sound (Web Audio) ----

cm.audioStart = function () {
  var AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return false;
  try {
    cm.audio = new AC();
  } catch (err) {
    console.warn('[web] no audio: ' + err);
    cm.audio = null;
  }
  return cm.audio !== null;
};

// Planar float samples at ptr: channel 0's frames, then channel 1's, ...
cm.audioBuffer = function (id, channels, frames, rate, ptr) {
  var a = cm.audio;
  if (!a) return false;
  try {
    var buf = a.createBuffer(channels, frames, rate);
    var base = ptr >> 2;
    for (var ch = 0; ch < channels; ch++) {
      buf.getChannelData(ch).set(HEAPF32.subarray(base + ch * frames, base + (ch + 1) * frames));
    }
    cm.buffers[id] = buf;
    return true;
  } catch (err) {
    console.warn('[web] cannot make a sound buffer: ' + err);
    return false;
  }
};

// Decodes an encoded sound (length bytes at ptr) in the browser's background;
// tells the game when it is done or failed. False where the browser cannot.
cm.audioDecode = function (id, ptr, length) {
  var a = cm.audio;
  if (!a || !a.decodeAudioData) return false;
  var answered = false;
  var answer = function (ok) {
    if (answered) return;
    answered = true;
    _cm_web_sound_decoded(id, ok ? 1 : 0);
  };
  try {
    var p = a.decodeAudioData(
      HEAPU8.slice(ptr, ptr + length).buffer,
      function (buf) {
        cm.buffers[id] = buf;
        answer(true);
      },
      function () {
        answer(false);
      }
    );
    if (p && p.catch) p.catch(function () {});
  } catch (err) {
    return false;
  }
  return true;
};

// loops: 0 plays once, n > 0 plays n more times, negative loops until stopped.
cm.audioPlay = function (id, loops, channel) {
  var a = cm.audio, buf = cm.buffers[id];
  if (!a || !buf) return false;
  var src = a.createBufferSource();
  src.buffer = buf;
  src.connect(a.destination);
  if (loops !== 0) src.loop = true;
  src.onended = function () {
    if (cm.channels.get(channel) === src) cm.channels.delete(channel);
  };
  cm.channels.set(channel, src);
  src.start();
  if (loops > 0) src.stop(a.currentTime + buf.duration * (loops + 1));
  return true;
};

cm.audioStop = function (channel) {
  var src = cm.channels.get(channel);
  if (!src) return;
  cm.channels.delete(channel);
  try {
    src.stop();
  } catch (err) {}
  src.disconnect();
};

cm.audioStopAll = function () {
  var ids = Array.from(cm.channels.keys());
  for (var k = 0; k < ids.length; k++) cm.audioStop(ids[k]);
};

cm.audioPlaying = function (channel) {
  return cm.channels.has(channel);
};

// ---- read-outs for the browser test (src/app/web_test_hooks.cpp) ----

// Each returns null (or undefined) until the game runs.
Module['clockmakerState'] = function () {
  if (!cm.running) return null;
  return JSON.parse(UTF8ToString(_cm_web_state()));
};

Module['clockmakerClip'] = function (path) {
  if (!cm.running) return null;
  return JSON.parse(
    cm.withString(path, function (p) {
      return UTF8ToString(_cm_web_clip(p));
    })
  );
};

// Sets key to value (any JSON value) in the named store through the game's
// store facility and flushes it: 1 saved, 0 refused, -1 bad arguments.
Module['clockmakerStoreWrite'] = function (name, key, value) {
  if (!cm.running) return -1;
  return cm.withString(name, function (n) {
    return cm.withString(key, function (k) {
      return cm.withString(JSON.stringify(value), function (v) {
        return _cm_web_store_write(n, k, v);
      });
    });
  });
};

// The mean milliseconds of one save of the game under way, written n times to
// localStorage as a step of progress writes it; -1 when no game is under way.
Module['clockmakerSaveTiming'] = function (n) {
  if (!cm.running) return -1;
  return _cm_web_save_timing(n);
};

// The key's value in the named store, or undefined when it has none.
Module['clockmakerStoreRead'] = function (name, key) {
  if (!cm.running) return undefined;
  var text = cm.withString(name, function (n) {
    return cm.withString(key, function (k) {
      return UTF8ToString(_cm_web_store_read(n, k));
    });
  });
  return text === '' ? undefined : JSON.parse(text);
};
