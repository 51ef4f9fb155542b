// The page around the game (an emscripten --js-library): hooking the canvas
// up and running the frames, page visibility, the network flag, links,
// sharing and the console. The C++ side calls the qw_* functions and
// receives events through its exported quartet_web_* functions; drawing,
// input, sound and storage have script libraries of their own beside this one.

var LibraryQuartetPage = {
  qw_install__deps: ['$QWDraw', '$QWInput'],
  qw_install: function() {
    var canvas = Module['canvas'] || document.getElementById('game');
    QWDraw.install(canvas);
    QWInput.install(canvas);
    window.addEventListener('resize', QWDraw.fit);
    window.addEventListener('orientationchange', QWDraw.fit);
    document.addEventListener('visibilitychange', function() {
      _quartet_web_visibility(document.hidden ? 1 : 0);
    });
    QWDraw.fit();
    // The frames, at the display's rate; a hidden page gets none from the browser.
    var tick = function() {
      requestAnimationFrame(tick);
      _quartet_web_frame();
    };
    requestAnimationFrame(tick);
  },

  qw_page_hidden: function() { return document.hidden ? 1 : 0; },

  qw_online: function() { return navigator.onLine === false ? 0 : 1; },

  qw_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // Sharing: the system's share sheet where there is one, else the clipboard.
  // The outcome comes back through quartet_web_shared: 1 shared, 2 copied,
  // 0 not possible.
  qw_share: function(text) {
    var message = UTF8ToString(text);
    var report = function(outcome) { _quartet_web_shared(outcome); };
    if (navigator.share) {
      navigator.share({ text: message }).then(function() { report(1); }, function(e) {
        // The player closing the sheet is no failure.
        report(e && e.name === 'AbortError' ? 1 : 0);
      });
      return;
    }
    var byHand = function() {
      var area = document.createElement('textarea');
      area.value = message;
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      var done = false;
      try { done = document.execCommand('copy'); } catch (e) {}
      document.body.removeChild(area);
      report(done ? 2 : 0);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(message).then(function() { report(2); }, byHand);
    } else {
      byHand();
    }
  },

  qw_log: function(text) { console.log('quartet: ' + UTF8ToString(text)); }
};

mergeInto(LibraryManager.library, LibraryQuartetPage);
