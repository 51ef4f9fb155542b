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
        QW.last = null;  // a resized canvas starts blank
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

    // A text block painted once into a canvas of its own and copied after
    // that: painting text afresh every frame costs far more than a copy.
    paintText: function(px, align, maxWidth, runs) {
      var measure = QW.ctx;
      measure.font = px + 'px ' + QW.fonts;
      var lines = QW.layoutText(measure, runs, maxWidth);
      var skip = QW.lineSkip(px);
      var blockWidth = 1;
      for (var i = 0; i < lines.length; ++i) blockWidth = Math.max(blockWidth, lines[i].width);
      // Room for glyphs that reach past their advance.
      var pad = Math.ceil(px * 0.25);
      var block = document.createElement('canvas');
      block.width = Math.ceil(blockWidth) + 2 * pad;
      block.height = skip * lines.length + 2 * pad;
      var ctx = block.getContext('2d');
      ctx.font = measure.font;
      ctx.textBaseline = 'middle';
      ctx.textAlign = 'left';
      for (var l = 0; l < lines.length; ++l) {
        var line = lines[l];
        var cx = pad + Math.round(align === 0 ? 0 : align === 2 ? blockWidth - line.width : (blockWidth - line.width) / 2);
        var cy = pad + Math.round(l * skip + skip / 2);
        for (var p = 0; p < line.pieces.length; ++p) {
          var piece = line.pieces[p];
          if (piece.text.trim()) {
            ctx.fillStyle = piece.colour;
            ctx.fillText(piece.text, cx, cy);
          }
          cx += piece.width;
        }
      }
      return { canvas: block, width: blockWidth, height: skip * lines.length, pad: pad, used: 0 };
    },

    texts: null,  // Map of text blocks by what they show, made at install
    frame: 0,
    // Blocks not drawn for this many frames are let go.
    kUnusedFrames: 120,
    // Anti-aliased edges reach a little past a shape's box.
    kEdge: 2,
    last: null,  // the items on the canvas now; null: repaint it all

    textBlock: function(px, align, maxWidth, runs) {
      var key = px + '|' + align + '|' + maxWidth;
      for (var r = 0; r < runs.length; ++r) key += '|' + runs[r].colour + '|' + runs[r].text.length + ':' + runs[r].text;
      var block = QW.texts.get(key);
      if (!block) {
        block = QW.paintText(px, align, maxWidth, runs);
        QW.texts.set(key, block);
      }
      block.used = QW.frame;
      return block;
    },

    dropUnusedTexts: function() {
      QW.texts.forEach(function(block, key) {
        if (QW.frame - block.used > QW.kUnusedFrames) QW.texts.delete(key);
      });
    },

    // A text item placed: its block and where the block's corner goes.
    placeText: function(item, x, y, w, h, px, align, runs) {
      if (px < 4 || runs.length === 0) return;
      var block = QW.textBlock(px, align, Math.max(0, Math.round(w)), runs);
      var left = x;
      if (align === 1) left += (w - block.width) / 2;
      if (align === 2) left += w - block.width;
      var top = y + (h - block.height) / 2;
      item.block = block;
      item.place = [Math.round(left) - block.pad, Math.round(top) - block.pad];
      item.bounds = [item.place[0], item.place[1], item.place[0] + block.canvas.width, item.place[1] + block.canvas.height];
    },

    // The frame's items, each with what it draws, its bounds on the canvas
    // (x0, y0, x1, y1 from the top-left) and a signature that changes
    // whenever its picture does.
    decode: function(n, count, bytes, width, height) {
      var items = [];
      var i = 0;
      while (i < count) {
        var kind = n[i], size;
        var item = { kind: kind, start: i, bounds: null };
        if (kind === 0) {
          size = 8;
          var x = Math.round(n[i + 1]), top = Math.round(height - (n[i + 2] + n[i + 4]));
          item.rect = [x, top, Math.round(n[i + 1] + n[i + 3]), Math.round(height - n[i + 2])];
          item.bounds = item.rect;
          item.colour = QW.colour(n[i + 5], n[i + 6], n[i + 7], 1);
        } else if (kind === 1 || kind === 2) {
          size = kind === 1 ? 22 : 11;
          var h = n[i + 4];
          item.box = [n[i + 1], height - (n[i + 2] + h), n[i + 3], h];
          item.bounds = [item.box[0] - QW.kEdge, item.box[1] - QW.kEdge, item.box[0] + item.box[2] + QW.kEdge,
                         item.box[1] + h + QW.kEdge];
          if (kind === 1) item.glyph = QW.text(bytes, n[i + 16], n[i + 17]);
        } else if (kind === 3) {
          var runCount = n[i + 11];
          size = 12 + runCount * 6;
          var runs = [];
          for (var r = 0; r < runCount; ++r) {
            var at = i + 12 + r * 6;
            runs.push({ text: QW.text(bytes, n[at], n[at + 1]), colour: QW.colour(n[at + 2], n[at + 3], n[at + 4], n[at + 5]) });
          }
          item.runs = runs;
          QW.placeText(item, n[i + 1], height - (n[i + 2] + n[i + 4]), n[i + 3], n[i + 4], Math.round(n[i + 5]), n[i + 6], runs);
        } else if (kind === 4) {
          size = 3;
          item.text = QW.text(bytes, n[i + 1], n[i + 2]);
          // A short line in a dark pill over everything, clear of the bottom rows.
          var px = Math.max(12, Math.round(height * 0.026));
          QW.ctx.font = px + 'px ' + QW.fonts;
          var padding = px * 0.8;
          var pw = Math.min(width * 0.92, QW.ctx.measureText(item.text).width + 2 * padding);
          var ph = QW.lineSkip(px) + padding;
          item.pill = [(width - pw) / 2, height * 0.75 - ph / 2, pw, ph];
          QW.placeText(item, item.pill[0], item.pill[1], pw, ph, px, 1, [{ text: item.text, colour: '#fff' }]);
          item.bounds = [item.pill[0] - QW.kEdge, item.pill[1] - QW.kEdge, item.pill[0] + pw + QW.kEdge, item.pill[1] + ph + QW.kEdge];
        } else {
          break;
        }
        var sig = Array.prototype.join.call(n.subarray(i, i + size), ',');
        if (item.runs) for (var q = 0; q < item.runs.length; ++q) sig += '|' + item.runs[q].text;
        if (item.glyph) sig += '|' + item.glyph;
        if (item.text) sig += '|' + item.text;
        item.sig = sig;
        items.push(item);
        i += size;
      }
      return items;
    },

    // What must be painted again: the bounds, old and new, of every item that
    // changed; everything when the frame's make-up changed.
    dirty: function(items, width, height) {
      var last = QW.last;
      if (!last || last.length !== items.length) return [0, 0, width, height];
      var box = null;
      var grow = function(b) {
        if (!b) return;
        if (!box) box = b.slice();
        else box = [Math.min(box[0], b[0]), Math.min(box[1], b[1]), Math.max(box[2], b[2]), Math.max(box[3], b[3])];
      };
      for (var i = 0; i < items.length; ++i) {
        if (items[i].kind !== last[i].kind) return [0, 0, width, height];
        if (items[i].sig === last[i].sig) continue;
        grow(items[i].bounds);
        grow(last[i].bounds);
      }
      if (!box) return null;
      return [Math.max(0, Math.floor(box[0])), Math.max(0, Math.floor(box[1])),
              Math.min(width, Math.ceil(box[2])), Math.min(height, Math.ceil(box[3]))];
    },

    meets: function(a, b) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; },

    drawShape: function(ctx, n, i, box, glyph) {
      var x = box[0], y = box[1], w = box[2], h = box[3];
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

    drawImage: function(ctx, n, i, box) {
      var fill = n[i + 9], alpha = n[i + 8];
      if (fill <= 0 || alpha <= 0) return;
      var x = box[0], y = box[1], w = box[2], h = box[3];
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

    clipTo: function(ctx, r) {
      ctx.beginPath();
      ctx.rect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
      ctx.clip();
    }
  },

  qw_install: function() {
    QW.canvas = Module['canvas'] || document.getElementById('game');
    QW.ctx = QW.canvas.getContext('2d', { alpha: false });
    QW.texts = new Map();
    QW.installInput();
    window.addEventListener('resize', QW.fit);
    window.addEventListener('orientationchange', QW.fit);
    document.addEventListener('visibilitychange', function() {
      _quartet_web_visibility(document.hidden ? 1 : 0);
    });
    QW.fit();
    // The frames, at the display's rate; a hidden page gets none from the browser.
    var tick = function() {
      requestAnimationFrame(tick);
      _quartet_web_frame();
    };
    requestAnimationFrame(tick);
  },

  qw_page_hidden: function() { return document.hidden ? 1 : 0; },

  // One frame: numbers and the UTF-8 bytes their texts point into. Only the
  // part of the canvas that changed since the last frame is painted again.
  qw_render: function(numbers, count, textBytes, textLength) {
    var n = HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count);
    var bytes = HEAPU8.subarray(textBytes, textBytes + textLength);
    var ctx = QW.ctx, canvas = QW.canvas;
    var width = canvas.width, height = canvas.height;
    ++QW.frame;
    var items = QW.decode(n, count, bytes, width, height);
    var dirty = QW.dirty(items, width, height);
    QW.last = items;
    if (dirty && dirty[2] > dirty[0] && dirty[3] > dirty[1]) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.save();
      QW.clipTo(ctx, dirty);
      // Whatever no camera covers stays black.
      ctx.fillStyle = '#000';
      ctx.fillRect(dirty[0], dirty[1], dirty[2] - dirty[0], dirty[3] - dirty[1]);
      var clipped = false;
      for (var k = 0; k < items.length; ++k) {
        var item = items[k];
        if (item.kind === 0) {
          // A camera's clear: what it draws stays inside its viewport.
          if (clipped) ctx.restore();
          ctx.save();
          clipped = true;
          var r = item.rect;
          QW.clipTo(ctx, r);
          ctx.fillStyle = item.colour;
          ctx.fillRect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
          continue;
        }
        if (!item.bounds || !QW.meets(item.bounds, dirty)) continue;
        if (item.kind === 1) {
          QW.drawShape(ctx, n, item.start, item.box, item.glyph);
        } else if (item.kind === 2) {
          QW.drawImage(ctx, n, item.start, item.box);
        } else if (item.kind === 3 || item.kind === 4) {
          if (item.kind === 4) {
            // Over everything, cameras' viewports included.
            if (clipped) ctx.restore();
            clipped = false;
            ctx.fillStyle = 'rgba(20,20,26,0.88)';
            QW.roundedPath(ctx, item.pill[0], item.pill[1], item.pill[2], item.pill[3], item.pill[3] / 2);
            ctx.fill();
          }
          if (item.block) ctx.drawImage(item.block.canvas, item.place[0], item.place[1]);
        }
      }
      if (clipped) ctx.restore();
      ctx.restore();
    }
    if (QW.frame % 60 === 0) QW.dropUnusedTexts();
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
  },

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

// Every function reaches the shared state; the storage calls also allocate.
Object.keys(LibraryQuartetWeb).forEach(function(name) {
  if (name[0] === '$' || name.indexOf('__deps') >= 0) return;
  var deps = LibraryQuartetWeb[name + '__deps'] || [];
  if (deps.indexOf('$QW') < 0) deps.push('$QW');
  if (name === 'qw_storage_get') deps.push('malloc');
  LibraryQuartetWeb[name + '__deps'] = deps;
});

mergeInto(LibraryManager.library, LibraryQuartetWeb);
