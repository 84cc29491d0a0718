// The Veltrix page: reads the settings from the address, loads the chosen
// build, shows its frames on the canvas and hands it the events of the
// keyboard, the key bar and the pointer (mouse or fingers) on the screen.
// window.veltrix exposes the run's state to the browser tests.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const area = document.getElementById('screen-area');
  const statusLine = document.getElementById('status');
  const keyBar = document.getElementById('key-bar');
  const typing = document.getElementById('typing');
  const showKeys = document.getElementById('show-keys');
  const touchDevice = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  const programs = { fpu: 'veltrix-fpu', soft: 'veltrix' };
  const adapters = ['vga', 'ega', 'ega64', 'egamono', 'cga', 'mcga', 'herc', 'att400', 'pc3270', 'ibm8514', 'none'];
  const modes = ['MAN', 'CGA', 'EGA', 'VGA', 'VGA0', 'VGA1', 'VGA2', 'HERC'];
  const largestSeed = 4294967295;
  const largestScriptBytes = 16 * 1024 * 1024;  // as the programs' --keys
  // The pictures of the last few @snap names only (the browser tests read
  // them), so that a link with many names cannot fill the memory.
  const keptSnapshots = 16;

  // The settings the page documents, each with why a value is refused; the
  // program is handed nothing else, so that a link can set no other option.
  const settingChecks = {
    build: (value) => ['fpu', 'soft'].includes(value) ? '' : 'is not fpu or soft',
    adapter: (value) => adapters.includes(value.toLowerCase()) ? '' : 'is not one of ' + adapters.join(', '),
    seed: (value) => /^[0-9]+$/.test(value) && Number(value) <= largestSeed ? ''
      : 'is not a number from 0 to ' + largestSeed,
    mode: (value) => modes.includes(value.toUpperCase()) ? '' : 'is not one of ' + modes.join(', ') + ' (any case)',
    keys: (value) => new TextEncoder().encode(value).length <= largestScriptBytes ? ''
      : 'is larger than ' + (largestScriptBytes >> 20) + ' MB',
  };

  function quoted(value) {
    return '"' + (value.length > 60 ? value.slice(0, 60) + '\u2026' : value) + '"';
  }

  // #build=soft&adapter=ega&seed=7&mode=VGA0&keys=... ; an empty value is no
  // setting. The good settings, and what is refused: a bad value, a name the
  // page does not take, an escape that does not decode (a mistyped link must
  // not run as something else without a word).
  function settingsOfAddress(hash) {
    const settings = {};
    const refused = {};
    const accepted = Object.keys(settingChecks).join(', ');
    for (const part of hash.replace(/^#/, '').split('&')) {
      if (part === '') continue;
      const equals = part.indexOf('=');
      const rawName = equals < 0 ? part : part.slice(0, equals);
      let name, value;
      try {
        name = decodeURIComponent(rawName);
        value = equals < 0 ? '' : decodeURIComponent(part.slice(equals + 1));
      } catch (error) {
        refused['escape ' + rawName] = 'setting ' + quoted(rawName) + ' has a malformed % escape';
        continue;
      }
      if (!Object.hasOwn(settingChecks, name)) {
        refused['unknown ' + name] = 'unknown setting ' + quoted(name) + ': the page takes ' + accepted;
        continue;
      }
      if (value === '') continue;
      const problem = settingChecks[name](value);
      delete settings[name];
      delete refused[name];
      if (problem) refused[name] = name + ' ' + quoted(value) + ' ' + problem;
      else settings[name] = value;
    }
    return { settings: settings, refused: Object.values(refused) };
  }

  // A reload resumes the session: the tab's sessionStorage keeps the link of
  // the session so far for the address the tab was opened at. (sessionStorage,
  // not localStorage: it belongs to one tab, so two tabs of one address each
  // keep their own session, and a link opened anew starts from its own keys.)
  const sessionKey = 'veltrix.session';

  function savedSession() {
    try {
      const saved = JSON.parse(sessionStorage.getItem(sessionKey));
      return saved && saved.address === location.hash && typeof saved.resume === 'string' ? saved : null;
    } catch (error) {
      return null;  // No storage (a private mode may refuse it), or not ours.
    }
  }

  function saveSession(resume) {
    try {
      sessionStorage.setItem(sessionKey, JSON.stringify({ address: location.hash, resume: resume }));
    } catch (error) {
      console.warn('The session cannot be kept for a reload: ' + error);
    }
  }

  function forgetSession() {
    try {
      sessionStorage.removeItem(sessionKey);
    } catch (error) {
      // Nothing was kept.
    }
  }

  const resumed = savedSession();
  const address = settingsOfAddress(resumed ? resumed.resume : location.hash);
  // The address's own settings, for "Start again" and "New session".
  const ofAddress = resumed ? settingsOfAddress(location.hash).settings : address.settings;
  const settings = address.settings;
  const build = settings.build === 'soft' ? 'soft' : 'fpu';
  const state = {
    build: build,
    status: 'loading',
    refused: address.refused,  // why settings of the address were refused
    seed: null,
    keysRead: '',  // the keys the program has read, as a key script
    snapshots: Object.create(null),
    files: {},
    ended: null,
    firstFrameMilliseconds: null,
    waits: 0,  // how often the program has come to wait for the keyboard
    idle: false,  // it waits for a key and has taken every event of the page
    recording: false,
    offlineReady: false,  // the service worker keeps the site
    resumed: resumed !== null,  // the page plays the kept session of a reload
    screenText: '',  // what the screen says to screen readers
  };
  const snapshotOrder = [];  // the names of state.snapshots, the oldest first
  let recordPresses = 0;  // of the record button, until the program looks
  let picturePresses = 0;  // of the picture button, until the program looks
  const meshRequests = [];  // the mesh menu's formats, until the program looks
  let stopScriptPressed = false;  // the "Stop script" button, until the program looks
  // Events that come before the keyboard is the program's (while the page loads
  // or the address's script plays): kept, and handed over a key at each point
  // where the program is ready for one (a wait or a pause with nothing typed).
  const keptEvents = [];
  let keysWhileScripting = 0;  // the keys among them
  // The screen's last picture at its own resolution (the tests read it).
  const frame = { width: 0, height: 0, rgb: new Uint8Array(0) };
  // The program sleeps while it waits; a new event, a button or a new size wakes it.
  let wakeProgram = null;
  let canvasGeneration = 0;  // counts the changes of the canvas's size, which clear it
  const pageEvents = [];  // for the program: keys, presses, moves, wheel notches, pinches
  const held = { leftShift: false, rightShift: false, capsKey: false };
  // The key bar's Shift and Caps Lock key: held from one tap to the next.
  const latches = { shift: false, caps: false };

  function wake() {
    if (wakeProgram) wakeProgram();
  }

  function queueEvent(event) {
    state.idle = false;
    // Behind kept keys a new one waits its turn too, so that the order stays.
    if (state.status !== 'keyboard' || keptEvents.length > 0) {
      keptEvents.push(event);
      if (state.status !== 'keyboard' && event.type === 'keydown') keysWhileScripting += 1;
      if (state.status === 'script') showScriptStatus();
      return;
    }
    pageEvents.push(event);
    wake();
  }

  // The kept events up to the next key and its release, so that the program reads each kept key.
  function releaseKeptKey() {
    let keyDown = false;
    while (keptEvents.length > 0 && !(keyDown && keptEvents[0].type === 'keydown')) {
      const event = keptEvents.shift();
      keyDown = keyDown || event.type === 'keydown';
      pageEvents.push(event);
    }
  }

  // Sleeps until an event waits (or wake()) or, when `milliseconds` is not negative, until they pass.
  function waitForEvent(milliseconds) {
    if (pageEvents.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      const timer = milliseconds >= 0 ? setTimeout(done, milliseconds) : null;
      function done() {
        clearTimeout(timer);
        wakeProgram = null;
        resolve();
      }
      wakeProgram = done;
    });
  }

  function showStatus(text) { statusLine.textContent = text; }

  // A failure the user must see: in the status line and over the screen.
  function showFailure(text) {
    showStatus(text);
    const banner = document.getElementById('banner');
    banner.textContent = text;
    banner.hidden = false;
    document.getElementById('settings-box').open = true;  // where "Start again" is
  }

  // The largest 4:3 rectangle of whole device pixels that fits the area, placed
  // on whole device pixels, so that the program's scaled picture is shown 1:1.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    // Room for the focus ring around the screen, so that it covers none of the picture.
    const ring = 3;
    const room = { width: area.clientWidth - 2 * ring, height: area.clientHeight - 2 * ring };
    const largest = Math.max(1, Math.floor(Math.min(room.width * ratio / 4, room.height * ratio / 3)));
    // The layout's CSS sizes are in 64ths of a pixel: a size it can hold exactly, else the largest.
    const exact = (pixels) => Math.abs(pixels / ratio * 64 - Math.round(pixels / ratio * 64)) < 1e-6;
    let unit = largest;
    while (unit > 1 && unit > largest - 1000 && !(exact(unit * 4) && exact(unit * 3))) --unit;
    if (!(exact(unit * 4) && exact(unit * 3))) unit = largest;
    const width = unit * 4;
    const height = unit * 3;
    if (canvas.width !== width || canvas.height !== height) {
      // The old picture, stretched, until the program scales the screen to the new size.
      const old = document.createElement('canvas');
      old.width = canvas.width;
      old.height = canvas.height;
      old.getContext('2d').drawImage(canvas, 0, 0);
      canvas.width = width;
      canvas.height = height;
      canvasGeneration += 1;
      context.drawImage(old, 0, 0, width, height);
      wake();
    }
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    // Centred at a whole CSS pixel of the view, a whole device pixel where the ratio is whole.
    const box = area.getBoundingClientRect();
    canvas.style.left = Math.round(box.left + (area.clientWidth - width / ratio) / 2) - box.left + 'px';
    canvas.style.top = Math.round(box.top + (area.clientHeight - height / ratio) / 2) - box.top + 'px';
  }

  function rgbaOfRgb(rgb, rgba) {
    for (let source = 0, target = 0; source < rgb.length; source += 3, target += 4) {
      rgba[target] = rgb[source];
      rgba[target + 1] = rgb[source + 1];
      rgba[target + 2] = rgb[source + 2];
      rgba[target + 3] = 255;
    }
    return rgba;
  }

  // The program's picture, and the rows of it that changed from `firstRow` on,
  // scaled to the canvas by the window's sharp scaler.
  function show(rgb, width, height, rows, scaledWidth, scaledHeight, firstRow) {
    frame.width = width;
    frame.height = height;
    if (frame.rgb.length !== rgb.length) frame.rgb = new Uint8Array(rgb.length);
    frame.rgb.set(rgb);
    if (canvas.width !== scaledWidth || canvas.height !== scaledHeight) {
      canvas.width = scaledWidth;
      canvas.height = scaledHeight;
      canvasGeneration += 1;
    }
    const count = rows.length / (scaledWidth * 3);
    if (count > 0) {
      const image = context.createImageData(scaledWidth, count);
      rgbaOfRgb(rows, image.data);
      context.putImageData(image, 0, firstRow);
    }
    if (state.firstFrameMilliseconds === null) {
      state.firstFrameMilliseconds = performance.now();
      keepForOffline();
    }
  }

  // After the first frame, so that it takes no bandwidth from it: the
  // service worker that keeps the site for visits without a network.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').then(() => navigator.serviceWorker.ready).then(() => {
      state.offlineReady = true;
    }, (error) => console.warn('The page cannot be kept for offline use: ' + error));
  }

  function base64OfBytes(bytes) {
    let text = '';
    for (let start = 0; start < bytes.length; start += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(start, start + 0x8000));
    }
    return btoa(text);
  }

  // The bits of web/page_bridge.h; `event` is the keyboard's, or null for the page's own keys.
  function modifierBits(event) {
    const on = (name) => Boolean(event && event.getModifierState && event.getModifierState(name));
    return (held.leftShift || latches.shift ? 1 : 0) | (held.rightShift ? 2 : 0) |
      (on('CapsLock') ? 4 : 0) | (on('NumLock') ? 8 : 0) |
      (event && event.altKey ? 16 : 0) | (held.capsKey || latches.caps ? 32 : 0);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else area.requestFullscreen().catch(() => showStatus('Full screen is not allowed here.'));
    canvas.focus();
  }

  function onKey(event) {
    const down = event.type === 'keydown';
    // The way out of the screen for the keyboard (Tab is the program's): the page's controls.
    if (down && event.ctrlKey && (event.key === 'Enter' || event.code === 'Enter')) {
      event.preventDefault();
      document.getElementById('copy-link').focus();
      return;
    }
    // The browser keeps its own shortcuts (copy, reload, tabs ...); the program has no Ctrl keys.
    if (event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    if (event.code === 'ShiftLeft') held.leftShift = down;
    if (event.code === 'ShiftRight') held.rightShift = down;
    if (event.code === 'CapsLock') held.capsKey = down;
    if (down && event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter' || event.key === 'Enter')) {
      toggleFullScreen();
      return;
    }
    queueEvent({ type: event.type, code: event.code || '', key: event.key || '', modifiers: modifierBits(event) });
  }

  // A key of the key bar or a character of the text field: down and up, with the latches.
  function typeKey(code, key) {
    const modifiers = modifierBits(null);
    queueEvent({ type: 'keydown', code: code, key: key, modifiers: modifiers });
    queueEvent({ type: 'keyup', code: code, key: key, modifiers: modifiers });
  }

  // The phone's keyboard: its keys often come as text only (no key, no code), so
  // what it inserts is typed a character at a time.
  function onTypingKey(event) {
    if (event.isComposing || event.keyCode === 229 || event.key === 'Unidentified' || event.key === 'Process') return;
    onKey(event);
  }

  // The field keeps one character of its own: a phone's Backspace often comes
  // as no key event at all, only as the deletion of what the field holds, and
  // an empty field would have nothing to delete.
  const typingMark = '\u200b';

  function resetTyping() {
    typing.value = typingMark;
    typing.setSelectionRange(typingMark.length, typingMark.length);
  }

  function onTypingInput() {
    const text = typing.value;
    if (!text.startsWith(typingMark)) typeKey('Backspace', 'Backspace');
    for (const character of text.replace(typingMark, '')) typeKey('', character);
    resetTyping();
  }

  function toggleLatch(button) {
    const name = button.dataset.latch;
    latches[name] = !latches[name];
    button.setAttribute('aria-pressed', latches[name] ? 'true' : 'false');
  }

  function showKeyBar(shown) {
    keyBar.hidden = !shown;
    showKeys.setAttribute('aria-pressed', shown ? 'true' : 'false');
    fitCanvas();
  }

  // Fingers and the mouse on the screen, as the window takes the mouse: one
  // finger or a button drags, two fingers pinch. The program turns them into
  // keys (host/pointer_gestures), so a link replays them.
  const pointers = new Map();  // pointerId -> its last position
  const gesture = { kind: null, button: 0, restX: 0, restY: 0, spread: 0 };

  function spreadOfFingers() {
    const [first, second] = [...pointers.values()];
    return Math.hypot(first.x - second.x, first.y - second.y);
  }

  function onPointerDown(event) {
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pointers.size === 1) {
      Object.assign(gesture, { kind: 'drag', button: event.button, restX: 0, restY: 0 });
      queueEvent({ type: 'press', button: event.button, modifiers: modifierBits(event) });
    } else if (pointers.size === 2 && gesture.kind === 'drag') {
      queueEvent({ type: 'release', button: gesture.button });
      Object.assign(gesture, { kind: 'pinch', spread: spreadOfFingers() });
    }
  }

  function onPointerMove(event) {
    const last = pointers.get(event.pointerId);
    if (!last) return;
    const dx = event.clientX - last.x;
    const dy = event.clientY - last.y;
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    const width = Math.round(canvas.clientWidth);
    if (gesture.kind === 'drag') {
      // Whole pixels for the program; the fractions of a fine screen are kept for the next move.
      gesture.restX += dx;
      gesture.restY += dy;
      const x = Math.trunc(gesture.restX);
      const y = Math.trunc(gesture.restY);
      gesture.restX -= x;
      gesture.restY -= y;
      if (x !== 0 || y !== 0) queueEvent({ type: 'move', x: x, y: y, width: width });
    } else if (gesture.kind === 'pinch' && pointers.size === 2) {
      const change = Math.trunc(spreadOfFingers() - gesture.spread);
      gesture.spread += change;
      if (change !== 0) queueEvent({ type: 'pinch', x: change, width: width });
    }
  }

  function onPointerUp(event) {
    if (!pointers.delete(event.pointerId)) return;
    if (gesture.kind === 'drag') queueEvent({ type: 'release', button: gesture.button });
    // After a pinch the finger left on the screen does nothing until it is lifted too.
    gesture.kind = pointers.size === 0 ? null : 'ended';
  }

  // A notch is 100 pixels or 3 lines of a wheel's travel; a touchpad's small steps add up.
  let wheelRest = 0;
  function onWheel(event) {
    event.preventDefault();
    wheelRest -= event.deltaMode === 1 ? event.deltaY / 3 : event.deltaMode === 2 ? event.deltaY : event.deltaY / 100;
    const notches = Math.trunc(wheelRest);
    wheelRest -= notches;
    if (notches !== 0) queueEvent({ type: 'wheel', x: notches });
  }

  // The keys the program read, script and user alike, so that the link plays the picture on the screen.
  function link() {
    return location.href.replace(/#.*$/, '') + linkHash();
  }

  function linkHash() {
    const keys = state.keysRead.trim();
    const parts = ['build=' + build];
    if (settings.adapter) parts.push('adapter=' + encodeURIComponent(settings.adapter));
    if (settings.mode) parts.push('mode=' + encodeURIComponent(settings.mode));
    if (state.seed !== null) parts.push('seed=' + state.seed);
    if (keys) parts.push('keys=' + encodeURIComponent(keys));
    return '#' + parts.join('&');
  }

  function offerFile(name, bytes) {
    const blob = new Blob([bytes], { type: 'application/octet-stream' });
    const list = document.getElementById('downloads');
    let item = state.files[name];
    if (!item) {
      item = { element: document.createElement('li'), anchor: document.createElement('a'), url: null };
      item.element.appendChild(item.anchor);
      list.appendChild(item.element);
      state.files[name] = item;
    }
    if (item.url) URL.revokeObjectURL(item.url);
    item.url = URL.createObjectURL(blob);
    item.anchor.href = item.url;
    item.anchor.download = name;
    item.anchor.textContent = 'Download ' + name + ' (' + bytes.length + ' bytes)';
    item.bytes = bytes.length;
  }

  function showScriptStatus() {
    const kept = keysWhileScripting === 0 ? ''
      : ' ' + keysWhileScripting + (keysWhileScripting === 1 ? ' key' : ' keys') + ' typed meanwhile will follow.';
    showStatus((state.resumed ? 'Resuming the session of this tab\u2026' : 'Playing the keys of the address\u2026') + kept);
  }

  // What the program calls (web/page_bridge.cpp).
  const page = {
    show: show,
    canvasWidth() { return canvas.width; },
    canvasHeight() { return canvas.height; },
    canvasGeneration() { return canvasGeneration; },
    waitForEvent: waitForEvent,
    snapshot(name, rgb, width, height, text) {
      const pixels = rgbaOfRgb(rgb, new Uint8ClampedArray(width * height * 4));
      const earlier = snapshotOrder.indexOf(name);
      if (earlier >= 0) snapshotOrder.splice(earlier, 1);
      snapshotOrder.push(name);
      state.snapshots[name] = { width: width, height: height, rgba: pixels, text: text, time: performance.now() };
      if (snapshotOrder.length > keptSnapshots) delete state.snapshots[snapshotOrder.shift()];
    },
    nextEvent() { return pageEvents.shift(); },
    idle() { state.idle = keptEvents.length === 0 && pageEvents.length === 0; },
    offerFile: offerFile,
    keysRead(script) {
      state.keysRead = script;
      if (state.ended === null) saveSession(linkHash());
    },
    status(status) {
      state.status = status;
      document.getElementById('stop-script').hidden = status !== 'script';
      if (status === 'script') {
        showScriptStatus();
        return;
      }
      const kept = keysWhileScripting === 0 ? '' : ' The keys typed while the script played come now.';
      keysWhileScripting = 0;
      showStatus((touchDevice ? 'Ready: tap the keys, drag or pinch the screen.' : 'Ready: type on the screen.') + kept);
    },
    picturePresses() {
      const presses = picturePresses;
      picturePresses = 0;
      return presses;
    },
    nextMeshRequest() {
      return meshRequests.shift() || '';
    },
    offerPicture(name, rgb, width, height) {
      const picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      const image = new ImageData(width, height);
      rgbaOfRgb(rgb, image.data);
      picture.getContext('2d').putImageData(image, 0, 0);
      picture.toBlob((blob) => blob.arrayBuffer().then((buffer) => offerFile(name, new Uint8Array(buffer))), 'image/png');
    },
    stopScriptPressed() {
      const pressed = stopScriptPressed;
      stopScriptPressed = false;
      return pressed;
    },
    // A text screen's 25 rows, or the figure's description, for screen readers.
    screenText(text) {
      state.screenText = text;
      document.getElementById('screen-text').textContent = text;
    },
    seed(seed) { state.seed = seed; },
    waiting() { state.waits += 1; },
    releaseKeptKey() {
      if (state.status === 'keyboard') releaseKeptKey();
    },
    recordPresses() {
      const presses = recordPresses;
      recordPresses = 0;
      return presses;
    },
    recording(on) {
      state.recording = on;
      const button = document.getElementById('record');
      button.textContent = on ? 'Stop recording' : 'Record';
      button.setAttribute('aria-pressed', on ? 'true' : 'false');
      if (on) showStatus('Recording: press "Stop recording" for the GIF.');
    },
    ended(exitCode, finalText, message) {
      document.getElementById('stop-script').hidden = true;
      document.body.classList.add('stopped');
      forgetSession();  // a reload after the end plays the address again
      state.ended = { exitCode: exitCode, finalText: finalText, message: message };
      state.status = 'ended';
      const said = [finalText.trim(), message].filter((text) => text).join(' \u2014 ');
      (exitCode === 0 ? showStatus : showFailure)('Veltrix ended (exit code ' + exitCode + ')' + (said ? ': ' + said : '') +
        '. "Start again" runs it once more.');
    },
  };

  // Where the program reads the address's script (web/page_arguments.h).
  const scriptFile = '/keys.txt';

  function programArguments() {
    const list = [];
    if (settings.adapter) list.push('--adapter', settings.adapter);
    if (settings.seed) list.push('--seed', settings.seed);
    if (settings.keys) list.push('--keys', scriptFile);
    if (settings.mode) list.push(settings.mode);
    return list;
  }

  function start() {
    const script = document.createElement('script');
    script.src = programs[build] + '.js';
    script.onerror = () => showFailure('The program ' + script.src + ' could not be loaded.');
    script.onload = () => {
      createVeltrix({
        arguments: programArguments(),
        page: page,
        preRun: [(module) => { if (settings.keys) module.FS.writeFile(scriptFile, settings.keys); }],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      }).catch((error) => showFailure('The program failed: ' + error));
    };
    document.body.appendChild(script);
  }

  function fillSettings() {
    document.getElementById('build').value = build;
    document.getElementById('adapter').value = (settings.adapter || 'vga').toLowerCase();
    document.getElementById('seed').value = ofAddress.seed || '';
  }

  document.getElementById('settings').addEventListener('submit', (event) => {
    event.preventDefault();
    const parts = ['build=' + document.getElementById('build').value,
      'adapter=' + document.getElementById('adapter').value];
    const seed = document.getElementById('seed').value.trim();
    if (seed) parts.push('seed=' + encodeURIComponent(seed));
    if (ofAddress.mode) parts.push('mode=' + encodeURIComponent(ofAddress.mode));
    if (ofAddress.keys) parts.push('keys=' + encodeURIComponent(ofAddress.keys));
    goTo('#' + parts.join('&'));
  });
  // The settings of the address without its keys, and no session kept.
  document.getElementById('new-session').addEventListener('click', () => {
    const parts = ['build=' + build];
    for (const name of ['adapter', 'seed', 'mode']) {
      if (ofAddress[name]) parts.push(name + '=' + encodeURIComponent(ofAddress[name]));
    }
    goTo('#' + parts.join('&'));
  });
  document.getElementById('copy-link').addEventListener('click', () => {
    const text = link();
    const field = document.getElementById('link');
    field.value = text;
    document.getElementById('link-line').hidden = false;
    if (navigator.clipboard) {
      navigator.clipboard.writeText(text).then(() => showStatus('Link copied.'), () => showStatus('Copy the link below.'));
    }
    canvas.focus();
  });
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  document.getElementById('record').addEventListener('click', () => {
    recordPresses += 1;
    wake();
    canvas.focus();
  });
  document.getElementById('picture').addEventListener('click', () => {
    picturePresses += 1;
    wake();
    canvas.focus();
  });
  const meshMenu = document.getElementById('mesh-file');
  meshMenu.addEventListener('change', () => {
    if (!meshMenu.value) return;
    meshRequests.push(meshMenu.value);
    meshMenu.value = '';
    wake();
    canvas.focus();
  });
  document.getElementById('stop-script').addEventListener('click', () => {
    stopScriptPressed = true;
    wake();
    canvas.focus();
  });
  // A run of `hash` from its start, without the session this tab kept.
  function goTo(hash) {
    forgetSession();
    if (location.hash === hash) location.reload();
    else location.hash = hash;
  }

  // A new address is a new run.
  window.addEventListener('hashchange', () => location.reload());
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  canvas.addEventListener('keydown', onKey);
  canvas.addEventListener('keyup', onKey);
  for (const target of [canvas, typing]) {
    target.addEventListener('blur', () => { held.leftShift = held.rightShift = held.capsKey = false; });
  }
  typing.addEventListener('keydown', onTypingKey);
  typing.addEventListener('keyup', onTypingKey);
  typing.addEventListener('input', onTypingInput);
  typing.addEventListener('focus', resetTyping);
  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointercancel', onPointerUp);
  canvas.addEventListener('wheel', onWheel, { passive: false });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The middle button drags the picture, not the browser's autoscroll.
  canvas.addEventListener('mousedown', (event) => event.preventDefault());
  area.addEventListener('mousedown', (event) => { if (event.target === area) canvas.focus(); });
  // The key bar keeps the focus where it was (the screen, or the text field and the phone's keyboard).
  keyBar.addEventListener('mousedown', (event) => event.preventDefault());
  keyBar.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    if (button.dataset.code) typeKey(button.dataset.code, '');
    else if (button.dataset.latch) toggleLatch(button);
    else if (button === document.getElementById('type-text')) typing.focus({ preventScroll: true });
  });
  showKeys.addEventListener('click', () => showKeyBar(keyBar.hidden));
  new ResizeObserver(fitCanvas).observe(area);

  window.veltrix = {
    state: state,
    link: link,
    snapshotBase64(name) {
      const snapshot = state.snapshots[name];
      return snapshot ? base64OfBytes(snapshot.rgba) : null;
    },
    // The screen's last picture at its own resolution, as RGBA.
    screenPicture() {
      const rgba = rgbaOfRgb(frame.rgb, new Uint8Array(frame.width * frame.height * 4));
      return { width: frame.width, height: frame.height, data: base64OfBytes(rgba) };
    },
    // The canvas as shown: the picture scaled to its device pixels.
    canvasPicture() {
      return { width: canvas.width, height: canvas.height,
        data: base64OfBytes(new Uint8Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer)) };
    },
  };

  document.getElementById('focus-hint').textContent = touchDevice ? 'Tap the screen to type' : 'Click to type';
  fillSettings();
  document.getElementById('settings-box').open = matchMedia('(min-width: 800px) and (min-height: 600px)').matches;
  showKeyBar(touchDevice);
  canvas.focus();
  if (state.refused.length === 0) {
    start();
  } else {
    state.status = 'refused';
    document.body.classList.add('stopped');
    showFailure('The address was refused, so Veltrix did not start: ' + state.refused.join('; ') +
      '. "Start again" runs it without these settings.');
  }
})();
