// The saved game and the scores across tabs of the page in headless Chromium: two tabs that look
// for one saved game at once, two tabs whose games end at the same moment, and a storage that
// refuses a file. Every score is kept once, and no game is lost.
//
//     node saved_game_test.mjs SITE_FOLDER REFERENCE_TOOL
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
import {needBrowserAndPage, waitFor as waitWithin} from './steps.mjs';

const [site, referenceTool] = process.argv.slice(2);

await needBrowserAndPage(site);

const references = fs.mkdtempSync(path.join(os.tmpdir(), 'torvak-web-references-'));
execFileSync(referenceTool, [references]);
const picture = (name) => readRgbPng(path.join(references, name));
const screens = {
  resume: [picture('resume.png'), cells(11, 21, 38, 5)],
  players: [picture('players.png'), cells(20, 30, 23)],
  result: [picture('result.png'), cells(12, 37, 7)],
  table: [picture('scores.png'), cells(12, 33, 14)],
  diskError: [picture('disk_error.png'), cells(16, 26, 29)],
};
// Ann's game (seed 7) at its last "Druk op een toets": one key to its result.
const lastTurn = fs.readFileSync(path.join(references, 'last_turn.sav'));

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser();
const problems = [];
const steps = [];
const tabs = [];

// The storage's work makes the tabs slower than the page alone.
const waitFor = (what, test, seconds = 15) => waitWithin(what, test, seconds);

async function shows(tab, screen) {
  const [reference, rectangle] = screens[screen];
  return (await canvasRgb(tab, ...rectangle)).equals(pictureRgb(reference, ...rectangle));
}

async function open() {
  const tab = await browser.context.newPage();
  tab.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  tab.on('pageerror', (error) => problems.push(`page error: ${error}`));
  await tab.goto(`${origin}/?seed=7&speed=200`);
  await waitFor('the menu', () => tab.evaluate(() => Module.torvakStats.frames > 0));
  await tab.waitForTimeout(300);
  tabs.push(tab);
  return tab;
}

async function close(tab) {
  tabs.splice(tabs.indexOf(tab), 1);
  await tab.close();
}

// A file of the page's folder as the browser's storage holds it: its bytes (kept signed or not),
// or null.
function stored(tab, name) {
  return tab.evaluate((key) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/torvak');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        request.result.close();
        resolve(get.result ? Array.from(get.result.contents, (byte) => byte & 0xFF) : null);
      };
    };
  }), `/torvak/${name}`);
}

// Puts a saved game in the storage, as a tab that was closed under its game leaves it.
function storeSavedGame(tab, bytes) {
  return tab.evaluate((contents) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/torvak');
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put(
          {timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(contents)},
          '/torvak/TORVAK.SAV');
      transaction.oncomplete = () => {
        request.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), Array.from(bytes));
}

// How often the table in the storage holds `name`.
async function timesStored(tab, name) {
  const bytes = Buffer.from(await stored(tab, 'TORVAK.HS'));
  let times = 0;
  for (let record = 0; record < 6; ++record) {
    times += bytes.subarray(record * 19, record * 19 + 15).toString('latin1').trimEnd() === name;
  }
  return times;
}

// The storage refuses `name` as a full storage does, until `roomAgain`.
function fillStorageFor(tab, name) {
  return tab.evaluate((key) => {
    const put = IDBObjectStore.prototype.put;
    window.roomAgain = () => {
      IDBObjectStore.prototype.put = put;
    };
    IDBObjectStore.prototype.put = function(value, where) {
      if (where === key) throw new DOMException('the storage is full', 'QuotaExceededError');
      return put.call(this, value, where);
    };
  }, `/torvak/${name}`);
}

async function press(tab, keys) {
  for (const key of keys) {
    await tab.keyboard.press(key);
    await tab.waitForTimeout(150);
  }
}

// Choice 1 and a new game of one player, played to its result.
async function playToTheResult(tab, nameKeys) {
  await press(tab, ['Digit1']);
  await waitFor('the player count', () => shows(tab, 'players'));
  await press(tab, ['Digit1', ...nameKeys, 'Enter']);
  const started = Date.now();
  while (!(await shows(tab, 'result'))) {
    assert.ok(Date.now() - started < 120000, 'no result within two minutes');
    await tab.keyboard.press('Enter');
    await tab.waitForTimeout(15);
  }
}

