// Benchmarks of the web page, printed, never asserted: the download size of
// the site (raw, and its gzip and brotli copies), the time to the first frame
// (warm, and cold through a throttled network), the rotation step at the
// largest surface in the page against the native program, both builds, and
// the share of a core the page takes at rest on three screens.
//
//   node web_bench.mjs --site DIR --native DIR [--chromium PATH] [--rounds N] [--turns N] [--rest SECONDS]
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = dirname(fileURLToPath(import.meta.url));
// puppeteer-core is installed once, for the browser tests.
const puppeteer = createRequire(join(here, '../../tests/web/package.json'))('puppeteer-core');

const options = { chromium: '/usr/bin/chromium', rounds: '3', turns: '40', rest: '10' };
for (let index = 2; index + 1 < process.argv.length; index += 2) {
  options[process.argv[index].replace(/^--/, '')] = process.argv[index + 1];
}
const rounds = Number(options.rounds);
const turns = Number(options.turns);
const programs = { fpu: 'veltrix-fpu', soft: 'veltrix' };
// The largest surface of type 1: five Returns fill the point table of either build.
const built = 'Return @snap built';
const iterations = 5;
const grow = `${built} Return*${iterations} @snap grown`;
const turnKeys = `${grow} Right*${turns} @snap turned`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The files of the site and their precompressed copies (scripts/web writes
// them); a file without a copy counts as it is.
function siteSize(site) {
  const size = { files: 0, bytes: 0, gzip: 0, brotli: 0 };
  const sizeOf = (path) => (existsSync(path) ? statSync(path).size : null);
  for (const directory of [site, join(site, 'icons')]) {
    if (!existsSync(directory)) continue;
    for (const name of readdirSync(directory)) {
      const path = join(directory, name);
      if (/\.(gz|br)$/.test(name) || !statSync(path).isFile()) continue;
      const bytes = statSync(path).size;
      size.files += 1;
      size.bytes += bytes;
      size.gzip += sizeOf(path + '.gz') ?? bytes;
      size.brotli += sizeOf(path + '.br') ?? bytes;
    }
  }
  return size;
}

// The share of a core the page's main thread takes while the program waits
// on a screen: Chromium's task time over `options.rest` seconds.
async function restingShare(browser, base, keys) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${base}#build=fpu&seed=1&keys=${encodeURIComponent(keys)}`);
  await page.waitForFunction(() => window.veltrix && window.veltrix.state.status === 'keyboard' && window.veltrix.state.idle,
                             { timeout: 300000 });
  await new Promise((done) => setTimeout(done, 1000));
  const before = await page.metrics();
  await new Promise((done) => setTimeout(done, Number(options.rest) * 1000));
  const after = await page.metrics();
  await page.close();
  return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp) * 100;
}

// The first frame of a first visit (no cache, no service worker) through
// DevTools' throttling: 1.6 Mbit/s down, 750 kbit/s up, 150 ms of latency.
async function coldFirstFrame(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.emulateNetworkConditions({ download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 });
  const encodings = new Set();
  page.on('response', (response) => {
    if (/\.wasm$/.test(response.url())) encodings.add(response.headers()['content-encoding'] || 'none');
  });
  await page.goto(`${base}#build=fpu&seed=1`);
  await page.waitForFunction(() => window.veltrix && window.veltrix.state.firstFrameMilliseconds !== null,
                             { timeout: 300000, polling: 50 });
  const milliseconds = await page.evaluate(() => window.veltrix.state.firstFrameMilliseconds);
  await context.close();
  return { milliseconds, encoding: [...encodings].join(' ') };
}

