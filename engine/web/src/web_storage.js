// The page's storage (an emscripten --js-library): text values in
// localStorage. Each call reports whether the browser let us (private mode,
// a full quota or storage switched off refuse).

var LibraryQuartetStorage = {
  // A malloc'd copy of the value, or 0; *found is 1, 0 (absent) or -1 (refused).
  qw_storage_get__deps: ['malloc'],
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

  // 1 when written, 0 when the browser refused.
  qw_storage_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  }
};

mergeInto(LibraryManager.library, LibraryQuartetStorage);
