// Pages that join a hosted table: the built torvak hosts on the loopback (on a pseudo-terminal,
// tests/web/table_host.py) and two headless Chromiums join it, one at a desk in seat 1 by its
// address, one a phone that picks seat 2 on the page and plays by its touch pad; a page with a
// wrong code says so. A seeded game of two is played from the two pages to the high-score table;
// each page shows the host's screen cell for cell, and its picture is the rasteriser's; a key from
// the wrong seat beeps on that page alone; a page closed in its turn and opened again, and a page
// whose connection is lost, take their seats back; the host's end reaches both pages.
//
//     node join_page_test.mjs SITE_FOLDER TORVAK PYTHON GOLDEN_FOLDER
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {canvasRgb, launchBrowser, pictureRgb} from './browser.mjs';
import {readRgbPng} from './png.mjs';
import {needBrowserAndPage, pageStats, stepRunner, waitFor} from './steps.mjs';
import {startHost} from './table_host.mjs';

const [site, torvak, python, goldenFolder] = process.argv.slice(2);
await needBrowserAndPage(site);
if (!fs.existsSync(path.join(site, 'torvak-join.wasm'))) {
  console.error(`the join page is not built in ${site}: run make web`);
  process.exit(1);
}
const menuPicture = readRgbPng(path.join(goldenFolder, 'title_menu.png'));

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvak-join-'));
fs.writeFileSync(path.join(folder, 'TORVAK.HS'), '');
const host = startHost(python, torvak, folder, ['--seed', '11', '--speed', '300']);
const runner = stepRunner();
const desk = await launchBrowser();
const phone = await launchBrowser({viewport: {width: 390, height: 844}, hasTouch: true,
                                   isMobile: true, deviceScaleFactor: 3});

const shownRows = (page) => page.evaluate(() => {
  const rows = [];
  for (let row = 1; row <= 25; ++row) rows.push(Module.torvakPage.shownRow(row));
  return rows;
});
const status = (page) => page.locator('#status').textContent();
const tones = async (page) => (await pageStats(page)).tones;

// Every page shows the host's screen, character for character; waits until they agree.
async function showTheHost(pages, what, seconds = 10) {
  let hostRows = [];
  let last = [];
  try {
    await waitFor(what, async () => {
      hostRows = await host.rows();
      last = await Promise.all(pages.map(shownRows));
      return last.every((rows) => rows.join('\n') === hostRows.join('\n'));
    }, seconds);
  } catch (error) {
    console.error('host:\n' + hostRows.join('\n') + '\npages:\n' +
                  last.map((rows) => rows.join('\n')).join('\n----\n'));
    throw error;
  }
  return hostRows;
}
const hostShows = async (pattern) => (await host.rows()).some((row) => pattern.test(row));
async function hostWaitsFor(pattern, seconds = 10) {
  await waitFor(`the host showing ${pattern}`, () => hostShows(pattern), seconds);
}

async function tapPad(page, label) {
  await page.locator(`#pad button[data-key="${label}"]`).tap();
}

