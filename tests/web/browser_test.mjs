// The web page in headless Chromium against the native programs: key scripts
// of the address give the pixels of the native snapshots, real key events
// type what the window types, a copied link plays the session again, and the
// export downloads the native bytes.
//
//   node browser_test.mjs --site DIR --native DIR --gif-frames PATH --gen PATH [--chromium PATH] [--only TEXT]
//
// --site is the built site (build-web/site), --native the folder of the
// native programs (build/src/shell), --gif-frames the test tool that plays a
// GIF with giflib into PNG files (build/tests/support/gif_frames), --gen veltrix-gen
// (build/src/gen/veltrix-gen). Prints one line per check; exit code 1
// when any failed.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const options = { chromium: '/usr/bin/chromium', only: '', 'gif-frames': '', gen: '' };
for (let index = 2; index < process.argv.length; index += 2) {
  const name = process.argv[index].replace(/^--/, '');
  if (!['site', 'native', 'chromium', 'only', 'gif-frames', 'gen'].includes(name) || index + 1 >= process.argv.length) {
    console.error(`browser_test: unknown or incomplete option ${process.argv[index]}`);
    process.exit(2);
  }
  options[name] = process.argv[index + 1];
}
if (!options.site || !options.native || !options['gif-frames'] || !options.gen) {
  console.error('browser_test: --site, --native, --gif-frames and --gen are needed');
  process.exit(2);
}

const programs = { fpu: 'veltrix-fpu', soft: 'veltrix' };
const timeout = 120000;
const seed = 7;
let failures = 0;
let checks = 0;

function report(passed, name, detail = '') {
  ++checks;
  if (!passed) ++failures;
  console.log(`${passed ? 'ok' : 'not ok'} ${checks} - ${name}${detail ? ': ' + detail : ''}`);
}

// The sessions of the address, each in both builds: every snapshot of the
// page must hold the native snapshot's pixels (and text, in text mode).
const sessions = [
  { name: 'help-options-figure', keys: '@snap help Space @snap options Return Return*3 @snap figure ' +
      'F1 @snap help-again Return Right*3 Up*2 PgUp @snap turned O @snap shell Return @snap after-shell' },
  { name: 'display-modes', keys: 'Return Return*3 Space D @snap modes-options Return @snap transparent ' +
      'Space D Return @snap filled Space D Return @snap borders Shift+Left Caps+Down @snap turned' },
  { name: 'ega-pages', adapter: 'ega', parameters: ['EGA'], keys: 'Return Space F F I Return I Return*3 @snap a ' +
      'Up*4 @snap b P @snap page Home End @snap c' },
  { name: 'cga', adapter: 'cga', parameters: ['CGA'], keys: 'Return Return*3 Left*2 A W E @snap a' },
  { name: 'hercules', adapter: 'herc', parameters: ['HERC'], keys: 'Return Space I I Return I Return*2 @snap a ' +
      'E E X C R T V F G Y B @snap b H @snap c' },
  { name: 'vga-640x480', parameters: ['VGA2'], keys: 'Return Space D D D Return Return*4 Shift+Caps+Right @snap a' },
  { name: 'factor', keys: 'Return Space T "0.6" Return @snap typed Return Return*3 @snap a' },
];

function nativeRun(build, session, keys, directory, more = []) {
  writeFileSync(join(directory, 'keys.txt'), keys);
  const argumentList = ['--headless', '--keys', 'keys.txt', '--snap-dir', '.', '--seed', String(seed), ...more];
  if (session.adapter) argumentList.push('--adapter', session.adapter);
  argumentList.push(...(session.parameters || []));
  const environment = { ...process.env };
  delete environment.COMSPEC;  // the page has no command processor either
  return spawnSync(join(resolve(options.native), programs[build]), argumentList,
                   { cwd: directory, env: environment, encoding: 'utf8' });
}

function address(base, build, session, keys) {
  const parts = [`build=${build}`, `seed=${seed}`];
  if (session.adapter) parts.push(`adapter=${session.adapter}`);
  if (session.parameters) parts.push(`mode=${session.parameters.join(' ')}`);
  if (keys) parts.push(`keys=${encodeURIComponent(keys)}`);
  return `${base}#${parts.join('&')}`;
}

function snapNames(keys) {
  return [...keys.matchAll(/@snap\s+(\S+)/g)].map((match) => match[1]);
}

// Pixel for pixel: the page's RGBA against the native RGB.
function comparePixels(native, width, height, rgba) {
  if (native.width !== width || native.height !== height) {
    return `size ${width}x${height}, native ${native.width}x${native.height}`;
  }
  let differing = 0;
  let first = null;
  for (let pixel = 0; pixel < width * height; ++pixel) {
    const same = rgba[pixel * 4] === native.rgb[pixel * 3] && rgba[pixel * 4 + 1] === native.rgb[pixel * 3 + 1] &&
      rgba[pixel * 4 + 2] === native.rgb[pixel * 3 + 2] && rgba[pixel * 4 + 3] === 255;
    if (!same) {
      ++differing;
      if (!first) first = `(${pixel % width}, ${Math.floor(pixel / width)})`;
    }
  }
  return differing === 0 ? '' : `${differing} pixels differ, the first at ${first}`;
}

// A phone held upright: a touch screen only, three device pixels to a CSS pixel.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function openPage(browser, url, viewport = null) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('request', (request) => {
    if (!request.url().startsWith(serverBase) && !request.url().startsWith('data:') &&
        !request.url().startsWith('blob:')) {
      problems.push(`request outside the site: ${request.url()}`);
    }
  });
  await page.goto(url);
  return { page, problems };
}

async function untilSettled(page, names) {
  await page.waitForFunction((wanted) => {
    const state = window.veltrix && window.veltrix.state;
    if (!state || !(state.status === 'keyboard' && state.waits > 0 || state.status === 'ended')) return false;
    return wanted.every((name) => state.snapshots[name]);
  }, { timeout, polling: 50 }, names);
}

