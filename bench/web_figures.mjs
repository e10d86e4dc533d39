// Figures of the browser page in headless Chromium, at 1920 x 1080 where the picture fills to
// 1440 x 1080 (make web first; npm ci in tests/web):
//     node bench/web_figures.mjs [build-web]
// - the size of the page's files, raw and gzipped;
// - the time from the page's start to the title screen on the canvas, first visit and again;
// - the main thread's busy time (Chrome's TaskDuration) over 10 s at the menu, before and after
//   keys, and over 10 s in the name editor, whose cursor blinks (a redraw every 8 frames of 70 Hz);
// - the same for a bare canvas that changes one cell as often: the browser's own floor;
// - the CPU of all the browser's processes over those 10 s, in % of one core;
// - the time from a key event to the changed picture on the canvas, and the next animation frame.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import {canvasRgb, launchBrowser, pictureRgb, whyNoBrowser} from '../tests/web/browser.mjs';
import {readRgbPng} from '../tests/web/png.mjs';
import {serve} from '../tests/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, '..', 'build-web');
const title = readRgbPng(path.join(here, '..', 'tests', 'console', 'vga', 'golden', 'title_menu.png'));

const why = await whyNoBrowser();
if (why) {
  console.log(`the page's figures need the browser: ${why}`);
  process.exit(1);
}

let pageBytes = 0;
let pageGzipped = 0;
for (const name of fs.readdirSync(site).sort()) {
  if (!/\.(wasm|js|html|css|svg|webmanifest|png)$/.test(name)) continue;
  const data = fs.readFileSync(path.join(site, name));
  const gzipped = zlib.gzipSync(data, {level: 9}).length;
  // The PNG icons are fetched only to install the page.
  if (!name.endsWith('.png')) {
    pageBytes += data.length;
    pageGzipped += gzipped;
  }
  console.log(`${name}: ${data.length} bytes, ${gzipped} gzipped`);
}
console.log(`what a visit loads: ${pageBytes} bytes, ${pageGzipped} gzipped`);

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser({viewport: {width: 1920, height: 1080}});
let page = await browser.context.newPage();
const stats = () => page.evaluate(() => ({...Module.torvakStats}));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const titleRgb = pictureRgb(title);

// The page's clock when the canvas was last drawn, once the drawing has settled on the title.
async function timeToTitle() {
  await page.goto(`${origin}/`, {waitUntil: 'commit'});
  for (;;) {
    await sleep(50);
    const {frames, lastDrawAt} = await page.evaluate(
        () => (window.Module && Module.torvakStats) || {frames: 0, lastDrawAt: 0});
    if (frames === 0) continue;
    await sleep(200);
    if ((await stats()).lastDrawAt !== lastDrawAt) continue;
    if ((await canvasRgb(page)).equals(titleRgb)) return lastDrawAt;
  }
}

// CPU time of every Chromium process, in clock ticks (Linux).
const clockTicks = 100;
function browserTicks() {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes('chrom')) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // gone in between
    }
  }
  return ticks;
}

async function mainThreadBusy(label, seconds) {
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Performance.enable');
  // The garbage of the figures' own canvas reads is not the page's work.
  await cdp.send('HeapProfiler.collectGarbage');
  await sleep(500);
  const metric = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const framesBefore = (await stats()).frames;
  const cpuBefore = browserTicks();
  const before = await metric();
  await sleep(seconds * 1000);
  const after = await metric();
  const cpuAfter = browserTicks();
  const framesAfter = (await stats()).frames;
  const ms = (name) => ((after[name] - before[name]) * 1000).toFixed(1);
  const cpu = (cpuAfter - cpuBefore) / clockTicks / seconds * 100;
  console.log(`${label}, ${seconds} s: main thread busy ${ms('TaskDuration')} ms ` +
              `(script ${ms('ScriptDuration')} ms), ${framesAfter - framesBefore} canvas draws; ` +
              `the browser's processes ${cpu.toFixed(2)} % of a core`);
  await cdp.detach();
}

try {
  const first = await timeToTitle();
  const again = [];
  for (let i = 0; i < 5; ++i) again.push(await timeToTitle());
  again.sort((a, b) => a - b);
  console.log(`page start to title screen: ${first.toFixed(0)} ms first visit, ` +
              `${again[2].toFixed(0)} ms median of 5 reloads`);

  await sleep(1000);
  await mainThreadBusy('idle at the menu', 10);

  const paints = [];
  const frames = [];
  for (let i = 0; i < 20; ++i) {
    const before = await stats();
    await page.keyboard.press(i % 2 === 0 ? 'Digit2' : 'Escape');
    let now = await stats();
    while (now.lastFrameAt <= now.lastKeyAt || now.frames === before.frames) {
      await sleep(5);
      now = await stats();
    }
    paints.push(now.lastPaintAt - now.lastKeyAt);
    frames.push(now.lastFrameAt - now.lastKeyAt);
    await sleep(100);
  }
  const summary = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
    return `median ${at(0.5).toFixed(1)} ms, 90% ${at(0.9).toFixed(1)} ms, worst ${at(1).toFixed(1)} ms`;
  };
  console.log(`key event to the canvas painted (2 / Esc, 20 keys): ${summary(paints)}`);
  console.log(`key event to the next animation frame after it: ${summary(frames)}`);

  await sleep(3000);
  await mainThreadBusy('idle at the menu after keys (the sound started, then resting)', 10);

  await page.keyboard.press('Digit1');
  await sleep(300);
  await page.keyboard.press('Digit1');
  await sleep(1000);
  await mainThreadBusy('name editor, its cursor blinking', 10);

  // The same change on a bare canvas of the same size, without the game or the page's scripts.
  await page.close();
  page = await browser.context.newPage();
  await page.setContent(`<canvas id="screen" width="1440" height="1200"
      style="width: 1440px; height: 1080px"></canvas><script>
    const context = document.getElementById('screen').getContext('2d', {alpha: false});
    let on = false;
    Module = {torvakStats: {frames: 0}};
    setInterval(() => {
      on = !on;
      context.fillStyle = on ? '#aaa' : '#000';
      context.fillRect(100, 100, 18, 48);
      Module.torvakStats.frames += 1;
    }, 1000 / 8.75);
  </script>`);
  await sleep(1000);
  await mainThreadBusy('a bare canvas, one cell changed as often', 10);
} finally {
  await browser.close();
  server.close();
}
