// The browser build as a phone player meets it, in Debian's chromium (headless) at a landscape
// phone's size with a touch screen: the country lookup answered through the browser, consent and
// the menu tapped through into a match, the fighter steered by dragging the left joystick, the
// frame checked for a drawn picture; back in the menu the progress is saved, and after a reload
// the saved record (read back by the desktop build's --export-save) still holds the fight played
// and the unlocked weapons. Two more starts: a lookup the browser refuses (no CORS headers)
// counts as failed, and a storage the browser refuses is said on the page while the game plays.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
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

const Phone = { width: 844, height: 390 };  // a phone held sideways, in CSS pixels
const LookupUrl = 'http://country-lookup.example/json';

// Where the game's controls are, in its canvas units (1920x1080, y up from the bottom).
const ConsentYes = [960 - 250, 540 - 140];
const ConsentContinue = [960, 540 - 100];
const CampaignButton = [330, 540 + 200];
const PlayButton = [1920 - 238, 104];
const FirstCampaignLevel = [380, 540];
const Joystick = [1920 - 48 - 190, 48 + 190];  // one player steers with the right one
const PauseButton = [48 + 60, 1080 - 48 - 60];
const PauseMenuButton = [960, 540 + 75 - 2 * 140];

let server, browser, origin;

before(async () => {
  assert.ok(existsSync(join(webDir, 'index.html')), `no browser build in ${webDir} (make web)`);
  server = await serve(webDir);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.SR_CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh phone: its own storage, touch, and the page's log kept for the checks.
// The lookup is answered by `answer(route)`.
async function phone(answer) {
  const context = await browser.newContext({ viewport: Phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const lookups = [];
  await context.route(LookupUrl, (route) => {
    lookups.push(route.request().url());
    return answer(route);
  });
  // Nothing else leaves the machine.
  await context.route((url) => !url.href.startsWith(origin) && url.href !== LookupUrl, (route) => route.abort());
  return { context, lookups };
}

async function open(context) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.goto(origin);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.gameFrameMs !== undefined,
                             null, { timeout: 60000 });
  const touch = await context.newCDPSession(page);
  return { page, log, touch };
}

async function waitForLog(game, pattern, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const line = game.log.find((text) => pattern.test(text));
    if (line) return line;
    await game.page.waitForTimeout(100);
  }
  assert.fail(`the page never logged ${pattern}; its log:\n${game.log.slice(-30).join('\n')}`);
}

// The game's picture within the page: 16:9, as large as the canvas allows, centred.
async function picture(page) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 16, box.height / 9);
  const width = 16 * scale, height = 9 * scale;
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height };
}

// A point of the game's canvas in page pixels.
async function at(page, [x, y]) {
  const box = await picture(page);
  return { x: box.x + (x / 1920) * box.width, y: box.y + (1 - y / 1080) * box.height };
}

// Every finger that lands gets a new number, as on a phone.
let nextFinger = 1;
async function touches(game, type, points) {
  if (type === 'touchStart') game.fingers = points.map(() => nextFinger++);
  await game.touch.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: game.fingers[i], radiusX: 8, radiusY: 8, force: 1 })),
  });
}

async function tap(game, point) {
  const p = await at(game.page, point);
  await touches(game, 'touchStart', [p]);
  await game.page.waitForTimeout(80);
  await touches(game, 'touchEnd', []);
  await game.page.waitForTimeout(400);
}

