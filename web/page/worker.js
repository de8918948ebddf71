// One run of one program, in a worker of its own, as a process of its own:
// the page starts a worker for each run and ends it to stop the program.
// It follows the module's script (bundle.py), whose factory is createConsoleProgram.

// The lines the page sent that the program has not read yet; an empty one
// is the end of the input (Ctrl-D on an empty line).
const typed = [];
let wake = null;

// At most count bytes of the next line: the rest waits for the next read,
// as a terminal in canonical mode hands on a line.
async function nextTyped(count) {
  while (typed.length === 0) await new Promise((resolve) => { wake = resolve; });
  const line = typed[0];
  if (line.length <= count) {
    typed.shift();
    return line;
  }
  typed[0] = line.subarray(count);
  return line.subarray(0, count);
}

function run(name) {
  createConsoleProgram({
    thisProgram: name,
    arguments: [],
    show: (bytes) => postMessage({ shown: bytes }, [bytes.buffer]),
    nextTyped,
    onExit: (status) => postMessage({ ended: status }),
  });
}

self.onmessage = ({ data }) => {
  if (data.run) {
    run(data.run);
    return;
  }
  typed.push(data.typed);
  if (wake) wake();
  wake = null;
};

// exit() ends the program by throwing through the module's stack: that is
// its way out, not a fault.
self.addEventListener("error", (event) => {
  if (/ExitStatus|unwind/.test(String(event.message))) event.preventDefault();
});
self.addEventListener("unhandledrejection", (event) => {
  if (event.reason && event.reason.name === "ExitStatus") event.preventDefault();
});
