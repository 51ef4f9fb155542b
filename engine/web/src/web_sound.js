// The page's sound (an emscripten --js-library): WebAudio, one buffer per
// clip, one voice per source, a gain for the global volume in front of the
// speakers. The context is made on first need and started inside a press,
// since browsers start sound only from a user gesture.

var LibraryQuartetSound = {
  $QWSound: {
    audio: null,          // AudioContext, made on first need
    gain: null,
    volume: 1,
    buffers: {},          // clip id -> AudioBuffer
    voices: {},           // source id -> playing AudioBufferSourceNode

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

    // Called from the input's gesture handlers.
    wake: function() {
      var audio = QWSound.context();
      if (audio && audio.state === 'suspended') audio.resume();
    },

    stop: function(sourceId) {
      var voice = QWSound.voices[sourceId];
      if (!voice) return;
      delete QWSound.voices[sourceId];
      try { voice.stop(); } catch (e) {}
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
    if (!audio || !buffer || audio.state !== 'running') return;
    var voice = audio.createBufferSource();
    voice.buffer = buffer;
    var level = audio.createGain();
    level.gain.value = volume;
    voice.connect(level);
    level.connect(QWSound.gain);
    voice.onended = function() {
      if (QWSound.voices[sourceId] === voice) delete QWSound.voices[sourceId];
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