function nativeSeconds(build, keys) {
  const directory = mkdtempSync(join(tmpdir(), 'veltrix-bench-'));
  try {
    writeFileSync(join(directory, 'keys.txt'), keys);
    const start = process.hrtime.bigint();
    spawnSync(join(resolve(options.native), programs[build]),
              ['--headless', '--keys', 'keys.txt', '--snap-dir', '.', '--seed', '1'], { cwd: directory });
    return Number(process.hrtime.bigint() - start) / 1e9;
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// Per step: the run with the steps less the run without them.
function nativeStepMilliseconds(build, withSteps, without, steps) {
  const samples = [];
  for (let round = 0; round < rounds; ++round) {
    samples.push((nativeSeconds(build, withSteps) - nativeSeconds(build, without)) * 1000 / steps);
  }
  return median(samples);
}

async function pageRun(browser, base, build, keys) {
  const page = await browser.newPage();
  await page.goto(`${base}#build=${build}&seed=1&keys=${encodeURIComponent(keys)}`);
  await page.waitForFunction(() => window.veltrix && window.veltrix.state.status === 'keyboard', { timeout: 300000 });
  const result = await page.evaluate(() => ({
    firstFrame: window.veltrix.state.firstFrameMilliseconds,
    built: window.veltrix.state.snapshots.built && window.veltrix.state.snapshots.built.time,
    grown: window.veltrix.state.snapshots.grown && window.veltrix.state.snapshots.grown.time,
    turned: window.veltrix.state.snapshots.turned && window.veltrix.state.snapshots.turned.time,
  }));
  await page.close();
  return result;
}

function startServer(site) {
  return new Promise((started, failed) => {
    const server = spawn(process.execPath, [join(here, '../../scripts/web-serve.mjs'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (data) => {
      const match = /serving (\S+)/.exec(String(data));
      if (match) started({ server, base: match[1] });
      else failed(new Error(`unexpected server output ${data}`));
    });
  });
}

const size = siteSize(options.site);
const { server, base } = await startServer(options.site);
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true,
                                         args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
const rows = [];
const resting = [];
const cold = [];
try {
  for (const [screen, keys] of [['help screen', ''], ['figure', 'Return Return*3'], ['options screen', 'Return Space']]) {
    resting.push({ screen, share: await restingShare(browser, base, keys) });
  }
  for (let round = 0; round < rounds; ++round) cold.push(await coldFirstFrame(browser, base));
  for (const build of ['fpu', 'soft']) {
    const firstFrames = [];
    const pageTurns = [];
    const pageIterations = [];
    for (let round = 0; round < rounds; ++round) {
      const run = await pageRun(browser, base, build, turnKeys);
      firstFrames.push(run.firstFrame);
      pageTurns.push((run.turned - run.grown) / turns);
      pageIterations.push((run.grown - run.built) / iterations);
    }
    rows.push({ build, firstFrame: median(firstFrames), page: median(pageTurns),
                native: nativeStepMilliseconds(build, turnKeys, grow, turns),
                pageIteration: median(pageIterations),
                nativeIteration: nativeStepMilliseconds(build, grow, built, iterations) });
  }
} finally {
  await browser.close();
  server.kill();
}

console.log(`site: ${size.files} files of both builds, ${size.bytes} bytes; as sent: ${size.gzip} gzip, ${size.brotli} brotli`);
console.log(`at rest (fpu, 1280x800, over ${options.rest} s): ` +
            resting.map((row) => `${row.screen} ${row.share.toFixed(2)} % of a core`).join(', '));
console.log(`first frame of a first visit through 1.6 Mbit/s and 150 ms (fpu, wasm sent as ${cold[0].encoding}): ` +
            `${median(cold.map((row) => row.milliseconds)).toFixed(0)} ms, median of ${rounds}`);
console.log(`median of ${rounds} rounds; a turn is one Right at the largest type-1 surface (rotate, sort, redraw), ` +
            `${turns} turns; an iteration is one Return of the ${iterations} that grow it (divide, sort, redraw)`);
console.log('build   first frame (ms)   page turn (ms)   native turn (ms)   page / native' +
            '   page iteration (ms)   native iteration (ms)   page / native');
for (const row of rows) {
  console.log(`${row.build.padEnd(7)} ${row.firstFrame.toFixed(0).padStart(16)} ${row.page.toFixed(2).padStart(16)} ` +
              `${row.native.toFixed(2).padStart(18)} ${(row.page / row.native).toFixed(2).padStart(15)} ` +
              `${row.pageIteration.toFixed(2).padStart(21)} ${row.nativeIteration.toFixed(2).padStart(23)} ` +
              `${(row.pageIteration / row.nativeIteration).toFixed(2).padStart(15)}`);
}
