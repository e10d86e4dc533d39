// Debian's chromium, headless, through playwright-core (which never downloads a browser here).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const chromiumPath = process.env.TORVAK_CHROMIUM || '/usr/bin/chromium';

// Why the browser cannot run here, or null when it can.
export async function whyNoBrowser() {
  if (!fs.existsSync(chromiumPath)) return `no browser at ${chromiumPath} (Debian package chromium)`;
  try {
    await import('playwright-core');
  } catch {
    return 'playwright-core is not installed (npm ci in tests/web)';
  }
  return null;
}

// A browser with a fresh profile of its own; close() removes it. It speaks Dutch, the game's
// own language, unless `locale` says otherwise. `device` may give another viewport, touch and a
// pixel ratio ({viewport, hasTouch, isMobile, deviceScaleFactor}).
export async function launchBrowser({locale = 'nl-NL', ...device} = {}) {
  const {chromium} = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torvak-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    locale,
    viewport: {width: 1280, height: 900},
    ...device,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// The picture's pixels in a rectangle, as RGB bytes, read from the canvas. The canvas holds the
// 720 x 400 picture enlarged in whole steps: each picture pixel is a block there, read at its
// top left.
export async function canvasRgb(page, x = 0, y = 0, width = 720, height = 400) {
  const base64 = await page.evaluate(async ([x, y, width, height]) => {
    const {across, down} = Module.torvakPage.pictureSteps();
    const rgba = await Module.torvakPage.readPicture(x * across, y * down, width * across,
                                                     height * down);
    let text = '';
    for (let row = 0; row < height; ++row) {
      for (let column = 0; column < width; ++column) {
        const i = (row * down * width * across + column * across) * 4;
        text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
    }
    return btoa(text);
  }, [x, y, width, height]);
  return Buffer.from(base64, 'base64');
}

// The same rectangle of a picture read by readRgbPng.
export function pictureRgb(picture, x = 0, y = 0, width = picture.width, height = picture.height) {
  const out = Buffer.alloc(width * height * 3);
  for (let row = 0; row < height; ++row) {
    const from = ((y + row) * picture.width + x) * 3;
    picture.pixels.copy(out, row * width * 3, from, from + width * 3);
  }
  return out;
}

// The rectangle of text cells (rows and columns from 1) in pixels.
export function cells(row, column, columns, rows = 1) {
  return [(column - 1) * 9, (row - 1) * 16, columns * 9, rows * 16];
}
