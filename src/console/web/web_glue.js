// The page's side of the web front end (web_front_end.cpp, web_audio_out.cpp, web_storage.cpp):
// the picture's changes and the screen's text handed to the page, the key events, the one timer a
// sleep needs, Web Audio tones and the browser's storage. Put in front of the generated script;
// the page gives Module.torvakPage (torvak-page.js).

Module.torvakGlue = (() => {
  const dataFolder = '/torvak';
  const scoreFile = dataFolder + '/TORVAK.HS';
  const keysKept = 64;
  const toneLevel = 0.2;
  const toneLead = 0.05;  // seconds between scheduling a tone and its sound
  const quietBeforeSuspend = 2;  // seconds of silence after which the sound is suspended
  const pictureWidth = 720;
  const pictureHeight = 400;
  // What the tests and figures read: times on the page's clock (performance.now), and whether the
  // game waits for a key now.
  const stats = {frames: 0, lastDrawAt: 0, lastPaintAt: 0, lastFrameAt: 0, lastKeyAt: 0, tones: 0,
                 lastToneHz: 0, lastDrawn: null, waitingForKey: false};
  Module.torvakStats = stats;

  const page = Module.torvakPage;
  const keys = [];
  let wake = null;
  let wakeOnKey = false;
  let audio = null;
  let clockToAudio = null;  // audio time minus clock time, kept while tones follow each other
  let quietTimer = 0;
  let soundStarted = false;  // a key press has let the sound start
  let poked = false;  // news other than a key (a table's) ends the wait under way or the next

  function warn(text, error) {
    console.warn('TORVAK: ' + text + (error ? ': ' + error : ''));
  }

  // The audio device rests after a while of silence, as the SDL sound's does.
  function restAfter(seconds) {
    clearTimeout(quietTimer);
    quietTimer = setTimeout(() => audio.suspend(), seconds * 1000);
  }

  function startSound() {
    if (Module.torvakMute || soundStarted) return;
    try {
      if (!audio) {
        audio = new AudioContext();
        audio.onstatechange = () => {
          if (audio.state === 'running') soundStarted = true;
        };
      }
      if (audio.state === 'suspended') audio.resume();
      restAfter(quietBeforeSuspend);
    } catch (error) {
      warn('no sound', error);
      Module.torvakMute = true;
    }
  }

  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
        (event.metaKey ? 8 : 0) | (event.getModifierState('AltGraph') ? 16 : 0);
  }

  function queueKey(code, key, bits, at) {
    stats.lastKeyAt = at;
    if (keys.length < keysKept) keys.push({code, key, bits});
    if (wake && wakeOnKey) wake();
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    const altGraph = event.getModifierState('AltGraph');
    const shortcut = (event.ctrlKey || event.metaKey || event.altKey) && !altGraph;
    // The browser keeps its shortcuts, full screen and developer tools; the game gets the rest.
    if (!shortcut && event.code !== 'F11' && event.code !== 'F12') event.preventDefault();
    queueKey(event.code, event.key, modifierBits(event), event.timeStamp);
    // Browsers start sound only for a key press; the key goes to the game first, as making the
    // audio context can take a good part of a second.
    if (!soundStarted) setTimeout(startSound, 0);
  }
  window.addEventListener('keydown', onKeyDown);

  // --- The browser's storage: the data folder is IDBFS; each file goes up and down whole. ---

  function withStore(mode, work, durability = 'strict') {
    return new Promise((resolve, reject) => {
      IDBFS.getDB(dataFolder, (error, db) => {
        if (error) return reject(error);
        let transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], mode, {durability});
        } catch (failure) {
          return reject(failure);
        }
        transaction.onerror = (event) => {
          event.preventDefault();
          reject(transaction.error);
        };
        transaction.onabort = () => reject(transaction.error);
        work(transaction.objectStore(IDBFS.DB_STORE_NAME), transaction, resolve, reject);
      });
    });
  }

  // Every read and write of the storage waits for the ones before it, so that the storage takes
  // the files in the order the game wrote them.
  let queue = Promise.resolve();
  let untold = 0;  // the failure of a write that the game has not been told of yet

  function inTurn(work) {
    const done = queue.then(work);
    queue = done.catch(() => {});
    return done;
  }

  function pull(path) {
    return inTurn(() => withStore('readonly', (store, transaction, resolve, reject) => {
      IDBFS.loadRemoteEntry(store, path, (error, entry) => {
        if (error) return reject(error);
        if (!entry) {
          // Removed in the storage (by another tab): gone here too.
          if (FS.analyzePath(path).exists) FS.unlink(path);
          return resolve();
        }
        if (!FS.isFile(entry.mode)) return resolve();
        IDBFS.storeLocalEntry(path, entry, (failure) => failure ? reject(failure) : resolve());
      });
    })).catch((error) => warn('cannot read ' + path + ' from the browser storage', error));
  }

  // Stores the file as it is when its turn comes (a transaction that fails leaves the storage as
  // it was); 0, `full` when the storage is full, or `failed`.
  function store(path, durability, full, failed) {
    return withStore('readwrite', (store, transaction, resolve, reject) => {
      transaction.oncomplete = () => resolve();
      if (!FS.analyzePath(path).exists) {
        // Removed here: removed in the storage too.
        IDBFS.removeRemoteEntry(store, path, (failure) => failure && reject(failure));
        return;
      }
      IDBFS.loadLocalEntry(path, (error, entry) => {
        if (error) return reject(error);
        IDBFS.storeRemoteEntry(store, path, entry, (failure) => failure && reject(failure));
      });
    }, durability).then(() => 0, (error) => {
      warn('cannot keep ' + path + ' in the browser storage', error);
      return error && error.name === 'QuotaExceededError' ? full : failed;
    });
  }

  function tell() {
    const failure = untold;
    untold = 0;
    return failure;
  }

  // The scores are flushed to the disk, and waited for, before the game goes on; they are stored
  // only when every file handed over before them was, so that a saved game that the storage
  // refused cannot stand beside the scores it was to keep from going in twice. The saved game,
  // written at every wait, is handed over without waiting: a failure of it is told at the next
  // hand-over. Resolves to 0, `full` when the storage is full, or `failed`.
  function push(path, full = 0, failed = 0) {
    const scores = path === scoreFile;
    const stored = inTurn(() => {
      if (scores && untold) return untold;
      return store(path, scores ? 'strict' : 'relaxed', full, failed);
    }).then((failure) => {
      if (failure && !untold) untold = failure;
    });
    return scores ? stored.then(tell) : Promise.resolve(tell());
  }

  // Before main: the folder with what the storage holds, and an empty score file the first time.
  function mountStorage() {
    // A page that shows a host's table keeps no files, and has no storage linked in.
    if (typeof IDBFS === 'undefined') return;
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('torvak-storage');
    FS.syncfs(true, (error) => {
      if (error) warn('cannot read the browser storage', error);
      const made = FS.analyzePath(scoreFile).exists ? Promise.resolve() :
                                                       (FS.writeFile(scoreFile, new Uint8Array(0)), push(scoreFile));
      made.then(() => removeRunDependency('torvak-storage'));
    });
  }
  Module.preRun = [].concat(Module.preRun || [], mountStorage);

  return {
    // The 720 x 400 RGBA picture at `pointer` changed in this rectangle.
    draw(pointer, x, y, width, height) {
      const picture = new Uint8ClampedArray(HEAPU8.buffer, pointer, pictureWidth * pictureHeight * 4);
      // The first picture after a key: when it is shown is worth knowing.
      const frameWanted = stats.lastKeyAt > stats.lastDrawAt;
      page.paint(picture, x, y, width, height, frameWanted);
      stats.frames += 1;
      stats.lastDrawn = {x, y, width, height};
      stats.lastDrawAt = performance.now();
    },

    // When the page painted the picture ('painted') and showed it ('frame'), on its clock.
    painted(kind, at) {
      if (kind === 'painted') stats.lastPaintAt = at;
      else stats.lastFrameAt = at;
    },

    // The oldest key event: its code and key into the two buffers, its modifiers as the answer;
    // -1 when none is waiting.
    nextKey(codePointer, codeSize, keyPointer, keySize) {
      const event = keys.shift();
      if (!event) return -1;
      stats.waitingForKey = false;
      stringToUTF8(event.code, codePointer, codeSize);
      stringToUTF8(event.key, keyPointer, keySize);
      return event.bits;
    },

    // Resolves after `milliseconds` (negative: no limit), or at the next key if `onKey`.
    sleep(milliseconds, onKey) {
      return new Promise((resolve) => {
        let timer = 0;
        wake = () => {
          wake = null;
          if (timer) clearTimeout(timer);
          resolve();
        };
        wakeOnKey = onKey;
        if (onKey && keys.length > 0) return wake();
        if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
      });
    },

    // Ends the wait under way, or else the next one, without a key.
    poke() {
      poked = true;
      if (wake) wake();
    },

    // Whether a poke came since the last look.
    takePoke() {
      const was = poked;
      poked = false;
      return was;
    },

    // Row 1..25 of the screen shows `text` (80 characters, UTF-8 from code page 437) from now on.
    screenRow(row, text) {
      page.screenRow(row, text);
    },

    waitingForKey() {
      stats.waitingForKey = true;
      page.waitingForKey();
    },

    typing(typing) {
      page.typing(typing);
    },

    toggleFullScreen() {
      page.toggleFullScreen();
    },

    // A key of the page's own (a touch key, a tap, the name field), as if typed: `code` names the
    // key's place ('' for a character alone), `key` what it types, as in a KeyboardEvent.
    pressKey(code, key) {
      queueKey(code, key, 0, performance.now());
    },

    startSound,

    // The page's sound switch: off silences at once, tones already planned too.
    setSound(on) {
      Module.torvakMute = !on;
      if (!on && audio && audio.state === 'running') audio.suspend();
      if (on) startSound();
    },

    soundState() {
      return audio ? audio.state : 'none';
    },

    // 0 until a key press has started the sound.
    sampleRate() {
      return soundStarted && !Module.torvakMute && audio.state !== 'closed' ? audio.sampleRate : 0;
    },

    // A square wave of `seconds` that starts `startIn` seconds from now on the game's clock.
    // Tones that follow each other on the clock follow each other exactly in the sound too.
    tone(startIn, freqHz, seconds) {
      if (audio.state === 'suspended') audio.resume();
      restAfter(Math.max(0, startIn) + seconds + quietBeforeSuspend);
      const now = audio.currentTime;
      const clockNow = performance.now() / 1000;
      const wanted = now + toneLead - clockNow;
      if (clockToAudio === null || Math.abs(clockToAudio - wanted) > toneLead) clockToAudio = wanted;
      const at = Math.max(now, clockNow + startIn + clockToAudio);
      const ramp = Math.min(0.001, seconds / 4);
      const oscillator = new OscillatorNode(audio, {type: 'square', frequency: freqHz});
      const gain = new GainNode(audio, {gain: 0});
      gain.gain.setValueAtTime(0, at);
      gain.gain.linearRampToValueAtTime(toneLevel, at + ramp);
      gain.gain.setValueAtTime(toneLevel, at + seconds - ramp);
      gain.gain.linearRampToValueAtTime(0, at + seconds);
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start(at);
      oscillator.stop(at + seconds);
      stats.tones += 1;
      stats.lastToneHz = freqHz;
    },

    pull,
    push,

    // Why the game is not kept, for the page's status line; '' when it is.
    notice(text) {
      page.notice(text);
    },

    ended(status) {
      page.ended(status);
    },

    // The page's parameter of this name is wrong.
    badParameter(name) {
      page.badParameter(name);
    },
  };
})();
