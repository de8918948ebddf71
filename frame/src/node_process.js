// What a WebAssembly program needs from node to behave as the Linux
// programs do; emscripten puts this before its own start-up code. With the
// real file system linked in (NODERAWFS), descriptors 0 to 2 are the
// process's own, byte for byte, and a failure carries its real error number.
Module.preRun = (Module.preRun || []).concat(() => {
  // The process's environment, and nothing else: emscripten's made-up
  // defaults go, so that the runtime sees GFORTRAN_* as the shell set them.
  for (const name of ["USER", "LOGNAME", "PATH", "PWD", "HOME", "LANG", "_"]) ENV[name] = undefined;
  Object.assign(ENV, process.env);

  // A descriptor that is non-blocking (a pipe that a shell or node itself
  // shares) says EAGAIN when it is full or empty: the program waits, as a
  // blocking descriptor would make it, rather than take that for a failure
  // or an end of input.
  const pause = new Int32Array(new SharedArrayBuffer(4));
  const waitingForEAGAIN = (transfer) => function (...args) {
    for (;;) {
      try {
        return transfer.apply(this, args);
      } catch (error) {
        if (!(error instanceof FS.ErrnoError) || error.errno !== ERRNO_CODES.EAGAIN) throw error;
        Atomics.wait(pause, 0, 0, 1);
      }
    }
  };
  FS.read = waitingForEAGAIN(FS.read);
  FS.write = waitingForEAGAIN(FS.write);
});
