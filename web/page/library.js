// Overrides of the toolchain's browser functions, linked with --js-library.
mergeInto(LibraryManager.library, {
  // The canvas is drawn at the device's pixel ratio, capped by the game's quality setting (a
  // phone at 3x or more would otherwise spend most of a frame filling pixels nobody can tell
  // apart).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    var cap = Module["sniperPixelRatioCap"] || 2.0;
    return Math.min(ratio, cap);
  },
});
