// The page's sound (an emscripten --js-library): WebAudio, one buffer per
// clip, one voice per source, a gain for the global volume in front of the
// speakers. The context is made on first need and started inside a press,
// since browsers start sound only from a user gesture.
//
// A running context keeps its audio thread rendering silence, so two
// seconds after the last voice ends it is suspended; the next voice resumes
// it, and starts from its first sample once the context runs again.

var LibraryQuartetSound = {
  $QWSound: {
    audio: null,          // AudioContext, made on first need
    gain: null,
    volume: 1,
    buffers: {},          // clip id -> AudioBuffer
    voices: {},           // source id -> playing AudioBufferSourceNode
    restMs: 2000,         // silence before the context is suspended
    restTimer: null,
    rested: false,        // suspended by us, not yet resumed
    unlocked: false,      // a press has started the context

    // Called whenever a voice ends or stops.
    voiceGone: function() {
      for (var id in QWSound.voices) return;
      if (QWSound.restTimer !== null) clearTimeout(QWSound.restTimer);
      QWSound.restTimer = setTimeout(function() {
        QWSound.restTimer = null;
        var audio = QWSound.audio;
        for (var id in QWSound.voices) return;
        if (!audio || audio.state !== 'running') return;
        QWSound.rested = true;
        audio.suspend();
      }, QWSound.restMs);
    },

    // Before a voice starts: undoes a rest, or one about to begin. False
    // while the context is held for a first press.
    unrest: function() {
      if (!QWSound.unlocked) return false;
      if (QWSound.restTimer !== null) {
        clearTimeout(QWSound.restTimer);
        QWSound.restTimer = null;
      }
      if (QWSound.rested || QWSound.audio.state !== 'running') {
        QWSound.rested = false;
        QWSound.audio.resume();
      }
      return true;
    },

    context: function() {
      if (QWSound.audio) return QWSound.audio;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        QWSound.audio = new Context();
      } catch (e) {
        console.log('quartet: no sound (' + e + ')');
        return null;
      }
      QWSound.gain = QWSound.audio.createGain();
      QWSound.gain.gain.value = QWSound.volume;
      QWSound.gain.connect(QWSound.audio.destination);
      return QWSound.audio;
    },

    // Called from the input's gesture handlers: the first press starts the
    // context, and a press resumes a rested one (where a browser is surest
    // to allow it); it rests again if nothing plays.
    wake: function() {
      var audio = QWSound.context();
      if (!audio) return;
      var first = !QWSound.unlocked;
      QWSound.unlocked = true;
      if (audio.state !== 'running' || QWSound.rested) {
        QWSound.rested = false;
        audio.resume();
      } else if (!first) {
        return;
      }
      QWSound.voiceGone();
    },

    stop: function(sourceId) {
      var voice = QWSound.voices[sourceId];
      if (!voice) return;
      delete QWSound.voices[sourceId];
      try { voice.stop(); } catch (e) {}
      QWSound.voiceGone();
    }
  },

  qw_audio_clip__deps: ['$QWSound'],
  qw_audio_clip: function(clipId, samples, count, rate) {
    var audio = QWSound.context();
    if (!audio || count <= 0) return;
    var buffer = audio.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    QWSound.buffers[clipId] = buffer;
  },

  qw_audio_play__deps: ['$QWSound'],
  qw_audio_play: function(sourceId, clipId, volume) {
    QWSound.stop(sourceId);
    var audio = QWSound.audio, buffer = QWSound.buffers[clipId];
    // Before the first press the context is held: a cue then is dropped, not saved up.
    if (!audio || !buffer || !QWSound.unrest()) return;
    var voice = audio.createBufferSource();
    voice.buffer = buffer;
    var level = audio.createGain();
    level.gain.value = volume;
    voice.connect(level);
    level.connect(QWSound.gain);
    voice.onended = function() {
      if (QWSound.voices[sourceId] !== voice) return;
      delete QWSound.voices[sourceId];
      QWSound.voiceGone();
    };
    QWSound.voices[sourceId] = voice;
    voice.start();
  },

  qw_audio_stop__deps: ['$QWSound'],
  qw_audio_stop: function(sourceId) { QWSound.stop(sourceId); },

  qw_audio_volume__deps: ['$QWSound'],
  qw_audio_volume: function(volume) {
    QWSound.volume = volume;
    if (QWSound.gain) QWSound.gain.gain.value = volume;
  }
};

mergeInto(LibraryManager.library, LibraryQuartetSound);
