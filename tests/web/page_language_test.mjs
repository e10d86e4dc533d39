// The page's own texts around the picture speak the game's language: ?lang= first, else the
// browser's languages, else Dutch. In English: the key line, the buttons and their labels, the
// touch pad (Y for yes), the screen's text copy, the messages for a bad parameter, a page opened
// from disk and a game that cannot load. In Dutch every text stays as it always was.
//
//     node page_language_test.mjs SITE_FOLDER
//
// Exit status 77: the browser cannot run here (the test is skipped).
import assert from 'node:assert/strict';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {launchBrowser} from './browser.mjs';
import {serve} from './serve.mjs';
import {needBrowserAndPage, stepRunner, waitFor, waitForRow} from './steps.mjs';

const [site] = process.argv.slice(2);
await needBrowserAndPage(site);

const texts = {
  nl: {
    titleRow: /1\. Torvak spelen/,
    help: ['Toetsen: de cijfers (1 tot 5 en 9), Enter, Esc, J en N, PgUp en PgDn; bij een naam ' +
           'ook de pijltjes, Home, End, Backspace, Del en Ins. Alt+Enter: volledig scherm.',
           'De uitleg van het spel: keuze 2 in het menu.'],
    touchHelp: ['Tik op de toetsen: 1 tot 5 en 9 voor het menu, het aantal spelers en de stenen; ' +
                'Enter, Esc, J/N, PgUp en PgDn.',
                'Tik op een steen om hem vast te houden of los te laten, op een regel van het ' +
                'menu om die te kiezen.',
                'Een naam: tik op het veld "Naam typen", typ hem en tik op Enter.',
                'De uitleg van het spel: keuze 2 in het menu.'],
    sound: ['Geluid uit', 'Geluid aan'],
    fullScreen: 'Volledig scherm',
    canvas: 'Het spelscherm van TORVAK; de tekst ervan volgt.',
    heading: 'Het scherm als tekst',
    yes: 'J',
    pages: ['Pagina terug', 'Pagina verder'],
    field: 'Naam typen',
    badSeed: '?seed=x kan niet: seed moet een heel getal van 0 tot 18446744073709551615 zijn, ' +
             'bijvoorbeeld ?seed=7.',
    badLanguage: '?lang=xx kan niet: die waarde kent TORVAK niet.',
    fromDisk: 'Deze pagina moet door een webserver gegeven worden; als bestand geopend kan ' +
              'TORVAK niet laden. Start in de map van TORVAK "make serve-web" en open ' +
              'http://127.0.0.1:8000/.',
    loading: 'TORVAK wordt geladen…',
    notLoaded: 'TORVAK kon niet geladen worden. Laad de pagina opnieuw.',
  },
  en: {
    titleRow: /1\. Play Torvak/,
    help: ['Keys: the digits (1 to 5 and 9), Enter, Esc, Y and N, PgUp and PgDn; for a name ' +
           'also the arrows, Home, End, Backspace, Del and Ins. Alt+Enter: full screen.',
           'The instructions: choice 2 in the menu.'],
    touchHelp: ['Tap the keys: 1 to 5 and 9 for the menu, the number of players and the dice; ' +
                'Enter, Esc, Y/N, PgUp and PgDn.',
                'Tap a die to hold or release it, a line of the menu to choose it.',
                'A name: tap the field "Type a name", type it and tap Enter.',
                'The instructions: choice 2 in the menu.'],
    sound: ['Sound off', 'Sound on'],
    fullScreen: 'Full screen',
    canvas: 'The game screen of TORVAK; its text follows.',
    heading: 'The screen as text',
    yes: 'Y',
    pages: ['Previous page', 'Next page'],
    field: 'Type a name',
    badSeed: '?seed=x will not do: seed must be a whole number from 0 to 18446744073709551615, ' +
             'for example ?seed=7.',
    badLanguage: '?lang=xx will not do: TORVAK does not know that value.',
    fromDisk: 'This page must come from a web server; opened as a file, TORVAK cannot load. ' +
              'Run "make serve-web" in the folder of TORVAK and open http://127.0.0.1:8000/.',
    loading: 'TORVAK is loading…',
    notLoaded: 'TORVAK could not be loaded. Reload the page.',
  },
};

// Which language the page speaks for a browser's language and the page's parameters.
const cases = [
  {locale: 'nl-NL', query: '', language: 'nl'},
  {locale: 'nl-NL', query: '&lang=en', language: 'en'},
  {locale: 'en-GB', query: '', language: 'en'},
  {locale: 'en-GB', query: '&lang=nl', language: 'nl'},
  {locale: 'fr-FR', query: '', language: 'nl'},
];

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const runner = stepRunner();
const statusText = (page) => page.locator('#status').textContent();

// The lines of the key line, as the page breaks them.
const helpLines = (page) => page.evaluate(() => Array.from(
    document.getElementById('help').childNodes, (node) => node.textContent).filter(Boolean));

