// What the browser tests share: the browser, the page, touches, the game's state, and the
// pixels of a screenshot.
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readdirSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

import { serve } from '../../tools/web/serve.mjs';

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests with ./reel test-web`);
  return value;
}

export const site = () => setting('REEL_WEB_SITE');
export const outDir = () => {
  const dir = setting('REEL_WEB_OUT');
  mkdirSync(dir, { recursive: true });
  return dir;
};
const { chromium } = createRequire(join(setting('REEL_WEB_NPM'), 'package.json'))('playwright-core');

// A phone in portrait.
export const phone = { width: 390, height: 844 };

export async function startServer() {
  const server = await serve(site());
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function newProfile() {
  return mkdtempSync(join(tmpdir(), 'reel-browser-'));
}

// Headless Chromium with WebGL 2 on the CPU, in its own profile folder (kept across a
// restart of the browser when the same folder is passed again). Playwright turns the sandbox
// off itself; the other switches keep Chromium from calling out on a closed network.
export async function openBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: setting('REEL_CHROMIUM'),
    headless: true,
    args: ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-default-apps'],
    viewport: phone,
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: 1,
  });
}

// Opens the game and waits for its first playable frame.
export async function openGame(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url);
  await page.waitForFunction(() => window.reel && (window.reel.playableMs || window.reel.failed), null,
    { timeout: 120000 });
  const failed = await page.evaluate(() => window.reel.failed);
  if (failed) throw new Error('the page failed: ' + failed);
  return page;
}

export const state = (page) => page.evaluate(() => window.reel.state());
export const element = (page, name) => page.evaluate((n) => window.reel.element(n), name);

export async function waitForState(page, test, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
}

// A finger on the screen, through the browser's own touch events.
export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = false;
  }
  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }
  async press(x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    this.down = true;
  }
  async move(x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
  }
  async lift() {
    if (!this.down) return;
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    this.down = false;
  }
  async tap(x, y) {
    await this.press(x, y);
    await this.page.waitForTimeout(80);
    await this.lift();
  }
}

// Steers the boat by dragging on the lower half of the screen, as a player does, through
// each waypoint in turn (the last one held) until `done(state)`; the finger lets go within
// `near` units of the last point, so the boat waits there.
export async function sail(page, finger, route, done, what, timeoutMs = 90000) {
  const points = Array.isArray(route) ? route.slice() : [route];
  const origin = { x: phone.width / 2, y: phone.height * 0.72 };
  const end = Date.now() + timeoutMs;
  let last;
  // Where the boat was when the finger last moved it on, to see it stuck.
  let mark = null;
  while (Date.now() < end) {
    last = await state(page);
    if (await done(last)) {
      await finger.lift();
      return last;
    }
    if (finger.down && mark && Date.now() - mark.at > 2500) {
      // A press the game did not take for the stick (it can land while a popup or a tutorial
      // hint holds the screen): lift and press again, as a player would.
      if (Math.hypot(last.player.x - mark.x, last.player.z - mark.z) < 0.2) await finger.lift();
      mark = null;
    }
    if (!mark) mark = { x: last.player.x, z: last.player.z, at: Date.now() };
    const target = points[0];
    const dx = target.x - last.player.x;
    const dz = target.z - last.player.z;
    const distance = Math.hypot(dx, dz);
    if (distance < (target.near ?? 1)) {
      if (points.length > 1) {
        points.shift();
        continue;
      }
      await finger.lift();
      mark = null;
    } else {
      if (!finger.down) await finger.press(origin.x, origin.y);
      // Screen right is the sea's +x, screen up its +z; a shorter pull close to the point.
      const pull = Math.min(60, 25 + distance * 10);
      await finger.move(origin.x + (dx / distance) * pull, origin.y - (dz / distance) * pull);
    }
    await page.waitForTimeout(100);
  }
  await finger.lift();
  await page.screenshot({ path: join(outDir(), `stuck-${what.replace(/[^a-z0-9]+/gi, '-')}.png`) });
  throw new Error(`timed out sailing for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
}

export async function tapElement(page, finger, name, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const rect = await element(page, name);
    if (rect) {
      await finger.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
      return rect;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`no UI element named ${name} appeared`);
}

// ---------------------------------------------------------------- pictures

// The RGBA pixels of a PNG as Chromium writes it (8 bits a channel, not interlaced).
export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, colorType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs are read');
      colorType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colorType];
  if (!channels) throw new Error(`PNG colour type ${colorType} is not read`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = value & 255;
    }
    for (let x = 0; x < width; x++) {
      pixels[(y * width + x) * 4] = row[x * channels];
      pixels[(y * width + x) * 4 + 1] = row[x * channels + 1];
      pixels[(y * width + x) * 4 + 2] = row[x * channels + 2];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    row.copy(previous);
  }
  return { width, height, pixels };
}

// The share of a band's pixels (rows top..bottom as fractions of the height) that `test` accepts.
export function share(image, top, bottom, test) {
  const y0 = Math.floor(image.height * top), y1 = Math.ceil(image.height * bottom);
  let hits = 0, all = 0;
  for (let y = y0; y < y1; y++)
    for (let x = 0; x < image.width; x++) {
      const i = (y * image.width + x) * 4;
      all++;
      if (test(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) hits++;
    }
  return all ? hits / all : 0;
}

export const isSea = (r, g, b) => b > 150 && b > r + 60 && b > g + 10;
export const isGold = (r, g, b) => r > 200 && g > 140 && b < 90;
export const isWhite = (r, g, b) => r > 225 && g > 225 && b > 225;

export function siteBytes() {
  const sizes = {};
  for (const name of readdirSync(site())) sizes[name] = statSync(join(site(), name)).size;
  return sizes;
}