async function pageSnapshot(page, name) {
  const found = await page.evaluate((wanted) => {
    const snapshot = window.veltrix.state.snapshots[wanted];
    return { width: snapshot.width, height: snapshot.height, text: snapshot.text, data: window.veltrix.snapshotBase64(wanted) };
  }, name);
  return { ...found, rgba: Buffer.from(found.data, 'base64') };
}

// The screen's last picture at its own resolution (the canvas shows it scaled).
async function pageCanvas(page) {
  const found = await page.evaluate(() => window.veltrix.screenPicture());
  return { ...found, rgba: Buffer.from(found.data, 'base64') };
}

async function checkSession(browser, build, session) {
  const label = `${build} ${session.name}`;
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  try {
    const native = nativeRun(build, session, session.keys, directory);
    const { page, problems } = await openPage(browser, address(serverBase, build, session, session.keys));
    await untilSettled(page, snapNames(session.keys));
    for (const name of snapNames(session.keys)) {
      const snapshot = await pageSnapshot(page, name);
      const png = join(directory, `${name}.png`);
      if (!existsSync(png)) {
        report(false, `${label} @snap ${name}`, `the native run wrote no snapshot (exit ${native.status}: ${native.error || native.stderr})`);
        continue;
      }
      report(comparePixels(readPng(png), snapshot.width, snapshot.height, snapshot.rgba) === '',
             `${label} @snap ${name} pixels`, comparePixels(readPng(png), snapshot.width, snapshot.height, snapshot.rgba));
      const text = join(directory, `${name}.txt`);
      if (existsSync(text) || snapshot.text) {
        const nativeText = existsSync(text) ? readFileSync(text, 'utf8') : '';
        report(nativeText === snapshot.text, `${label} @snap ${name} text`);
      }
    }
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// One key event at a time, each waited for until the program waits again (or ends).
async function typeKeys(page, strokes) {
  for (const stroke of strokes) {
    const before = await page.evaluate(() => window.veltrix.state.waits);
    for (const modifier of stroke.held || []) await page.keyboard.down(modifier);
    await page.keyboard.press(stroke.key);
    for (const modifier of [...(stroke.held || [])].reverse()) await page.keyboard.up(modifier);
    await page.waitForFunction((count) => window.veltrix.state.waits > count || window.veltrix.state.ended,
                               { timeout, polling: 20 }, before);
  }
}

async function checkTypedSession(browser, build) {
  const label = `${build} typed keys`;
  const session = { name: 'typed' };
  const picture = [
    { key: 'Space' }, { key: 'KeyD' }, { key: 'Enter' }, { key: 'Enter' }, { key: 'NumpadEnter' },
    { key: 'ArrowRight', held: ['ShiftLeft'] }, { key: 'ArrowUp', held: ['CapsLock'] }, { key: 'KeyE' },
    { key: 'PageDown', held: ['ShiftRight'] }, { key: 'KeyX', held: ['AltLeft'] },
  ];
  const ending = [{ key: 'F1' }, { key: 'Escape' }, { key: 'Escape' }];
  // The same keys as a script; Alt+X is an extended key the program turns by again.
  const script = 'Space d Return Return Return Shift+Right Caps+Up e Shift+PgDn Alt+X @snap final';
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  try {
    nativeRun(build, session, script, directory);
    const native = readPng(join(directory, 'final.png'));
    const { page, problems } = await openPage(browser, address(serverBase, build, session, ''));
    await untilSettled(page, []);
    await typeKeys(page, picture);
    const canvas = await pageCanvas(page);
    const difference = comparePixels(native, canvas.width, canvas.height, canvas.rgba);
    report(difference === '', `${label}: the canvas shows the native picture`, difference);
    await typeKeys(page, ending);
    await page.click('#copy-link');
    const state = await page.evaluate(() => ({
      ended: window.veltrix.state.ended,
      link: document.getElementById('link').value,
      focused: document.activeElement === document.getElementById('screen'),
    }));
    report(state.focused, `${label}: the screen keeps the focus after "Copy link"`);
    report(state.ended && state.ended.exitCode === 0 && state.ended.finalText === 'Bye\n',
           `${label}: Esc ends the run with "Bye" and exit code 0`, JSON.stringify(state.ended));
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();

    // The link holds the typed keys; played as a script, they give the same picture.
    const link = state.link;
    const keys = decodeURIComponent(link.replace(/^.*[#&]keys=/, '').replace(/&.*$/, ''));
    report(/[#&]seed=7(&|$)/.test(link) && new RegExp(`[#&]build=${build}(&|$)`).test(link),
           `${label}: the link keeps the build and the seed`, link);
    const withSnap = keys.replace(/ F1 /, ' @snap final F1 ');
    const replay = await openPage(browser, link.replace(/keys=[^&]*/, 'keys=' + encodeURIComponent(withSnap)));
    await untilSettled(replay.page, ['final']);
    const snapshot = await pageSnapshot(replay.page, 'final');
    const replayed = comparePixels(native, snapshot.width, snapshot.height, snapshot.rgba);
    const ended = await replay.page.evaluate(() => window.veltrix.state.ended);
    report(withSnap !== keys && replayed === '' && ended && ended.exitCode === 0,
           `${label}: the copied link plays the session again`, `keys "${keys}" ${replayed}`);
    await replay.page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// The link of the session so far, played again up to a snapshot: the picture it ends on.
async function replayOfLink(browser, page, viewport = null) {
  await page.click('#copy-link');
  const link = await page.evaluate(() => document.getElementById('link').value);
  const keys = decodeURIComponent(link.replace(/^.*[#&]keys=/, '').replace(/&.*$/, ''));
  const replay = await openPage(browser, link.replace(/keys=[^&]*/, 'keys=' + encodeURIComponent(`${keys} @snap end`)),
                                viewport);
  await untilSettled(replay.page, ['end']);
  const snapshot = await pageSnapshot(replay.page, 'end');
  await replay.page.close();
  return { keys, snapshot };
}

// Until the program has taken every event of the page and waits for a key again.
async function untilIdle(page) {
  await page.waitForFunction(() => window.veltrix.state.idle, { timeout, polling: 20 });
}

// A touch-only phone: the key bar gets past the help screen and iterates, a
// drag turns the figure and a pinch enlarges it, and the copied link plays it
// all again. The page fits the phone: no sideways scrolling at 360 pixels,
// targets of 44 pixels, the status in view, no gesture of the browser's own.
async function checkPhone(browser, build) {
  const label = `${build} phone`;
  const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'phone' }, ''), phone);
  await untilSettled(page, []);
  const layout = async () => page.evaluate(() => {
    const visible = [...document.querySelectorAll('button, select, input:not(#typing), summary')]
      .filter((element) => element.offsetParent !== null);
    const small = visible.filter((element) => {
      const box = element.getBoundingClientRect();
      return box.width < 44 || box.height < 44;
    }).map((element) => element.id || element.textContent.trim());
    const status = document.getElementById('status').getBoundingClientRect();
    const style = (id) => getComputedStyle(document.getElementById(id));
    return {
      overflow: document.documentElement.scrollWidth - window.innerWidth,
      small,
      statusInView: status.top >= 0 && status.bottom <= window.innerHeight,
      keyBar: !document.getElementById('key-bar').hidden,
      touchAction: style('screen').touchAction + ' ' + style('screen-area').touchAction,
      overscroll: getComputedStyle(document.documentElement).overscrollBehaviorX,
    };
  });
  for (const width of [390, 360]) {
    await page.setViewport({ ...phone, width });
    const seen = await layout();
    report(seen.overflow <= 0 && seen.small.length === 0 && seen.statusInView && seen.keyBar,
           `${label} at ${width} pixels: key bar shown, no overflow, 44-pixel targets, status in view`,
           JSON.stringify(seen));
    report(seen.touchAction === 'none none' && seen.overscroll === 'none',
           `${label} at ${width} pixels: gestures on the screen are the program's`, JSON.stringify(seen));
  }
  const tap = async (code) => {
    const before = await page.evaluate(() => window.veltrix.state.waits);
    await page.tap(`#key-bar button[data-code="${code}"]`);
    await page.waitForFunction((count) => window.veltrix.state.waits > count, { timeout, polling: 20 }, before);
  };
  for (const code of ['Enter', 'Enter', 'Enter', 'Enter']) await tap(code);
  const box = await page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2, width: rect.width };
  });
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })),
  });
  const before = await pageCanvas(page);
  // A drag a third of the way across, in steps, then a pinch that spreads by half the width.
  await touch('touchStart', [[box.x, box.y]]);
  for (let step = 1; step <= 10; ++step) await touch('touchMove', [[box.x + step * box.width / 30, box.y]]);
  await touch('touchEnd', []);
  await touch('touchStart', [[box.x - 20, box.y], [box.x + 20, box.y]]);
  for (let step = 1; step <= 10; ++step) {
    await touch('touchMove', [[box.x - 20 - step * box.width / 40, box.y], [box.x + 20 + step * box.width / 40, box.y]]);
  }
  await touch('touchEnd', []);
  await untilIdle(page);
  const live = await pageCanvas(page);
  const { keys, snapshot } = await replayOfLink(browser, page, phone);
  report(/Right/.test(keys) && /(^|\s)e(\*|\s|$)/.test(keys) && comparePixels(asNative(before), live.width, live.height, live.rgba) !== '',
         `${label}: a drag turns the figure and a pinch enlarges it, typed as keys`, keys);
  const replayed = comparePixels(asNative(live), snapshot.width, snapshot.height, snapshot.rgba);
  report(replayed === '', `${label}: the copied link plays the taps and gestures again`, `keys "${keys}" ${replayed}`);
  report(problems.length === 0, `${label} page without errors`, problems.join('; '));
  await page.close();
}

