// The browser build as a phone player meets it, in Debian's chromium (headless) at a landscape
// phone's size with a touch screen: the country lookup answered through the browser, consent and
// the menu tapped through into a match, the fighter steered by dragging the left joystick, the
// frame checked for a drawn picture; back in the menu the progress is saved, and after a reload
// the saved record (read back by the desktop build's --export-save) still holds the fight played
// and the unlocked weapons. Two more starts: a lookup the browser refuses (no CORS headers)
// counts as failed, and a storage the browser refuses is said on the page while the game plays.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import {
  launch, shutdown, phone, open, waitForLog, picture, at, touches, tap, brightSpot, colours, savedFiles,
  exportRecord, Phone, ConsentYes, ConsentContinue, CampaignButton, PlayButton, FirstCampaignLevel, Joystick,
  PauseButton, PauseMenuButton,
} from './support.mjs';

before(launch);
after(shutdown);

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
