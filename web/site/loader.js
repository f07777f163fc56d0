// The page around the app: asset packs into the app's file system, the saved data in the
// browser's storage, the start button that lets sound begin, fullscreen and landscape, the
// browser's back as the app's back key, links in new tabs, the local information page, and the
// offline cache. The app itself is the same program as on the desktop (tinselhop.js/.wasm).
'use strict';

(function () {
  const status = document.getElementById('status');
  const startButton = document.getElementById('start');
  const cover = document.getElementById('cover');
  const canvas = document.getElementById('canvas');
  const pageFrame = document.getElementById('page');
  const ASSETS = '/assets';
  const SAVES = '/saves';

  // Which density of pictures this screen wants: the app picks "@2x" files when the screen has
  // 1.5 or more pixels per content unit (the content is 960 × 640 units, letterboxed).
  function wantsDensePictures() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(window.innerWidth, window.innerHeight) * ratio;
    const h = Math.min(window.innerWidth, window.innerHeight) * ratio;
    return Math.min(w / 960, h / 640) >= 1.5;
  }
  const dense = wantsDensePictures();

  // ---- asset packs ---------------------------------------------------------------------------
  // packs/index.json lists the packs: {name, file, bytes, files: [[path, offset, length], ...]}.
  // "core" holds what the menu and every scene share; "songN" what song N adds. Each has a
  // "@2x" twin with the dense pictures, fetched only where the screen uses them.
  let packIndex = null;
  const packState = {};  // name -> 'loading' | 'ready' | 'failed'
  let bytesFetched = 0;

  async function fetchIndex() {
    const response = await fetch('packs/index.json');
    if (!response.ok) throw new Error('packs/index.json: ' + response.status);
    packIndex = await response.json();
  }

  function writeFiles(pack, data) {
    for (const [path, offset, length] of pack.files) {
      // Paths are below the asset root, but for the few system files (fonts) named in full.
      const full = path.startsWith('/') ? path : ASSETS + '/' + path;
      Module.FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
      Module.FS.writeFile(full, new Uint8Array(data, offset, length), { canOwn: true });
    }
  }

  async function fetchPack(name) {
    const pack = packIndex.packs.find((p) => p.name === name);
    if (!pack) return;  // a folder without files of this density
    const response = await fetch('packs/' + pack.file);
    if (!response.ok) throw new Error(pack.file + ': ' + response.status);
    const data = await response.arrayBuffer();
    bytesFetched += data.byteLength;
    writeFiles(pack, data);
  }

  async function loadPack(name) {
    if (packState[name] === 'ready' || packState[name] === 'loading') return;
    packState[name] = 'loading';
    try {
      await fetchPack(name);
      if (dense) await fetchPack(name + '@2x');
      packState[name] = 'ready';
    } catch (error) {
      console.warn('pack ' + name + ' could not be loaded: ' + error.message);
      packState[name] = 'failed';
    }
  }

  // Asked by the app (see engine/platform/browser_packs.cpp): 0 not asked, 1 loading, 2 ready,
  // 3 failed (the app then goes on and logs what is missing, as with a missing file).
  window.tinselPacks = {
    request(name) { loadPack(name); },
    state(name) {
      switch (packState[name]) {
        case 'loading': return 1;
        case 'ready': return 2;
        case 'failed': return 3;
        default: return packIndex && !packIndex.packs.some((p) => p.name === name) ? 2 : 0;
      }
    },
  };

  // ---- saved data ----------------------------------------------------------------------------
  // The documents folder lives in IndexedDB; the app calls tinselSave.flush() after each save.
  let syncing = false, syncAgain = false;
  window.tinselSave = {
    flush() {
      if (syncing) { syncAgain = true; return; }
      syncing = true;
      Module.FS.syncfs(false, (error) => {
        syncing = false;
        if (error) console.warn('saving to the browser storage failed: ' + error);
        if (syncAgain) { syncAgain = false; window.tinselSave.flush(); }
      });
    },
  };

  function mountSaves() {
    return new Promise((resolve) => {
      Module.FS.mkdirTree(SAVES);
      Module.FS.mount(Module.IDBFS, {}, SAVES);
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn('the browser storage could not be read: ' + error);
        resolve();
      });
    });
  }

  // ---- links and the local page --------------------------------------------------------------
  window.tinselLinks = {
    open(url) {
      const opened = window.open(url, '_blank', 'noopener');
      return opened !== null || url.startsWith('mailto:');
    },
  };
  // The local information page shows in a frame over the app's panel, at the panel's place.
  window.tinselPage = {
    show(path, x, y, w, h) {
      const data = Module.FS.readFile(path);
      const blob = new Blob([data], { type: 'text/html' });
      if (pageFrame.dataset.url) URL.revokeObjectURL(pageFrame.dataset.url);
      pageFrame.dataset.url = URL.createObjectURL(blob);
      pageFrame.src = pageFrame.dataset.url;
      window.tinselPage.place(x, y, w, h);
      pageFrame.style.display = 'block';
    },
    place(x, y, w, h) {
      const r = canvas.getBoundingClientRect();
      const sx = r.width / canvas.width, sy = r.height / canvas.height;
      Object.assign(pageFrame.style, { left: r.left + x * sx + 'px', top: r.top + y * sy + 'px',
        width: w * sx + 'px', height: h * sy + 'px' });
    },
    hide() {
      pageFrame.style.display = 'none';
      pageFrame.removeAttribute('src');
    },
  };
  // Links inside the page open in a new tab, like every other link of the app.
  pageFrame.addEventListener('load', () => {
    try {
      const doc = pageFrame.contentDocument;
      if (!doc) return;
      const base = doc.createElement('base');
      base.target = '_blank';
      doc.head.appendChild(base);
    } catch (e) { /* a page of another origin keeps its own links */ }
  });

  // ---- the back key --------------------------------------------------------------------------
  // One extra history entry stands in front of the page: the browser's back (or Android's back
  // gesture) pops it, the app hears its back key, and the entry is pushed again.
  let backReady = false;
  function armBack() {
    history.pushState({ tinsel: true }, '');
    backReady = true;
  }
  // The app asked to end (back twice in the menu): leave the page as the back button would.
  window.tinselLeave = () => {
    backReady = false;
    history.go(-2);
  };
  window.addEventListener('popstate', () => {
    if (!backReady) return;
    if (Module._tinsel_back_key) Module._tinsel_back_key();
    armBack();
  });

  // ---- start: sound needs a gesture ----------------------------------------------------------
  function resumeAudio() {
    const contexts = [];
    if (Module.SDL2 && Module.SDL2.audioContext) contexts.push(Module.SDL2.audioContext);
    for (const c of contexts) if (c.state !== 'running') c.resume();
  }
  function goFullscreen() {
    const el = document.documentElement;
    const request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(el, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => { /* the browser said no: play in the page */ });
  }
  startButton.addEventListener('click', () => {
    resumeAudio();
    goFullscreen();
    cover.style.display = 'none';
    document.body.classList.add('playing');
    canvas.focus();
    armBack();
  });
  // Every later touch resumes sound too (a phone may suspend it when the page was hidden).
  ['touchstart', 'mousedown', 'keydown'].forEach((type) =>
    window.addEventListener(type, resumeAudio, { passive: true, capture: true }));
  // No page scroll, zoom or selection steals a gesture.
  ['touchmove', 'gesturestart', 'dblclick'].forEach((type) =>
    document.addEventListener(type, (e) => { if (e.target !== pageFrame) e.preventDefault(); }, { passive: false }));

  // ---- the app module ------------------------------------------------------------------------
  window.Module = {
    canvas,
    arguments: [],
    preRun: [function () {
      Module.addRunDependency('tinsel-files');
      (async () => {
        await mountSaves();
        await fetchIndex();
        await loadPack('core');
        status.textContent = '';
        Module.removeRunDependency('tinsel-files');
      })().catch((error) => {
        status.textContent = 'Sorry, the game could not be loaded. Please try again.';
        console.error(error);
      });
    }],
    postRun: [function () { appStarted = true; }],
    onRuntimeInitialized() {
      startButton.disabled = false;
      startButton.focus();
      registerOfflineCache();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
  };

  // Test hooks for the browser tests: what the page fetched and what the app reports, read
  // without guessing.
  window.tinselPageInfo = () => ({ bytesFetched, dense, packs: Object.assign({}, packState) });
  function withString(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const memory = Module._malloc(size);
    Module.stringToUTF8(text, memory, size);
    try { return use(memory); } finally { Module._free(memory); }
  }
  let appStarted = false;
  window.tinselTest = {
    // null until the app runs.
    state: () => (appStarted ? JSON.parse(Module.UTF8ToString(Module._tinsel_test_state())) : null),
    centre: (name) => appStarted && withString(name, (p) => JSON.parse(Module.UTF8ToString(Module._tinsel_test_centre(p)))),
    hasScene: (name) => appStarted && withString(name, (p) => Module._tinsel_test_has_scene(p) === 1),
    // The frame benchmark's song 3 at its busiest (null unless song 3 is on screen).
    song3Busy: () => appStarted && JSON.parse(Module.UTF8ToString(Module._tinsel_test_song3_busy())),
    song3Counts: () => appStarted && JSON.parse(Module.UTF8ToString(Module._tinsel_test_song3_counts())),
  };

  // The offline cache (a plain service worker: the page needs no special server headers). It
  // fetches the whole site, so it starts once the menu's own files are in.
  function registerOfflineCache() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline cache: ' + e.message));
  }
})();
