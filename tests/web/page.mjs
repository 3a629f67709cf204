// What the browser tests share: a loopback server for build/web/, Debian's headless Chromium, and the
// player's hand on the page (clicks, swipes, waits counted in the game's frames).
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webRoot = path.join(repo, 'build/web');
export const outDir = path.join(repo, 'build/web-test');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// `answer(url)` may answer a request itself with {status, body}; null leaves it to the files.
export async function serve(root = webRoot, answer = () => null) {
  const server = http.createServer((request, response) => {
    const own = answer(request.url);
    if (own) {
      response.writeHead(own.status, { 'Content-Type': 'text/plain; charset=utf-8' }).end(own.body);
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

export async function launch() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
                '--disable-background-networking', '--no-first-run', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// The game's state as --dump-state writes it.
export const state = (page) => page.evaluate(() => Module.pinataState());

export const frames = (page) => page.evaluate(() => Module.pinataFrames || 0);

// Waits until the game has presented `count` more frames.
export async function waitFrames(page, count) {
  const until = (await frames(page)) + count;
  await page.waitForFunction((n) => (Module.pinataFrames || 0) >= n, until, { polling: 'raf', timeout: 60000 });
}

export async function waitForState(page, check, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const now = await page.evaluate(() => (typeof Module.pinataFrames === 'number' ? Module.pinataState() : null));
    if (now && check(now)) return now;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// A press and its release two frames later, at a point of the 820 x 480 design (the page is that size).
export async function press(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await waitFrames(page, 2);
  await page.mouse.up();
}

// Swipes across the pinata's body, left to right and back, one pointer move a frame.
export async function swipes(page, count) {
  const from = 250, step = 46, moves = 7, y = 230;
  for (let s = 0; s < count; ++s) {
    const xAt = (i) => (s % 2 ? from + step * (moves - i) : from + step * i);
    await page.mouse.move(xAt(0), y);
    await page.mouse.down();
    for (let i = 1; i <= moves; ++i) {
      await waitFrames(page, 1);
      await page.mouse.move(xAt(i), y);
    }
    await waitFrames(page, 1);
    await page.mouse.up();
    await waitFrames(page, 1);
  }
}

// The mean colour of a square patch of a PNG screenshot, through the page's own decoder.
export async function patchColour(page, png, x, y, size = 6) {
  return page.evaluate(async ({ data, x, y, size }) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(x, y, size, size).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
    return sum.map((v) => Math.round(v / (size * size)));
  }, { data: png.toString('base64'), x, y, size });
}