// A picture of the page as comparePixels takes a native one.
function asNative(picture) {
  const rgb = Buffer.alloc((picture.rgba.length / 4) * 3);
  for (let pixel = 0; pixel < picture.rgba.length / 4; ++pixel) picture.rgba.copy(rgb, pixel * 3, pixel * 4, pixel * 4 + 3);
  return { width: picture.width, height: picture.height, rgb };
}

// Key events as a French (AZERTY) and a German (QWERTZ) keyboard send them:
// the factor field reads "0.75" and the German Z key moves the picture, as
// the same characters typed in the native program.
async function checkLayouts(browser, build) {
  const label = `${build} French and German keyboards`;
  const session = { name: 'layouts' };
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  try {
    nativeRun(build, session, 'Return Space T "0.75" Return Return Return*3 z @snap final', directory);
    const native = readPng(join(directory, 'final.png'));
    const { page, problems } = await openPage(browser, address(serverBase, build, session, ''));
    await untilSettled(page, []);
    const press = async (key, code, shift = false) => {
      const before = await page.evaluate(() => window.veltrix.state.waits);
      await page.evaluate((event) => {
        const canvas = document.getElementById('screen');
        for (const type of ['keydown', 'keyup']) {
          canvas.dispatchEvent(new KeyboardEvent(type, { ...event, shiftKey: event.shift, bubbles: true, cancelable: true }));
        }
      }, { key, code, shift });
      await page.waitForFunction((count) => window.veltrix.state.waits > count, { timeout, polling: 20 }, before);
    };
    const shift = (type) => page.evaluate((eventType) => document.getElementById('screen').dispatchEvent(
      new KeyboardEvent(eventType, { key: 'Shift', code: 'ShiftLeft', shiftKey: eventType === 'keydown', bubbles: true })), type);
    await press('Enter', 'Enter');
    await press(' ', 'Space');
    await press('t', 'KeyT');
    // AZERTY: the digits are shifted, the point is Shift with the key right of N.
    await shift('keydown');
    for (const [key, code] of [['0', 'Digit0'], ['.', 'Comma'], ['7', 'Digit7'], ['5', 'Digit5']]) await press(key, code, true);
    await shift('keyup');
    await press('Enter', '');  // a phone keyboard's Return, without a code
    await press('Enter', 'Enter');
    for (let count = 0; count < 3; ++count) await press('Enter', 'Enter');
    await press('z', 'KeyY');  // QWERTZ
    const canvas = await pageCanvas(page);
    const difference = comparePixels(native, canvas.width, canvas.height, canvas.rgba);
    report(difference === '', `${label}: the canvas shows the native picture`, difference);
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// The phone's own keyboard for the factor field: "Type..." raises it, and its
// text and its Backspace, which come without key events, reach the program.
async function checkPhoneTyping(browser, build) {
  const label = `${build} phone keyboard`;
  const session = { name: 'phone-typing' };
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  try {
    nativeRun(build, session, 'Return Space T "0.75" Return Return Return*3 @snap typed', directory);
    const native = readPng(join(directory, 'typed.png'));
    const { page, problems } = await openPage(browser, address(serverBase, build, session, 'Return Space T'), phone);
    await untilSettled(page, []);
    await page.tap('#type-text');
    const focused = await page.evaluate(() => document.activeElement.id);
    const cdp = await page.createCDPSession();
    await cdp.send('Input.insertText', { text: '0.78' });
    // A phone's Backspace: no key the page can read, only the field's text deleted.
    for (const type of ['rawKeyDown', 'keyUp']) {
      await cdp.send('Input.dispatchKeyEvent', { type, key: 'Unidentified', windowsVirtualKeyCode: 8, nativeVirtualKeyCode: 8 });
    }
    await cdp.send('Input.insertText', { text: '5' });
    // The figure of that factor: the text screen's cursor blinks, a picture does not.
    for (let count = 0; count < 5; ++count) {
      await page.tap('#key-bar button[data-code="Enter"]');
      await untilIdle(page);
    }
    const canvas = await pageCanvas(page);
    const difference = comparePixels(native, canvas.width, canvas.height, canvas.rgba);
    report(focused === 'typing' && difference === '', `${label}: its text goes into the factor field`,
           `focus on "${focused}" ${difference}`);
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// Bursts of keys faster than the program draws: the keys it drops while
// drawing are not in the link, so the link's replay ends on the live picture.
async function checkBursts(browser, build) {
  const label = `${build} fast bursts`;
  const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'bursts' }, 'Return Return*3'));
  await untilSettled(page, []);
  const burst = async (keys) => {
    await page.evaluate((codes) => {
      const canvas = document.getElementById('screen');
      for (const code of codes) {
        for (const type of ['keydown', 'keyup']) canvas.dispatchEvent(new KeyboardEvent(type, { key: code, code, bubbles: true }));
      }
    }, keys);
    await untilIdle(page);
  };
  await burst(Array(5).fill('Enter'));
  await burst([...Array(20).fill('ArrowRight'), ...Array(10).fill('ArrowUp')]);
  await burst([...Array(8).fill('PageDown'), 'Enter', 'Enter', ...Array(12).fill('ArrowLeft')]);
  const live = await pageCanvas(page);
  const { keys, snapshot } = await replayOfLink(browser, page);
  const typed = 5 + 30 + 22 + 4;  // the bursts and the address's keys
  const read = keys.split(/\s+/).reduce((sum, token) => sum + Number((/\*(\d+)$/.exec(token) || [0, 1])[1]), 0);
  report(read < typed, `${label}: the program dropped keys typed while it drew`, `${read} of ${typed} read: ${keys}`);
  const replayed = comparePixels(asNative(live), snapshot.width, snapshot.height, snapshot.rgba);
  report(replayed === '', `${label}: the link's replay ends on the live picture`, `keys "${keys}" ${replayed}`);
  report(problems.length === 0, `${label} page without errors`, problems.join('; '));
  await page.close();
}

// A long script of the address: keys typed while it plays are kept (the
// status says so), "Stop script" ends it, the kept keys follow, and the copied
// link plays what the screen shows.
async function checkStopScript(browser, build) {
  const label = `${build} stop script`;
  const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'stop' }, 'Return Return*3 Right*99999 Right*99999'));
  await page.waitForFunction(() => window.veltrix.state.status === 'script' && window.veltrix.state.firstFrameMilliseconds,
                             { timeout, polling: 20 });
  await new Promise((done) => setTimeout(done, 1500));  // into the turns
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    for (let count = 0; count < 2; ++count) {
      for (const type of ['keydown', 'keyup']) {
        canvas.dispatchEvent(new KeyboardEvent(type, { key: 'ArrowUp', code: 'ArrowUp', bubbles: true }));
      }
    }
  });
  const said = await page.evaluate(() => document.getElementById('status').textContent);
  await page.click('#stop-script');
  await page.waitForFunction(() => window.veltrix.state.status === 'keyboard', { timeout, polling: 20 });
  await untilIdle(page);
  const seen = await page.evaluate(() => ({ keys: window.veltrix.state.keysRead.trim(),
    buttonHidden: document.getElementById('stop-script').hidden }));
  const turns = Number((/Right\*(\d+)/.exec(seen.keys) || [0, 1])[1]);
  report(/2 keys typed meanwhile will follow/.test(said), `${label}: the status counts the keys kept`, said);
  report(/Up( Up|\*2)$/.test(seen.keys) && turns < 99999 && seen.buttonHidden,
         `${label}: the script stops, then the kept keys are typed`, `${seen.keys.slice(-60)}, ${turns} turns`);
  const live = await pageCanvas(page);
  const { keys, snapshot } = await replayOfLink(browser, page);
  const replayed = comparePixels(asNative(live), snapshot.width, snapshot.height, snapshot.rgba);
  report(replayed === '', `${label}: the copied link plays the picture on the screen`, `${keys.slice(-60)} ${replayed}`);
  report(problems.length === 0, `${label} page without errors`, problems.join('; '));
  await page.close();
}

