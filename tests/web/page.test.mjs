// The page around the game on a phone: its words in the player's language while the game loads,
// the browser asked to keep the saves once the player is there, sound that starts with the
// first touch and not before, fixed game frames whatever the display's rate, two fingers on two
// joysticks at once, and the desktop-only round robin refused.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, shutdown, origin, phone, open, running, waitForLog, at, touches, tap, brightSpot, PlayButton, Joystick,
} from './support.mjs';

before(launch);
after(shutdown);

const NoLookup = (route) => route.fulfill({ status: 404, body: '' });
const TwoPlayersButton = [330, 540 + 200 - 2 * 140];
const RandomLevelButton = [1920 - 338, 104];
const LeftJoystick = [48 + 190, 48 + 190];
const Words = {
  EN: { loading: 'Loading…', turn: 'Turn your phone sideways to play' },
  RU: { loading: 'Загрузка…', turn: 'Поверните телефон боком, чтобы играть' },
};

// Holds the game's data back until `release()`, so the page stays at its loading words.
async function holdData(context) {
  let release;
  const released = new Promise((done) => { release = done; });
  await context.route(/stickrumble\.data$/, async (route) => {
    await released;
    await route.continue();
  });
  return release;
}

async function loadingWords(page) {
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  return page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    shown: getComputedStyle(document.getElementById('status')).display !== 'none',
    turn: document.getElementById('turn-text').textContent,
  }));
}

test('the page speaks the browser\'s language while loading, then the stored one', async () => {
  for (const [locale, language] of [['en-US', 'EN'], ['ru-RU', 'RU']]) {
    const { context } = await phone(NoLookup, { locale });
    const release = await holdData(context);
    const game = await open(context, { started: false });
    const words = await loadingWords(game.page);
    assert.ok(words.shown, `${locale}: the loading words are shown`);
    assert.match(words.status, new RegExp('^' + Words[language].loading), `${locale}: ${words.status}`);
    assert.equal(words.turn, Words[language].turn);
    release();
    await running(game.page);
    assert.equal(await game.page.locator('#status').isVisible(), false, 'gone once the game runs');
    await context.close();
  }

  // A player who chose Russian in an English browser: the next visit loads in Russian.
  const { context } = await phone(NoLookup, { locale: 'en-US' });
  const game = await open(context);
  await game.page.evaluate(() => new Promise((done, fail) => {
    const file = '/saves/' + Module.productFolder() + '/prefs.json';
    const prefs = JSON.parse(FS.readFile(file, { encoding: 'utf8' }));
    prefs.SLanguageChosen = 'RU';
    FS.writeFile(file, JSON.stringify(prefs));
    FS.syncfs(false, (error) => (error ? fail(error) : done()));
  }));
  const release = await holdData(context);
  await game.page.reload();
  await game.page.waitForFunction(() => /^Загрузка…/.test(document.getElementById('status').textContent), null,
                                  { timeout: 10000 });  // the stored language, read before the game arrives
  const words = await loadingWords(game.page);
  assert.equal(words.turn, Words.RU.turn);
  release();
  await running(game.page);
  await context.close();
});

test('the browser is asked once to keep the saves, after the player touched the page', async () => {
  // Refused, failed, or as this chromium answers: the game goes on and says nothing.
  for (const answer of ['refuse', 'fail', 'browser']) {
    const { context } = await phone(NoLookup);
    if (answer !== 'browser') {
      await context.addInitScript((answer) => {
        window.persistAsked = 0;
        navigator.storage.persisted = () => Promise.resolve(false);
        navigator.storage.persist = () => {
          window.persistAsked++;
          return answer === 'refuse' ? Promise.resolve(false) : Promise.reject(new TypeError('no storage manager'));
        };
      }, answer);
    }
    const game = await open(context);
    const { page } = game;
    await page.waitForFunction(() => Module.savesSynced > 0, null, { timeout: 10000 });
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => Module.persistAsked), false, `${answer}: not asked before a touch`);
    await tap(game, [960, 1000]);  // the title: no button there
    await page.waitForFunction(() => Module.storagePersistent !== undefined, null, { timeout: 5000 });
    if (answer !== 'browser') {
      assert.equal(await page.evaluate(() => Module.storagePersistent), false);
      await page.evaluate(() => Module.syncSaves());
      await tap(game, [960, 1000]);
      // The touch reaches the game within a few frames; a loaded machine takes longer.
      await page.waitForFunction(() => window.persistAsked > 0, null, { timeout: 5000 }).catch(() => {});
      await page.waitForTimeout(500);  // a second request would come now
      assert.equal(await page.evaluate(() => window.persistAsked), 1, `${answer}: asked once`);
    }
    assert.equal(await page.locator('#notice').isVisible(), false, `${answer}: nothing said on the page`);
    await waitForLog(game, /saves: the browser (may clear|keeps|did not say)/);
    const frames = await page.evaluate(() => Module.gameFrames);
    await page.waitForTimeout(500);
    assert.ok(await page.evaluate(() => Module.gameFrames) > frames, `${answer}: the game plays on`);
    await context.close();
  }
});

