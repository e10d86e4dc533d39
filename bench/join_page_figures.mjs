// Figures of pages that join a hosted table, on one machine (make, make web; npm ci in tests/web):
//     node bench/join_page_figures.mjs [build-web] [build/torvak]
// - what a joining page loads, raw and gzipped;
// - the time from a key on one joined page to the changed picture on another, shown (the next
//   animation frame after the canvas was painted), p50 and p90 of 60 keys: the letters and
//   Backspaces of a name, sent from the page in seat 1 through the host to a watching page;
// - the host's CPU over 10 s at the menu with four pages joined (seats 1 to 4), and its peak
//   memory (VmHWM) over the run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import {launchBrowser, whyNoBrowser} from '../tests/web/browser.mjs';
import {startHost} from '../tests/web/table_host.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, '..', 'build-web');
const torvak = process.argv[3] || path.join(here, '..', 'build', 'torvak');
const python = '/usr/bin/python3';

const why = await whyNoBrowser();
if (why) {
  console.log(`the join page's figures need the browser: ${why}`);
  process.exit(1);
}

// What the join address loads: the page, its scripts, the join program; not the game's own.
let raw = 0;
let gzipped = 0;
for (const name of ['index.html', 'torvak.css', 'torvak-icon.svg', 'page-text.js', 'page-painter.js',
                    'page-picture.js', 'page-screen-text.js', 'page-touch.js', 'page-join.js',
                    'torvak-page.js', 'torvak-join.js', 'torvak-join.wasm']) {
  const data = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(data, {level: 9}).length;
  raw += data.length;
  gzipped += packed;
  console.log(`${name}: ${data.length} bytes, ${packed} gzipped`);
}
console.log(`what a joining page loads: ${raw} bytes, ${gzipped} gzipped`);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function until(test, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > end) throw new Error('not seen in time');
    await sleep(10);
  }
}
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
};
function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // utime + stime, in clock ticks
}
function peakMemory(pid) {
  return /VmHWM:\s+(\d+ kB)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1];
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvak-join-figures-'));
fs.writeFileSync(path.join(folder, 'TORVAK.HS'), '');
const host = startHost(python, torvak, folder, ['--seed', '7']);
const browsers = [];
try {
  const {url} = await host.address;
  const pid = await host.pid();
  const pages = [];
  for (let seat = 1; seat <= 4; ++seat) {
    const browser = await launchBrowser();
    browsers.push(browser);
    const page = await browser.context.newPage();
    await page.goto(`${url}&seat=${seat}`);
    await until(async () => new RegExp(`speler ${seat}\\.`).test(await page.locator('#status').textContent()));
    pages.push(page);
  }
  await sleep(1000);
  const before = cpuSeconds(pid);
  await sleep(10000);
  const idle = cpuSeconds(pid) - before;
  console.log(`host CPU at the menu, four pages joined, 10 s: ${idle.toFixed(2)} s ` +
              `(${(idle / 10 * 100).toFixed(2)} % of one core)`);

  // Player 1's name is typed on the first page; the fourth, in seat 4, sees it.
  await host.send('1');
  await sleep(300);
  await host.send('1');
  const [typing, watching] = [pages[0], pages[3]];
  await until(async () => (await host.rows()).some((row) => /Speler 1, wat is Uw naam\?/.test(row)));
  await sleep(500);
  const clockOf = (page) => page.evaluate(() => performance.timeOrigin);
  const [typingOrigin, watchingOrigin] = [await clockOf(typing), await clockOf(watching)];
  const delays = [];
  for (let i = 0; i < 60; ++i) {
    // The watching page reports when its next picture is shown, as it does after its own keys.
    const shownBefore = await watching.evaluate(() => {
      Module.torvakStats.lastKeyAt = performance.now();
      return Module.torvakStats.lastFrameAt;
    });
    await typing.keyboard.press(i % 2 ? 'Backspace' : 'KeyA');
    await until(async () => (await watching.evaluate(() => Module.torvakStats.lastFrameAt)) > shownBefore);
    const keyAt = await typing.evaluate(() => Module.torvakStats.lastKeyAt);
    const shownAt = await watching.evaluate(() => Module.torvakStats.lastFrameAt);
    delays.push(watchingOrigin + shownAt - (typingOrigin + keyAt));
    await sleep(50);
  }
  console.log(`key on one joined page to the changed picture shown on another, 60 keys: ` +
              `p50 ${percentile(delays, 50).toFixed(1)} ms, p90 ${percentile(delays, 90).toFixed(1)} ms`);
  console.log(`host peak memory (VmHWM): ${peakMemory(pid)}`);
} finally {
  host.kill();
  for (const browser of browsers) await browser.close();
  fs.rmSync(folder, {recursive: true, force: true});
}
