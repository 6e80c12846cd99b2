// What the browser tests share: the served build, Debian's chromium, a phone with a touch
// screen, fingers, and readings of the page's picture and saved files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.SR_WEB_DIR || join(root, 'build-web');
const nativeExe = process.env.SR_NATIVE_EXE || join(root, 'build/stickrumble');
const require = createRequire(join(process.env.SR_WEB_NODE_DIR || join(webDir, 'node'), 'package.json'));
const { chromium } = require('playwright-core');

export const Phone = { width: 844, height: 390 };  // a phone held sideways, in CSS pixels
export const LookupUrl = 'http://country-lookup.example/json';

// Where the game's controls are, in its canvas units (1920x1080, y up from the bottom).
export const ConsentYes = [960 - 250, 540 - 140];
export const ConsentContinue = [960, 540 - 100];
export const CampaignButton = [330, 540 + 200];
export const PlayButton = [1920 - 238, 104];
export const FirstCampaignLevel = [380, 540];
export const Joystick = [1920 - 48 - 190, 48 + 190];  // one player steers with the right one
export const PauseButton = [48 + 60, 1080 - 48 - 60];
export const PauseMenuButton = [960, 540 + 75 - 2 * 140];

let server, browser;
export let origin;

export async function launch() {
  assert.ok(existsSync(join(webDir, 'index.html')), `no browser build in ${webDir} (make web)`);
  server = await serve(webDir);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.SR_CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

export async function shutdown() {
  await browser?.close();
  server?.close();
}

// A fresh phone: its own storage, touch, and the page's log kept for the checks.
// The lookup is answered by `answer(route)`; `options` are more of the context's (a locale).
export async function phone(answer, options = {}) {
  const context = await browser.newContext({
    viewport: Phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true, ...options,
  });
  const lookups = [];
  await context.route(LookupUrl, (route) => {
    lookups.push(route.request().url());
    return answer(route);
  });
  // Nothing else leaves the machine.
  await context.route((url) => !url.href.startsWith(origin) && url.href !== LookupUrl, (route) => route.abort());
  return { context, lookups };
}

// The page, once the game runs (with `started` false, as soon as it is loaded).
export async function open(context, { started = true } = {}) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.goto(origin);
  if (started) await running(page);
  const touch = await context.newCDPSession(page);
  return { page, log, touch };
}

export async function running(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.gameFrameMs !== undefined,
                             null, { timeout: 60000 });
}

export async function waitForLog(game, pattern, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const line = game.log.find((text) => pattern.test(text));
    if (line) return line;
    await game.page.waitForTimeout(100);
  }
  assert.fail(`the page never logged ${pattern}; its log:\n${game.log.slice(-30).join('\n')}`);
}

// The game's picture within the page: 16:9, as large as the canvas allows, centred.
export async function picture(page) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 16, box.height / 9);
  const width = 16 * scale, height = 9 * scale;
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height };
}

// A point of the game's canvas in page pixels.
export async function at(page, [x, y]) {
  const box = await picture(page);
  return { x: box.x + (x / 1920) * box.width, y: box.y + (1 - y / 1080) * box.height };
}

// Every finger that lands gets a new number, as on a phone.
let nextFinger = 1;
export async function touches(game, type, points) {
  if (type === 'touchStart') game.fingers = points.map(() => nextFinger++);
  await game.touch.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: game.fingers[i], radiusX: 8, radiusY: 8, force: 1 })),
  });
}

export async function tap(game, point) {
  const p = await at(game.page, point);
  await touches(game, 'touchStart', [p]);
  await game.page.waitForTimeout(80);
  await touches(game, 'touchEnd', []);
  await game.page.waitForTimeout(400);
}

// Light pixels of the canvas in a square around a canvas point: their count and mean x.
export async function brightSpot(game, [x, y], half) {
  const a = await at(game.page, [x - half, y + half]), b = await at(game.page, [x + half, y - half]);
  const png = await game.page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y } });
  return game.page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
    c.drawImage(image, 0, 0);
    const px = c.getImageData(0, 0, image.width, image.height).data;
    let count = 0, sumX = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (px[i] + px[i + 1] + px[i + 2] > 600) { count++; sumX += (i / 4) % image.width; }
    }
    return { count, meanX: count ? sumX / count / image.width : 0.5 };
  }, png.toString('base64'));
}

// How much of the page's picture is drawn: distinct colours in the whole canvas.
export async function colours(game, png) {
  png ||= await game.page.locator('#canvas').screenshot();
  return game.page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
    c.drawImage(image, 0, 0);
    const px = c.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
    return seen.size;
  }, png.toString('base64'));
}

// The saved files of the page's data directory, as the browser keeps them.
export async function savedFiles(page) {
  return page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) walk(path);
        else out[path.slice('/saves/'.length)] = Array.from(FS.readFile(path));
      }
    };
    walk('/saves');
    return out;
  });
}

// The record the desktop build reads from the same files.
export function exportRecord(files) {
  const dir = mkdtempSync(join(tmpdir(), 'sr-web-saves-'));
  try {
    // The data directory is the shallowest folder that holds a file: replays and the sound
    // cache sit in folders of their own below it.
    let dataDir = null;
    for (const [path, bytes] of Object.entries(files)) {
      mkdirSync(dirname(join(dir, path)), { recursive: true });
      writeFileSync(join(dir, path), Buffer.from(bytes));
      const folder = join(dir, dirname(path));
      if (dataDir === null || folder.split('/').length < dataDir.split('/').length) dataDir = folder;
    }
    dataDir ??= dir;
    execFileSync(nativeExe, ['--data-dir', dataDir, '--export-save', join(dir, 'record.json')], { stdio: 'pipe' });
    return JSON.parse(readFileSync(join(dir, 'record.json'), 'utf8'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

