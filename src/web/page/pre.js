// Runs in the page before the game's main: the page's address as the game's
// options, the save directory loaded from IndexedDB (and written back after
// the frames that change it), one tab per save, the download's progress and
// the sound that browsers keep suspended until the first tap.

// ?scene=Main&dev&lang=English&seed=N, as on the desktop's command line.
Module.arguments = (function () {
  const q = new URLSearchParams(window.location.search);
  const args = [];
  if (q.has('scene')) args.push('--scene', q.get('scene'));
  if (q.has('dev')) args.push('--dev');
  if (q.has('lang')) args.push('--system-language', q.get('lang'));
  if (q.has('seed')) args.push('--seed', q.get('seed'));
  return args;
})();

Module.canvas = document.getElementById('canvas');
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.log(text); };

const tapbladePage = {
  status: document.getElementById('status'),
  bar: document.getElementById('bar'),
  overlay: document.getElementById('overlay'),
  say(text) { if (this.status) this.status.textContent = text; },
  progress(share) { if (this.bar) this.bar.style.width = Math.round(share * 100) + '%'; },
};

// Emscripten reports the data download as "Downloading data... (loaded/total)".
Module.setStatus = function (text) {
  const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  if (m) {
    const loaded = Number(m[1]), total = Number(m[2]);
    tapbladePage.progress(total > 0 ? loaded / total : 0);
    tapbladePage.say('불러오는 중 · Loading ' + (loaded / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB');
  }
};

Module.tapbladeShowError = function (message) {
  document.body.classList.add('stopped');
  tapbladePage.overlay.hidden = false;
  tapbladePage.progress(1);
  tapbladePage.say(message);
  window.tapbladeError = message;
};
Module.tapbladeStarted = function () {
  tapbladePage.overlay.hidden = true;
  window.tapbladeReady = true;
};
Module.tapbladeEnded = function () {
  Module.tapbladeShowError('게임이 끝났습니다. 다시 하려면 페이지를 새로 고치세요. · The game has ended: reload the page to play again.');
};

// The save: /save lives in IndexedDB. A write to a file in it asks for a
// write-back; write-backs come at most once a second (the writes of the
// frames in between go together), and at once when the page is hidden or
// closed (the last chance the browser gives).
Module.tapbladeStorage = {
  // Only a page that loaded the save writes it back: a write-back also
  // deletes what it does not find, and a refused tab's /save is empty.
  loaded: false,
  dirty: false,   // a pass changed /save since the last write-back began
  busy: false,    // a write-back is in flight
  timer: null,
  last: 0,        // when the last write-back began (ms)
  flushes: 0,     // write-backs finished, for the page's tests
  failures: 0,
  wrote() {
    this.dirty = true;
    this.schedule();
  },
  schedule() {
    if (this.timer !== null || this.busy) return;
    const wait = Math.max(0, 1000 - (Date.now() - this.last));
    this.timer = setTimeout(() => { this.timer = null; this.flush(); }, wait);
  },
  flush() {
    if (!this.loaded || this.busy || !this.dirty) return;
    this.dirty = false;
    this.busy = true;
    this.last = Date.now();
    FS.syncfs(false, (err) => {
      this.busy = false;
      if (err) {
        this.failures++;
        this.dirty = true;
        console.log('page: cannot write the save to IndexedDB: ' + err);
      } else {
        this.flushes++;
      }
      if (this.dirty) this.schedule();
    });
  },
  flushNow() {
    if (!this.loaded) return;
    if (this.timer !== null) { clearTimeout(this.timer); this.timer = null; }
    // Even with a write-back in flight: the newest frames must go too.
    this.dirty = false;
    FS.syncfs(false, (err) => {
      if (err) console.log('page: cannot write the save to IndexedDB: ' + err);
      else this.flushes++;
    });
  },
};
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') Module.tapbladeStorage.flushNow();
});
window.addEventListener('pagehide', () => Module.tapbladeStorage.flushNow());

// Browsers start sound suspended until the player touches the page.
function tapbladeResumeAudio() {
  const ctx = Module.SDL2 && Module.SDL2.audioContext;
  if (ctx && ctx.state === 'suspended') ctx.resume();
}
for (const kind of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(kind, tapbladeResumeAudio, true);

Module.preRun = Module.preRun || [];
// Every change to a file under /save passes through one of these: the store's
// writes and truncations, the log's appends, a backup's rename.
function tapbladeWatchSave() {
  const inSave = (p) => typeof p === 'string' && p.startsWith('/save/');
  const watch = (name, pathOf) => {
    const original = FS[name];
    FS[name] = function () {
      const result = original.apply(this, arguments);
      if (inSave(pathOf.apply(null, arguments))) Module.tapbladeStorage.wrote();
      return result;
    };
  };
  watch('write', (stream) => stream && stream.path);
  watch('truncate', (p) => (typeof p === 'string' ? p : p && p.path));
  watch('ftruncate', (fd) => { const s = FS.getStream(fd); return s && s.path; });
  watch('unlink', (p) => p);
  watch('rename', (from) => from);
  watch('mknod', (p) => p);
}

Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('tapblade-save');
  const load = function () {
    tapbladePage.say('저장 불러오는 중 · Loading the save');
    FS.syncfs(true, (err) => {
      if (err) {
        Module.tapbladeShowError('저장을 불러올 수 없습니다 · Cannot load the save from this browser\'s storage: ' + err);
        return;  // the game never starts on a save it could not read
      }
      // Only now: the load's own writes must not send a half-loaded
      // directory back (a write-back also deletes what it does not find).
      tapbladeWatchSave();
      Module.tapbladeStorage.loaded = true;
      removeRunDependency('tapblade-save');
    });
  };
  // One tab per save, as one program per data directory on the desktop: the
  // lock is held for as long as this page lives.
  if (!navigator.locks) {
    console.log('page: this browser has no Web Locks: a second tab is not kept off the save');
    load();
    return;
  }
  // A page being reloaded lets go of its lock a moment after the new one
  // asks: wait a little for it before taking the save for another tab's.
  const patience = new AbortController();
  const giveUp = setTimeout(() => patience.abort(), 3000);
  navigator.locks.request('tapblade-save', { signal: patience.signal }, () => {
    clearTimeout(giveUp);
    load();
    return new Promise(() => {});  // held until the page goes
  }).catch((err) => {
    if (err && err.name !== 'AbortError') {
      Module.tapbladeShowError('이 탭의 잠금을 얻을 수 없습니다 · Cannot lock the save for this tab: ' + err);
      return;
    }
    Module.tapbladeShowError('tapblade가 이미 다른 탭에서 열려 있습니다. 그 탭을 닫고 이 페이지를 새로 고치세요. · ' +
      'tapblade is already open in another tab on this save: close that tab, then reload this page.');
  });
});
