// The page's drawing (an emscripten --js-library): the engine's frames on
// the canvas with Canvas 2D. A frame comes as one buffer of numbers and the
// UTF-8 bytes of its texts; only the part of the canvas that changed since
// the last frame is painted again. A text block is lettered straight onto
// the canvas the first time it is drawn, and painted into a canvas of its
// own to be copied from its second time on: a still label costs no block,
// and a label drawn again and again costs one.

var LibraryQuartetDrawing = {
  // QWFrame, the frame's layout, is made at build time from the C++ side.
  $QWDraw__deps: ['$QWFrame'],
  $QWDraw: {
    canvas: null,
    ctx: null,
    drawn: false,
    decoder: null,
    fonts: '"DejaVu Sans", "DejaVu Sans Web", sans-serif',

    install: function(canvas) {
      QWDraw.canvas = canvas;
      QWDraw.ctx = canvas.getContext('2d', { alpha: false });
      QWDraw.texts = new Map();
      QWDraw.widths = new Map();
    },

    text: function(bytes, offset, length) {
      if (length <= 0) return '';
      if (!QWDraw.decoder) QWDraw.decoder = new TextDecoder('utf-8');
      return QWDraw.decoder.decode(bytes.subarray(offset, offset + length));
    },

    // The canvas's backing store at CSS size x devicePixelRatio, so that a
    // phone's screen shows every pixel; tells the game the new size.
    fit: function() {
      var canvas = QWDraw.canvas;
      var ratio = window.devicePixelRatio || 1;
      var box = canvas.getBoundingClientRect();
      var width = Math.max(1, Math.round(box.width * ratio));
      var height = Math.max(1, Math.round(box.height * ratio));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        QWDraw.last = null;  // a resized canvas starts blank
      }
      _quartet_web_resize(width, height);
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

    // A text's advance in the context's font, measured once: the same words
    // come back in label after label and frame after frame.
    widths: null,  // Map of advances by font and text, made at install
    kMostWidths: 4096,
    measure: function(ctx, text) {
      var key = ctx.font + '\n' + text;
      var width = QWDraw.widths.get(key);
      if (width === undefined) {
        // A clock that runs for hours brings new texts forever: start afresh.
        if (QWDraw.widths.size >= QWDraw.kMostWidths) QWDraw.widths.clear();
        width = ctx.measureText(text).width;
        QWDraw.widths.set(key, width);
      }
      return width;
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
        for (var i = 0; i < word.length; ++i) wordWidth += word[i].width = QWDraw.measure(ctx, word[i].text);
        var spaceWidth = spaces ? QWDraw.measure(ctx, spaces) : 0;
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

    // A text block laid out: its lines, its size and the room around it for
    // glyphs that reach past their advance. Its canvas is painted on its
    // second use (see letter).
    layOutBlock: function(px, align, maxWidth, runs) {
      var measure = QWDraw.ctx;
      measure.font = px + 'px ' + QWDraw.fonts;
      var lines = QWDraw.layoutText(measure, runs, maxWidth);
      var skip = QWDraw.lineSkip(px);
      var blockWidth = 1;
      for (var i = 0; i < lines.length; ++i) blockWidth = Math.max(blockWidth, lines[i].width);
      var pad = Math.ceil(px * 0.25);
      return { font: measure.font, lines: lines, skip: skip, align: align, width: blockWidth,
               height: skip * lines.length, pad: pad, outerWidth: Math.ceil(blockWidth) + 2 * pad,
               outerHeight: skip * lines.length + 2 * pad, canvas: null, lettered: false, used: 0 };
    },

    // The block's lines with their corner at (x, y), kept inside its box as
    // its own canvas would keep them: lettered here or copied, a label looks the same.
    paintLines: function(ctx, block, x, y) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, block.outerWidth, block.outerHeight);
      ctx.clip();
      ctx.font = block.font;
      ctx.textBaseline = 'middle';
      ctx.textAlign = 'left';
      var align = block.align, skip = block.skip, pad = block.pad;
      for (var l = 0; l < block.lines.length; ++l) {
        var line = block.lines[l];
        var cx = x + pad + Math.round(align === 0 ? 0 : align === 2 ? block.width - line.width : (block.width - line.width) / 2);
        var cy = y + pad + Math.round(l * skip + skip / 2);
        for (var p = 0; p < line.pieces.length; ++p) {
          var piece = line.pieces[p];
          if (piece.text.trim()) {
            ctx.fillStyle = piece.colour;
            ctx.fillText(piece.text, cx, cy);
          }
          cx += piece.width;
        }
      }
      ctx.restore();
    },

    // A text item onto the canvas: lettered there the first time its block is
    // drawn; from the second time on, copied from the block's own canvas,
    // since painting text afresh every frame costs far more than a copy.
    letter: function(ctx, block, x, y) {
      if (block.canvas) {
        ctx.drawImage(block.canvas, x, y);
        return;
      }
      if (!block.lettered) {
        block.lettered = true;
        QWDraw.paintLines(ctx, block, x, y);
        return;
      }
      var canvas = document.createElement('canvas');
      canvas.width = block.outerWidth;
      canvas.height = block.outerHeight;
      QWDraw.paintLines(canvas.getContext('2d'), block, 0, 0);
      block.canvas = canvas;
      ctx.drawImage(canvas, x, y);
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
      var block = QWDraw.texts.get(key);
      if (!block) {
        block = QWDraw.layOutBlock(px, align, maxWidth, runs);
        QWDraw.texts.set(key, block);
      }
      block.used = QWDraw.frame;
      return block;
    },

    dropUnusedTexts: function() {
      QWDraw.texts.forEach(function(block, key) {
        if (QWDraw.frame - block.used > QWDraw.kUnusedFrames) QWDraw.texts.delete(key);
      });
    },

    // A text item placed: its block and where the block's corner goes.
    placeText: function(item, x, y, w, h, px, align, runs) {
      if (px < 4 || runs.length === 0) return;
      var block = QWDraw.textBlock(px, align, Math.max(0, Math.round(w)), runs);
      var left = x;
      if (align === 1) left += (w - block.width) / 2;
      if (align === 2) left += w - block.width;
      var top = y + (h - block.height) / 2;
      item.block = block;
      item.place = [Math.round(left) - block.pad, Math.round(top) - block.pad];
      item.bounds = [item.place[0], item.place[1], item.place[0] + block.outerWidth, item.place[1] + block.outerHeight];
    },

    // The frame's items, each with what it draws, its bounds on the canvas
    // (x0, y0, x1, y1 from the top-left) and a signature that changes
    // whenever its picture does.
    decode: function(n, count, bytes, width, height) {
      var Clear = QWFrame.Clear, Shape = QWFrame.Shape, Image = QWFrame.Image, Text = QWFrame.Text;
      var Notice = QWFrame.Notice, Run = QWFrame.Run;
      var items = [];
      var i = 0;
      while (i < count) {
        var kind = n[i], size;
        var item = { kind: kind, start: i, bounds: null };
        if (kind === Clear.code) {
          size = Clear.size;
          var left = n[i + Clear.x], bottom = n[i + Clear.y];
          item.rect = [Math.round(left), Math.round(height - (bottom + n[i + Clear.height])),
                       Math.round(left + n[i + Clear.width]), Math.round(height - bottom)];
          item.bounds = item.rect;
          item.colour = QWDraw.colour(n[i + Clear.red], n[i + Clear.green], n[i + Clear.blue], 1);
        } else if (kind === Shape.code || kind === Image.code) {
          var F = kind === Shape.code ? Shape : Image;
          size = F.size;
          var h = n[i + F.height];
          item.box = [n[i + F.x], height - (n[i + F.y] + h), n[i + F.width], h];
          item.bounds = [item.box[0] - QWDraw.kEdge, item.box[1] - QWDraw.kEdge, item.box[0] + item.box[2] + QWDraw.kEdge,
                         item.box[1] + h + QWDraw.kEdge];
          if (kind === Shape.code) item.glyph = QWDraw.text(bytes, n[i + Shape.glyphAt], n[i + Shape.glyphLength]);
        } else if (kind === Text.code) {
          var runCount = n[i + Text.runCount];
          size = Text.size + runCount * Run.size;
          var runs = [];
          for (var r = 0; r < runCount; ++r) {
            var at = i + Text.size + r * Run.size;
            runs.push({ text: QWDraw.text(bytes, n[at + Run.textAt], n[at + Run.textLength]),
                        colour: QWDraw.colour(n[at + Run.red], n[at + Run.green], n[at + Run.blue], n[at + Run.alpha]) });
          }
          item.runs = runs;
          QWDraw.placeText(item, n[i + Text.x], height - (n[i + Text.y] + n[i + Text.height]), n[i + Text.width],
                           n[i + Text.height], Math.round(n[i + Text.fontSize]), n[i + Text.align], runs);
        } else if (kind === Notice.code) {
          size = Notice.size;
          item.text = QWDraw.text(bytes, n[i + Notice.textAt], n[i + Notice.textLength]);
          // A short line in a dark pill over everything, clear of the bottom rows.
          var px = Math.max(12, Math.round(height * 0.026));
          QWDraw.ctx.font = px + 'px ' + QWDraw.fonts;
          var padding = px * 0.8;
          var pw = Math.min(width * 0.92, QWDraw.measure(QWDraw.ctx, item.text) + 2 * padding);
          var ph = QWDraw.lineSkip(px) + padding;
          item.pill = [(width - pw) / 2, height * 0.75 - ph / 2, pw, ph];
          QWDraw.placeText(item, item.pill[0], item.pill[1], pw, ph, px, 1, [{ text: item.text, colour: '#fff' }]);
          item.bounds = [item.pill[0] - QWDraw.kEdge, item.pill[1] - QWDraw.kEdge, item.pill[0] + pw + QWDraw.kEdge, item.pill[1] + ph + QWDraw.kEdge];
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
      var last = QWDraw.last;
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
      var F = QWFrame.Shape;
      var circle = n[i + F.form] === 0;
      var fillAlpha = n[i + F.fillAlpha], lineAlpha = n[i + F.lineAlpha], line = n[i + F.lineWidth];
      var radius = circle ? Math.min(w, h) / 2 : n[i + F.cornerRadius];
      if (fillAlpha > 0) {
        ctx.fillStyle = QWDraw.colour(n[i + F.fillRed], n[i + F.fillGreen], n[i + F.fillBlue], fillAlpha);
        QWDraw.roundedPath(ctx, x, y, w, h, radius);
        ctx.fill();
      }
      if (line > 0 && lineAlpha > 0) {
        // The outline lies inside the shape's edge, as a ring of that width.
        var ring = Math.min(line, w / 2, h / 2);
        ctx.lineWidth = ring;
        ctx.strokeStyle = QWDraw.colour(n[i + F.lineRed], n[i + F.lineGreen], n[i + F.lineBlue], lineAlpha);
        QWDraw.roundedPath(ctx, x + ring / 2, y + ring / 2, w - ring, h - ring, Math.max(0, radius - ring / 2));
        ctx.stroke();
      }
      if (glyph) {
        // Big enough to read at a glance, small enough that "16" fits a ball.
        var size = Math.round(h * 0.5);
        ctx.font = 'bold ' + size + 'px ' + QWDraw.fonts;
        var glyphWidth = ctx.measureText(glyph).width;
        if (glyphWidth > w * 0.8) {
          size = Math.floor(size * w * 0.8 / glyphWidth);
          ctx.font = 'bold ' + size + 'px ' + QWDraw.fonts;
        }
        ctx.fillStyle = QWDraw.colour(n[i + F.glyphRed], n[i + F.glyphGreen], n[i + F.glyphBlue], n[i + F.glyphAlpha]);
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fillText(glyph, x + w / 2, y + h / 2);
      }
    },

    drawImage: function(ctx, n, i, box) {
      var F = QWFrame.Image;
      var fill = n[i + F.fill], alpha = n[i + F.alpha];
      if (fill <= 0 || alpha <= 0) return;
      var x = box[0], y = box[1], w = box[2], h = box[3];
      ctx.fillStyle = QWDraw.colour(n[i + F.red], n[i + F.green], n[i + F.blue], alpha);
      var radius = n[i + F.cornerRadius];
      if (radius < 0.5) {
        ctx.fillRect(x, y, w * fill, h);
        return;
      }
      // Filled from the left: the left part of the rounded shape.
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w * fill, h);
      ctx.clip();
      QWDraw.roundedPath(ctx, x, y, w, h, radius);
      ctx.fill();
      ctx.restore();
    },

    clipTo: function(ctx, r) {
      ctx.beginPath();
      ctx.rect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
      ctx.clip();
    }
  },

  // One frame: numbers and the UTF-8 bytes their texts point into. Only the
  // part of the canvas that changed since the last frame is painted again.
  qw_render__deps: ['$QWDraw', '$QWFrame', '$QWMark'],
  qw_render: function(numbers, count, textBytes, textLength) {
    if (!QWDraw.drawn) QWMark('draw');
    var n = HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count);
    var bytes = HEAPU8.subarray(textBytes, textBytes + textLength);
    var ctx = QWDraw.ctx, canvas = QWDraw.canvas;
    var width = canvas.width, height = canvas.height;
    ++QWDraw.frame;
    var items = QWDraw.decode(n, count, bytes, width, height);
    var dirty = QWDraw.dirty(items, width, height);
    QWDraw.last = items;
    if (dirty && dirty[2] > dirty[0] && dirty[3] > dirty[1]) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.save();
      QWDraw.clipTo(ctx, dirty);
      // Whatever no camera covers stays black.
      ctx.fillStyle = '#000';
      ctx.fillRect(dirty[0], dirty[1], dirty[2] - dirty[0], dirty[3] - dirty[1]);
      var clipped = false;
      for (var k = 0; k < items.length; ++k) {
        var item = items[k];
        if (item.kind === QWFrame.Clear.code) {
          // A camera's clear: what it draws stays inside its viewport.
          if (clipped) ctx.restore();
          ctx.save();
          clipped = true;
          var r = item.rect;
          QWDraw.clipTo(ctx, r);
          ctx.fillStyle = item.colour;
          ctx.fillRect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
          continue;
        }
        if (!item.bounds || !QWDraw.meets(item.bounds, dirty)) continue;
        if (item.kind === QWFrame.Shape.code) {
          QWDraw.drawShape(ctx, n, item.start, item.box, item.glyph);
        } else if (item.kind === QWFrame.Image.code) {
          QWDraw.drawImage(ctx, n, item.start, item.box);
        } else if (item.kind === QWFrame.Text.code || item.kind === QWFrame.Notice.code) {
          if (item.kind === QWFrame.Notice.code) {
            // Over everything, cameras' viewports included.
            if (clipped) ctx.restore();
            clipped = false;
            ctx.fillStyle = 'rgba(20,20,26,0.88)';
            QWDraw.roundedPath(ctx, item.pill[0], item.pill[1], item.pill[2], item.pill[3], item.pill[3] / 2);
            ctx.fill();
          }
          if (item.block) QWDraw.letter(ctx, item.block, item.place[0], item.place[1]);
        }
      }
      if (clipped) ctx.restore();
      ctx.restore();
    }
    if (QWDraw.frame % 60 === 0) QWDraw.dropUnusedTexts();
    if (!QWDraw.drawn) {
      QWDraw.drawn = true;
      var ready = Module['onFirstFrame'];
      if (ready) ready();
    }
  }
};

mergeInto(LibraryManager.library, LibraryQuartetDrawing);
