// Runs inside the game's script before the game starts: where the content and the saves live,
// keeping the saves in the browser's persistent storage, the page's messages and unlocking sound
// on the first touch. The canvas is the game's window and fills the page; the game letterboxes
// its picture inside it and follows the page's size.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SR_CONTENT_DIR = '/content';
  ENV.XDG_DATA_HOME = '/saves';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  // The saves are read from the browser's storage before the game's first frame.
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) Module.storageProblem('refused', error);
    removeRunDependency('saves');
  });
});

// Called by the game after every save: copies the saves to the browser's storage. A copy asked
// for while one runs follows it, so the last save always reaches the storage.
Module.savesSynced = 0;
(function () {
  var running = false, again = false;
  Module.syncSaves = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) Module.storageProblem(isQuota(error) ? 'full' : 'refused', error);
      else Module.savesSynced++;
      if (again) { again = false; Module.syncSaves(); }
    });
  };
  function isQuota(error) {
    var name = (error && (error.name || (error.target && error.target.error && error.target.error.name))) || '';
    return /quota/i.test(name) || /quota/i.test(String(error && error.message));
  }
})();

// The page's words come from the game's word table, in the game's language.
Module.pageWord = function (key, fallback) {
  try {
    var language = 'EN';
    try {
      var prefs = JSON.parse(FS.readFile('/saves/' + Module.productFolder() + '/prefs.json', { encoding: 'utf8' }));
      language = prefs.SLanguageChosen || prefs.SLanguageL || language;
    } catch (e) {
      if (/^ru\b/i.test(navigator.language || '')) language = 'RU';
    }
    if (!Module.words) {
      var xml = FS.readFile('/content/localisation/words.xml', { encoding: 'utf8' });
      Module.words = new DOMParser().parseFromString(xml, 'application/xml');
    }
    var entry = Module.words.querySelector(language + '[Key="' + key + '"]') ||
                Module.words.querySelector('EN[Key="' + key + '"]');
    return entry ? entry.getAttribute('Word') : fallback;
  } catch (e) {
    return fallback;
  }
};
Module.productFolder = function () {
  var folders = FS.readdir('/saves').filter(function (name) { return name !== '.' && name !== '..'; });
  return folders.length ? folders[0] : '';
};

// A full or refused storage is said on the page for a while; the game goes on, and its progress
// stays for as long as the tab is open.
Module.storageProblem = function (kind, error) {
  console.warn('saves: the browser ' + (kind === 'full' ? 'has no room for' : 'refused') +
               ' the saved progress: ' + (error && (error.message || error.name || error)));
  Module.storageState = kind;
  var notice = document.getElementById('notice');
  if (!notice) return;
  notice.textContent = kind === 'full'
    ? Module.pageWord('web_storage_full', 'The browser has no room left: your progress is kept only until this page closes.')
    : Module.pageWord('web_storage_refused', 'The browser does not allow saving: your progress is kept only until this page closes.');
  notice.style.display = 'block';
  clearTimeout(Module.noticeTimer);
  Module.noticeTimer = setTimeout(function () { notice.style.display = 'none'; }, 8000);
};

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  var turn = document.getElementById('turn-text');
  if (turn) turn.textContent = Module.pageWord('web_turn_phone', turn.textContent);
});

// Browsers start sound suspended until the player touches the page; the first touch, click or
// key resumes it.
(function () {
  var kinds = ['touchend', 'pointerup', 'keydown'];
  function unlock() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context) return;  // sound not open yet: the next touch tries again
    if (context.state !== 'running') context.resume();
    kinds.forEach(function (kind) { window.removeEventListener(kind, unlock, true); });
  }
  kinds.forEach(function (kind) { window.addEventListener(kind, unlock, true); });
})();
