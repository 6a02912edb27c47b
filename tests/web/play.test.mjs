// The web build played in a real browser, by touch, as a player on a phone would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import {
  Finger, decodePng, element, isGold, isSea, isWhite, newProfile, openBrowser, openGame, outDir, phone, sail, share,
  siteBytes, startServer, state, tapElement, waitForState,
} from './support.mjs';

// The first stage's places: its first fish zone, and the dock's sell and upgrade pads on the
// pier at the south edge, each sailed into from the open water north of it.
const fishZone = { x: 0, z: 6, near: 1 };
const toSellPad = [{ x: -10, z: -15, near: 1 }, { x: -10, z: -21.5, near: 0.6 }];
const toUpgradePad = [{ x: -10, z: -15, near: 1 }, { x: -4.5, z: -15, near: 1 }, { x: -4.5, z: -21.5, near: 0.6 }];

async function screenshot(page, name) {
  const path = join(outDir(), name + '.png');
  const png = await page.screenshot({ path });
  return decodePng(png);
}

function checkLook(image, moment) {
  // The sea fills the middle of the frame; the money bar and its gold coin are at the top.
  const sea = share(image, 0.3, 0.6, isSea);
  assert.ok(sea > 0.5, `${moment}: the sea covers ${(sea * 100).toFixed(1)} % of the middle band`);
  const coin = share(image, 0.08, 0.17, isGold);
  assert.ok(coin > 0.01, `${moment}: the HUD's gold coin covers ${(coin * 100).toFixed(2)} % of the top band`);
  const text = share(image, 0.08, 0.17, isWhite);
  assert.ok(text > 0.005, `${moment}: the HUD's white figures cover ${(text * 100).toFixed(2)} % of the top band`);
  // Portrait: the game's frame is taller than wide, with the page's black above and below.
  assert.ok(share(image, 0, 0.02, (r, g, b) => r + g + b < 30) > 0.95, `${moment}: the bar above the frame is black`);
}

// Closes what popups are open with their close button, as a player would.
async function closePopups(page, finger) {
  for (let tries = 0; tries < 4; tries++) {
    await page.waitForTimeout(1500);
    if ((await state(page)).popup === 'None') return;
    await tapElement(page, finger, 'CloseButton');
  }
}

test('a new player catches, sells and upgrades by touch, and finds it all after a reload and a browser restart',
  { timeout: 600000 }, async () => {
    const { server, url } = await startServer();
    const profile = newProfile();
    const figures = { download: siteBytes() };
    try {
      let context = await openBrowser(profile);
      let page = await openGame(context, url);
      Object.assign(figures, await page.evaluate(() => ({
        loadingShownMs: window.reel.loadingShownMs, firstFrameMs: window.reel.firstFrameMs,
        firstPlayableMs: window.reel.playableMs })));
      // The page's own loading screen is painted before the game has drawn anything.
      assert.ok(figures.loadingShownMs !== null && figures.loadingShownMs < figures.firstFrameMs,
        `the loading screen (${figures.loadingShownMs} ms) comes before the game's first frame (${figures.firstFrameMs} ms)`);
      const fresh = await waitForState(page, (s) => s.loaded && s.step === 'InGame', 'the game to load');
      assert.equal(fresh.Money, 0);
      checkLook(await screenshot(page, 'start'), 'at the start');

      const finger = await Finger.on(page);
      // Steer to the fish and wait there until the hold is full.
      const full = await sail(page, finger, fishZone, (s) => s.load.FishCount >= s.load.Capacity, 'a full hold');
      assert.ok(full.stage.FishingCount >= full.load.Capacity, 'the caught fish count for the stage');
      checkLook(await screenshot(page, 'fishing'), 'while fishing');

      // Sell at the dock: the load goes, the money comes.
      const sold = await sail(page, finger, toSellPad, (s) => s.load.FishCount === 0 && s.Money > 0, 'the sale');
      assert.ok(sold.Money > 0);

      // Buy the first upgrade in the dock's upgrade store, with a tap on its button.
      const before = await sail(page, finger, toUpgradePad,
        async () => (await element(page, 'UpgradeItem1Button')) !== null, 'the upgrade store');
      await tapElement(page, finger, 'UpgradeItem1Button');
      const upgraded = await waitForState(page,
        (s) => JSON.stringify(s.stores.upgrades) !== JSON.stringify(before.stores.upgrades), 'the upgrade');
      await screenshot(page, 'upgrade-store');
      assert.ok(upgraded.Money <= before.Money, 'the upgrade is paid or given, never a gain');
      await tapElement(page, finger, 'CloseButton');
      // The finished tutorial opens the day's missions: closed as a player would.
      await closePopups(page, finger);

      // Keys steer too, as on a desktop browser.
      const beforeKey = await state(page);
      await page.keyboard.down('w');
      await page.waitForTimeout(1500);
      await page.keyboard.up('w');
      const afterKey = await state(page);
      assert.ok(afterKey.player.z > beforeKey.player.z + 0.5,
        `W sails the boat up the screen: from ${JSON.stringify(beforeKey.player)} (popup ${beforeKey.popup}) ` +
        `to ${JSON.stringify(afterKey.player)}`);

      // What was bought and earned is in lasting storage before the page goes.
      await page.waitForFunction(() => window.reel.savesSettled(), null, { timeout: 30000 });
      const saved = await state(page);
      Object.assign(figures, await page.evaluate(() => ({
        frameMs: window.reel.frameMs.slice(), frameIntervalMs: window.reel.frameIntervalMs.slice() })));

      await page.reload();
      page = await openGame(context, url);
      const reloaded = await waitForState(page, (s) => s.loaded, 'the reloaded game');
      assert.equal(reloaded.Money, saved.Money, 'the money after a reload');
      assert.deepEqual(reloaded.stores.upgrades, saved.stores.upgrades, 'the upgrades after a reload');
      // The boat comes back where the last save left it, on the upgrade pad, whose store opens
      // again over the sea: closed as a player would.
      if (await element(page, 'CloseButton')) {
        await tapElement(page, await Finger.on(page), 'CloseButton');
        await page.waitForTimeout(1500);
      }
      checkLook(await screenshot(page, 'reloaded'), 'after the reload');
      await context.close();

      context = await openBrowser(profile);
      page = await openGame(context, url);
      const restarted = await waitForState(page, (s) => s.loaded, 'the game in a restarted browser');
      assert.equal(restarted.Money, saved.Money, 'the money after a browser restart');
      assert.deepEqual(restarted.stores.upgrades, saved.stores.upgrades, 'the upgrades after a browser restart');
      assert.deepEqual(page.errors, [], 'no script error on the page');
      await context.close();
    } finally {
      server.close();
      rmSync(profile, { recursive: true, force: true });
      writeFigures(figures);
    }
  });

