// Linked before the unit tests' program: under node it sees the shell's environment (TMPDIR,
// HOME, GoogleTest's sharding variables) as the desktop's tests do, not the toolchain's defaults.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  Object.assign(ENV, process.env);
});
