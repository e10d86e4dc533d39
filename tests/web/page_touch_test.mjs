// The page on a phone, held upright and sideways, played by touch alone: the key pad beside or
// below the picture, a menu line and a die tapped on the picture, a name typed with the phone's
// keyboard in the text field, and a whole seeded game to the high-score table.
//
//     node page_touch_test.mjs SITE_FOLDER
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';

import {launchBrowser} from './browser.mjs';
import {serve} from './serve.mjs';
import {needBrowserAndPage, pageStats, screenRows, showsText, stepRunner, waitFor, waitForRow,
        waitForText} from './steps.mjs';

const [site] = process.argv.slice(2);
await needBrowserAndPage(site);

const phone = {hasTouch: true, isMobile: true, deviceScaleFactor: 3};
const holdings = [
  {name: 'upright', viewport: {width: 390, height: 844}, layout: 'below'},
  {name: 'sideways', viewport: {width: 844, height: 390}, layout: 'beside'},
];

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const runner = stepRunner();

async function tapKey(page, label) {
  await page.locator(`#pad button[data-key="${label}"]`).tap();
}

// A tap in the middle of a text cell of the picture (rows and columns from 1).
async function tapCell(page, row, column) {
  const box = await page.locator('#screen').boundingBox();
  await page.touchscreen.tap(box.x + (column - 0.5) * 9 / 720 * box.width,
                             box.y + (row - 0.5) * 16 / 400 * box.height);
}

const inside = (inner, outer) => inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
    inner.x + inner.width <= outer.x + outer.width + 0.5 &&
    inner.y + inner.height <= outer.y + outer.height + 0.5;
const apart = (a, b) => a.x + a.width <= b.x + 0.5 || b.x + b.width <= a.x + 0.5 ||
    a.y + a.height <= b.y + 0.5 || b.y + b.height <= a.y + 0.5;

async function playByTouch(holding) {
  const browser = await launchBrowser({...phone, viewport: holding.viewport});
  try {
    const page = runner.watch(await browser.context.newPage());
    const {width, height} = holding.viewport;

    await runner.step(`${holding.name}: the pad ${holding.layout} the picture, the picture filling its room`, async () => {
      await page.goto(`${origin}/?seed=7&speed=5000`);
      await waitForRow(page, 14, /1\. Torvak spelen/);
      const layout = await page.evaluate(() => document.getElementById('page').className);
      assert.match(layout, new RegExp(`\\b${holding.layout}\\b`));
      const view = {x: 0, y: 0, width, height};
      const picture = await page.locator('#screen').boundingBox();
      const pad = await page.locator('#pad').boundingBox();
      assert.ok(pad, 'no pad on a phone');
      assert.ok(inside(picture, view) && inside(pad, view), 'the picture or the pad leaves the screen');
      assert.ok(apart(picture, pad), 'the pad covers the picture');
      assert.ok(holding.layout === 'below' ? pad.y >= picture.y + picture.height - 0.5 :
                                             pad.x >= picture.x + picture.width - 0.5);
      // The largest 4:3 picture the room beside or above the pad holds, in the phone's pixels.
      const device = {width: Math.round(picture.width * 3), height: Math.round(picture.height * 3)};
      if (holding.layout === 'below') assert.equal(device.width, width * 3);
      else assert.equal(device.height, height * 3);
      assert.ok(Math.abs(device.width * 3 - device.height * 4) <= 4, `not 4:3: ${JSON.stringify(device)}`);
      for (const label of ['1', '2', '3', '4', '5', '9', 'J', 'N', 'Esc', 'Enter', 'PgUp', 'PgDn']) {
        assert.ok(await page.locator(`#pad button[data-key="${label}"]`).isVisible(), `no key ${label}`);
      }
      assert.match(await page.locator('#help').textContent(), /Tik op een steen/);
    });

    await runner.step(`${holding.name}: a tapped menu line chooses it, a tapped refused key beeps`, async () => {
      await tapCell(page, 16, 36);  // "3. Hoogste scores": the table
      await waitForText(page, /HOOGSTE SCORES/);
      await tapKey(page, 'Enter');
      await waitForRow(page, 14, /1\. Torvak spelen/);
      const before = await pageStats(page);
      await tapKey(page, '5');  // no choice of the menu
      await waitFor('the beep', async () => (await pageStats(page)).tones === before.tones + 1);
      assert.ok(Math.abs((await pageStats(page)).lastToneHz - 200) < 1, "the beep is not 200 Hz");
      await tapCell(page, 14, 33);  // "1. Torvak spelen"
      await waitForRow(page, 20, /Kies het aantal spelers/);
      await tapCell(page, 14, 40);  // "1. 1 SPELER"
      await waitForText(page, /Speler 1, wat is Uw naam\?/);
    });

    await runner.step(`${holding.name}: a name typed with the phone's keyboard, mistakes mended`, async () => {
      await page.locator('#pad input').tap();
      await waitFor('the field raised', () => page.evaluate(() =>
        document.activeElement === document.querySelector('#pad input')));
      for (const character of 'Anx') await page.keyboard.insertText(character);
      await page.keyboard.press('Backspace');
      await page.keyboard.insertText('n');
      await waitForText(page, /wat is Uw naam\? Ann$/);
      await tapKey(page, 'Enter');
      await waitForText(page, /\[Enter\] = Gooien/);
      assert.equal(await page.locator('#pad input').inputValue(), '');
    });

    await runner.step(`${holding.name}: a tapped die is held and released`, async () => {
      await tapKey(page, 'Enter');
      await waitForText(page, /\[1\]-\[5\] = Vast/);
      const dice = () => page.locator('#dice').textContent();
      assert.match(await dice(), /^Stenen: [1-6], [1-6], [1-6], [1-6], [1-6]$/);
      await tapCell(page, 22, 40);  // die 3
      await waitForRow(page, 18, /^Vast$/);
      assert.match(await dice(), /^Stenen: [1-6], [1-6], [1-6] vast, [1-6], [1-6]$/);
      await tapCell(page, 24, 45);  // its box's last cell
      await waitFor('die 3 released', async () => (await screenRows(page))[18] === '');
      await tapCell(page, 5, 20);  // the card: no key
      await page.waitForTimeout(200);
      assert.equal((await screenRows(page))[18], '');
    });

    await runner.step(`${holding.name}: the game played to its result and the high-score table by taps`, async () => {
      // The pad's Enter stays where it is: tapped where it is seen, as a thumb does.
      const enter = await page.locator('#pad button[data-key="Enter"]').boundingBox();
      const started = Date.now();
      while (!(await showsText(page, /^UITSLAG$/))) {
        assert.ok(Date.now() - started < 180000, 'no result within three minutes');
        // A key while the game is busy is dropped when it waits next, as a typed one is.
        await waitFor('a wait for a key', async () => (await pageStats(page)).waitingForKey, 20);
        await page.touchscreen.tap(enter.x + enter.width / 2, enter.y + enter.height / 2);
      }
      await waitForRow(page, 15, /^1\. Ann \d+$/);
      await tapKey(page, 'Enter');
      await waitForRow(page, 12, /HOOGSTE SCORES/);
      await waitForRow(page, 14, /^1\. Ann \d+$/);
    });
  } finally {
    await browser.close();
  }
}

try {
  for (const holding of holdings) await playByTouch(holding);
  runner.done();
} catch (error) {
  await runner.failed(error);
} finally {
  server.close();
}
