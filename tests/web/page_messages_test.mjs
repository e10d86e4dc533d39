// What the page says and offers around the game: opened from disk it says that it must be served
// and how; a bad parameter gives a Dutch message; the sound switch silences for good and is kept;
// the full-screen button; the web app's manifest and icons, kept for offline use.
//
//     node page_messages_test.mjs SITE_FOLDER
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {launchBrowser} from './browser.mjs';
import {serve} from './serve.mjs';
import {needBrowserAndPage, pageStats, stepRunner, waitFor, waitForRow} from './steps.mjs';

const [site] = process.argv.slice(2);
await needBrowserAndPage(site);

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const runner = stepRunner();
const browser = await launchBrowser();

const statusText = (page) => page.locator('#status').textContent();

try {
  await runner.step('opened from disk, the page says it must be served and how', async () => {
    // Not watched: the browser itself reports the worker it cannot register from disk.
    const page = await browser.context.newPage();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
    await page.waitForTimeout(1000);
    const status = await statusText(page);
    assert.match(status, /webserver/);
    assert.match(status, /make serve-web/);
    assert.match(status, /http:\/\/127\.0\.0\.1:8000\//);
    assert.ok(!requests.some((url) => url.endsWith('torvak.wasm')), 'the game was still loaded');
    await page.close();
  });

  for (const [query, pattern] of [
    ['?seed=x', /^\?seed=x kan niet: seed moet een heel getal van 0 tot 18446744073709551615 zijn/],
    ['?seed=7&speed=0', /^\?speed=0 kan niet: speed moet een getal van 0\.01 tot 1000000 zijn/],
    ['?speed=fast', /^\?speed=fast kan niet: speed moet een getal/],
  ]) {
    await runner.step(`${query} gives a Dutch message on the page`, async () => {
      const page = await browser.context.newPage();
      const warnings = [];
      page.on('console', (message) => warnings.push(message.text()));
      await page.goto(`${origin}/${query}`);
      await waitFor('the message', async () => pattern.test(await statusText(page)));
      assert.doesNotMatch(await statusText(page), /needs|option|torvak:/);
      // The command line's own words stay in the console, for whoever looks there.
      assert.ok(warnings.some((text) => /torvak: --s/.test(text)), warnings.join('\n'));
      await page.close();
    });
  }

  const page = runner.watch(await browser.context.newPage());

  await runner.step('the sound switch silences at once and is kept', async () => {
    await page.goto(`${origin}/?seed=7`);
    await waitForRow(page, 14, /1\. Torvak spelen/);
    const sound = () => page.evaluate(() => ({
      tones: Module.torvakStats.tones, state: Module.torvakGlue.soundState()}));
    // The first key starts the sound, after the game had it.
    await page.keyboard.press('KeyX');
    await waitFor('the sound started', () => page.evaluate(() => Module.torvakGlue.sampleRate() > 0));
    const before = (await sound()).tones;
    await page.keyboard.press('KeyX');
    await waitFor('a beep', async () => (await sound()).tones === before + 1);
    assert.equal(await page.locator('#sound').textContent(), 'Geluid uit');
    await page.locator('#sound').click();
    assert.equal(await page.locator('#sound').textContent(), 'Geluid aan');
    await waitFor('the sound suspended', async () => (await sound()).state === 'suspended');
    await page.keyboard.press('KeyX');
    await page.keyboard.press('KeyX');
    await page.waitForTimeout(500);
    assert.equal((await sound()).tones, before + 1, 'a beep with the sound off');
    // The key went to the game, not to the button that had the pointer.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');

    await page.reload();
    await waitForRow(page, 14, /1\. Torvak spelen/);
    assert.equal(await page.locator('#sound').textContent(), 'Geluid aan');
    await page.keyboard.press('KeyX');
    await page.waitForTimeout(500);
    assert.equal((await sound()).tones, 0, 'a beep after a reload with the sound off');
    await page.locator('#sound').click();
    await waitFor('the sound started', () => page.evaluate(() => Module.torvakGlue.sampleRate() > 0));
    await page.keyboard.press('KeyX');
    await waitFor('the beep again', async () => (await sound()).tones === 1);
  });

  await runner.step('the full-screen button and Alt+Enter toggle full screen', async () => {
    const full = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.locator('#full-screen').click();
    await waitFor('full screen', full);
    assert.equal(await page.locator('#full-screen').textContent(), 'Volledig scherm uit');
    await page.keyboard.press('Alt+Enter');
    await waitFor('full screen left', async () => !(await full()));
    assert.equal(await page.locator('#full-screen').textContent(), 'Volledig scherm');
  });

  await runner.step('an installable page: its manifest and the die\'s icons', async () => {
    const href = await page.locator('link[rel="manifest"]').getAttribute('href');
    const response = await page.request.get(`${origin}/${href}`);
    assert.equal(response.headers()['content-type'], 'application/manifest+json');
    const manifest = await response.json();
    assert.equal(manifest.name, 'TORVAK');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    assert.equal(manifest.orientation, 'landscape');
    assert.ok(manifest.theme_color && manifest.background_color);
    const sizes = new Map();
    for (const icon of manifest.icons) {
      const png = await (await page.request.get(`${origin}/${icon.src}`)).body();
      assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
      const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
      assert.equal(size, icon.sizes, icon.src);
      sizes.set(`${icon.purpose} ${icon.sizes}`, icon.src);
    }
    for (const wanted of ['any 192x192', 'any 512x512', 'maskable 512x512']) {
      assert.ok(sizes.has(wanted), `no icon ${wanted}`);
    }
  });

  await runner.step('offline, the manifest and the icons are kept too', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await page.evaluate(async () => {
      const cache = await caches.open('torvak');
      const names = ['manifest.webmanifest', 'torvak-192.png', 'torvak-512.png',
                     'torvak-maskable-512.png', 'torvak.wasm', 'page-touch.js'];
      return Promise.all(names.map(async (name) => [name, Boolean(await cache.match(name))]));
    });
    assert.deepEqual(kept.filter(([, found]) => !found), []);
    await browser.context.setOffline(true);
    await page.reload();
    await waitForRow(page, 14, /1\. Torvak spelen/);
    assert.equal(await page.evaluate(async () => (await fetch('torvak-maskable-512.png')).ok), true);
    await browser.context.setOffline(false);
  });

  runner.done();
} catch (error) {
  await runner.failed(error);
} finally {
  await browser.close();
  server.close();
}
