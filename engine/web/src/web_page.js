// The page around the game (an emscripten --js-library): hooking the canvas
// up and running the frames, page visibility, the network flag, links,
// sharing and the console. The C++ side calls the qw_* functions and
// receives events through its exported quartet_web_* functions; drawing,
// input, sound and storage have script libraries of their own beside this one.

var LibraryQuartetPage = {
  // The frames: at the display's rate while something is due, none while
  // nothing is. Each frame says when the next is due (milliseconds; 0: at
  // once, -1: not until something happens); input, a resize, the page shown
  // again or the network coming and going ask for one at once.
  $QWPage: {
    asked: 0,  // the animation frame asked for, if any
    timer: 0,  // a timeout that will ask for one

    wake: function() {
      if (QWPage.timer) {
        clearTimeout(QWPage.timer);
        QWPage.timer = 0;
      }
      if (QWPage.asked) return;
      QWPage.asked = requestAnimationFrame(QWPage.tick);
    },

    // A frame at once, in place of any asked for.
    now: function() {
      if (QWPage.asked) cancelAnimationFrame(QWPage.asked);
      if (QWPage.timer) clearTimeout(QWPage.timer);
      QWPage.asked = 0;
      QWPage.timer = 0;
      QWPage.tick();
    },

    tick: function() {
      QWPage.asked = 0;
      var due = _quartet_web_frame();
      if (due < 0) return;
      // Within a frame: the next animation frame; later: a timeout first,
      // then the animation frame after it (a hidden page gets none).
      if (due <= 16) {
        QWPage.wake();
        return;
      }
      QWPage.timer = setTimeout(function() {
        QWPage.timer = 0;
        QWPage.wake();
      }, due);
    }
  },

  // Moments of the start-up for the page's measurements (make bench-web).
  $QWMark: function(name) {
    if (window.performance && performance.mark) performance.mark('quartet:' + name);
  },

  qw_install__deps: ['$QWDraw', '$QWInput', '$QWPage', '$QWMark'],
  qw_install: function() {
    QWMark('install');
    var canvas = Module['canvas'] || document.getElementById('game');
    QWDraw.install(canvas);
    QWInput.install(canvas);
    var refit = function() {
      QWDraw.fit();
      QWPage.wake();
    };
    window.addEventListener('resize', refit);
    window.addEventListener('orientationchange', refit);
    document.addEventListener('visibilitychange', function() {
      _quartet_web_visibility(document.hidden ? 1 : 0);
      QWPage.wake();
    });
    window.addEventListener('online', QWPage.wake);
    window.addEventListener('offline', QWPage.wake);
    QWDraw.fit();
    QWPage.wake();
  },

  qw_frame_now__deps: ['$QWPage', '$QWMark'],
  qw_frame_now: function() {
    QWMark('built');
    QWPage.now();
  },

  qw_soon: function() { setTimeout(function() { _quartet_web_soon(); }, 0); },

  qw_page_hidden: function() { return document.hidden ? 1 : 0; },

  qw_online: function() { return navigator.onLine === false ? 0 : 1; },

  qw_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  qw_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // Sharing: the system's share sheet where there is one, else the clipboard.
  // The outcome comes back through quartet_web_shared: 1 shared, 2 copied,
  // 3 the sheet closed by the player, 0 not possible.
  qw_share__deps: ['$QWPage'],
  qw_share: function(text) {
    var message = UTF8ToString(text);
    var report = function(outcome) {
      _quartet_web_shared(outcome);
      QWPage.wake();
    };
    if (navigator.share) {
      navigator.share({ text: message }).then(function() { report(1); }, function(e) {
        // The player closing the sheet is no failure, and nothing was shared.
        report(e && e.name === 'AbortError' ? 3 : 0);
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