// Light pixels of the canvas in a square around a canvas point: their count and mean x.
async function brightSpot(game, [x, y], half) {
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
async function colours(game, png) {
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
async function savedFiles(page) {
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
function exportRecord(files) {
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

test('a phone plays a match by touch and finds its progress after a reload', async () => {
  const { context, lookups } = await phone((route) => route.fulfill({
    status: 200, contentType: 'application/json', body: '{"country":"DE"}',
    headers: { 'Access-Control-Allow-Origin': '*' },
  }));
  const game = await open(context);
  const { page } = game;

  // The page fills the screen without scrolling; the picture is letterboxed, whole and centred.
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, Phone.width, Phone.height], 'the canvas is the screen');
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  assert.deepEqual(scroll, [Phone.width, Phone.height], 'nothing to scroll');
  const shown = await picture(page);
  const bar = await page.screenshot({ clip: { x: 0, y: 0, width: Math.floor(shown.x), height: Phone.height } });
  assert.ok(shown.x > 10, 'a phone is wider than the picture: bars either side');
  assert.equal(await colours(game, bar), 1, 'the bar is one colour');
  assert.equal(await page.locator('#turn').isVisible(), false, 'no request to turn the phone when it is sideways');

  // A listed country: the consent question, answered by taps.
  await page.waitForTimeout(1500);
  assert.equal(lookups.length, 1, 'the country was looked up through the browser');
  await tap(game, ConsentYes);
  await tap(game, ConsentContinue);
  await page.waitForTimeout(1000);
  await tap(game, CampaignButton);
  await tap(game, PlayButton);
  await tap(game, FirstCampaignLevel);
  await waitForLog(game, /match start: /);
  await page.waitForTimeout(4500);  // the count-down

  assert.ok(await colours(game) > 40, 'the match is drawn');

  // The joystick follows a finger dragged to the right, and lets go with it.
  const rest = await brightSpot(game, Joystick, 170);
  const centre = await at(page, Joystick);
  await touches(game, 'touchStart', [centre]);
  for (let i = 1; i <= 6; i++) {
    await touches(game, 'touchMove', [{ x: centre.x + i * 12, y: centre.y }]);
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(800);
  const held = await brightSpot(game, Joystick, 170);
  await touches(game, 'touchEnd', []);
  await page.waitForTimeout(500);
  const released = await brightSpot(game, Joystick, 170);
  assert.ok(rest.count > 0 && held.count > 0, 'the joystick is drawn');
  assert.ok(held.meanX > rest.meanX + 0.08, `the knob moves right with the finger (${rest.meanX} -> ${held.meanX})`);
  assert.ok(Math.abs(released.meanX - rest.meanX) < 0.05, 'and comes back when the finger lifts');

  // Out through the pause panel: the fight counts and is saved to the browser's storage.
  const synced = await page.evaluate(() => Module.savesSynced);
  await tap(game, PauseButton);  // small and near the bar: a touch must land where it is made
  await tap(game, PauseMenuButton);
  await page.waitForFunction((n) => Module.savesSynced > n, synced, { timeout: 10000 });
  const before = await savedFiles(page);
  const record = exportRecord(before);
  assert.ok(record.FightsPlayed >= 1, `FightsPlayed ${record.FightsPlayed} after a fight`);
  assert.ok(record.WeaponsLocked.includes(false), 'a weapon is unlocked');
  const frameMs = await page.evaluate(() => Module.gameFrameMs);

  // After a reload the same progress is read back before the game starts, and the consent
  // answer is not asked for again.
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.gameFrameMs !== undefined,
                             null, { timeout: 60000 });
  const after = await savedFiles(page);
  assert.deepEqual(Object.keys(after).sort(), Object.keys(before).sort());
  const reread = exportRecord(after);
  assert.equal(reread.FightsPlayed, record.FightsPlayed);
  assert.deepEqual(reread.WeaponsLocked, record.WeaponsLocked);
  await page.waitForTimeout(1000);
  assert.equal(lookups.length, 1, 'the stored consent answer is used after the reload');
  assert.ok(await colours(game) > 40, 'the menu is drawn after the reload');
  console.log(`game code per frame in the match's last second: ${frameMs.toFixed(2)} ms`);
  await context.close();
});

test('a lookup the browser refuses counts as failed and the game starts without asking', async () => {
  // A real server of another origin that answers without CORS headers: the browser withholds
  // the reply from the page.
  const served = [];
  const other = createServer((request, response) => {
    served.push(request.url);
    response.writeHead(200, { 'Content-Type': 'application/json' }).end('{"country":"DE"}');
  });
  await new Promise((done) => other.listen(0, '127.0.0.1', done));
  const { context, lookups } = await phone((route) =>
    route.continue({ url: `http://127.0.0.1:${other.address().port}/json` }));
  const game = await open(context);
  await waitForLog(game, /country lookup at .* failed/);
  other.close();
  assert.equal(lookups.length, 1);
  assert.deepEqual(served, ['/json'], 'the server did answer');
  await waitForLog(game, /AnalyticsManager/);  // the menu's managers: the game went on
  const prefs = await game.page.evaluate(() => {
    const dir = '/saves/' + Module.productFolder();
    return FS.analyzePath(dir + '/prefs.json').exists ? FS.readFile(dir + '/prefs.json', { encoding: 'utf8' }) : '';
  });
  assert.doesNotMatch(prefs, /Consent/i, 'no consent answer was stored');
  await context.close();
});

test('a storage the browser refuses is said on the page and the game plays on', async () => {
  const { context } = await phone((route) => route.fulfill({ status: 404, body: '' }));
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  });
  const game = await open(context);
  const notice = game.page.locator('#notice');
  await notice.waitFor({ state: 'visible', timeout: 10000 });
  assert.match(await notice.textContent(), /saving/);
  const frames = await game.page.evaluate(() => new Promise((done) => {
    const start = Module.gameFrameMs;
    setTimeout(() => done(Module.gameFrameMs !== undefined && start !== undefined), 1500);
  }));
  assert.ok(frames, 'the game keeps running');
  await context.close();
});