// Kept keys reach a program that only pauses: [ typed while the script
// played replays the pages after "Stop script", and the kept Up after it
// stops the replay at its first pause (and is swallowed, as [ does).
async function checkKeptKeysAtPauses(browser, build) {
  const label = `${build} stop script`;
  const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'stop' },
                                                             'Return Return*3 Right*99999 Right*99999'));
  await page.waitForFunction(() => window.veltrix.state.status === 'script' && window.veltrix.state.firstFrameMilliseconds,
                             { timeout, polling: 20 });
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    for (const [key, code] of [['[', 'BracketLeft'], ['ArrowUp', 'ArrowUp']]) {
      for (const type of ['keydown', 'keyup']) canvas.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true }));
    }
  });
  await page.click('#stop-script');
  let keys = '';
  try {
    await page.waitForFunction(() => window.veltrix.state.status === 'keyboard' && window.veltrix.state.idle,
                               { timeout: 20000, polling: 20 });
    keys = await page.evaluate(() => window.veltrix.state.keysRead.trim());
  } catch (error) {
    keys = `not idle: ${error.message}`;
  }
  report(/ \[ Up$/.test(keys) && problems.length === 0, `${label}: kept keys reach the [ replay, which the kept Up stops`,
         keys.slice(-60));
  await page.close();
}

