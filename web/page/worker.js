// One run of one program, in a worker of its own, as a process of its own:
// the page starts a worker for each run and ends it to stop the program.
// It follows the module's script (bundle.py), whose factory is createConsoleProgram.
// Every message, either way, says what it is in its type.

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
    show: (bytes) => postMessage({ type: "shown", bytes }, [bytes.buffer]),
    nextTyped,
    onExit: (status) => postMessage({ type: "ended", status }),
  });
}

self.onmessage = ({ data }) => {
  if (data.type === "run") {
    run(data.name);
  } else if (data.type === "typed") {
    typed.push(data.bytes);
    if (wake) wake();
    wake = null;
  }
};