test('sound starts with the first touch, click or key and not before', async () => {
  // As on a phone: sound starts suspended, and only an input of the player's may resume it. The
  // mixer's callbacks are counted: they run only while the sound does.
  const PhoneSound = () => {
    window.audioCallbacks = 0;
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() {
        if (!navigator.userActivation.isActive) {
          return Promise.reject(new DOMException('The AudioContext was not allowed to start', 'NotAllowedError'));
        }
        return super.resume();
      }
      createScriptProcessor(...args) {
        const node = super.createScriptProcessor(...args);
        let handler = null;
        Object.defineProperty(node, 'onaudioprocess', {
          get: () => handler,
          set: (f) => {
            handler = f;
            EventTarget.prototype.addEventListener.call(node, 'audioprocess', (e) => {
              window.audioCallbacks++;
              if (handler) handler(e);
            });
          },
        });
        return node;
      }
    };
  };
  const sound = (page) => page.evaluate(() => ({
    state: Module.SDL2.audioContext.state, time: Module.SDL2.audioContext.currentTime, callbacks: window.audioCallbacks,
  }));
  const inputs = {
    tap: (game) => tap(game, [960, 1000]),
    click: async (game) => {
      const p = await at(game.page, [960, 1000]);
      await game.page.mouse.click(p.x, p.y);
    },
    key: (game) => game.page.keyboard.press('x'),
  };
  for (const [name, input] of Object.entries(inputs)) {
    const { context } = await phone(NoLookup);
    await context.addInitScript(PhoneSound);
    const game = await open(context);
    const { page } = game;
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, null, { timeout: 10000 });
    await page.waitForTimeout(800);
    const before = await sound(page);
    await page.waitForTimeout(600);
    const still = await sound(page);
    assert.equal(still.state, 'suspended', `${name}: no sound before the player's input`);
    assert.equal(still.time, before.time, `${name}: the sound's clock stands`);
    assert.equal(still.callbacks, before.callbacks, `${name}: the mixer is not asked for sound`);
    await input(game);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    const started = await sound(page);
    await page.waitForTimeout(600);
    const later = await sound(page);
    assert.ok(later.time > started.time, `${name}: the sound's clock runs`);
    assert.ok(later.callbacks > started.callbacks, `${name}: the mixer fills the sound`);
    await context.close();
  }
});

test('the game plays sixty fixed frames a second on a display of any rate', async () => {
  // The page's display is run by hand: each refresh moves the page's clock on and calls the
  // frame the page asked for.
  const { context } = await phone(NoLookup);
  await context.addInitScript(() => {
    const realNow = performance.now.bind(performance);
    const realFrame = window.requestAnimationFrame.bind(window);
    const display = window.display = { manual: false, now: 0, queue: [] };
    performance.now = () => (display.manual ? display.now : realNow());
    window.requestAnimationFrame = (f) => (display.manual ? display.queue.push(f) : realFrame(f));
    display.takeOver = () => { display.now = realNow(); display.manual = true; };
    display.refresh = (ms, times) => {
      for (let i = 0; i < times; i++) {
        display.now += ms;
        const due = display.queue;
        display.queue = [];
        due.forEach((f) => f(display.now));
      }
      return Module.gameFrames;
    };
  });
  const game = await open(context);
  const { page } = game;
  await page.evaluate(() => display.takeOver());
  // (Polled by a timer: the page's own frames no longer come by themselves.)
  await page.waitForFunction(() => display.queue.length > 0, null, { polling: 50 });
  let frames = await page.evaluate(() => display.refresh(0, 1));
  for (const [hz, refreshes, played] of [[60, 60, 60], [30, 30, 60], [120, 120, 60], [20, 40, 120]]) {
    const now = await page.evaluate(([hz, n]) => display.refresh(1000 / hz, n), [hz, refreshes]);
    assert.ok(Math.abs(now - frames - played) <= 1, `${hz} Hz: ${now - frames} frames in ${refreshes} refreshes`);
    frames = now;
  }
  // A second-long stall (a tab in the background) catches up four frames, not sixty.
  const now = await page.evaluate(() => display.refresh(1000, 1));
  assert.equal(now - frames, 4, 'a stall is dropped');
  await context.close();
});