test('the game stands still while its tab is hidden and plays on when it is back', { timeout: 300000 }, async () => {
  const { server, url } = await startServer();
  const profile = newProfile();
  try {
    const context = await openBrowser(profile);
    const page = await openGame(context, url);
    await waitForState(page, (s) => s.loaded && s.step === 'InGame', 'the game to load');
    // The browser's own page-visibility event, as a phone sends it when the player leaves.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const paused = await waitForState(page, (s) => s.clock.paused, 'the pause');
    await page.waitForTimeout(1500);
    const later = await state(page);
    assert.equal(later.clock.time, paused.clock.time, 'no game time passes while hidden');
    await setHidden(false);
    const resumed = await waitForState(page, (s) => !s.clock.paused && s.clock.time > later.clock.time + 0.5,
      'the game to play on');
    assert.ok(resumed.clock.time - later.clock.time < 5, 'the hidden time is not played afterwards');
    await context.close();
  } finally {
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a script error thrown out of a frame stops the game with the error on the page', { timeout: 300000 },
  async () => {
    const { server, url } = await startServer();
    const profile = newProfile();
    try {
      const context = await openBrowser(profile);
      const page = await openGame(context, url);
      // The page function the game calls after every frame now throws, as a JavaScript
      // function missing from the build does when the game calls it.
      await page.evaluate(() => {
        window.Module.reelAfterFrame = () => {
          throw new ReferenceError('pageFunctionMissing is not defined');
        };
      });
      await page.waitForFunction(() => window.reel.failed !== null, null, { timeout: 30000 });
      const shown = await page.evaluate(() => ({
        failed: window.reel.failed,
        note: document.getElementById('note').textContent,
        covered: !document.getElementById('loading').classList.contains('gone'),
      }));
      assert.match(shown.failed, /pageFunctionMissing is not defined/);
      assert.equal(shown.note, shown.failed, 'the page says why the game stopped');
      assert.ok(shown.covered, 'the stopped game is covered by the page, not left frozen');
      await context.close();
    } finally {
      server.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

// The download and the frame times, measured here and reported (never asserted: speed is
// the benchmarks' business).
function writeFigures(figures) {
  const quantile = (list, q) => {
    const sorted = (list || []).slice().sort((a, b) => a - b);
    return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : null;
  };
  const report = {
    downloadBytes: figures.download,
    wasmAndDataBytes: (figures.download?.['reelharbor.wasm'] || 0) + (figures.download?.['reelharbor.data'] || 0),
    loadingShownMs: figures.loadingShownMs,
    firstFrameMs: figures.firstFrameMs,
    firstPlayableMs: figures.firstPlayableMs,
    frames: (figures.frameMs || []).length,
    frameMsMedian: quantile(figures.frameMs, 0.5),
    frameMsP95: quantile(figures.frameMs, 0.95),
    frameIntervalMsMedian: quantile(figures.frameIntervalMs, 0.5),
    frameIntervalMsP95: quantile(figures.frameIntervalMs, 0.95),
    viewport: phone,
  };
  writeFileSync(join(outDir(), 'figures.json'), JSON.stringify(report, null, 2) + '\n');
  console.log('browser figures: ' + JSON.stringify(report));
}
