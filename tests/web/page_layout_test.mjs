// The page's picture on a desktop: at 1920 x 1080 it fills to 1440 x 1080, each VGA pixel a sharp
// block of the canvas and the browser's smooth filter bringing it to size; ?scale=whole keeps
// whole steps; HiDPI counts real pixels; a resize places it anew; a blinking cursor repaints one
// cell; the keys the page names are the keys the game takes.
//
//     node page_layout_test.mjs SITE_FOLDER GOLDEN_FOLDER
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';
import path from 'node:path';

import {launchBrowser} from './browser.mjs';
import {decodeRgbPng, readRgbPng} from './png.mjs';
import {serve} from './serve.mjs';
import {needBrowserAndPage, pageStats, stepRunner, waitFor, waitForRow, waitForText} from './steps.mjs';

const [site, goldenFolder] = process.argv.slice(2);
await needBrowserAndPage(site);
const title = readRgbPng(path.join(goldenFolder, 'title_menu.png'));

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const runner = stepRunner();

// The places (at most five) where the canvas differs from `picture` enlarged pixel for pixel in
// whole steps of `across` x `down`: each of its pixels a block of the canvas.
async function blockDifferences(page, picture, across, down) {
  const steps = await page.evaluate(() => Module.torvakPage.pictureSteps());
  assert.deepEqual(steps, {across, down}, 'other whole steps');
  return page.evaluate(async ([rgb, width, height, across, down]) => {
    const want = Uint8Array.from(atob(rgb), (c) => c.charCodeAt(0));
    const found = [];
    // A band of rows at a time keeps the reads small.
    for (let top = 0; top < height && found.length < 5; top += 50) {
      const rows = Math.min(50, height - top);
      const got = await Module.torvakPage.readPicture(0, top * down, width * across, rows * down);
      for (let y = 0; y < rows * down && found.length < 5; ++y) {
        for (let x = 0; x < width * across && found.length < 5; ++x) {
          const from = ((top + Math.floor(y / down)) * width + Math.floor(x / across)) * 3;
          const to = (y * width * across + x) * 4;
          if (got[to] !== want[from] || got[to + 1] !== want[from + 1] ||
              got[to + 2] !== want[from + 2]) {
            found.push(`(${x}, ${top * down + y})`);
          }
        }
      }
    }
    return found;
  }, [picture.pixels.toString('base64'), picture.width, picture.height, across, down]);
}

// Where the canvas shows on the page, in device pixels, and how.
async function placement(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const {across, down} = Module.torvakPage.pictureSteps();
    return {x: box.x * ratio, y: box.y * ratio, width: box.width * ratio, height: box.height * ratio,
            canvasWidth: 720 * across, canvasHeight: 400 * down,
            rendering: getComputedStyle(canvas).imageRendering};
  });
}

async function titleShown(page, query = '?seed=7') {
  await page.goto(`${origin}/${query}`);
  await waitForRow(page, 14, /1\. Torvak spelen/);
  await page.waitForTimeout(100);
}

// Whether the screenshot shows the picture where the canvas is: at the middle of every VGA pixel
// inside a patch of one colour (five by five), the screen has that colour.
function showsPicture(shot, picture, place) {
  const wrong = [];
  const same = (x, y) => {
    const at = (y * picture.width + x) * 3;
    for (let dy = -2; dy <= 2; ++dy) {
      for (let dx = -2; dx <= 2; ++dx) {
        const near = ((y + dy) * picture.width + x + dx) * 3;
        if (picture.pixels.compare(picture.pixels, near, near + 3, at, at + 3) !== 0) return false;
      }
    }
    return true;
  };
  let checked = 0;
  for (let y = 2; y < picture.height - 2; y += 3) {
    for (let x = 2; x < picture.width - 2; x += 3) {
      if (!same(x, y)) continue;
      const sx = Math.floor(place.x + (x + 0.5) * place.width / picture.width);
      const sy = Math.floor(place.y + (y + 0.5) * place.height / picture.height);
      const want = (y * picture.width + x) * 3;
      const got = (sy * shot.width + sx) * 3;
      ++checked;
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(shot.pixels[got + c] - picture.pixels[want + c]) > 2) {
          wrong.push(`VGA (${x}, ${y}) at (${sx}, ${sy})`);
          break;
        }
      }
    }
  }
  assert.ok(checked > 2000, 'too few places to check');
  return wrong.slice(0, 5);
}

