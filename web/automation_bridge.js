// The page's side of the automation driver (an emscripten --js-library,
// linked only into builds with the test hook): window.quartetAutomation for
// the browser tests.

var LibraryQuartetAutomation = {
  // One request line in, a promise of its reply line out. Replies come in
  // the order of the requests; a request that waits for frames is answered
  // by a later frame, so the replies are fetched until none is owed.
  qw_expose_automation: function() {
    var owed = [];
    var polling = false;
    var hand = function(text) {
      text.split('\n').forEach(function(line) {
        if (!line) return;
        if (line === 'dropped') {
          while (owed.length) owed.shift()('{"ok":false,"error":"dropped: too much was sent behind a wait"}');
          return;
        }
        if (owed.length) owed.shift()(line);
      });
    };
    var poll = function() {
      hand(UTF8ToString(_quartet_web_automation_replies()));
      if (owed.length) setTimeout(poll, 5);
      else polling = false;
    };
    window['quartetAutomation'] = function(line) {
      line = String(line);
      // One request, one reply: a break would make two requests, and a blank
      // line is no request at all.
      if (/[\r\n]/.test(line) || !line.trim()) {
        return Promise.resolve('{"ok":false,"error":"send one request: no line breaks, not blank"}');
      }
      return new Promise(function(resolve) {
        owed.push(resolve);
        var size = line.length * 3 + 1;
        stringToUTF8(line, _quartet_web_automation_buffer(size), size);
        var replies = UTF8ToString(_quartet_web_automation());
        hand(replies);
        if (owed.length && !polling) {
          polling = true;
          setTimeout(poll, 5);
        }
      });
    };
  }
};

mergeInto(LibraryManager.library, LibraryQuartetAutomation);