// The focus: the screen says "click to type" on itself when it has lost the
// focus, and Ctrl+Enter leaves it for the page's buttons (Tab is the program's).
async function checkFocus(browser) {
  const label = 'focus';
  const { page, problems } = await openPage(browser, address(serverBase, 'fpu', { name: 'focus' }, ''));
  await untilSettled(page, []);
  const seen = () => page.evaluate(() => ({
    active: document.activeElement.id,
    hint: getComputedStyle(document.getElementById('focus-hint')).display !== 'none',
    text: document.getElementById('focus-hint').textContent,
  }));
  const start = await seen();
  await page.keyboard.down('Control');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Control');
  const left = await seen();
  await page.click('#screen');
  const back = await seen();
  report(start.active === 'screen' && !start.hint, `${label}: the screen has the focus at the start, no hint`, JSON.stringify(start));
  report(left.active === 'copy-link' && left.hint && /click to type/i.test(left.text),
         `${label}: Ctrl+Enter leaves the screen, which says "click to type"`, JSON.stringify(left));
  report(back.active === 'screen' && !back.hint, `${label}: a click on the screen takes the keys again`, JSON.stringify(back));
  report(problems.length === 0, `${label} page without errors`, problems.join('; '));
  await page.close();
}

// Screen readers: the live region holds a text screen's 25 rows, those of
// the native text snapshot, and the figure's description.
async function checkLiveRegion(browser, build) {
  const label = `${build} live region`;
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  try {
    for (const [screen, keys, session] of [['help', '', {}], ['options', 'Return Space', {}],
                                            ['factor prompt', 'Return Space T', {}],
                                            ['set-up dialogue', '', { parameters: ['MAN'] }]]) {
      nativeRun(build, session, `${keys} @snap text`, directory);
      const native = readFileSync(join(directory, 'text.txt'), 'utf8');
      const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'live', ...session }, keys));
      await untilSettled(page, []);
      const region = await page.evaluate(() => {
        const element = document.getElementById('screen-text');
        return { text: element.textContent, live: element.getAttribute('aria-live') };
      });
      report(region.live === 'polite' && region.text === native && native.split('\n').length === 26 && problems.length === 0,
             `${label}: the ${screen} screen's rows`, region.text.slice(0, 80));
      await page.close();
    }
    const { page } = await openPage(browser, address(serverBase, build, { name: 'live' }, 'Return Return*3'));
    await untilSettled(page, []);
    const figure = await page.evaluate(() => document.getElementById('screen-text').textContent);
    report(/^Veltrix - .+, 3 iterations, \d+ triangles, .+$/.test(figure), `${label}: the figure's description`, figure);
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// Sharp: the canvas holds the screen through the window's sharp scaler at its
// device pixels, the native 4:3 capture of that height, on a desktop (the
// help screen, whose cursor blinks) and on a phone of three device pixels to
// a CSS pixel (a figure).
async function checkSharpScaling(browser, build) {
  const label = `${build} sharp scaling`;
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  try {
    for (const [where, viewport, keys] of [['desktop help screen', { width: 1280, height: 800 }, ''],
                                            ['phone figure', phone, 'Return Return*3 Right*2']]) {
      const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'sharp' }, keys), viewport);
      await untilSettled(page, []);
      const height = await page.evaluate(() => document.getElementById('screen').height);
      nativeRun(build, {}, `${keys} @snap sharp`, directory, ['--capture-aspect', '4:3', '--capture-height', String(height)]);
      const native = readPng(join(directory, 'sharp.png'));
      // The cursor blinks on the text screen: one of its phases is the snapshot's.
      let difference = 'not compared';
      for (let look = 0; look < 12 && difference !== ''; ++look) {
        const found = await page.evaluate(() => window.veltrix.canvasPicture());
        difference = comparePixels(native, found.width, found.height, Buffer.from(found.data, 'base64'));
        if (difference !== '') await new Promise((done) => setTimeout(done, 60));
      }
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return { device: box.width * devicePixelRatio, width: canvas.width, height: canvas.height,
                 left: box.left * devicePixelRatio, top: box.top * devicePixelRatio };
      });
      const whole = (value) => Math.abs(value - Math.round(value)) < 0.01;
      report(difference === '' && whole(shown.left) && whole(shown.top) && Math.abs(shown.device - shown.width) < 0.01 &&
             shown.width > 640,
             `${label}, ${where}: the native sharp scaler's pixels, one to a device pixel`,
             `${JSON.stringify(shown)} ${difference}`);
      report(problems.length === 0, `${label}, ${where}: page without errors`, problems.join('; '));
      await page.close();
    }
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// A reload resumes the tab's session on the picture it showed; "New session"
// starts afresh with the address's settings and without its keys.
async function checkReload(browser, build) {
  const label = `${build} reload`;
  const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'reload' }, 'Return Return*3'));
  await untilSettled(page, []);
  await typeKeys(page, [{ key: 'ArrowRight' }, { key: 'ArrowRight' }, { key: 'ArrowUp' }, { key: 'KeyE' }]);
  await untilIdle(page);
  const live = await pageCanvas(page);
  const keys = await page.evaluate(() => window.veltrix.state.keysRead.trim());
  await page.reload();
  await untilSettled(page, []);
  await untilIdle(page);
  const after = await page.evaluate(() => ({ resumed: window.veltrix.state.resumed, keys: window.veltrix.state.keysRead.trim() }));
  const resumedPicture = await pageCanvas(page);
  const difference = comparePixels(asNative(live), resumedPicture.width, resumedPicture.height, resumedPicture.rgba);
  report(after.resumed && after.keys === keys && difference === '', `${label}: the session resumes on its picture`,
         `${JSON.stringify(after)}, before "${keys}" ${difference}`);
  await page.click('#new-session');
  await page.waitForFunction(() => window.veltrix && !window.veltrix.state.resumed && window.veltrix.state.waits > 0,
                             { timeout, polling: 50 });
  await untilIdle(page);
  const fresh = await page.evaluate(() => ({ hash: location.hash, keys: window.veltrix.state.keysRead.trim(),
    text: window.veltrix.state.screenText }));
  report(fresh.hash === `#build=${build}&seed=${seed}` && fresh.keys === '' && /A 3-D Fractal/.test(fresh.text),
         `${label}: "New session" starts afresh from the help screen`, JSON.stringify({ ...fresh, text: fresh.text.slice(0, 60) }));
  await page.reload();
  await untilSettled(page, []);
  const again = await page.evaluate(() => window.veltrix.state.keysRead.trim());
  report(again === '' && problems.length === 0, `${label}: a reload after "New session" keeps none of the old keys, no errors`,
         `"${again}" ${problems.join('; ')}`);
  await page.close();
}

