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
Terminal.strings.promptLabel = "Terminal : ce que vous tapez ici, le programme le lit";
const terminal = new Terminal({ convertEol: true, fontSize: 14, scrollback: 5000 });
const terminalBox = document.getElementById("terminal");
const statusLine = document.getElementById("status");
const spoken = document.getElementById("spoken");
const buttons = Object.fromEntries(["stop", "end", "again", "to-source"].map((id) => [id, document.getElementById(id)]));
// xterm's own scroll bar, which takes its width from the columns.
const SCROLL_BAR_WIDTH = 14;
// A screen reader needs only the last records; a long run would fill the page with them.
const SPOKEN_KEPT = 50;
let chosen = null;
let worker = null;   // the running program, or null
let line = "";       // what is typed on the current line and not sent yet
let outcome = null;  // how the last run ended: its status, "interrupted", or "failed" (the worker itself)
let decoder = null;  // the run's bytes as text, a character split across writes kept whole
let unspoken = "";   // what the program wrote of its current record, not read out yet
// When (ms since the page began to load) the first bytes of a run showed,
// the last line was sent and the run ended: what bench/web measures.
const moments = { firstShown: null, lastSent: null, ended: null };

// The screen reader's copy of the terminal: each row once, as soon as it
// ends (a prompt ends its record before the program reads), and what is
// left of the last one when the program ends.
function say(text) {
  if (!text.trim()) return;
  const record = document.createElement("p");
  record.textContent = text;
  spoken.append(record);
  while (spoken.childElementCount > SPOKEN_KEPT) spoken.firstElementChild.remove();
}

function sayWritten(text) {
  const records = (unspoken + text).split("\n");
  unspoken = records.pop();
  records.forEach(say);
}

function show(text) {
  terminal.write(text);
  sayWritten(text);
}

function send(text) {
  moments.lastSent = performance.now();
  worker.postMessage({ type: "typed", bytes: encoder.encode(text) });
}

function setRunning(running) {
  // A button that loses its focus as it is disabled leaves the keyboard on the body.
  const focusLost = !running && [buttons.stop, buttons.end].includes(document.activeElement);
  buttons.stop.disabled = !running;
  buttons.end.disabled = !running;
  if (focusLost) buttons.again.focus();
}

function finish(ending, message) {
  moments.ended = performance.now();
  outcome = ending;
  worker.terminate();
  worker = null;
  statusLine.textContent = message;
  setRunning(false);
}

function hear(data) {
  if (data.type === "shown") {
    moments.firstShown ??= performance.now();
    show(decoder.decode(data.bytes, { stream: true }));
  } else if (data.type === "ended") {
    show(decoder.decode());  // a character cut short at the end shows as one that is not valid
    say(unspoken);
    finish(data.status, `${chosen.name} s'est terminé avec le statut ${data.status}.`);
  }
}

function start() {
  if (worker) worker.terminate();
  // A reset (RIS) behind what the terminal has yet to show of the last run, which reset() would not clear.
  terminal.write("\x1bc");
  spoken.replaceChildren();
  line = "";
  unspoken = "";
  outcome = null;
  // As a Linux terminal shows bytes that are not UTF-8: each as U+FFFD.
  decoder = new TextDecoder();
  statusLine.textContent = `${chosen.name} s'exécute.`;
  setRunning(true);
  const run = new Worker(workerURL);
  worker = run;
  // What a run that has been stopped or replaced still had on its way is not shown.
  run.onmessage = ({ data }) => {
    if (worker === run) hear(data);
  };
  run.onerror = (event) => {
    if (worker === run) finish("failed", `${chosen.name} s'est arrêté sur une erreur : ${event.message}`);
  };
  run.postMessage({ type: "run", name: chosen.name });
}

function interrupt() {
  if (!worker) return;
  terminal.write("^C\r\n");
  finish("interrupted", `${chosen.name} a été interrompu (Ctrl-C).`);
}

