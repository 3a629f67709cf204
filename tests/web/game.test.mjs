// The game in a real browser, as a player meets it: the page loads from a loopback server, a click takes the
// "click to play" card away, NEW GAME starts the first level, swipes hit the pinata and its candy becomes gold;
// a reload keeps the game, and CONTINUE brings the level and the gold back. Screenshots of the menu and of a
// hit go to build/web-test/, and a few patches of the menu match the desktop build's picture.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, outDir, patchColour, press, repo, serve, state, swipes, waitForState, waitFrames } from './page.mjs';

const NEW_GAME = [150, 310], CONTINUE = [330, 310];
const inLevel = (s) => s.currentSceneName === 'level1' && s.game.pinata && s.game.pinata.curHP > 0;

// The records service's answer: the player's own line, then the best lines and the lines around the player.
const RS = '\x1e', SEP = RS + '-' + RS + '-' + RS;
const RECORDS = ['yourID', '17'].join(RS) + SEP + ['17', 'Ann', '300', '9', 'Bob', '250', '4', 'Cy', '120'].join(RS) +
                SEP + ['4', 'Cy', '999'].join(RS);
const recordsAsked = [];

let server, browser;
before(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  server = await serve(undefined, (url) => {
    if (!url.startsWith('/hiscores/?r=')) return null;
    recordsAsked.push(url);
    return { status: 200, body: RECORDS };
  });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openGame(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const started = Date.now();
  await page.goto(server.url);
  await waitForState(page, (s) => s.currentSceneName === 'mainMenu', 'the main menu');
  const menuMs = Date.now() - started;
  return { page, errors, menuMs };
}

test('NEW GAME, swipes that turn into gold, and a reload that CONTINUEs there', async () => {
  const context = await browser.newContext({ viewport: { width: 820, height: 480 }, deviceScaleFactor: 1 });
  const { page, errors, menuMs } = await openGame(context);
  console.log(`first menu frame ${menuMs} ms after the page was asked for`);
  assert.ok(await page.isVisible('#card'), 'the card waits for the first click');
  await page.click('#card');
  assert.ok(!(await page.isVisible('#card')), 'a click takes the card away');
  await waitFrames(page, 60);
  fs.writeFileSync(path.join(outDir, 'menu.png'), await page.screenshot());

  await press(page, ...NEW_GAME);
  const arrived = await waitForState(page, inLevel, 'the first level with its pinata');
  assert.equal(arrived.game.gold, 0);
  assert.equal(arrived.game.pinata.curHP, arrived.game.pinata.HP);
  await page.waitForTimeout(5000); // the pinata slides in
  await swipes(page, 8);
  const hit = await waitForState(page, (s) => s.game.gold > 0, 'candy in the basket');
  fs.writeFileSync(path.join(outDir, 'hit.png'), await page.screenshot());
  assert.ok(hit.game.pinata.curHP < hit.game.pinata.HP, 'the pinata was hit');

  // A reload ends the page as a closed tab does; the game was saved on the way out.
  await page.reload();
  await waitForState(page, (s) => s.currentSceneName === 'mainMenu', 'the main menu after the reload');
  await page.click('#card');
  const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('pinata-pummel/zandreltk-1')));
  assert.equal(saved.gold.v, hit.game.gold, 'the gold was saved as the page went away');
  await waitFrames(page, 60); // the menu's buttons come in
  await press(page, ...CONTINUE);
  const again = await waitForState(page, (s) => s.currentSceneName === 'level1', 'the level again');
  assert.equal(again.game.currentLevel, hit.game.currentLevel);
  assert.equal(again.game.gold, hit.game.gold);
  assert.deepEqual(errors, []);
  await context.close();
});

// The design point (x, y) on a page of that size: the picture is the largest of the design's proportions, centred.
const onPage = ({ width, height }, x, y) => {
  const scale = Math.min(width / 820, height / 480);
  return [(width - 820 * scale) / 2 + x * scale, (height - 480 * scale) / 2 + y * scale];
};

