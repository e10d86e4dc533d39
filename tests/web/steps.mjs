// What the page's browser tests share: the checks that the page is built and the browser can run,
// named steps, waiting for what the page shows, and the page's copy of the screen as text.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {whyNoBrowser} from './browser.mjs';

// Exits with 77 (the test is skipped) when the browser cannot run here or the page is not built
// and cannot be.
export async function needBrowserAndPage(site) {
  const why = await whyNoBrowser();
  if (why) {
    console.log(`SKIPPED: the page's browser test cannot run: ${why}`);
    process.exit(77);
  }
  if (!fs.existsSync(path.join(site, 'torvak.wasm'))) {
    if (!fs.existsSync('/usr/bin/emcc')) {
      console.log('SKIPPED: the page is not built and emscripten is missing (Debian package emscripten)');
      process.exit(77);
    }
    console.error(`the page is not built in ${site}: run make web`);
    process.exit(1);
  }
}

export async function waitFor(what, test, seconds = 10) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await test()) return;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error(`${what}: not seen within ${seconds} s`);
}

// Runs named steps in order, each once; reports what passed and, on a failure, a screenshot of
// each page still open and the errors the pages reported.
export function stepRunner() {
  const passed = [];
  const problems = [];
  const pages = new Set();
  return {
    watch(page) {
      pages.add(page);
      page.on('close', () => pages.delete(page));
      page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
      });
      page.on('pageerror', (error) => problems.push(`page error: ${error}`));
      return page;
    },
    async step(name, work) {
      const started = Date.now();
      await work();
      passed.push(name);
      console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    },
    problems,
    async failed(error) {
      console.error(`FAILED after: ${passed.join('; ') || 'nothing'}`);
      console.error(error);
      if (problems.length) console.error(problems.join('\n'));
      let n = 0;
      for (const page of pages) {
        const shot = path.join(os.tmpdir(), `torvak-web-failure-${process.pid}-${n++}.png`);
        await page.screenshot({path: shot}).catch(() => {});
        console.error(`a page as it was: ${shot}`);
      }
      process.exitCode = 1;
    },
    done() {
      if (problems.length) throw new Error(`the page reported errors:\n${problems.join('\n')}`);
      console.log(`all ${passed.length} steps passed`);
    },
  };
}

// The page's copy of the screen, rows 1 to 25 as a screen reader reads them.
export function screenRows(page) {
  return page.evaluate(() => ['', ...Array.from(
      document.querySelectorAll('#screen-rows > div'), (row) => row.textContent)]);
}

export async function waitForRow(page, row, pattern, seconds = 10) {
  await waitFor(`row ${row} matching ${pattern}`,
                async () => pattern.test((await screenRows(page))[row]), seconds);
}

export async function showsText(page, pattern) {
  return (await screenRows(page)).some((row) => pattern.test(row));
}

export async function waitForText(page, pattern, seconds = 10) {
  await waitFor(`a row matching ${pattern}`, () => showsText(page, pattern), seconds);
}

export function pageStats(page) {
  return page.evaluate(() => ({...Module.torvakStats}));
}