try {
  const desktop = await launchBrowser({viewport: {width: 1920, height: 1080}});
  try {
    const page = runner.watch(await desktop.context.newPage());

    await runner.step('at 1920 x 1080 the picture fills to 1440 x 1080, sharp blocks made smooth', async () => {
      await titleShown(page);
      const place = await placement(page);
      assert.deepEqual([place.width, place.height], [1440, 1080]);
      assert.deepEqual([place.canvasWidth, place.canvasHeight], [1440, 1200]);
      assert.equal(place.rendering, 'auto');
      assert.deepEqual(await blockDifferences(page, title, 2, 3), []);
      const shot = decodeRgbPng(await page.screenshot(), 'the screenshot');
      assert.deepEqual(showsPicture(shot, title, place), []);
      // Black beside the picture, where the keys' text is not.
      for (let y = 0; y < 1080; y += 7) {
        const at = (y * shot.width + Math.floor(place.x / 2)) * 3;
        assert.deepEqual([...shot.pixels.subarray(at, at + 3)], [0, 0, 0], `not black at y ${y}`);
      }
    });

    await runner.step('the key line names the keys the game takes; no touch pad with a mouse', async () => {
      const help = await page.locator('#help').textContent();
      for (const key of [/1 tot 5 en 9/, /Enter/, /Esc/, /J en N/, /PgUp/, /PgDn/, /pijltjes/, /Home/,
                         /End/, /Backspace/, /Del/, /Ins/, /Alt\+Enter/]) {
        assert.match(help, key);
      }
      assert.doesNotMatch(help, /F1|F10/);
      assert.equal(await page.locator('#pad').isVisible(), false);
      assert.equal(await page.locator('#sound').isVisible(), true);
      assert.equal(await page.locator('#full-screen').isVisible(), true);
    });

    await runner.step('a smaller window places the picture anew, still whole blocks', async () => {
      await page.setViewportSize({width: 1000, height: 700});
      await waitFor('the picture placed anew', async () => (await placement(page)).width < 1000);
      const place = await placement(page);
      assert.ok(place.x >= 0 && place.y >= 0 && place.x + place.width <= 1000 &&
                place.y + place.height <= 700, 'the picture leaves the page');
      assert.ok(Math.abs(place.width * 3 - place.height * 4) <= 4, 'not 4:3');
      const stepX = Math.ceil(place.width / 720);
      const stepY = Math.ceil(place.height / 400);
      assert.deepEqual(await blockDifferences(page, title, stepX, stepY), []);
      await page.setViewportSize({width: 1920, height: 1080});
    });

    await runner.step('a blinking cursor repaints its cell alone', async () => {
      await page.keyboard.press('Digit1');
      await waitForRow(page, 20, /Kies het aantal spelers/);
      await page.keyboard.press('Digit1');
      await waitForText(page, /wat is Uw naam\?/);
      const before = await pageStats(page);
      await page.waitForTimeout(1000);
      const after = await pageStats(page);
      assert.ok(after.frames >= before.frames + 4, 'the cursor does not blink');
      assert.deepEqual(after.lastDrawn, {x: after.lastDrawn.x, y: after.lastDrawn.y, width: 9, height: 16});
    });

    await runner.step('?scale=whole keeps whole steps of 720 x 540, pixel for pixel', async () => {
      await page.setViewportSize({width: 1280, height: 900});
      await titleShown(page, '?seed=7&scale=whole');
      const place = await placement(page);
      assert.deepEqual([place.width, place.height, place.canvasWidth, place.canvasHeight],
                       [720, 540, 720, 400]);
      assert.ok(['pixelated', 'crisp-edges'].includes(place.rendering), place.rendering);
      assert.deepEqual(await blockDifferences(page, title, 1, 1), []);
    });
  } finally {
    await desktop.close();
  }

  const hiDpi = await launchBrowser({viewport: {width: 1280, height: 720}, deviceScaleFactor: 2});
  try {
    const page = runner.watch(await hiDpi.context.newPage());
    await runner.step('on a display of two pixels a point the picture counts real pixels', async () => {
      await titleShown(page);
      const place = await placement(page);
      assert.deepEqual([place.width, place.height], [1920, 1440]);
      assert.deepEqual([place.canvasWidth, place.canvasHeight], [2160, 1600]);
      assert.deepEqual(await blockDifferences(page, title, 3, 4), []);
    });
  } finally {
    await hiDpi.close();
  }
  runner.done();
} catch (error) {
  await runner.failed(error);
} finally {
  server.close();
}