// One try of the two-finger match: what went wrong, or nothing. The knobs are found by their
// light pixels over a random arena, and the joins are taps timed by the clock, so a loaded
// machine may miss one; a fault of the game fails every try.
async function twoFingerTry() {
  const { context } = await phone(NoLookup);
  const game = await open(context);
  const { page } = game;
  await page.waitForTimeout(1500);
  await tap(game, TwoPlayersButton);
  await tap(game, PlayButton);
  await tap(game, RandomLevelButton);
  await waitForLog(game, /match start: /);
  await page.waitForTimeout(1000);
  // Each person puts a finger on their half to join; then the count-down.
  await tap(game, [480, 540]);
  await tap(game, [1440, 540]);
  await page.waitForTimeout(4500);

  const rest = [await brightSpot(game, LeftJoystick, 170), await brightSpot(game, Joystick, 170)];
  const left = await at(page, LeftJoystick), right = await at(page, Joystick);
  await touches(game, 'touchStart', [left, right]);
  for (let i = 1; i <= 6; i++) {
    await touches(game, 'touchMove', [{ x: left.x + i * 12, y: left.y }, { x: right.x - i * 12, y: right.y }]);
    await page.waitForTimeout(50);
  }
  // The knobs move over a few frames: a loaded machine draws them slowly, so look again for a while.
  const knobs = async () => [await brightSpot(game, LeftJoystick, 170), await brightSpot(game, Joystick, 170)];
  const settle = async (done) => {
    let seen = await knobs();
    for (let i = 0; i < 40 && !done(seen); i++) {
      await page.waitForTimeout(100);
      seen = await knobs();
    }
    return seen;
  };
  const held = await settle((k) => k[0].meanX > rest[0].meanX + 0.08 && k[1].meanX < rest[1].meanX - 0.08);
  await touches(game, 'touchEnd', []);
  const released = await settle((k) => k.every((r, j) => Math.abs(r.meanX - rest[j].meanX) < 0.05));
  await context.close();
  if (!rest.every((r) => r.count > 0)) return 'a joystick is not drawn';
  if (!(held[0].meanX > rest[0].meanX + 0.08)) return `the left knob does not follow its finger right (${rest[0].meanX} -> ${held[0].meanX})`;
  if (!(held[1].meanX < rest[1].meanX - 0.08)) return `the right knob does not follow its finger left (${rest[1].meanX} -> ${held[1].meanX})`;
  for (let j = 0; j < 2; j++)
    if (!(Math.abs(released[j].meanX - rest[j].meanX) < 0.05)) return `knob ${j + 1} does not come back (${rest[j].meanX} -> ${released[j].meanX})`;
  return null;
}

test('two fingers steer the two joysticks of a two-player match at once', async () => {
  const failures = [];
  for (let i = 0; i < 3; i++) {
    const failure = await twoFingerTry();
    if (!failure) return;
    failures.push(failure);
  }
  assert.fail(`three tries failed: ${failures.join('; ')}`);
});

test('the round robin of the desktop build is refused in the browser with its reason', async () => {
  const { context } = await phone(NoLookup);
  await context.route(origin, async (route) => {
    const page = await route.fetch();
    const body = (await page.text()).replace('var Module = {', "var Module = {\n    arguments: ['--tournament', '--report', '-'],");
    await route.fulfill({ response: page, body });
  });
  const game = await open(context, { started: false });
  await waitForLog(game, /--tournament plays its matches as programs of their own, which a browser cannot start/);
  assert.ok(!game.log.some((line) => line.startsWith('page error')), game.log.join('\n'));
  await context.close();
});
