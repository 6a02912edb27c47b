// The page around the game: the loading screen, the saves in the browser's lasting storage
// (IndexedDB, mounted at /save), the frame times, and what the page tells of the game.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const note = document.getElementById('note');
  const canvas = document.getElementById('canvas');

  // What the page measured, for the player's curiosity and the browser tests. Times are in
  // milliseconds since the page was asked for; frameMs is the game's own work in each frame,
  // frameIntervalMs the time from one frame to the next (drawing included).
  const reel = (window.reel = {
    loadingShownMs: null,
    firstFrameMs: null,
    playableMs: null,
    frameMs: [],
    frameIntervalMs: [],
    saves: { syncs: 0, syncing: false, pending: false, error: null },
    stopped: false,
    failed: null,
  });

  function fail(text) {
    reel.failed = text;
    loading.classList.remove('gone');
    note.textContent = text;
  }

  // Saves: every change in /save is copied to IndexedDB after the frame that made it.
  let lastStamp = 0;
  function newestStamp() {
    let newest = 0;
    for (const name of FS.readdir('/save')) {
      if (name === '.' || name === '..') continue;
      const stat = FS.stat('/save/' + name);
      newest = Math.max(newest, stat.mtime.getTime());
    }
    return newest;
  }
  function syncSaves() {
    const saves = reel.saves;
    if (saves.syncing) {
      saves.pending = true;
      return;
    }
    saves.syncing = true;
    saves.pending = false;
    FS.syncfs(false, (error) => {
      saves.syncing = false;
      saves.syncs += 1;
      if (error) {
        saves.error = String(error);
        console.error('saves: copying to lasting storage failed: ' + error);
      }
      if (saves.pending) syncSaves();
    });
  }
  reel.syncSaves = syncSaves;
  // The game's state (the same members as a headless run's --dump-state) and where a named
  // UI element sits on the page, in page pixels.
  reel.state = () => JSON.parse(Module.ccall('reel_state', 'string', [], []));
  reel.element = (name) => JSON.parse(Module.ccall('reel_element', 'string', ['string'], [name]));
  // True once every change so far is in lasting storage.
  reel.savesSettled = () => !reel.saves.syncing && !reel.saves.pending && newestStamp() <= lastStamp;

  let lastFrameAt = null;
  function keep(list, value) {
    list.push(value);
    if (list.length > 4000) list.splice(0, 2000);
  }

  // The loading screen is the page's first paint.
  try {
    new PerformanceObserver((entries) => {
      for (const entry of entries.getEntries())
        if (reel.loadingShownMs === null) reel.loadingShownMs = entry.startTime;
    }).observe({ type: 'paint', buffered: true });
  } catch (error) {
    console.warn('no paint timing in this browser: ' + error);
  }

  const Module = (window.Module = {
    canvas,
    arguments: ['--assets', '/assets', '--save-dir', '/save'].concat(
      new URLSearchParams(location.search).has('seed')
        ? ['--seed', String(parseInt(new URLSearchParams(location.search).get('seed'), 10) || 1)]
        : []),
    preRun: [
      () => {
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
        Module.addRunDependency('saves');
        FS.syncfs(true, (error) => {
          if (error) console.error('saves: reading lasting storage failed: ' + error);
          lastStamp = newestStamp();
          Module.removeRunDependency('saves');
        });
      },
    ],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = Math.round((100 * m[1]) / m[2]) + '%';
    },
    monitorRunDependencies: () => {},
    onAbort: (what) => fail('The game stopped: ' + what),
    reelFirstFrame: () => {
      reel.firstFrameMs = performance.now();
      loading.classList.add('gone');
      canvas.focus();
    },
    reelPlayable: () => {
      reel.playableMs = performance.now();
    },
    reelFrameDone: (ms) => {
      const now = performance.now();
      if (lastFrameAt !== null) keep(reel.frameIntervalMs, now - lastFrameAt);
      lastFrameAt = now;
      keep(reel.frameMs, ms);
    },
    reelAfterFrame: () => {
      const stamp = newestStamp();
      if (stamp > lastStamp) {
        lastStamp = stamp;
        syncSaves();
      }
    },
    reelStopped: () => {
      reel.stopped = true;
      syncSaves();
    },
  });

  // A JavaScript error thrown out of the game (out of main before its first frame, or out
  // of a frame) stops it for good: say so on the page, rather than show a loading screen
  // that never ends.
  window.addEventListener('error', (event) => {
    if (reel.failed === null && !reel.stopped) fail('The game stopped: ' + (event.message || event.error));
  });

  // A tab going away may never come back: what is saved goes to lasting storage now.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && window.FS) syncSaves();
  });
  window.addEventListener('pagehide', () => {
    if (window.FS) syncSaves();
  });
  if (!window.WebGL2RenderingContext) fail('This browser has no WebGL 2, which the game needs.');
})();
