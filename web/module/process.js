// What the web page's module needs from its page, which starts it in a
// worker with Module.show (bytes the program wrote to standard output or
// error, as a terminal receives them) and Module.nextTyped (web_input.cpp).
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
});
