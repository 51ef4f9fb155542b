// The browser side of the web front end (an emscripten --js-library): the
// canvas, pointer events, page visibility, WebAudio, localStorage, the
// network flag, links and sharing. The C++ side calls the qw_* functions and
// receives events through its exported quartet_web_* functions.

var LibraryQuartetWeb = {
  $QW: {
    canvas: null,
    ctx: null,
    drawn: false,
    pointerId: null,      // the pointer that acts as the game's pointer, while pressed
    audio: null,          // AudioContext, made on first need
    gain: null,
    volume: 1,
    buffers: {},          // clip id -> AudioBuffer
    voices: {},           // source id -> playing AudioBufferSourceNode
    decoder: null,
    fonts: '"DejaVu Sans", "DejaVu Sans Web", sans-serif',

    text: function(bytes, offset, length) {
      if (length <= 0) return '';
      if (!QW.decoder) QW.decoder = new TextDecoder('utf-8');
      return QW.decoder.decode(bytes.subarray(offset, offset + length));
    },

    // The canvas's backing store at CSS size x devicePixelRatio, so that a
    // phone's screen shows every pixel; tells the game the new size.
    fit: function() {
      var canvas = QW.canvas;
      var ratio = window.devicePixelRatio || 1;
      var box = canvas.getBoundingClientRect();
      var width = Math.max(1, Math.round(box.width * ratio));
      var height = Math.max(1, Math.round(box.height * ratio));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      _quartet_web_resize(width, height);
    },

    // Event position in backing-store pixels, origin bottom-left.
    place: function(event) {
      var canvas = QW.canvas;
      var box = canvas.getBoundingClientRect();
      var sx = box.width > 0 ? canvas.width / box.width : 1;
      var sy = box.height > 0 ? canvas.height / box.height : 1;
      return [(event.clientX - box.left) * sx, canvas.height - (event.clientY - box.top) * sy];
    },

    pointer: function(kind, event) {
      var at = QW.place(event);
      _quartet_web_pointer(kind, at[0], at[1]);
    },

    installInput: function() {
      var canvas = QW.canvas;
      // Kinds as the C++ side reads them: 0 move, 1 down, 2 up, 3 gone.
      canvas.addEventListener('pointerdown', function(event) {
        event.preventDefault();
        QW.wakeAudio();
        if (QW.pointerId !== null || !event.isPrimary) return;
        if (event.pointerType === 'mouse' && event.button !== 0) return;
        QW.pointerId = event.pointerId;
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
        QW.pointer(0, event);
        QW.pointer(1, event);
      });
      canvas.addEventListener('pointermove', function(event) {
        if (QW.pointerId !== null ? event.pointerId !== QW.pointerId : event.pointerType !== 'mouse') return;
        QW.pointer(0, event);
      });
      var lift = function(event) {
        if (event.pointerId !== QW.pointerId) return;
        QW.pointerId = null;
        QW.pointer(0, event);
        QW.pointer(2, event);
        // A lifted finger hovers over nothing.
        if (event.pointerType !== 'mouse') _quartet_web_pointer(3, 0, 0);
      };
      canvas.addEventListener('pointerup', lift);
      canvas.addEventListener('pointercancel', lift);
      canvas.addEventListener('pointerleave', function(event) {
        if (QW.pointerId === null && event.pointerType === 'mouse') _quartet_web_pointer(3, 0, 0);
      });
      // No context menu, selection or page gestures over the game.
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      canvas.addEventListener('touchstart', function(event) { event.preventDefault(); }, { passive: false });
    },

    // Inside a press: browsers start sound only from a user gesture.
    wakeAudio: function() {
      var audio = QW.context();
      if (audio && audio.state === 'suspended') audio.resume();
    },

    context: function() {
      if (QW.audio) return QW.audio;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        QW.audio = new Context();
      } catch (e) {
        console.log('quartet: no sound (' + e + ')');
        return null;
      }
      QW.gain = QW.audio.createGain();
      QW.gain.gain.value = QW.volume;
      QW.gain.connect(QW.audio.destination);
      return QW.audio;
    },

    roundedPath: function(ctx, x, y, w, h, r) {
      r = Math.max(0, Math.min(r, w / 2, h / 2));
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },

    colour: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },

    // Greedy lines: a word (the text between spaces, even across colour runs)
    // moves to the next line when it would pass the width. Pieces keep their colour.
    layoutText: function(ctx, runs, maxWidth) {
      var lines = [{ pieces: [], width: 0 }];
      var word = [];
      var spaces = '';
      var place = function() {
        if (word.length === 0) return;
        var wordWidth = 0;
        for (var i = 0; i < word.length; ++i) wordWidth += word[i].width = ctx.measureText(word[i].text).width;
        var spaceWidth = spaces ? ctx.measureText(spaces).width : 0;
        var line = lines[lines.length - 1];
        if (maxWidth > 0 && line.pieces.length > 0 && line.width + spaceWidth + wordWidth > maxWidth) {
          line = { pieces: [], width: 0 };
          lines.push(line);
        } else if (line.pieces.length > 0 && spaces) {
          line.pieces.push({ text: spaces, colour: word[0].colour, width: spaceWidth });
          line.width += spaceWidth;
        }
        for (var j = 0; j < word.length; ++j) line.pieces.push(word[j]);
        line.width += wordWidth;
        word = [];
        spaces = '';
      };
      for (var r = 0; r < runs.length; ++r) {
        var run = runs[r];
        for (var c = 0; c < run.text.length; ++c) {
          var ch = run.text[c];
          if (ch === '\n') {
            place();
            spaces = '';
            lines.push({ pieces: [], width: 0 });
          } else if (ch === ' ' || ch === '\t') {
            place();
            spaces += ' ';
          } else {
            if (word.length === 0 || word[word.length - 1].colour !== run.colour)
              word.push({ text: '', colour: run.colour, width: 0 });
            word[word.length - 1].text += ch;
          }
        }
      }
      place();
      return lines;
    },

    // DejaVu Sans's line spacing: ascent plus descent, 1.164 em.
    lineSkip: function(px) { return Math.ceil(px * 1.164); },

    drawText: function(ctx, x, y, w, h, px, align, runs) {
      if (px < 4 || runs.length === 0) return;
      ctx.font = px + 'px ' + QW.fonts;
      var lines = QW.layoutText(ctx, runs, Math.max(0, Math.round(w)));
      var skip = QW.lineSkip(px);
      var blockWidth = 1;
      for (var i = 0; i < lines.length; ++i) blockWidth = Math.max(blockWidth, lines[i].width);
      var left = x;
      if (align === 1) left += (w - blockWidth) / 2;
      if (align === 2) left += w - blockWidth;
      var top = y + (h - skip * lines.length) / 2;
      ctx.textBaseline = 'middle';
      ctx.textAlign = 'left';
      for (var l = 0; l < lines.length; ++l) {
        var line = lines[l];
        var px0 = align === 0 ? 0 : align === 2 ? blockWidth - line.width : (blockWidth - line.width) / 2;
        var cx = Math.round(left + px0);
        var cy = Math.round(top + l * skip + skip / 2);
        for (var p = 0; p < line.pieces.length; ++p) {
          var piece = line.pieces[p];
          if (piece.text.trim()) {
            ctx.fillStyle = piece.colour;
            ctx.fillText(piece.text, cx, cy);
          }
          cx += piece.width;
        }
      }
    },

    drawShape: function(ctx, n, i, bytes, height) {
      var x = n[i + 1], w = n[i + 3], h = n[i + 4], y = height - (n[i + 2] + h);
      var circle = n[i + 5] === 0;
      var fillAlpha = n[i + 9], lineAlpha = n[i + 13], line = n[i + 14];
      var radius = circle ? Math.min(w, h) / 2 : n[i + 15];
      if (fillAlpha > 0) {
        ctx.fillStyle = QW.colour(n[i + 6], n[i + 7], n[i + 8], fillAlpha);
        QW.roundedPath(ctx, x, y, w, h, radius);
        ctx.fill();
      }
      if (line > 0 && lineAlpha > 0) {
        // The outline lies inside the shape's edge, as a ring of that width.
        var ring = Math.min(line, w / 2, h / 2);
        ctx.lineWidth = ring;
        ctx.strokeStyle = QW.colour(n[i + 10], n[i + 11], n[i + 12], lineAlpha);
        QW.roundedPath(ctx, x + ring / 2, y + ring / 2, w - ring, h - ring, Math.max(0, radius - ring / 2));
        ctx.stroke();
      }
      var glyph = QW.text(bytes, n[i + 16], n[i + 17]);
      if (glyph) {
        // Big enough to read at a glance, small enough that "16" fits a ball.
        var size = Math.round(h * 0.5);
        ctx.font = 'bold ' + size + 'px ' + QW.fonts;
        var glyphWidth = ctx.measureText(glyph).width;
        if (glyphWidth > w * 0.8) {
          size = Math.floor(size * w * 0.8 / glyphWidth);
          ctx.font = 'bold ' + size + 'px ' + QW.fonts;
        }
        ctx.fillStyle = QW.colour(n[i + 18], n[i + 19], n[i + 20], n[i + 21]);
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fillText(glyph, x + w / 2, y + h / 2);
      }
    },

    drawImage: function(ctx, n, i, height) {
      var fill = n[i + 9], alpha = n[i + 8];
      if (fill <= 0 || alpha <= 0) return;
      var x = n[i + 1], w = n[i + 3], h = n[i + 4], y = height - (n[i + 2] + h);
      ctx.fillStyle = QW.colour(n[i + 5], n[i + 6], n[i + 7], alpha);
      var radius = n[i + 10];
      if (radius < 0.5) {
        ctx.fillRect(x, y, w * fill, h);
        return;
      }
      // Filled from the left: the left part of the rounded shape.
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w * fill, h);
      ctx.clip();
      QW.roundedPath(ctx, x, y, w, h, radius);
      ctx.fill();
      ctx.restore();
    },

    // A short line in a dark pill over everything, clear of the bottom rows.
    drawNotice: function(ctx, text, width, height) {
      var px = Math.max(12, Math.round(height * 0.026));
      ctx.font = px + 'px ' + QW.fonts;
      var padding = px * 0.8;
      var w = Math.min(width * 0.92, ctx.measureText(text).width + 2 * padding);
      var h = QW.lineSkip(px) + padding;
      var x = (width - w) / 2, y = height * 0.75 - h / 2;
      ctx.fillStyle = 'rgba(20,20,26,0.88)';
      QW.roundedPath(ctx, x, y, w, h, h / 2);
      ctx.fill();
      QW.drawText(ctx, x, y, w, h, px, 1, [{ text: text, colour: '#fff' }]);
    }
  },

  qw_install: function() {
    QW.canvas = Module['canvas'] || document.getElementById('game');
    QW.ctx = QW.canvas.getContext('2d', { alpha: false });
    QW.installInput();
    window.addEventListener('resize', QW.fit);
    window.addEventListener('orientationchange', QW.fit);
    document.addEventListener('visibilitychange', function() {
      _quartet_web_visibility(document.hidden ? 1 : 0);
    });
    QW.fit();
  },

  qw_page_hidden: function() { return document.hidden ? 1 : 0; },

  // One frame: numbers and the UTF-8 bytes their texts point into.
  qw_render: function(numbers, count, textBytes, textLength) {
    var n = HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count);
    var bytes = HEAPU8.subarray(textBytes, textBytes + textLength);
    var ctx = QW.ctx, canvas = QW.canvas;
    var height = canvas.height;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.save();
    // Whatever no camera covers stays black.
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, height);
    var clipped = false;
    var i = 0;
    while (i < count) {
      var kind = n[i];
      if (kind === 0) {
        // A camera's clear: what it draws stays inside its viewport.
        var x = Math.round(n[i + 1]), w = Math.round(n[i + 1] + n[i + 3]) - x;
        var top = Math.round(height - (n[i + 2] + n[i + 4])), h = Math.round(height - n[i + 2]) - top;
        if (clipped) ctx.restore();
        ctx.save();
        clipped = true;
        ctx.fillStyle = QW.colour(n[i + 5], n[i + 6], n[i + 7], 1);
        ctx.fillRect(x, top, w, h);
        ctx.beginPath();
        ctx.rect(x, top, w, h);
        ctx.clip();
        i += 8;
      } else if (kind === 1) {
        QW.drawShape(ctx, n, i, bytes, height);
        i += 22;
      } else if (kind === 2) {
        QW.drawImage(ctx, n, i, height);
        i += 11;
      } else if (kind === 3) {
        var runCount = n[i + 11];
        var runs = [];
        for (var r = 0; r < runCount; ++r) {
          var at = i + 12 + r * 6;
          runs.push({ text: QW.text(bytes, n[at], n[at + 1]), colour: QW.colour(n[at + 2], n[at + 3], n[at + 4], n[at + 5]) });
        }
        QW.drawText(ctx, n[i + 1], height - (n[i + 2] + n[i + 4]), n[i + 3], n[i + 4], Math.round(n[i + 5]), n[i + 6], runs);
        i += 12 + runCount * 6;
      } else if (kind === 4) {
        if (clipped) ctx.restore();
        clipped = false;
        QW.drawNotice(ctx, QW.text(bytes, n[i + 1], n[i + 2]), canvas.width, height);
        i += 3;
      } else {
        break;
      }
    }
    if (clipped) ctx.restore();
    ctx.restore();
    if (!QW.drawn) {
      QW.drawn = true;
      var ready = Module['onFirstFrame'];
      if (ready) ready();
    }
  },

  qw_audio_clip: function(clipId, samples, count, rate) {
    var audio = QW.context();
    if (!audio || count <= 0) return;
    var buffer = audio.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    QW.buffers[clipId] = buffer;
  },

  qw_audio_play__deps: ['$QW', 'qw_audio_stop'],
  qw_audio_play: function(sourceId, clipId, volume) {
    _qw_audio_stop(sourceId);
    var audio = QW.audio, buffer = QW.buffers[clipId];
    // Before the first press the context is held: a cue then is dropped, not saved up.
    if (!audio || !buffer || audio.state !== 'running') return;
    var voice = audio.createBufferSource();
    voice.buffer = buffer;
    var level = audio.createGain();
    level.gain.value = volume;
    voice.connect(level);
    level.connect(QW.gain);
    voice.onended = function() {
      if (QW.voices[sourceId] === voice) delete QW.voices[sourceId];
    };
    QW.voices[sourceId] = voice;
    voice.start();
  },

  qw_audio_stop: function(sourceId) {
    var voice = QW.voices[sourceId];
    if (!voice) return;
    delete QW.voices[sourceId];
    try { voice.stop(); } catch (e) {}
  },

  qw_audio_volume: function(volume) {
    QW.volume = volume;
    if (QW.gain) QW.gain.gain.value = volume;
  },

  // Storage: 1 when done; 0 when the browser refused (private mode, quota,
  // storage switched off).
  qw_storage_get: function(key, found) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      if (value === null) {
        HEAP32[found >> 2] = 0;
        return 0;
      }
      HEAP32[found >> 2] = 1;
      var size = lengthBytesUTF8(value) + 1;
      var text = _malloc(size);
      stringToUTF8(value, text, size);
      return text;
    } catch (e) {
      HEAP32[found >> 2] = -1;
      return 0;
    }
  },

  qw_storage_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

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

  qw_log: function(text) { console.log('quartet: ' + UTF8ToString(text)); },

  qw_expose_probe: function() {
    window['quartetProbe'] = function() { return JSON.parse(UTF8ToString(_quartet_web_probe())); };
    window['quartetPlan'] = function() { return JSON.parse(UTF8ToString(_quartet_web_plan())); };
  }
};

// Every function reaches the shared state; the storage calls also allocate.
Object.keys(LibraryQuartetWeb).forEach(function(name) {
  if (name[0] === '$' || name.indexOf('__deps') >= 0) return;
  var deps = LibraryQuartetWeb[name + '__deps'] || [];
  if (deps.indexOf('$QW') < 0) deps.push('$QW');
  if (name === 'qw_storage_get') deps.push('malloc');
  LibraryQuartetWeb[name + '__deps'] = deps;
});

mergeInto(LibraryManager.library, LibraryQuartetWeb);
