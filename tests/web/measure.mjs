// Figures of the browser build in headless Chromium at 1230 x 720: the time from asking for the page to the
// first frame of the main menu (best of three loads), the C++ work of a display frame (events, ticks and
// drawing calls, measured by the page's host; the GPU process renders apart) and the frames the browser shows a
// second, over 300 frames of the menu and over swipes through the first pinata until it bursts. Run it after `make web`: node tests/web/measure.mjs
import { launch, press, serve, swipes, waitForState, waitFrames } from './page.mjs';

const server = await serve();
const browser = await launch();
const stats = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms over ${sorted.length} frames`;
};
const frameTimes = (page, count) => page.evaluate((n) => Module.pinataFrameMs.slice(-n), count);

const loads = [];
for (let i = 0; i < 3; ++i) {
  const context = await browser.newContext({ viewport: { width: 1230, height: 720 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(server.url);
  await waitForState(page, (s) => s.currentSceneName === 'mainMenu', 'the main menu');
  loads.push(Date.now() - started);
  if (i < 2) await context.close();
  else {
    await page.click('#card');
    await waitFrames(page, 60);
    const menuStart = [Date.now(), await page.evaluate(() => Module.pinataFrames)];
    await waitFrames(page, 300);
    const menuRate = 300 / ((Date.now() - menuStart[0]) / 1000);
    console.log(`menu frame work: ${stats(await frameTimes(page, 300))}; ${menuRate.toFixed(1)} frames a second`);
    // The page is 1.5 times the design; the hand moves in design units.
    const unit = 1.5;
    const scaled = { mouse: { move: (x, y) => page.mouse.move(x * unit, y * unit), down: () => page.mouse.down(),
                              up: () => page.mouse.up() },
                     evaluate: (...a) => page.evaluate(...a), waitForFunction: (...a) => page.waitForFunction(...a) };
    await press(scaled, 150, 310);
    await waitForState(page, (s) => s.currentSceneName === 'level1' && s.game.pinata, 'the first level');
    await page.waitForTimeout(5000);
    const before = await page.evaluate(() => Module.pinataFrames);
    const playStart = Date.now();
    let burst = false;
    for (let round = 0; round < 12 && !burst; ++round) {
      await swipes(scaled, 8);
      burst = await page.evaluate(() => Module.pinataState().game.pinata === null);
    }
    await waitFrames(page, 120);
    const played = (await page.evaluate(() => Module.pinataFrames)) - before;
    const playRate = played / ((Date.now() - playStart) / 1000);
    console.log(`play frame work${burst ? ' through the burst' : ' (no burst)'}: ` +
                `${stats(await frameTimes(page, Math.min(600, played)))}; ${playRate.toFixed(1)} frames a second`);
  }
}
console.log(`first menu frame: best ${Math.min(...loads)} ms of ${loads.join(', ')} ms after asking for the page`);
await browser.close();
await server.close();
