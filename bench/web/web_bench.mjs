// Benchmarks of the web page, printed, never asserted: the download size of
// the site, the time to the first frame, and the rotation step at the largest
// surface in the page against the native program, both builds.
//
//   node web_bench.mjs --site DIR --native DIR [--chromium PATH] [--rounds N] [--turns N]
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const here = dirname(fileURLToPath(import.meta.url));
// puppeteer-core is installed once, for the browser tests.
const puppeteer = createRequire(join(here, '../../tests/web/package.json'))('puppeteer-core');

const options = { chromium: '/usr/bin/chromium', rounds: '3', turns: '40' };
for (let index = 2; index + 1 < process.argv.length; index += 2) {
  options[process.argv[index].replace(/^--/, '')] = process.argv[index + 1];
}
const rounds = Number(options.rounds);
const turns = Number(options.turns);
const programs = { fpu: 'veltrix-fpu', soft: 'veltrix' };
// The largest surface of type 1: five Returns fill the point table of either build.
const grow = 'Return Return*5 @snap grown';
const turnKeys = `${grow} Right*${turns} @snap turned`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function siteSize(site) {
  let bytes = 0;
  let gzipped = 0;
  for (const name of readdirSync(site)) {
    const content = readFileSync(join(site, name));
    bytes += statSync(join(site, name)).size;
    gzipped += gzipSync(content, { level: 9 }).length;
  }
  return { bytes, gzipped };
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

// Per turn: the run with the turns less the run without them.
function nativeTurnMilliseconds(build) {
  const samples = [];
  for (let round = 0; round < rounds; ++round) {
    samples.push((nativeSeconds(build, turnKeys) - nativeSeconds(build, grow)) * 1000 / turns);
  }
  return median(samples);
}

async function pageRun(browser, base, build, keys) {
  const page = await browser.newPage();
  await page.goto(`${base}#build=${build}&seed=1&keys=${encodeURIComponent(keys)}`);
  await page.waitForFunction(() => window.veltrix && window.veltrix.state.status === 'keyboard', { timeout: 300000 });
  const result = await page.evaluate(() => ({
    firstFrame: window.veltrix.state.firstFrameMilliseconds,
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
try {
  for (const build of ['fpu', 'soft']) {
    const firstFrames = [];
    const pageTurns = [];
    for (let round = 0; round < rounds; ++round) {
      const run = await pageRun(browser, base, build, turnKeys);
      firstFrames.push(run.firstFrame);
      pageTurns.push((run.turned - run.grown) / turns);
    }
    const native = nativeTurnMilliseconds(build);
    rows.push({ build, firstFrame: median(firstFrames), page: median(pageTurns), native });
  }
} finally {
  await browser.close();
  server.kill();
}

console.log(`site: ${size.bytes} bytes, ${size.gzipped} gzipped (-9), both builds, ${readdirSync(options.site).length} files`);
console.log(`median of ${rounds} rounds; a turn is one Right at the largest type-1 surface (rotate, sort, redraw), ${turns} turns`);
console.log('build   first frame (ms)   page turn (ms)   native turn (ms)   page / native');
for (const row of rows) {
  console.log(`${row.build.padEnd(7)} ${row.firstFrame.toFixed(0).padStart(16)} ${row.page.toFixed(2).padStart(16)} ` +
              `${row.native.toFixed(2).padStart(18)} ${(row.page / row.native).toFixed(2).padStart(15)}`);
}
