// Runs inside the game's script before the game starts: where the content and the saves live,
// keeping the saves in the browser's persistent storage (and asking it not to clear them), the
// page's messages in the game's language and unlocking sound on the first touch. The canvas is the game's window and fills the page; the game letterboxes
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
    Module.readStoredLanguage();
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
      if (error) {
        Module.storageProblem(isQuota(error) ? 'full' : 'refused', error);
      } else {
        Module.savesSynced++;
        Module.readStoredLanguage();
        Module.askToKeepSaves();
      }
      if (again) { again = false; Module.syncSaves(); }
    });
  };
  function isQuota(error) {
    var name = (error && (error.name || (error.target && error.target.error && error.target.error.name))) || '';
    return /quota/i.test(name) || /quota/i.test(String(error && error.message));
  }
})();

// The page speaks the game's language: the one the player chose, else the one the game found at
// its first start, else the browser's.
Module.readStoredLanguage = function () {
  try {
    var prefs = JSON.parse(FS.readFile('/saves/' + Module.productFolder() + '/prefs.json', { encoding: 'utf8' }));
    var language = prefs.SLanguageChosen || prefs.SLanguageL;
    if (language && language !== Module.language && PageWords[language]) {
      Module.language = language;
      Module.showPageWords();
    }
  } catch (e) {
    // Nothing stored yet.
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
    ? Module.pageWord('web_storage_full')
    : Module.pageWord('web_storage_refused');
  notice.style.display = 'block';
  clearTimeout(Module.noticeTimer);
  Module.noticeTimer = setTimeout(function () { notice.style.display = 'none'; }, 8000);
};

// A browser may clear a site's storage when it runs short of room, unless the site's storage is
// persistent. It is asked for once the player has touched the page and has progress to keep: some
// browsers ask the player, and a question out of the blue at the first load would be refused. A
// refusal changes nothing (the saves are kept as before, at the browser's discretion), so it is
// only logged.
Module.playerTouched = false;
Module.persistAsked = false;
Module.askToKeepSaves = function () {
  var storage = navigator.storage;
  if (Module.persistAsked || !Module.playerTouched || !storage || typeof storage.persist !== 'function') return;
  Module.persistAsked = true;
  Promise.resolve(typeof storage.persisted === 'function' ? storage.persisted() : false)
    .then(function (already) { return already || storage.persist(); })
    .then(function (granted) {
      Module.storagePersistent = !!granted;
      console.log('saves: the browser ' + (granted ? 'keeps' : 'may clear') + ' the saved progress when short of room');
    }, function (error) {
      Module.storagePersistent = false;
      console.log('saves: the browser did not say whether it keeps the saved progress: ' + (error && (error.message || error)));
    });
};

// Browsers start sound suspended until the player touches the page; a touch, click or key
// resumes it. The page listens until the sound runs: a resume the browser refuses (the event did
// not count as the player's) leaves it waiting for the next one.
(function () {
  var kinds = ['touchend', 'pointerup', 'keydown'];
  function done() {
    kinds.forEach(function (kind) { window.removeEventListener(kind, unlock, true); });
  }
  function unlock() {
    Module.playerTouched = true;
    if (Module.savesSynced > 0) Module.askToKeepSaves();
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context) return;  // sound not open yet: the next touch tries again
    if (context.state === 'running') { done(); return; }
    Promise.resolve(context.resume()).then(function () {
      if (context.state === 'running') done();
    }, function () {});
  }
  kinds.forEach(function (kind) { window.addEventListener(kind, unlock, true); });
})();