async function step(name, work) {
  const started = Date.now();
  await work();
  steps.push(name);
  console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

try {
  await step('of two tabs that look for one saved game at once, one is offered it', async () => {
    const first = await open();
    await storeSavedGame(first, lastTurn);
    const second = await open();
    await Promise.all([first.keyboard.press('Digit1'), second.keyboard.press('Digit1')]);
    await first.waitForTimeout(1500);
    const offered = [];
    for (const tab of [first, second]) {
      if (await shows(tab, 'resume')) {
        offered.push(tab);
      } else {
        assert.ok(await shows(tab, 'players'), 'neither offered the game nor asked for players');
      }
    }
    assert.equal(offered.length, 1, 'the saved game was offered in both tabs');
    const [resumed] = offered;
    const other = resumed === first ? second : first;
    await press(resumed, ['KeyJ', 'Enter']);
    await waitFor('the result', () => shows(resumed, 'result'));
    await press(resumed, ['Enter']);
    await waitFor('the table', () => shows(resumed, 'table'));
    assert.equal(await timesStored(resumed, 'Ann'), 1);
    assert.equal(await stored(resumed, 'TORVAK.SAV'), null);
    // Once the game is over, nothing is offered to the other tab.
    await press(other, ['Escape', 'Digit1']);
    await waitFor('the player count', () => shows(other, 'players'));
    assert.equal(await timesStored(other, 'Ann'), 1);
    await close(first);
    await close(second);
  });

  await step('two games ending at the same moment in two tabs both keep their scores', async () => {
    const first = await open();
    await storeSavedGame(first, lastTurn);
    await first.reload();
    await waitFor('the menu', () => first.evaluate(() => Module.torvakStats.frames > 0));
    await first.waitForTimeout(300);
    await press(first, ['Digit1']);
    await waitFor('the saved game offered', () => shows(first, 'resume'));
    await press(first, ['KeyJ', 'Enter']);
    await waitFor('the result', () => shows(first, 'result'));
    const second = await open();
    await playToTheResult(second, ['Shift+KeyB', 'KeyO', 'KeyB']);
    await Promise.all([first.keyboard.press('Enter'), second.keyboard.press('Enter')]);
    await waitFor('both tables', async () => (await shows(first, 'table')) &&
                                            (await shows(second, 'table')));
    assert.equal(await timesStored(first, 'Ann'), 2, 'the first game in the table, once more');
    assert.equal(await timesStored(first, 'Bob'), 1);
    await close(first);
    await close(second);
  });

  await step('a full storage: the page says the game is not kept, until it is again', async () => {
    const tab = await open();
    await press(tab, ['Digit1', 'Digit1', 'Shift+KeyC', 'Enter']);
    const status = () => tab.evaluate(() => document.getElementById('status').textContent);
    assert.equal(await status(), '');
    await fillStorageFor(tab, 'TORVAK.SAV');
    // A save the storage refuses is told at the next one.
    await press(tab, ['Enter', 'Enter']);
    await waitFor('the status line', async () => (await status()).includes('niet worden bewaard'));
    assert.match(await status(), /opslag is vol/);
    await tab.evaluate(() => window.roomAgain());
    await waitFor('the status line cleared', async () => {
      await press(tab, ['Digit1', 'Enter']);
      return (await status()) === '';
    });
    assert.notEqual(await stored(tab, 'TORVAK.SAV'), null);
    await close(tab);
  });

  await step('scores the storage refuses show the disk error, and the game stays', async () => {
    const tab = await open();
    await storeSavedGame(tab, lastTurn);
    await tab.reload();
    await waitFor('the menu', () => tab.evaluate(() => Module.torvakStats.frames > 0));
    await tab.waitForTimeout(300);
    const before = await stored(tab, 'TORVAK.HS');
    await press(tab, ['Digit1']);
    await waitFor('the saved game offered', () => shows(tab, 'resume'));
    await press(tab, ['KeyJ', 'Enter']);
    await waitFor('the result', () => shows(tab, 'result'));
    await fillStorageFor(tab, 'TORVAK.HS');
    await press(tab, ['Enter']);
    await waitFor('the disk-error box', () => shows(tab, 'diskError'));
    assert.deepEqual(await stored(tab, 'TORVAK.HS'), before);
    await waitFor('the game put back in the storage', async () =>
      JSON.stringify(await stored(tab, 'TORVAK.SAV')) === JSON.stringify(Array.from(lastTurn)));
    // Loaded again (the storage has room now), the game is there to be finished, once.
    await tab.reload();
    await waitFor('the menu', () => tab.evaluate(() => Module.torvakStats.frames > 0));
    await tab.waitForTimeout(300);
    await press(tab, ['Digit1']);
    await waitFor('the saved game offered', () => shows(tab, 'resume'));
    await press(tab, ['KeyJ', 'Enter']);
    await waitFor('the result', () => shows(tab, 'result'));
    await press(tab, ['Enter']);
    await waitFor('the table', () => shows(tab, 'table'));
    assert.equal(await timesStored(tab, 'Ann'), 3);
    await close(tab);
  });

  assert.deepEqual(problems, [], 'the page reported errors');
  console.log(`all ${steps.length} steps passed`);
} catch (error) {
  console.error(`FAILED after: ${steps.join('; ') || 'nothing'}`);
  console.error(error);
  if (problems.length) console.error(problems.join('\n'));
  for (const [index, tab] of tabs.entries()) {
    const shot = path.join(os.tmpdir(), `torvak-web-saved-game-failure-${index}.png`);
    await tab.screenshot({path: shot}).catch(() => {});
    console.error(`a tab as it was: ${shot}`);
  }
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(references, {recursive: true, force: true});
}
