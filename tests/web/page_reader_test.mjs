// The page for a screen reader and a keyboard: keys work as soon as it has loaded, with no click;
// the accessibility tree holds the screen's text (box lines and shades left out) and names the
// picture; a key announces the lines it changed, a blink and a refused key nothing, a whole new
// screen its first lines only; the dice are told by their values.
//
//     node page_reader_test.mjs SITE_FOLDER
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';

import {launchBrowser} from './browser.mjs';
import {serve} from './serve.mjs';
import {needBrowserAndPage, stepRunner, waitFor, waitForRow, waitForText} from './steps.mjs';

const [site] = process.argv.slice(2);
await needBrowserAndPage(site);

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const runner = stepRunner();
const browser = await launchBrowser();

// The lines announced last.
function spoken(page) {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll('#spoken > p'), (line) => line.textContent));
}

// Counts the changes of what is announced from now on.
async function countAnnouncements(page) {
  await page.evaluate(() => {
    window.announcements = 0;
    new MutationObserver(() => ++window.announcements)
        .observe(document.getElementById('spoken'), {childList: true, subtree: true, characterData: true});
  });
  return () => page.evaluate(() => window.announcements);
}

async function waitForSpoken(page, pattern) {
  await waitFor(`an announcement of ${pattern}`,
                async () => (await spoken(page)).some((line) => pattern.test(line)));
}

try {
  const page = runner.watch(await browser.context.newPage());

  await runner.step('keys work as soon as the page has loaded, without a click', async () => {
    await page.goto(`${origin}/?seed=7&speed=50`);
    await waitForRow(page, 14, /1\. Torvak spelen/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Digit2');
    await waitForRow(page, 3, /^INSTRUKTIES TORVAK$/);
    await page.keyboard.press('Escape');
    await waitForRow(page, 14, /1\. Torvak spelen/);
  });

  await runner.step('the accessibility tree holds the menu and names the picture', async () => {
    const tree = await page.locator('body').ariaSnapshot();
    for (const text of ['1. Torvak spelen', '2. Instrukties', '3. Hoogste scores',
                        '9. Einde programma', 'Kies een mogelijkheid']) {
      assert.ok(tree.includes(text), `${text} is not in the accessibility tree:\n${tree}`);
    }
    assert.match(tree, /img "Het spelscherm van TORVAK/);
    assert.match(tree, /heading "Het scherm als tekst"/);
    assert.doesNotMatch(tree, /[\u2500-\u259f]/, 'box lines or shades in the accessibility tree');
    assert.equal(await page.locator('#spoken').getAttribute('aria-live'), 'polite');
  });

  await runner.step('a key announces the lines it changed; a refused key nothing', async () => {
    const announcements = await countAnnouncements(page);
    await page.keyboard.press('KeyX');
    await page.waitForTimeout(800);
    assert.equal(await announcements(), 0, 'a refused key was announced');
    await page.keyboard.press('Digit1');
    await waitForSpoken(page, /Kies het aantal spelers/);
    assert.deepEqual(await spoken(page),
                     ['1. 1 SPELER', '2. 2 SPELERS', '3. 3 SPELERS', '4. 4 SPELERS',
                      'Kies het aantal spelers']);
  });

  await runner.step('a blinking cursor announces nothing; a typed letter its line', async () => {
    await page.keyboard.press('Digit1');
    await waitForSpoken(page, /wat is Uw naam/);
    const announcements = await countAnnouncements(page);
    await page.waitForTimeout(2000);
    assert.equal(await announcements(), 0, 'the blink was announced');
    await page.keyboard.press('Shift+KeyA');
    await waitForSpoken(page, /wat is Uw naam\? A$/);
    assert.equal((await spoken(page)).length, 1);
  });

  await runner.step('the dice are told by their values, held ones as such', async () => {
    await page.keyboard.press('Enter');
    await waitForText(page, /\[Enter\] = Gooien/);
    await page.keyboard.press('Enter');
    await waitForSpoken(page, /^Stenen: [1-6], [1-6], [1-6], [1-6], [1-6]$/);
    assert.ok((await spoken(page)).every((line) => !/\u25a0/.test(line)), 'pips announced');
    await page.keyboard.press('Digit2');
    await waitForSpoken(page, /^Stenen: [1-6], [1-6] vast, [1-6], [1-6], [1-6]$/);
    assert.equal((await spoken(page)).length, 1);
  });

  await runner.step('a whole new screen announces its first lines only', async () => {
    await page.keyboard.press('Escape');
    await waitForSpoken(page, /Spel afbreken\? \(J\/N\)/);
    await page.keyboard.press('KeyJ');
    await waitForSpoken(page, /1\. Torvak spelen/);
    const lines = await spoken(page);
    assert.ok(lines.length <= 6, `the whole screen announced: ${lines.join(' | ')}`);
    assert.deepEqual(lines.slice(0, 4),
                     ['1. Torvak spelen', '2. Instrukties', '3. Hoogste scores', '9. Einde programma']);
  });

  runner.done();
} catch (error) {
  await runner.failed(error);
} finally {
  await browser.close();
  server.close();
}