async function checkExport(browser, build) {
  const label = `${build} export download`;
  const session = { name: 'export' };
  const keys = 'Return Return*3 Right*2 L Return';
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  const downloads = mkdtempSync(join(tmpdir(), 'veltrix-download-'));
  try {
    nativeRun(build, session, keys, directory);
    const { page, problems } = await openPage(browser, address(serverBase, build, session, keys));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await untilSettled(page, []);
    await page.waitForSelector('#downloads a[download="veltrix.pov"]', { timeout });
    await page.click('#downloads a[download="veltrix.pov"]');
    const file = join(downloads, 'veltrix.pov');
    const start = Date.now();
    while (!existsSync(file) && Date.now() - start < timeout) await new Promise((done) => setTimeout(done, 50));
    const expected = readFileSync(join(directory, 'veltrix.pov'));
    const got = existsSync(file) ? readFileSync(file) : Buffer.alloc(0);
    report(expected.length > 0 && expected.equals(got), `${label} holds the native bytes`,
           `${got.length} bytes, native ${expected.length}`);
    report(problems.length === 0 && readdirSync(downloads).length === 1, `${label} page without errors`,
           problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  }
}

// Downloads the offered file `name` into `downloads`; its path, or null.
async function download(page, name, downloads) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.waitForSelector(`#downloads a[download="${name}"]`, { timeout });
  await page.click(`#downloads a[download="${name}"]`);
  const file = join(downloads, name);
  const start = Date.now();
  while (!existsSync(file) && Date.now() - start < timeout) await new Promise((done) => setTimeout(done, 50));
  return existsSync(file) ? file : null;
}

// "Picture": the window's screenshot at the height the canvas shows, the
// native 4:3 capture of that height, without the text cursor.
async function checkPicture(browser, build) {
  const label = `${build} picture`;
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  const downloads = mkdtempSync(join(tmpdir(), 'veltrix-download-'));
  try {
    const keys = 'Return Space';  // the options screen, whose cursor blinks
    const { page, problems } = await openPage(browser, address(serverBase, build, { name: 'picture' }, keys),
                                              { width: 1280, height: 800 });
    await untilSettled(page, []);
    // Before the click: the download link below the screen makes the screen smaller.
    const height = await page.evaluate(() => document.getElementById('screen').height);
    await page.click('#picture');
    const file = await download(page, 'veltrix-0001.png', downloads);
    const picture = file ? readPng(file) : { width: 0, height: 0, rgb: Buffer.alloc(0) };
    nativeRun(build, {}, `${keys} @snap picture`, directory,
              ['--capture-aspect', '4:3', '--capture-height', String(Math.max(picture.height, 120))]);
    const native = readPng(join(directory, 'picture.png'));
    const same = file && picture.opaque && picture.height === height && picture.width === native.width &&
      picture.height === native.height && picture.rgb.equals(native.rgb);
    report(same && height > 480, `${label}: the native 4:3 capture of the shown height ${height}`,
           `${picture.width}x${picture.height}, native ${native.width}x${native.height}`);
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  }
}

// The record button: the GIF offered for download plays, through giflib, from
// the screen shown when it was pressed to the one shown when pressed again,
// each the native 4:3 snapshot of that moment.
async function checkRecording(browser, build) {
  const label = `${build} record button`;
  const session = { name: 'record' };
  const start = 'Return Return*3';
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  const downloads = mkdtempSync(join(tmpdir(), 'veltrix-download-'));
  try {
    nativeRun(build, session, `${start} @snap first Right Right Up @snap last`, directory,
              ['--capture-aspect', '4:3']);
    const { page, problems } = await openPage(browser, address(serverBase, build, session, start));
    await untilSettled(page, []);
    await page.click('#record');
    await page.waitForFunction(() => window.veltrix.state.recording, { timeout, polling: 20 });
    const label1 = await page.evaluate(() => document.getElementById('record').textContent);
    await typeKeys(page, [{ key: 'ArrowRight' }, { key: 'ArrowRight' }, { key: 'ArrowUp' }]);
    await page.click('#record');
    const file = await download(page, 'veltrix-0001.gif', downloads);
    const label2 = await page.evaluate(() => document.getElementById('record').textContent);
    report(label1 === 'Stop recording' && label2 === 'Record', `${label} says whether it records`, `${label1}, ${label2}`);
    report(file !== null, `${label} offers veltrix-0001.gif`);
    if (file) {
      const frames = join(directory, 'frames');
      mkdirSync(frames);
      const played = spawnSync(resolve(options['gif-frames']), [file, frames], { encoding: 'utf8' });
      const count = played.status === 0 ? Number(played.stdout.split(' ')[0]) : 0;
      report(count >= 2, `${label}: giflib plays the GIF`, `exit ${played.status}, ${played.stdout}${played.stderr}`);
      if (count >= 2) {
        const picture = (path) => readPng(path);
        const same = (a, b) => a.width === b.width && a.height === b.height && Buffer.compare(a.rgb, b.rgb) === 0;
        report(same(picture(join(frames, 'frame-1.png')), picture(join(directory, 'first.png'))),
               `${label}: the first frame is the native 4:3 snapshot of the screen when it started`);
        report(same(picture(join(frames, `frame-${count}.png`)), picture(join(directory, 'last.png'))),
               `${label}: the last frame is the native 4:3 snapshot of the screen when it stopped`);
      }
    }
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  }
}

