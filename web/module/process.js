// What the web page's module needs from its page, which starts it in a
// worker with Module.show (bytes the program wrote to standard output or
// error, as a terminal receives them) and Module.nextTyped (input.cpp).
// emscripten puts this before its own start-up code.
Module.preRun = (Module.preRun || []).concat(() => {
  // emscripten's own standard streams decode UTF-8 a line at a time and
  // drop what is not text: the terminal gets the bytes themselves, at once.
  const systemWrite = FS.write;
  FS.write = function (stream, buffer, offset, length, ...rest) {
    if (stream.fd !== 1 && stream.fd !== 2) return systemWrite.call(this, stream, buffer, offset, length, ...rest);
    Module.show(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length).slice());
    return length;
  };
  // A program that has waited for a line ends with exit(), whose ExitStatus
  // unwinds the stack that the awaited line rewound: emscripten leaves it as
  // an unhandled rejection of that promise, which browsers report as an
  // error (Firefox as "uncaught exception: Object"). It is the program's way
  // out, and onExit has its status already.
  Asyncify.handleAsync = (startAsync) => Asyncify.handleSleep((wakeUp) => {
    startAsync().then(wakeUp).catch((thrown) => {
      if (!(thrown instanceof ExitStatus)) throw thrown;
    });
  });
});
