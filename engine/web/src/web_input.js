// The page's input (an emscripten --js-library): pointer events on the
// canvas, passed to the C++ side in backing-store pixels with the origin
// bottom-left (one pointer at a time acts as the game's pointer), and the
// page's key presses by their names, which the C++ side turns into the
// engine's keys.

var LibraryQuartetInput = {
  $QWInput__deps: ['$QWSound', 'malloc', 'free'],
  $QWInput: {
    canvas: null,
    pointerId: null,      // the pointer that acts as the game's pointer, while pressed

    // Event position in backing-store pixels, origin bottom-left.
    place: function(event) {
      var canvas = QWInput.canvas;
      var box = canvas.getBoundingClientRect();
      var sx = box.width > 0 ? canvas.width / box.width : 1;
      var sy = box.height > 0 ? canvas.height / box.height : 1;
      return [(event.clientX - box.left) * sx, canvas.height - (event.clientY - box.top) * sy];
    },

    pointer: function(kind, event) {
      var at = QWInput.place(event);
      _quartet_web_pointer(kind, at[0], at[1]);
    },

    install: function(canvas) {
      QWInput.canvas = canvas;
      // Kinds as the C++ side reads them: 0 move, 1 down, 2 up, 3 gone.
      canvas.addEventListener('pointerdown', function(event) {
        event.preventDefault();
        QWSound.wake();
        if (QWInput.pointerId !== null || !event.isPrimary) return;
        if (event.pointerType === 'mouse' && event.button !== 0) return;
        QWInput.pointerId = event.pointerId;
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
        QWInput.pointer(0, event);
        QWInput.pointer(1, event);
      });
      canvas.addEventListener('pointermove', function(event) {
        if (QWInput.pointerId !== null ? event.pointerId !== QWInput.pointerId : event.pointerType !== 'mouse') return;
        QWInput.pointer(0, event);
      });
      var lift = function(event) {
        if (event.pointerId !== QWInput.pointerId) return;
        QWInput.pointerId = null;
        QWInput.pointer(0, event);
        QWInput.pointer(2, event);
        // A lifted finger hovers over nothing.
        if (event.pointerType !== 'mouse') _quartet_web_pointer(3, 0, 0);
      };
      canvas.addEventListener('pointerup', lift);
      canvas.addEventListener('pointercancel', lift);
      canvas.addEventListener('pointerleave', function(event) {
        if (QWInput.pointerId === null && event.pointerType === 'mouse') _quartet_web_pointer(3, 0, 0);
      });
      // No context menu, selection or page gestures over the game.
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      canvas.addEventListener('touchstart', function(event) { event.preventDefault(); }, { passive: false });
      window.addEventListener('keydown', QWInput.key);
    },

    key: function(event) {
      // The browser's own shortcuts (reload, tabs, zoom) stay the browser's.
      if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
      QWSound.wake();
      var size = lengthBytesUTF8(event.key) + 1;
      var name = _malloc(size);
      stringToUTF8(event.key, name, size);
      var taken = _quartet_web_key(name, event.shiftKey ? 1 : 0, event.repeat ? 1 : 0);
      _free(name);
      // The game's keys neither scroll the page nor move the browser's focus.
      if (taken) event.preventDefault();
    }
  }
};

mergeInto(LibraryManager.library, LibraryQuartetInput);