for (const hand of [
  { name: 'a mouse on a wide page', viewport: { width: 1100, height: 480 }, deviceScaleFactor: 1, touch: false },
  { name: 'a finger on a tall page at pixel ratio 2', viewport: { width: 600, height: 700 }, deviceScaleFactor: 2,
    touch: true },
]) {
  test(`NEW GAME by ${hand.name}`, async () => {
    const context = await browser.newContext({ viewport: hand.viewport, deviceScaleFactor: hand.deviceScaleFactor,
                                               hasTouch: hand.touch });
    const { page, errors } = await openGame(context);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [hand.viewport.width * hand.deviceScaleFactor,
                              hand.viewport.height * hand.deviceScaleFactor], 'the canvas has a pixel per device pixel');
    const [x, y] = onPage(hand.viewport, ...NEW_GAME);
    if (hand.touch) {
      await page.touchscreen.tap(hand.viewport.width / 2, hand.viewport.height / 2);
      await waitFrames(page, 60);
      await page.touchscreen.tap(x, y);
    } else {
      await page.click('#card');
      await waitFrames(page, 60);
      await press(page, x, y);
    }
    assert.ok(!(await page.isVisible('#card')));
    await waitForState(page, (s) => s.currentSceneName === 'level1', 'the first level');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('F11 and Alt+Enter toggle full screen, as on the desktop', async () => {
  const context = await browser.newContext({ viewport: { width: 820, height: 480 }, deviceScaleFactor: 1 });
  const { page, errors } = await openGame(context);
  await page.click('#card');
  for (const key of ['F11', 'Alt+Enter']) {
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('a hidden tab pauses the game and mutes it; shown again, both come back', async () => {
  const context = await browser.newContext({ viewport: { width: 820, height: 480 } });
  const { page } = await openGame(context);
  await page.click('#card');
  await waitFrames(page, 10);
  const show = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
  await show(true);
  assert.equal((await state(page)).engine.active, false);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended');
  await show(false);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
  assert.equal((await state(page)).engine.active, true);
  assert.equal(await audio(), 'running');
  await context.close();
});

// The quit question comes by the menu's exit button or by the Escape key; YES leaves the game.
for (const [way, ask] of [
  ['the exit button', (page) => press(page, 44, 44)],
  ['the Escape key', (page) => page.keyboard.press('Escape')],
]) {
  test(`leaving by ${way} brings the card back, and a click starts the game anew`, async () => {
    const context = await browser.newContext({ viewport: { width: 820, height: 480 } });
    const { page, errors } = await openGame(context);
    await page.click('#card');
    await waitFrames(page, 60);
    await ask(page);
    await waitForState(page, (s) => JSON.stringify(s.modalDialog).includes('Are you sure?'), 'the quit question');
    await waitFrames(page, 60);
    await press(page, 325, 338);
    await page.waitForSelector('#card', { state: 'visible' });
    await Promise.all([page.waitForEvent('load'), page.click('#card')]);
    await waitForState(page, (s) => s.currentSceneName === 'mainMenu', 'the main menu of the new start');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// Every text of the nodes of that name under the node, in tree order.
const texts = (node, name) => [
  ...(node.name === name && typeof node.text === 'string' ? [node.text] : []),
  ...(node.children || []).flatMap((child) => texts(child, name)),
];

test('the records scene shows the lines the records service answers through fetch', async () => {
  const context = await browser.newContext({ viewport: { width: 820, height: 480 } });
  const page = await context.newPage();
  await page.goto(`${server.url}?records=${encodeURIComponent(server.url)}`);
  await waitForState(page, (s) => s.currentSceneName === 'mainMenu', 'the main menu');
  await page.click('#card');
  await waitFrames(page, 60);
  // Without game services the podium is hidden and the records button takes its place.
  await press(page, 192, 44);
  const shown = await waitForState(page, (s) => s.currentSceneName === 'recordsRoom' &&
                                                texts(s.currentScene, 'nm').length > 0, 'the records');
  assert.equal(recordsAsked.length, 1);
  assert.deepEqual(texts(shown.currentScene, 'nm'), ['Ann', 'Bob', 'Cy']);
  assert.deepEqual(texts(shown.currentScene, 'score'), ['300', '250', '120']);
  await context.close();
});

test('a damaged save keeps what reads and is copied aside', async () => {
  const context = await browser.newContext({ viewport: { width: 820, height: 480 } });
  // The damaged entry is in place before the game's script runs.
  await context.addInitScript(() => {
    if (sessionStorage.getItem('planted')) return;
    sessionStorage.setItem('planted', '1');
    localStorage.setItem('pinata-pummel/zandrelptk-1', '{"gold": {"k": "i", "v": 55}, "cut": {"k": "i", "v');
  });
  const { page, errors } = await openGame(context);
  const entries = await page.evaluate(() => Object.keys(localStorage));
  const aside = entries.find((key) => key.startsWith('pinata-pummel/zandrelptk-1.corrupt-'));
  assert.ok(aside, `a copy aside among ${entries}`);
  assert.match(await page.evaluate((key) => localStorage.getItem(key), aside), /"cut"/);
  const kept = JSON.parse(await page.evaluate(() => localStorage.getItem('pinata-pummel/zandrelptk-1')));
  assert.deepEqual(kept.gold, { k: 'i', v: 55 });
  assert.equal(kept.cut, undefined);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the menu shows the colours the desktop build shows', async () => {
  const desktop = path.join(process.env.PP_NATIVE_BUILD || path.join(repo, 'build/release'), 'pinata-pummel');
  assert.ok(fs.existsSync(desktop), `no desktop game at ${desktop} to compare with`);
  const shot = path.join(outDir, 'desktop-menu.png');
  const saves = fs.mkdtempSync(path.join(outDir, 'save-'));
  try {
    execFileSync(desktop, ['--headless', '--size', '820x480', '--seed', '1', '--ticks', '200', '--screenshot',
                           `200:${shot}`, '--save-dir', saves],
                 { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  } finally {
    fs.rmSync(saves, { recursive: true, force: true });
  }
  const context = await browser.newContext({ viewport: { width: 820, height: 480 }, deviceScaleFactor: 1 });
  const { page } = await openGame(context);
  await page.click('#card');
  await page.waitForTimeout(3000);
  const web = await page.screenshot();
  const native = fs.readFileSync(shot);
  // Still parts of the menu: the title board, the NEW GAME button and the sound buttons.
  for (const [x, y] of [[160, 120], [150, 318], [330, 300], [778, 44]]) {
    const a = await patchColour(page, web, x, y), b = await patchColour(page, native, x, y);
    const distance = Math.max(...a.map((v, i) => Math.abs(v - b[i])));
    assert.ok(distance <= 12, `patch at ${x},${y}: browser ${a}, desktop ${b}`);
  }
  await context.close();
});