// The mesh menu: each format of the figure on the screen, the bytes veltrix-gen
// writes for the same figure welded in the solid mesh's colours (STL without
// colours), numbered one after another; OBJ with its material file.
async function checkMeshFiles(browser) {
  const label = 'fpu mesh menu';
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  const downloads = mkdtempSync(join(tmpdir(), 'veltrix-download-'));
  try {
    const { page, problems } = await openPage(browser, address(serverBase, 'fpu', { name: 'mesh' }, 'Return Return*2'));
    await untilSettled(page, []);
    const formats = ['3mf', 'glb', 'stl', 'obj', 'ply'];
    for (const [index, format] of formats.entries()) {
      const name = `veltrix-${String(index + 1).padStart(4, '0')}.${format}`;
      const made = spawnSync(resolve(options.gen), ['--iterations', '2', '--format', format, '--weld',
        ...(format === 'stl' ? [] : ['--colours', 'solid']), '-o', join(directory, name)], { encoding: 'utf8' });
      await page.select('#mesh-file', format);
      const file = await download(page, name, downloads);
      const same = made.status === 0 && file !== null && readFileSync(file).equals(readFileSync(join(directory, name)));
      report(same, `${label}: ${name} is veltrix-gen's file of the figure`, `${made.stderr}`);
    }
    const material = await download(page, 'veltrix-0004.mtl', downloads);
    report(material !== null && readFileSync(material).equals(readFileSync(join(directory, 'veltrix-0004.mtl'))),
           `${label}: the OBJ file's materials are veltrix-gen's`);
    report(problems.length === 0, `${label} page without errors`, problems.join('; '));
    await page.close();
  } finally {
    rmSync(directory, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  }
}

async function checkBadScript(browser) {
  const { page } = await openPage(browser, `${serverBase}#keys=${encodeURIComponent('Return Bogus')}`);
  await page.waitForFunction(() => window.veltrix.state.ended, { timeout });
  const ended = await page.evaluate(() => window.veltrix.state.ended);
  report(ended.exitCode === 2 && /line 1: unknown key: Bogus/.test(ended.message),
         'a bad key script in the address is refused with its line and token', JSON.stringify(ended));
  await page.close();
}

// On a phone, what stopped the program is named over the screen, in view.
async function checkErrorBanner(browser) {
  for (const [what, hash, says] of [['a bad key script', `keys=${encodeURIComponent('Return Bogus')}`, /line 1: unknown key: Bogus/],
                                     ['a refused setting', 'seed=-7', /seed "-7" is not a number/]]) {
    const label = `error banner on a phone, ${what}`;
    const { page, problems } = await openPage(browser, `${serverBase}#${hash}`, phone);
    await page.waitForFunction(() => ['ended', 'refused'].includes(window.veltrix.state.status), { timeout });
    const seen = await page.evaluate(() => {
      const banner = document.getElementById('banner');
      const box = banner.getBoundingClientRect();
      const area = document.getElementById('screen-area').getBoundingClientRect();
      return { text: banner.textContent, shown: !banner.hidden && box.height > 0,
               inView: box.top >= area.top && box.bottom <= Math.min(area.bottom, window.innerHeight) };
    });
    report(seen.shown && seen.inView && says.test(seen.text) && problems.length === 0,
           `${label}: named over the screen`, JSON.stringify(seen) + problems.join('; '));
    await page.close();
  }
}

// Addresses that try to set what the page does not document: each is refused
// at once, the page saying what, and the program is never started.
const hostileAddresses = [
  { name: 'an option as mode', hash: 'mode=--corrupt-driver=EGAVGA',
    says: /mode "--corrupt-driver=EGAVGA" is not one of MAN, CGA, EGA, VGA, VGA0, VGA1, VGA2, HERC/ },
  { name: 'an endless device as script', hash: 'mode=--keys=/dev/urandom', says: /mode "--keys=\/dev\/urandom" is not/ },
  { name: 'a terminal as script', hash: 'build=soft&mode=--keys%3D%2Fdev%2Ftty', says: /mode "--keys=\/dev\/tty" is not/ },
  { name: 'a directory as script', hash: 'mode=--keys=/&keys=Esc', says: /mode "--keys=\/" is not/ },
  { name: 'an option as adapter', hash: 'adapter=--keys=/dev/random', says: /adapter "--keys=\/dev\/random" is not one of vga/ },
  { name: 'a seed that is no number', hash: 'seed=-7', says: /seed "-7" is not a number from 0 to 4294967295/ },
  { name: 'an unknown build', hash: 'build=x87&mode=VGA', says: /build "x87" is not fpu or soft/ },
  { name: 'an unknown setting', hash: 'mode=VGA&colour=red',
    says: /unknown setting "colour": the page takes build, adapter, seed, mode, keys/ },
  { name: 'a malformed escape', hash: `keys=${encodeURIComponent('Return')}%E0%A4%A`, says: /setting "keys" has a malformed % escape/ },
];

async function checkHostileAddresses(browser) {
  for (const hostile of hostileAddresses) {
    const label = `hostile address, ${hostile.name}`;
    const { page, problems } = await openPage(browser, `${serverBase}#${hostile.hash}`);
    try {
      await page.waitForFunction(() => window.veltrix.state.status === 'refused', { timeout: 20000, polling: 50 });
      const seen = await page.evaluate(() => ({
        status: document.getElementById('status').textContent,
        started: typeof createVeltrix !== 'undefined' || window.veltrix.state.seed !== null,
      }));
      report(hostile.says.test(seen.status) && !seen.started && problems.length === 0,
             `${label}: refused at once, the page says why`, `${seen.status} ${problems.join('; ')}`);
    } catch (error) {
      report(false, `${label}: refused at once, the page says why`, error.message);
    }
    await page.close();
  }
}

// Many @snap names: the page keeps the pictures of the last 16 only, and
// still every one the tests read.
async function checkManySnapshots(browser) {
  const label = 'many @snap names';
  const names = Array.from({ length: 300 }, (_, index) => `s${index}`);
  const keys = `Return ${names.map((name) => `@snap ${name}`).join(' ')} Return`;
  const { page, problems } = await openPage(browser, address(serverBase, 'fpu', {}, keys));
  await untilSettled(page, names.slice(-16));
  const kept = await page.evaluate(() => Object.keys(window.veltrix.state.snapshots));
  const last = await pageSnapshot(page, names[names.length - 1]);
  report(kept.length === 16 && kept.every((name, index) => name === names[names.length - 16 + index]),
         `${label}: the page keeps the last 16 pictures`, `${kept.length} kept: ${kept.slice(0, 3).join(' ')} ...`);
  report(last.rgba.length === last.width * last.height * 4 && problems.length === 0,
         `${label}: the last picture is whole, the page without errors`, problems.join('; '));
  await page.close();
}

// Offline after one visit: the service worker keeps the site, so that with
// its server gone and the network off the page reloads, resumes its session
// and runs, and the other build starts too. A server and a browser context
// of its own, so that no other check meets the service worker.
async function checkOffline(browser) {
  const label = 'offline';
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-web-'));
  const context = await browser.createBrowserContext();
  const own = await startServer();
  try {
    nativeRun('fpu', {}, 'Return Return*3 @snap figure', directory);
    nativeRun('soft', {}, 'Return Return*2 @snap soft', directory);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(address(own.base, 'fpu', {}, 'Return Return*3'));
    await untilSettled(page, []);
    await page.waitForFunction(() => window.veltrix.state.offlineReady, { timeout, polling: 50 });
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    report(manifest.display === 'standalone' && manifest.name === 'Veltrix' && manifest.icons.length >= 2,
           `${label}: the page has a manifest for installing it`, JSON.stringify(manifest).slice(0, 120));
    own.server.kill();
    await page.setOfflineMode(true);
    await page.reload();
    await untilSettled(page, []);
    await untilIdle(page);
    const picture = await pageCanvas(page);
    const difference = comparePixels(readPng(join(directory, 'figure.png')), picture.width, picture.height, picture.rgba);
    report(difference === '', `${label}: with the network off the page reloads and resumes its figure`, difference);
    const other = await context.newPage();
    await other.setOfflineMode(true);
    other.on('pageerror', (error) => problems.push(error.message));
    await other.goto(address(own.base, 'soft', {}, 'Return Return*2 @snap soft'));
    await untilSettled(other, ['soft']);
    const snapshot = await pageSnapshot(other, 'soft');
    const soft = comparePixels(readPng(join(directory, 'soft.png')), snapshot.width, snapshot.height, snapshot.rgba);
    report(soft === '' && problems.length === 0, `${label}: the other build runs offline too, no errors`,
           `${soft} ${problems.join('; ')}`);
  } finally {
    own.server.kill();
    await context.close();
    rmSync(directory, { recursive: true, force: true });
  }
}

function startServer() {
  return new Promise((started, failed) => {
    const server = spawn(process.execPath, [join(here, '../../scripts/web-serve.mjs'), options.site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (data) => {
      const match = /serving (\S+)/.exec(String(data));
      if (match) started({ server, base: match[1] });
      else failed(new Error(`unexpected server output ${data}`));
    });
    server.once('exit', (code) => failed(new Error(`the server ended with ${code}`)));
  });
}

for (const program of Object.values(programs)) {
  if (!existsSync(join(resolve(options.native), program))) {
    console.error(`browser_test: ${join(options.native, program)} is missing; build the native programs first`);
    process.exit(2);
  }
}

let serverBase = '';
const { server, base } = await startServer();
serverBase = base;
const browser = await puppeteer.launch({
  executablePath: options.chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
});
try {
  const wanted = (name) => name.includes(options.only);
  for (const build of ['fpu', 'soft']) {
    for (const session of sessions) {
      if (wanted(`${build} ${session.name}`)) await checkSession(browser, build, session);
    }
    if (wanted(`${build} typed`)) await checkTypedSession(browser, build);
    if (wanted(`${build} export`)) await checkExport(browser, build);
    if (wanted(`${build} phone`)) await checkPhone(browser, build);
    if (wanted(`${build} French`)) await checkLayouts(browser, build);
    if (wanted(`${build} phone keyboard`)) await checkPhoneTyping(browser, build);
    if (wanted(`${build} fast bursts`)) await checkBursts(browser, build);
    if (wanted(`${build} record`)) await checkRecording(browser, build);
    if (wanted(`${build} stop script`)) await checkStopScript(browser, build);
    if (wanted(`${build} stop script`)) await checkKeptKeysAtPauses(browser, build);
    if (wanted(`${build} live region`)) await checkLiveRegion(browser, build);
    if (wanted(`${build} sharp`)) await checkSharpScaling(browser, build);
    if (wanted(`${build} reload`)) await checkReload(browser, build);
    if (wanted(`${build} picture`)) await checkPicture(browser, build);
  }
  if (wanted('fpu mesh menu')) await checkMeshFiles(browser);
  if (wanted('bad script')) await checkBadScript(browser);
  if (wanted('hostile address')) await checkHostileAddresses(browser);
  if (wanted('error banner')) await checkErrorBanner(browser);
  if (wanted('many @snap')) await checkManySnapshots(browser);
  if (wanted('focus')) await checkFocus(browser);
  if (wanted('offline')) await checkOffline(browser);
} catch (error) {
  report(false, 'the browser tests ran to the end', error.stack);
} finally {
  await browser.close();
  server.kill();
}
console.log(`${checks - failures} of ${checks} checks passed`);
process.exit(failures === 0 && checks > 0 ? 0 : 1);