async function checkDesktop(page, want, language) {
  assert.equal(await page.evaluate(() => document.documentElement.lang), language);
  assert.deepEqual(await helpLines(page), want.help);
  assert.equal(await page.locator('#sound').textContent(), want.sound[0]);
  assert.equal(await page.locator('#full-screen').textContent(), want.fullScreen);
  assert.equal(await page.locator('#screen').getAttribute('aria-label'), want.canvas);
  assert.equal(await page.locator('#screen-text-title').textContent(), want.heading);
  await page.locator('#sound').click();
  assert.equal(await page.locator('#sound').textContent(), want.sound[1]);
  await page.locator('#sound').click();
}

async function checkTouch(page, want) {
  assert.deepEqual(await helpLines(page), want.touchHelp);
  const keys = await page.locator('#pad button').evaluateAll((buttons) =>
    buttons.map((button) => [button.textContent, button.getAttribute('aria-label')]));
  const labels = keys.map(([label]) => label);
  assert.ok(labels.includes(want.yes) && labels.includes('N'), labels.join(' '));
  assert.ok(!labels.includes(want.yes === 'J' ? 'Y' : 'J'), labels.join(' '));
  assert.deepEqual(keys.filter(([, name]) => name).map(([, name]) => name), want.pages);
  assert.equal(await page.locator('#pad input').getAttribute('placeholder'), want.field);
  assert.equal(await page.locator('#pad input').getAttribute('aria-label'), want.field);
}

try {
  for (const device of [{name: 'a desktop'}, {name: 'a phone', hasTouch: true, isMobile: true,
                                              viewport: {width: 844, height: 390}}]) {
    for (const locale of ['nl-NL', 'en-GB', 'fr-FR']) {
      const {name, ...options} = device;
      // Without the offline copy, whose worker would fetch the game past page.route.
      const browser = await launchBrowser({locale, serviceWorkers: 'block', ...options});
      try {
        for (const {query, language} of cases.filter((c) => c.locale === locale)) {
          const want = texts[language];
          await runner.step(`${name}, ${locale}, ?seed=7${query}: the page in ${language}`, async () => {
            const page = runner.watch(await browser.context.newPage());
            await page.goto(`${origin}/?seed=7${query}`);
            await waitForRow(page, 14, want.titleRow);
            await (device.hasTouch ? checkTouch(page, want) : checkDesktop(page, want, language));
            await page.close();
          });
        }
        if (device.hasTouch) continue;

        const language = locale === 'en-GB' ? 'en' : 'nl';
        const want = texts[language];
        await runner.step(`${locale}: the messages of a bad parameter in ${language}`, async () => {
          const page = runner.watch(await browser.context.newPage());
          await page.goto(`${origin}/?seed=x`);
          await waitFor('the message', async () => await statusText(page) === want.badSeed);
          // A language the game does not have leaves the page in the browser's.
          await page.goto(`${origin}/?lang=xx`);
          await waitFor('the message', async () => await statusText(page) === want.badLanguage);
          assert.equal(await page.evaluate(() => document.documentElement.lang), language);
          await page.close();
        });

        await runner.step(`${locale}: from disk, loading, and a game that cannot load, in ${language}`, async () => {
          // Not watched: the browser itself reports what it cannot load from disk.
          const page = await browser.context.newPage();
          await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
          await waitFor('the from-disk message', async () => await statusText(page) === want.fromDisk);
          await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href + '?lang=en');
          await waitFor('the from-disk message in English',
                        async () => await statusText(page) === texts.en.fromDisk);

          let letGo;
          const held = new Promise((resolve) => { letGo = resolve; });
          await page.route('**/torvak.js', async (route) => {
            await held;
            await route.abort();
          });
          await page.goto(`${origin}/?seed=7`, {waitUntil: 'domcontentloaded'});
          assert.equal(await statusText(page), want.loading);
          letGo();
          await waitFor('the load failure', async () => await statusText(page) === want.notLoaded);
          await page.close();
        });
      } finally {
        await browser.close();
      }
    }
  }

  await runner.step('the page\'s catalogue is served and kept offline with the page', async () => {
    const browser = await launchBrowser();
    try {
      const page = runner.watch(await browser.context.newPage());
      await page.goto(`${origin}/?seed=7`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor('the catalogue kept', () => page.evaluate(async () =>
        Boolean(await (await caches.open('torvak')).match('torvak-texts.js'))));
      await browser.context.setOffline(true);
      await page.goto(`${origin}/?seed=7&lang=en`);
      await waitForRow(page, 14, texts.en.titleRow);
      assert.equal(await page.locator('#sound').textContent(), texts.en.sound[0]);
      await browser.context.setOffline(false);
    } finally {
      await browser.close();
    }
  });

  runner.done();
} catch (error) {
  await runner.failed(error);
} finally {
  server.close();
}
