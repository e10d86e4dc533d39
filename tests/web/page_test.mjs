// The page in headless Chromium: the title screen's pixels, keys, a fast seeded game to its
// result, the score kept in the browser's storage across a reload, the offline copy, the
// language from ?lang= and from the browser's, and no console errors (the page's
// Content-Security-Policy included).
//
//     node page_test.mjs SITE_FOLDER GOLDEN_FOLDER REFERENCE_TOOL
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {canvasRgb, cells, launchBrowser, pictureRgb} from './browser.mjs';
import {readRgbPng} from './png.mjs';
import {serve} from './serve.mjs';
import {needBrowserAndPage, waitFor} from './steps.mjs';

const [site, goldenFolder, referenceTool] = process.argv.slice(2);

await needBrowserAndPage(site);

const references = fs.mkdtempSync(path.join(os.tmpdir(), 'torvak-web-references-'));
execFileSync(referenceTool, [references]);
const title = readRgbPng(path.join(goldenFolder, 'title_menu.png'));
const instructions = readRgbPng(path.join(references, 'instructions.png'));
const result = readRgbPng(path.join(references, 'result.png'));
const scores = readRgbPng(path.join(references, 'scores.png'));
const titleInEnglish = readRgbPng(path.join(references, 'title_en.png'));

const server = await serve(site);
let page = null;
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser();
const problems = [];
const steps = [];

async function shows(page, picture, rectangle = [0, 0, 720, 400]) {
  return (await canvasRgb(page, ...rectangle)).equals(pictureRgb(picture, ...rectangle));
}

// Menu choice 1, one player, the name, then Enter until the result, and Enter to the table.
async function playGame(page, nameKeys) {
  for (const key of ['Digit1', 'Digit1', ...nameKeys, 'Enter']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(100);
  }
  const heading = cells(12, 37, 7);  // UITSLAG
  const started = Date.now();
  while (!(await shows(page, result, heading))) {
    assert.ok(Date.now() - started < 120000, 'no result within two minutes');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(15);
  }
  await page.keyboard.press('Enter');
}

// TORVAK.HS as the browser's storage holds it, as Latin-1 text.
async function storedScores(page) {
  const bytes = await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/torvak');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA')
                      .get('/torvak/TORVAK.HS');
      get.onsuccess = () => {
        request.result.close();
        resolve(Array.from(get.result.contents));
      };
    };
  }));
  return Buffer.from(bytes).toString('latin1');
}

function watch(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error}`));
}

async function step(name, work) {
  const started = Date.now();
  await work();
  steps.push(name);
  console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

try {
  page = await browser.context.newPage();
  watch(page);

  await step('the title screen appears, pixel for pixel the rasteriser\'s', async () => {
    await page.goto(`${origin}/?seed=7`);
    await waitFor('the title screen', () => shows(page, title));
  });

  await step('2 shows the instructions, Esc goes back to the menu', async () => {
    await page.keyboard.press('Digit2');
    await waitFor('the instructions', () => shows(page, instructions));
    await page.keyboard.press('Escape');
    await waitFor('the title screen again', () => shows(page, title));
  });

  await step('Esc and J break a game off, back to the menu (a throw through a suspended wait)', async () => {
    const press = async (keys) => {
      for (const key of keys) {
        await page.keyboard.press(key);
        await page.waitForTimeout(700);
      }
    };
    await press(['Digit1', 'Digit1', 'Enter']);
    assert.ok(!(await shows(page, title)), 'no game started');
    await press(['Escape', 'KeyJ']);
    await waitFor('the title screen after the game', () => shows(page, title));
  });

  await step('a refused key beeps through Web Audio, started by the first key', async () => {
    const sound = () => page.evaluate(() => ({
      rate: Module.torvakGlue.sampleRate(), tones: Module.torvakStats.tones,
      hz: Module.torvakStats.lastToneHz}));
    const before = await sound();
    assert.ok(before.rate > 0, 'no running AudioContext after the first keys');
    await page.keyboard.press('KeyX');
    await waitFor('the beep', async () => (await sound()).tones === before.tones + 1);
    assert.ok(Math.abs((await sound()).hz - 200) < 1, 'the beep is not 200 Hz');
    const state = () => page.evaluate(() => Module.torvakGlue.soundState());
    await waitFor('the sound resting after two seconds of silence',
                  async () => (await state()) === 'suspended', 5);
    await page.keyboard.press('KeyX');
    await waitFor('the sound woken by the next beep', async () =>
      (await sound()).tones === before.tones + 2 && (await state()) === 'running');
  });

  let otherTab = null;
  await step('a seeded game at speed 200 reaches its result', async () => {
    // A second tab, opened before the game ends, must not lose that game's score later.
    otherTab = await browser.context.newPage();
    watch(otherTab);
    await otherTab.goto(`${origin}/?seed=7&speed=200`);
    await waitFor('the title screen in the other tab', () => shows(otherTab, title));
    await page.goto(`${origin}/?seed=7&speed=200`);
    await waitFor('the title screen', () => shows(page, title));
    await playGame(page, ['Shift+KeyA', 'KeyN', 'KeyN']);
    await waitFor('the high scores, the new player first', () => shows(page, scores, cells(14, 25, 30)));
  });

  await step('the score is in the browser\'s storage after a reload', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitFor('the title screen', () => shows(page, title));
    const stored = await storedScores(page);
    assert.equal(stored.length, 114);
    assert.equal(stored.slice(0, 3), 'Ann');
    await page.keyboard.press('Digit3');
    await waitFor('the high scores', () => shows(page, scores, cells(14, 25, 30)));
  });

  await step('a game ending in the other tab keeps the first tab\'s score', async () => {
    await playGame(otherTab, ['Shift+KeyB', 'KeyO', 'KeyB']);
    await waitFor('both players in the table', async () =>
      (await storedScores(otherTab)).includes('Ann') && (await storedScores(otherTab)).includes('Bob'));
    await otherTab.close();
  });

  await step('the page loads offline once it was loaded', async () => {
    await browser.context.setOffline(true);
    await page.reload();
    await waitFor('the title screen offline', () => shows(page, title));
    await browser.context.setOffline(false);
  });

  await step('?lang=en shows the game in English, and <html lang> says so', async () => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'nl');
    await page.goto(`${origin}/?seed=7&lang=en`);
    await waitFor('the English title screen', () => shows(page, titleInEnglish));
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  });

  await step('an English browser gets English, unless ?lang=nl', async () => {
    const english = await launchBrowser({locale: 'en-GB'});
    try {
      const tab = await english.context.newPage();
      watch(tab);
      await tab.goto(`${origin}/?seed=7`);
      await waitFor('the English title screen', () => shows(tab, titleInEnglish));
      assert.equal(await tab.evaluate(() => document.documentElement.lang), 'en');
      await tab.goto(`${origin}/?seed=7&lang=nl`);
      await waitFor('the Dutch title screen', () => shows(tab, title));
      assert.equal(await tab.evaluate(() => document.documentElement.lang), 'nl');
    } finally {
      await english.close();
    }
  });

  assert.deepEqual(problems, [], 'the page reported errors');
  console.log(`all ${steps.length} steps passed`);
} catch (error) {
  console.error(`FAILED after: ${steps.join('; ') || 'nothing'}`);
  console.error(error);
  if (problems.length) console.error(problems.join('\n'));
  if (page) {
    const shot = path.join(os.tmpdir(), 'torvak-web-failure.png');
    await page.screenshot({path: shot}).catch(() => {});
    console.error(`the page as it was: ${shot}`);
  }
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(references, {recursive: true, force: true});
}
