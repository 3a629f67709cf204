// JavaScript helpers of the emscripten runtime that SDL's browser code calls by name; SDL built outside the
// toolchain's ports does not declare them, so the page's host asks for them through this function.
mergeInto(LibraryManager.library, {
  ppKeepSdlHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  ppKeepSdlHelpers: function() {},
});