try {
  const {url} = await host.address;
  let one = runner.watch(await desk.context.newPage());
  const two = runner.watch(await phone.context.newPage());

  await runner.step('the desk joins seat 1 by its address, the phone picks seat 2 on the page', async () => {
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/#join=[A-HJ-NP-Z]{5}-[A-HJ-NP-Z]{5}$/);
    await one.goto(url + '&seat=1');
    await two.goto(url);
    await two.locator('#seats button[data-seat="2"]').tap();
    await waitFor('the desk seated', async () => /speler 1\./.test(await status(one)));
    await waitFor('the phone seated', async () => /speler 2\./.test(await status(two)));
    assert.match(two.url(), /#join=[A-Z-]+&seat=2$/);
    assert.ok(await two.locator('#pad').isVisible(), 'no touch pad on the phone');
    await showTheHost([one, two], 'the menu on both pages');
  });

  await runner.step('a wrong code is told on the page, the seat chosen by keyboard', async () => {
    const wrong = runner.watch(await desk.context.newPage());
    await wrong.goto(url.replace(/#join=.*/, '#join=KTVZM-HPBXR'));
    await wrong.locator('#seats button').first().waitFor();
    await wrong.keyboard.press('Digit0');
    await waitFor('the wrong code told', async () => /kent deze code niet/.test(await status(wrong)));
    assert.match(wrong.url(), /&seat=0$/);
    await wrong.close();
  });

  await runner.step("the desk's picture of the host's menu is the rasteriser's", async () => {
    await waitFor('the menu picture', async () =>
      (await canvasRgb(one)).equals(pictureRgb(menuPicture)));
    // The screen reader's copy follows the host too.
    assert.match(await one.locator('#screen-rows').textContent(), /1\. Torvak spelen/);
  });

  await runner.step('the host starts a game of two; each player names himself from his page', async () => {
    await host.send('1');
    await hostWaitsFor(/Kies het aantal spelers/);
    await host.send('2');
    await hostWaitsFor(/Speler 1, wat is Uw naam\?/);
    for (const key of ['Shift+KeyE', 'KeyV', 'KeyA', 'Enter']) await one.keyboard.press(key);
    await hostWaitsFor(/Speler 2, wat is Uw naam\?/);
    await two.locator('#pad input').tap();
    for (const character of 'Bob') await two.keyboard.insertText(character);
    await tapPad(two, 'Enter');
    await hostWaitsFor(/\[Enter\] = Gooien/);
    await showTheHost([one, two], 'the first throw on both pages');
  });

  await runner.step("a key from the wrong seat beeps on that page alone and changes nothing", async () => {
    await waitFor('sound on both pages', async () => (await pageStats(one)).tones >= 0 &&
      await one.evaluate(() => Module.torvakGlue.sampleRate() > 0) &&
      await two.evaluate(() => Module.torvakGlue.sampleRate() > 0));
    const before = await host.rows();
    const [oneBefore, twoBefore] = [await tones(one), await tones(two)];
    await tapPad(two, 'Enter');
    await waitFor('the beep on the phone', async () => await tones(two) === twoBefore + 1);
    assert.ok(Math.abs((await pageStats(two)).lastToneHz - 200) < 1, 'the beep is not 200 Hz');
    await one.waitForTimeout(300);
    assert.equal(await tones(one), oneBefore, 'the beep sounded on the other page too');
    assert.deepEqual(await host.rows(), before);
  });

  await runner.step("the desk closed in its turn and opened again, the phone's lost connection: both take their seats back", async () => {
    const address = one.url();
    assert.match(address, /&seat=1$/);
    await one.close();
    one = runner.watch(await desk.context.newPage());
    await one.goto(address);
    await waitFor('seated again', async () => /speler 1\./.test(await status(one)));
    await showTheHost([one, two], 'the throw on the page opened again');
    // A connection lost under the phone is told there, made again, and the seat taken back.
    await two.evaluate(() => Module.torvakSocket.drop());
    await waitFor('the loss told', async () => /verbinding met de tafel is weg/.test(await status(two)));
    await waitFor('seat 2 again', async () => /speler 2\./.test(await status(two)));
    await one.keyboard.press('Enter');
    await hostWaitsFor(/\[1\]-\[5\] = Vast/);
    await showTheHost([one, two], 'the throw after both came back');
  });

  await runner.step('the game played from the two pages to its result and the high scores', async () => {
    const started = Date.now();
    while (!(await hostShows(/UITSLAG/))) {
      assert.ok(Date.now() - started < 240000, 'no result within four minutes');
      // The player whose turn it is goes on; the other's key is refused, on his page alone.
      await one.keyboard.press('Enter');
      await tapPad(two, 'Enter');
      await one.waitForTimeout(20);
    }
    await hostWaitsFor(/Druk op een toets/);
    const result = await showTheHost([one, two], 'the result on both pages');
    assert.ok(result.some((row) => /Eva/.test(row)) && result.some((row) => /Bob/.test(row)));
    await host.send('\r');
    await hostWaitsFor(/HOOGSTE SCORES/);
    await showTheHost([one, two], 'the high scores on both pages');
  });

  await runner.step("the host's end reaches both pages, which say so", async () => {
    await host.send('\r');
    await hostWaitsFor(/Kies een mogelijkheid/);
    await host.send('9');
    assert.equal(await host.exit(), 0);
    for (const page of [one, two]) {
      await waitFor('the message of the end', async () => /De tafel is gesloten/.test(await status(page)));
    }
  });
  runner.done();
} catch (error) {
  await runner.failed(error);
} finally {
  host.kill();
  await desk.close();
  await phone.close();
  fs.rmSync(folder, {recursive: true, force: true});
}
