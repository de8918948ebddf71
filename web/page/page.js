// The page: the list of exercises, the chosen one's source, and a terminal
// where its program runs as on a Linux terminal in canonical mode: what is
// typed shows, Backspace erases a character, Enter sends the line, Ctrl-D
// sends what is typed without a line end (on an empty line, the end of the
// input) and Ctrl-C stops the program. Each run is a worker of its own,
// ended to stop it, so a long run never holds up the page.
"use strict";

const encoder = new TextEncoder();
// The worker's code, from a script of the page: a page opened from disk may
// not start a worker from a file.
const workerURL = URL.createObjectURL(new Blob([CONSOLE_WORKER], { type: "text/javascript" }));
const terminal = new Terminal({ cols: 100, rows: 24, convertEol: true, fontSize: 14, scrollback: 5000 });
const statusLine = document.getElementById("status");
let chosen = null;
let worker = null;   // the running program, or null
let line = "";       // what is typed on the current line and not sent yet
let outcome = null;  // how the last run ended: its status, or "interrupted"
// When (ms since the page began to load) the first bytes of a run showed,
// the last line was sent and the run ended: what bench/web measures.
const moments = { firstShown: null, lastSent: null, ended: null };

function send(text) {
  moments.lastSent = performance.now();
  worker.postMessage({ typed: encoder.encode(text) });
}

function finish(ending, message) {
  moments.ended = performance.now();
  outcome = ending;
  worker.terminate();
  worker = null;
  statusLine.textContent = message;
  document.getElementById("stop").disabled = true;
}

function start() {
  if (worker) worker.terminate();
  terminal.reset();
  line = "";
  outcome = null;
  statusLine.textContent = `${chosen.name} s'exécute.`;
  document.getElementById("stop").disabled = false;
  const run = new Worker(workerURL);
  worker = run;
  // What a run that has been stopped or replaced still had on its way is not shown.
  run.onmessage = ({ data }) => {
    if (worker !== run) return;
    if (data.shown) {
      moments.firstShown ??= performance.now();
      terminal.write(data.shown);
    } else if ("ended" in data) {
      finish(data.ended, `${chosen.name} s'est terminé avec le statut ${data.ended}.`);
    }
  };
  run.onerror = (event) => {
    if (worker === run) finish("failed", `${chosen.name} s'est arrêté sur une erreur : ${event.message}`);
  };
  worker.postMessage({ run: chosen.name });
  terminal.focus();
}

function interrupt() {
  if (!worker) return;
  terminal.write("^C\r\n");
  finish("interrupted", `${chosen.name} a été interrompu (Ctrl-C).`);
}

function key(character) {
  if (character === "\r") {
    terminal.write("\r\n");
    send(line + "\n");
    line = "";
  } else if (character === "\x7f" || character === "\b") {
    if (!line) return;
    line = Array.from(line).slice(0, -1).join("");  // a whole character, however many bytes
    terminal.write("\b \b");
  } else if (character === "\x04") {
    send(line);  // on an empty line: nothing, the end of the input
    line = "";
  } else if (character === "\x03") {
    interrupt();
  } else if (character >= " ") {
    line += character;
    terminal.write(character);
  }
}

terminal.onData((data) => {
  if (!worker || data.startsWith("\x1b")) return;  // no program, or a cursor or function key
  for (const character of data) {
    if (worker) key(character);
  }
});

function choose(exercise, button) {
  chosen = exercise;
  for (const other of document.querySelectorAll("#exercises button")) other.setAttribute("aria-current", "false");
  button.setAttribute("aria-current", "true");
  document.getElementById("code-title").textContent = `Le programme : ${exercise.file}`;
  document.getElementById("source").textContent = exercise.source;
  start();
}

function listExercises() {
  const list = document.getElementById("exercises");
  for (const exercise of EXERCISES) {
    const button = document.createElement("button");
    button.type = "button";
    button.innerHTML = "<strong></strong><span></span>";
    button.querySelector("strong").textContent = exercise.name;
    button.querySelector("span").textContent = exercise.description;
    button.addEventListener("click", () => choose(exercise, button));
    const item = document.createElement("li");
    item.append(button);
    list.append(item);
  }
}

// What the page shows, for its tests: the terminal's lines as the program
// wrote them (a line that the terminal wrapped is one), its cursor, and how
// the run ended.
window.consolePage = {
  rows() {
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let index = 0; index < buffer.length; index++) {
      const bufferLine = buffer.getLine(index);
      const text = bufferLine.translateToString(true);
      if (bufferLine.isWrapped && rows.length) rows[rows.length - 1] += text;
      else rows.push(text);
    }
    while (rows.length && !rows[rows.length - 1]) rows.pop();
    return rows;
  },
  cursor() {
    const buffer = terminal.buffer.active;
    return [buffer.cursorX, buffer.baseY + buffer.cursorY];
  },
  outcome: () => outcome,
  moments: () => moments,
  running: () => worker !== null,
};

terminal.open(document.getElementById("terminal"));
// Tab and Shift-Tab move the focus out of the terminal, as anywhere on the
// page: the programs never read a tab, and the keyboard must reach the list.
terminal.attachCustomKeyEventHandler((event) => event.key !== "Tab");
document.getElementById("stop").addEventListener("click", interrupt);
document.getElementById("again").addEventListener("click", start);
listExercises();
// The exercise the address names (index.html#strorder), or the first.
const asked = EXERCISES.findIndex((exercise) => exercise.name === location.hash.slice(1));
document.querySelectorAll("#exercises button")[Math.max(asked, 0)].click();