function key(character) {
  if (character === "\r") {
    terminal.write("\r\n");
    sayWritten(line + "\n");  // the echo is part of the row, as on the screen
    send(line + "\n");
    line = "";
  } else if (character === "\x7f" || character === "\b") {
    if (!line) return;
    line = Array.from(line).slice(0, -1).join("");  // a whole character, however many bytes
    terminal.write("\b \b");
  } else if (character === "\x04") {
    sayWritten(line);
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

// As many columns and rows as the terminal's box holds, as a terminal
// window has when it is resized: the terminal rewraps its lines to them.
function fit() {
  const screen = terminalBox.querySelector(".xterm-screen").getBoundingClientRect();
  const cellWidth = screen.width / terminal.cols;
  const cellHeight = screen.height / terminal.rows;
  const box = getComputedStyle(terminalBox);
  const width = terminalBox.clientWidth - parseFloat(box.paddingLeft) - parseFloat(box.paddingRight) - SCROLL_BAR_WIDTH;
  const height = terminalBox.clientHeight - parseFloat(box.paddingTop) - parseFloat(box.paddingBottom);
  const cols = Math.max(2, Math.floor(width / cellWidth));
  const rows = Math.max(1, Math.floor(height / cellHeight));
  if (cols !== terminal.cols || rows !== terminal.rows) terminal.resize(cols, rows);
}

// The terminal, in view (on a narrow screen, first below the list), and
// the keyboard in it.
function focusTerminal(reveal) {
  terminal.textarea.focus({ preventScroll: true });
  if (reveal) document.getElementById("console").scrollIntoView({ block: matchMedia("(min-width: 60rem)").matches ? "nearest" : "start" });
}

function exerciseNamed(name) {
  return EXERCISES.find((exercise) => exercise.name === name) ?? EXERCISES[0];
}

function choose(exercise) {
  chosen = exercise;
  for (const button of document.querySelectorAll("#exercises button")) {
    button.setAttribute("aria-current", String(button.dataset.exercise === exercise.name));
  }
  document.getElementById("code-title").textContent = `Le programme : ${exercise.file}`;
  document.getElementById("source").textContent = exercise.source;
  start();
}

// The address names the exercise (index.html#strorder), so that it can be
// kept or shared, and back and forward move between the exercises chosen.
function chooseFromAddress() {
  choose(exerciseNamed(decodeURIComponent(location.hash.slice(1))));
}

function ask(exercise) {
  if (location.hash !== `#${exercise.name}`) {
    location.hash = exercise.name;  // hashchange runs it
    return;
  }
  choose(exercise);
  focusTerminal(true);
}

// What the page shows, for its tests: the terminal's lines as the program
// wrote them (a line that the terminal wrapped is one), its cursor in them,
// and how the run ended.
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
    const cursorRow = buffer.baseY + buffer.cursorY;
    let row = 0;
    let column = buffer.cursorX;
    for (let index = 1; index <= cursorRow; index++) {
      if (!buffer.getLine(index).isWrapped) row++;
    }
    for (let index = cursorRow; index > 0 && buffer.getLine(index).isWrapped; index--) column += terminal.cols;
    return [column, row];
  },
  size: () => [terminal.cols, terminal.rows],
  outcome: () => outcome,
  moments: () => moments,
  running: () => worker !== null,
};

terminal.open(terminalBox);
fit();
new ResizeObserver(fit).observe(terminalBox);
// Tab and Shift-Tab move the focus out of the terminal, as anywhere on the
// page: the programs never read a tab, and the keyboard must reach the list.
terminal.attachCustomKeyEventHandler((event) => event.key !== "Tab");
buttons.stop.addEventListener("click", interrupt);
// For a screen without a keyboard, what Ctrl-D does.
buttons.end.addEventListener("click", () => {
  if (worker) key("\x04");
  if (worker) focusTerminal(false);
});
buttons.again.addEventListener("click", () => {
  start();
  focusTerminal(false);
});
buttons["to-source"].addEventListener("click", () => {
  const source = document.getElementById("source-box");
  source.focus({ preventScroll: true });
  source.scrollIntoView({ block: "start" });
});
for (const button of document.querySelectorAll("#exercises button")) {
  button.addEventListener("click", () => ask(exerciseNamed(button.dataset.exercise)));
}
window.addEventListener("hashchange", () => {
  chooseFromAddress();
  focusTerminal(true);
});
chooseFromAddress();
focusTerminal(false);
