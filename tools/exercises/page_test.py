"""test_page.py FOLDER [--npm MODULES] [--only CHECK] [--screenshot PNG]: the web page of
FOLDER, opened from disk (no server) in headless Chromium, driven as a
learner would, with the keyboard.

Every terminal case of the suite (tests/<program>.test, read by the
driver's own reader) runs in the page: its lines typed once their prompt
shows, its keys pressed, and the terminal's rows compared with the rows the
case expects of a Linux terminal. Then the checks that only the page has:
line editing with accented letters, long runs stopped while the page keeps
answering, the keyboard's way around the page, what a screen reader hears,
the layout on screens from a phone's to a wide one, the audits of axe-core
and Lighthouse, and every terminal case again in Firefox.

Needs Debian's chromium, chromium-driver and python3-selenium (hence the
system's interpreter); for the audits and Firefox, node, Debian's firefox-esr
and the development packages of web/package.json as `npm ci` installs them
(MODULES, their node_modules)."""

import argparse
import difflib
import functools
import gzip
import http.server
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from exercises import ROOT, suite, transcript

SECONDS = 20
CHROMIUM_OPTIONS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--window-size=1600,1000")
KEYS = {"end-of-input": "d", "interrupt": "c"}  # each with Ctrl, as on a Linux terminal
# A random real as the runtime writes it, which the page cannot fix as the suite's fixture does,
# with the blanks before it, which depend on its digits (a small one takes an exponent).
REAL = re.compile(r" *-?\d+\.\d+(E[-+]\d+)?")


class Page:
    def __init__(self, folder):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for option in CHROMIUM_OPTIONS:
            options.add_argument(option)
        self.profile = tempfile.TemporaryDirectory()
        options.add_argument(f"--user-data-dir={self.profile.name}")
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(5)  # a page that takes longer to answer has frozen
        self.folder = Path(folder).resolve()
        self.url = (self.folder / "index.html").as_uri()
        self.opened = 0
        self.shots = None  # where check_layouts puts a screenshot of each screen
        self.npm = None  # the node_modules of web/package.json, with the auditors

    def close(self):
        self.driver.quit()
        self.profile.cleanup()

    def open(self, program):
        """The page afresh, running program."""
        self.opened += 1  # another query, so that the page loads anew
        self.driver.get(f"{self.url}?{self.opened}#{program}")
        self.wait(lambda: self.ask("return window.consolePage !== undefined && consolePage.running()"))

    def ask(self, script):
        return self.driver.execute_script(script)

    def rows(self):
        return [row.rstrip() for row in self.ask("return consolePage.rows()")]

    def cursor(self):
        return self.ask("return consolePage.cursor()")

    def outcome(self):
        return self.ask("return consolePage.outcome()")

    def wait(self, ready, seconds=SECONDS):
        deadline = time.monotonic() + seconds
        while not ready():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def type(self, text):
        self.driver.switch_to.active_element.send_keys(text, Keys.ENTER)

    def control(self, letter):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def back_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def view(self, width, height, scale=1):
        """A screen of width by height CSS pixels, scale device pixels to each (2 for a 200% zoom)."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": width < 600})

    def focused(self):
        return self.ask("const e = document.activeElement; return e.className + ' ' + e.textContent.slice(0, 60)")


# Firefox's end of FirefoxPage: puppeteer-core drives Firefox over WebDriver BiDi, one command of each
# line read, and answers each with a line.
FIREFOX_DRIVER = """
import puppeteer from "puppeteer-core";
import readline from "node:readline";
const browser = await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true });
const page = await browser.newPage();
// What the page and its workers report as errors, for the check to read.
const errors = [];
page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
page.on("pageerror", (error) => errors.push(String(error)));
const commands = {
  errors: () => errors.splice(0),
  open: (url) => page.goto(url),
  ask: (script) => page.evaluate(`(() => { ${script} })()`),
  type: (text) => page.keyboard.type(text),
  press: (key) => page.keyboard.press(key),
  control: async (letter) => {
    await page.keyboard.down("Control");
    await page.keyboard.press(letter);
    await page.keyboard.up("Control");
  },
};
for await (const line of readline.createInterface({ input: process.stdin })) {
  const [command, argument] = JSON.parse(line);
  try {
    process.stdout.write(JSON.stringify({ answer: (await commands[command](argument)) ?? null }) + "\\n");
  } catch (error) {
    process.stdout.write(JSON.stringify({ error: String(error) }) + "\\n");
  }
}
await browser.close();
"""


class FirefoxPage(Page):
    """The page in Firefox (Debian's firefox-esr), as Page has it in Chromium, for the terminal cases."""

    def __init__(self, folder, npm):
        self.url = (Path(folder).resolve() / "index.html").as_uri()
        self.opened = 0
        self.driver = subprocess.Popen(["node", "--input-type=module", "-e", FIREFOX_DRIVER], cwd=Path(npm).parent,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def order(self, command, argument=None):
        self.driver.stdin.write(json.dumps([command, argument]) + "\n")
        self.driver.stdin.flush()
        reply = json.loads(self.driver.stdout.readline() or '{"error": "Firefox\'s driver ended"}')
        if "error" in reply:
            raise RuntimeError(reply["error"])
        return reply["answer"]

    def close(self):
        self.driver.stdin.close()
        self.driver.wait(30)

    def open(self, program):
        self.opened += 1
        self.order("open", f"{self.url}?{self.opened}#{program}")
        self.wait(lambda: self.ask("return window.consolePage !== undefined && consolePage.running()"))

    def ask(self, script):
        return self.order("ask", script)

    def type(self, text):
        self.order("type", text)
        self.order("press", "Enter")

    def control(self, letter):
        self.order("control", letter)


def screen_of(page):
    """The rows as terminal.py reads a Linux screen: the echo of Ctrl-C, ^C, is the terminal's own."""
    rows = [row.removeprefix("^C") if row.startswith("^C") else row for row in page.rows()
            if row != "^C"]
    while rows and not rows[-1]:
        rows.pop()
    return rows


def run_case(page, program, case, end_button=False):
    """The problems of one terminal case in the page; with end_button, the end of the input is the
    button that a screen without a keyboard has rather than Ctrl-D."""
    page.open(program)
    expected = case["screen"]
    problems = []
    below = 0
    for item in case["typed"]:
        def prompt_shown():
            column, row = page.cursor()
            return column == 0 and row > below and page.rows()[:row] == expected[:row]
        if not page.wait(prompt_shown):
            problems.append(f"before {item!r} was typed, the screen never showed {expected[:below + 1]!r}"
                            " with the cursor on the next row")
            break
        below = page.cursor()[1]
        if isinstance(item, bytes):
            page.type(item.decode())
            below += 1  # the echo of the line
        elif item == "end-of-input" and end_button:
            page.driver.find_element("id", "end").click()
        else:
            page.control(KEYS[item])
    if not page.wait(lambda: page.outcome() is not None):
        problems.append(f"no end within {SECONDS} s")
    status = page.outcome()
    if status != case["status"]:
        problems.append(f"exit status {status}, expected {case['status']}")
    shown = screen_of(page)
    if expected and expected[-1] == transcript.BACKTRACE_HEADER.decode():
        shown = shown[:len(expected)]  # the rest is the backtrace
    if case["random"]:  # the page's draws are its own: the records' shape is what is compared
        expected, shown = ([REAL.sub(" R", row) for row in rows] for rows in (expected, shown))
    if shown != expected:
        problems += ["the screen differs:"] + list(difflib.unified_diff(expected, shown, "expected", "actual",
                                                                        lineterm=""))
    return problems


def check_line_editing(page):
    """Backspace erases a whole accented letter, and "é" reaches strorder as UTF-8, put in byte order."""
    page.open("strorder")
    page.wait(lambda: page.rows() == [" Donner la 1ere chaine :"])
    page.driver.switch_to.active_element.send_keys("éclairé", Keys.BACKSPACE, Keys.ENTER)
    page.wait(lambda: len(page.rows()) == 3)
    page.type("é")
    page.wait(lambda: page.outcome() is not None)
    field = "é" + " " * (20 - len("é".encode()))  # a 20-byte field
    expected = [" Donner la 1ere chaine :", "éclair", " Donner la 2eme chaîne :", "é", f" ch1={field} et ch2=éclair"]
    problems = [] if page.outcome() == 0 else [f"exit status {page.outcome()}, expected 0"]
    if page.rows() != expected:
        problems += ["the screen differs:"] + list(difflib.unified_diff(expected, page.rows(), "expected", "actual",
                                                                        lineterm=""))
    return problems


def answers_while(page, seconds):
    """Problems if the page, with a program running, takes seconds or more to answer."""
    started = time.monotonic()
    try:
        page.ask("return document.title")
    except WebDriverException as error:
        return [f"the page did not answer while the program ran: {error.msg}"]
    took = time.monotonic() - started
    return [f"the page took {took:.2f} s to answer while the program ran"] if took >= seconds else []


def stop_long_run(page, program, typed, stop):
    """Problems with a run that the page must keep answering through, and stop."""
    page.open(program)
    page.wait(lambda: page.cursor() == [0, 1])
    page.type(typed)
    time.sleep(1)
    problems = answers_while(page, 1)
    if problems:
        return problems
    if page.outcome() is not None:
        return [f"the long run ended by itself, with {page.outcome()!r}"]
    if program == "gridfill" and page.cursor()[1] <= 2:
        problems.append("gridfill printed no row within 1 s")
    stop()
    if not page.wait(lambda: page.outcome() == "interrupted", 2):
        problems.append(f"not stopped within 2 s: {page.outcome()!r}")
    return problems


def check_interrupt(page):
    """gridfill at n = 3000 pours rows out for seconds: the page answers meanwhile, Ctrl-C stops it, and
    "Relancer" runs it afresh."""
    problems = stop_long_run(page, "gridfill", "3000", lambda: page.control("c"))
    prompt = " entrer le nombre n:"
    page.driver.find_element("id", "again").click()
    if not page.wait(lambda: page.rows() == [prompt] and page.cursor() == [0, 1]):
        problems.append(f"after Relancer the screen shows {page.rows()!r}")
    page.type("2")
    if not page.wait(lambda: page.outcome() == 0):
        problems.append(f"the run after Relancer: {page.rows()!r}, {page.outcome()!r}")
    return problems


def check_largest_n(page):
    """runsum and oddsum at their largest n end by themselves, with the records of their cases: 2^31 passes
    of the counted loop take no seconds in the page either."""
    problems = []
    for program in ("runsum", "oddsum"):
        case = transcript.read_cases(ROOT / "tests" / f"{program}.test")["n_largest"]
        prompt, result = case["out"].decode().splitlines()
        page.open(program)
        page.wait(lambda: page.cursor() == [0, 1])
        page.type(case["in"].decode().strip())
        if not page.wait(lambda: page.outcome() is not None):
            problems.append(f"{program}: no end within {SECONDS} s")
        elif screen_of(page) != [prompt, case["in"].decode().strip(), result] or page.outcome() != 0:
            problems.append(f"{program}: {page.rows()!r}, {page.outcome()!r}")
    return problems


def check_gridfill_stops(page):
    """gridfill at n = 3000 pours rows out for seconds (at n = 1000 a fast page may show them all within the
    second the check waits): the Stop button stops it, and another exercise runs after it."""
    problems = stop_long_run(page, "gridfill", "3000",
                             lambda: page.driver.find_element("id", "stop").click())
    page.driver.find_element("xpath", "//nav//button[strong='runsum']").click()
    page.wait(lambda: page.cursor() == [0, 1])
    page.type("10")
    if not page.wait(lambda: page.outcome() == 0):
        problems.append(f"runsum after the stopped gridfill: {page.rows()!r}, {page.outcome()!r}")
    return problems


def check_keyboard(page):
    """The terminal takes the focus, with a cue that shows; Tab leaves it for "Arrêter", where Enter
    stops the program and leaves the focus on "Relancer"; Shift-Tab leaves it for the list, where Enter
    runs an exercise."""
    page.open("runsum")
    problems = []
    if "xterm-helper-textarea" not in page.focused():
        problems.append(f"the terminal does not have the focus: {page.focused()!r}")
    if page.ask("return getComputedStyle(document.getElementById('terminal')).outlineStyle") == "none":
        problems.append("the terminal shows no cue that it has the focus")
    page.press(Keys.TAB)
    if page.ask("return document.activeElement.id") != "stop":
        problems.append(f"Tab from the terminal reaches {page.focused()!r}, not Arrêter")
    page.press(Keys.ENTER)
    if page.outcome() != "interrupted" or page.ask("return document.activeElement.id") != "again":
        problems.append(f"Enter on Arrêter: the run {page.outcome()!r}, the focus on {page.focused()!r}")
    page.driver.find_element("xpath", "//nav//button[strong='namecard']").click()
    for _ in range(3):  # past the source, which scrolls
        page.back_tab()
        if page.focused().startswith(" namecard"):
            break
    else:
        problems.append(f"Shift-Tab from the terminal reaches {page.focused()!r}, not namecard's entry")
    page.back_tab()
    page.press(Keys.ENTER)
    if not page.wait(lambda: page.rows() == [" Donner la 1ere chaine :"]) or "xterm" not in page.focused():
        problems.append(f"Enter on strorder's entry: {page.rows()!r}, the focus on {page.focused()!r}")
    return problems


def check_list(page):
    """The list names every program of programs.txt, in its order, with its description."""
    page.open("runsum")
    shown = page.ask("return Array.from(document.querySelectorAll('#exercises button'),"
                     " entry => [entry.querySelector('strong').textContent, entry.querySelector('span').textContent])")
    expected = [[program.name, program.description] for program in suite.programs()]
    return [] if shown == expected else [f"the list shows {shown!r}, expected {expected!r}"]


# What strorder keeps of a first string typed with these keys (a 20-byte field), beside "zz".
FIRST_STRINGS = [
    # Ctrl-D hands on what is typed so far, without a line end: the read goes on to the rest
    (("pom", "end-of-input", "me"), "pomme"),
    # the field keeps the first byte of "é" alone, which shows as U+FFFD as on a Linux terminal
    (("abcdefghijklmnopqrsé",), "abcdefghijklmnopqrs\N{REPLACEMENT CHARACTER}"),
]


def check_first_strings(page):
    """strorder's record of each first string that FIRST_STRINGS types."""
    problems = []
    for keys, kept in FIRST_STRINGS:
        page.open("strorder")
        page.wait(lambda: page.cursor() == [0, 1])
        for key in keys:
            if key in KEYS:
                page.control(KEYS[key])
            else:
                page.driver.switch_to.active_element.send_keys(key)
        page.press(Keys.ENTER)
        page.wait(lambda: page.cursor() == [0, 3])
        page.type("zz")
        page.wait(lambda: page.outcome() is not None)
        record = f" ch1={kept:<20} et ch2=zz"
        if page.rows()[-1:] != [record]:
            problems.append(f"typed {keys!r}: the record {page.rows()[-1:]!r}, expected {record!r}")
    return problems


def check_end_button(page):
    """The end-of-input button ends the input as Ctrl-D does, in every case that presses Ctrl-D."""
    problems = []
    for program in suite.programs():
        for name, case in transcript.read_cases(ROOT / "tests" / f"{program.name}.test").items():
            if case["terminal"] and "end-of-input" in case["typed"]:
                problems += [f"{program.name}.{name}: {problem}" for problem in
                             run_case(page, program.name, case, end_button=True)]
    return problems


def check_address(page):
    """The address names the chosen exercise, and back and forward run the exercises chosen before."""
    page.open("runsum")
    problems = []
    for name in ("strorder", "namecard"):
        page.driver.find_element("xpath", f"//nav//button[strong='{name}']").click()
    for move, name in ((page.driver.back, "strorder"), (page.driver.forward, "namecard")):
        move()
        shown = lambda: page.ask("return [location.hash, document.querySelector('[aria-current=true] strong')"
                                 ".textContent, document.getElementById('code-title').textContent]")
        expected = [f"#{name}", name, f"Le programme : {suite_file(name)}"]
        if not page.wait(lambda: shown() == expected, 2):
            problems.append(f"after {move.__name__}: {shown()!r}, expected {expected!r}")
    return problems


def suite_file(name):
    program = next(program for program in suite.programs() if program.name == name)
    return f"{program.folder}/{name}.cpp"


def accessible_nodes(page):
    """The accessibility tree's nodes that a screen reader reads out, as (role, name, how it is announced
    when it changes)."""
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return [(node.get("role", {}).get("value"), node.get("name", {}).get("value", ""),
             next((item["value"]["value"] for item in node.get("properties", []) if item["name"] == "live"), None))
            for node in tree if not node.get("ignored")]


def check_screen_reader(page):
    """What a screen reader hears of runsum's terminal case: each record once, as it comes, the line
    typed, the terminal's French name and the status line."""
    case = transcript.read_cases(ROOT / "tests" / "runsum.test")["terminal"]
    problems = run_case(page, "runsum", case)
    spoken = page.ask("return Array.from(document.querySelectorAll('#spoken > *'), record => record.textContent)")
    expected = [row for row in case["screen"] if row.strip()]
    if spoken != expected:
        problems.append(f"the terminal's live region says {spoken!r}, expected {expected!r}")
    nodes = accessible_nodes(page)
    if not any(role == "textbox" and name.startswith("Terminal : ") for role, name, _ in nodes):
        problems.append(f"no text box named in French for the terminal: {[n for n in nodes if n[0] == 'textbox']!r}")
    if ("log", "Ce que montre le terminal", "polite") not in nodes:
        problems.append("the accessibility tree has no log of what the terminal shows, announced as it grows")
    status = page.ask("return document.getElementById('status').textContent")
    if ("status", "", "polite") not in nodes or status != "runsum s'est terminé avec le statut 0.":
        problems.append(f"the status line, {status!r}, is no status that a screen reader announces")
    return problems


# Screens as (name, CSS width, height, device pixels per CSS pixel): a laptop's at 200% zoom is half as wide.
SCREENS = [("small phone", 320, 568, 2), ("phone", 390, 844, 3), ("tablet", 820, 1180, 2), ("laptop", 1366, 768, 1),
           ("laptop at 200%", 683, 384, 2), ("desktop", 1920, 1080, 1), ("wide desktop", 2560, 1440, 1)]
SIDE_BY_SIDE = 960  # from this width (60rem) on, the source beside the terminal
# Where each part of the page is once an exercise is chosen, and how far the page scrolls sideways.
LAYOUT = """
const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
const terminal = document.getElementById('terminal');
return {width: innerWidth, height: innerHeight, wide: Math.max(innerWidth, document.documentElement.scrollWidth),
        terminal: box('terminal'), stop: box('stop'), end: box('end'), again: box('again'), source: box('source-box'),
        unused: terminal.clientWidth - 8 - screen.width, cell: screen.width / consolePage.size()[0]};
"""


# How far the page's parts moved while it loaded (the layout shift score), once it has run a program.
SHIFTS = """
const done = arguments[arguments.length - 1];
let score = 0;
new PerformanceObserver((shifts) => shifts.getEntries().forEach((shift) => { score += shift.value; }))
  .observe({type: 'layout-shift', buffered: true});
setTimeout(() => done(score), 100);
"""


def in_view(place, layout):
    """Whether place is within the screen, give or take the part of a pixel that a scroll leaves."""
    return (place["left"] > -1 and place["right"] < layout["width"] + 1 and place["top"] > -1
            and place["bottom"] < layout["height"] + 1)


def layout_problems(layout, width):
    """What is wrong with layout on a screen width CSS pixels wide (a phone's browser widens its page to
    what overflows, rather than scroll)."""
    problems = []
    if layout["wide"] > width:
        problems.append(f"the page is {layout['wide']} px wide, on a screen of {width}")
    for part in ("terminal", "stop", "end", "again") + (("source",) if layout["width"] >= SIDE_BY_SIDE else ()):
        if not in_view(layout[part], layout):
            problems.append(f"{part} is not in view: {layout[part]!r}")
    for button in ("stop", "end", "again"):
        if layout[button]["height"] < 44:
            problems.append(f"{button} is {layout[button]['height']} px high, too small to touch")
    # the columns fill the terminal's width, but for its scroll bar (14 px) and a part of a column
    if not 0 <= layout["unused"] < 14 + layout["cell"]:
        problems.append(f"{layout['unused']:.1f} px of the terminal's width hold no column")
    if layout["width"] >= SIDE_BY_SIDE and layout["source"]["right"] > layout["terminal"]["left"] + 1 and \
            layout["source"]["left"] < layout["terminal"]["right"] - 1:
        problems.append("the source is not beside the terminal")
    if layout["width"] < SIDE_BY_SIDE and abs(layout["terminal"]["top"]) > 60:
        problems.append(f"the terminal does not come first once chosen: its top at {layout['terminal']['top']} px")
    return problems


def source_a_tap_away(page, height):
    """Problems with "Voir le programme", which on a narrow screen leads from the terminal to the source."""
    page.driver.find_element("id", "to-source").click()
    focused, top = page.ask("return [document.activeElement.id, document.getElementById('source-box').getBoundingClientRect().top]")
    return [] if focused == "source-box" and 0 <= top < height else [
        f"Voir le programme leaves the focus on {focused!r}, the source's top at {top} px"]


def check_layouts(page):
    """On each screen of SCREENS, the page as it loads, with nothing moving, then with an exercise chosen:
    no sideways scroll, the terminal and its
    buttons in view (and the source beside it on a wide one, the terminal first on a narrow one and the
    source a tap away), buttons
    large enough to touch, and the terminal's columns as many as its width holds."""
    problems = []
    try:
        for name, width, height, scale in SCREENS:
            page.view(width, height, scale)
            page.open("runsum")
            shifts = page.driver.execute_async_script(SHIFTS)
            if shifts:
                problems.append(f"{name} ({width}x{height}): the page's parts moved as it loaded (layout shift {shifts:.3f})")
            page.driver.find_element("xpath", "//nav//button[strong='strorder']").click()
            page.wait(lambda: page.rows() == [" Donner la 1ere chaine :"])
            problems += [f"{name} ({width}x{height}): {problem}" for problem in layout_problems(page.ask(LAYOUT), width)]
            if page.shots:
                page.driver.save_screenshot(str(Path(page.shots) / f"{width}x{height}.png"))
            if width < SIDE_BY_SIDE:
                problems += [f"{name} ({width}x{height}): {problem}" for problem in source_a_tap_away(page, height)]
    finally:
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    return problems


AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run().then((results) => done(results.violations.map((rule) => `${rule.id} (${rule.impact}): ` +
  rule.nodes.map((node) => node.target.join(" ")).join(", "))), (error) => done([String(error)]));
"""


def auditors(page):
    if page.npm is None or not (Path(page.npm) / "axe-core").is_dir():
        raise FileNotFoundError(f"no auditors in {page.npm!r}: give --npm, the node_modules of `npm ci` in web/")
    return Path(page.npm)


def check_axe(page):
    """axe-core finds no violation on a phone's screen or a laptop's, while runsum waits and once it has ended."""
    axe = (auditors(page) / "axe-core" / "axe.min.js").read_text(encoding="utf-8")
    problems = []
    for width, height in ((390, 844), (1366, 768)):
        page.view(width, height)
        page.open("runsum")
        page.ask(axe)
        problems += [f"{width}x{height}, while runsum waits: {found}" for found in page.driver.execute_async_script(AXE_RUN)]
        page.type("10")
        page.wait(lambda: page.outcome() is not None)
        problems += [f"{width}x{height}, once it has ended: {found}" for found in page.driver.execute_async_script(AXE_RUN)]
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    return problems


class GzipHandler(http.server.SimpleHTTPRequestHandler):
    """The folder's files gzipped, as a web host serves them."""

    def send_head(self):
        try:
            body = gzip.compress(Path(self.translate_path(self.path)).read_bytes())
        except OSError:
            self.send_error(404)
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(self.path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *arguments):
        pass


# The least score of each of Lighthouse's categories.
LIGHTHOUSE_SCORES = {"performance": 0.95, "accessibility": 1, "best-practices": 1, "seo": 1}
# A page's performance score varies from run to run with what else the machine does: Lighthouse's
# own advice is the median of several runs.
LIGHTHOUSE_RUNS = 3


# Lighthouse's way to audit as on a phone (its default) and on a laptop.
LIGHTHOUSE_SCREENS = {"phone": [], "laptop": ["--preset=desktop"]}


def lighthouse(npm, url, screen):
    """Lighthouse's report of url on a screen of LIGHTHOUSE_SCREENS."""
    with tempfile.TemporaryDirectory() as scratch:
        report = Path(scratch) / "report.json"
        subprocess.run(["node", str(npm / "lighthouse" / "cli" / "index.js"), url, "--quiet", *LIGHTHOUSE_SCREENS[screen],
                        f"--chrome-flags={' '.join(CHROMIUM_OPTIONS)}", "--output=json", f"--output-path={report}",
                        f"--only-categories={','.join(LIGHTHOUSE_SCORES)}"],
                       env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}, check=True, timeout=180)
        return json.loads(report.read_text(encoding="utf-8"))


def check_lighthouse(page):
    """Lighthouse's scores of the page served gzipped, on a phone and a laptop, in the run of median
    performance: each category at least LIGHTHOUSE_SCORES says, and no layout shift."""
    npm = auditors(page)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(GzipHandler, directory=page.folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    problems = []
    try:
        for screen in LIGHTHOUSE_SCREENS:
            reports = sorted((lighthouse(npm, f"http://127.0.0.1:{server.server_port}/index.html", screen)
                              for _ in range(LIGHTHOUSE_RUNS)), key=lambda report: report["categories"]["performance"]["score"])
            report = reports[LIGHTHOUSE_RUNS // 2]
            scores = {name: report["categories"][name]["score"] for name in LIGHTHOUSE_SCORES}
            shift = report["audits"]["cumulative-layout-shift"]["numericValue"]
            if any(scores[name] < least for name, least in LIGHTHOUSE_SCORES.items()) or shift:
                problems.append(f"{screen}: scores {scores}, layout shift {shift}")
    finally:
        server.shutdown()
    return problems


def check_firefox(page):
    """Every terminal case in Firefox, as in Chromium, with nothing reported on its console."""
    firefox = FirefoxPage(page.folder, auditors(page))
    problems = []
    try:
        for name, check in terminal_cases().items():
            problems += [f"{name}: {problem}" for problem in check(firefox)]
            problems += [f"{name}: Firefox's console says {error!r}" for error in firefox.order("errors")]
    finally:
        firefox.close()
    return problems


PAGE_CHECKS = {"page.list": check_list, "strorder.line_editing": check_line_editing, "gridfill.interrupted": check_interrupt, "page.largest_n": check_largest_n,
               "gridfill.long_run_stops": check_gridfill_stops, "page.keyboard": check_keyboard,
               "strorder.first_strings": check_first_strings, "page.end_button": check_end_button,
               "page.address": check_address, "page.screen_reader": check_screen_reader, "page.layouts": check_layouts,
               "page.axe": check_axe, "page.lighthouse": check_lighthouse,
               "page.firefox": check_firefox}


def terminal_cases():
    """A check of each terminal case of every program, by name."""
    found = {}
    for program in suite.programs():
        for name, case in transcript.read_cases(ROOT / "tests" / f"{program.name}.test").items():
            if case["terminal"]:
                found[f"{program.name}.{name}"] = lambda page, program=program.name, case=case: run_case(page, program,
                                                                                                         case)
    return found


def checks():
    """Each check by name: the terminal cases of every program, then the page's own."""
    return {**terminal_cases(), **PAGE_CHECKS}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="the page's folder (web/ in a build tree)")
    parser.add_argument("--only", help="the one check to run")
    parser.add_argument("--screenshot", help="where to put a screenshot of strorder's run")
    parser.add_argument("--layout-shots", help="the folder where to put a screenshot of each screen the layouts check tries")
    parser.add_argument("--npm", help="the node_modules where `npm ci` in web/ put the auditors, axe-core and Lighthouse")
    options = parser.parse_args()
    selected = checks()
    if options.only:
        selected = {options.only: selected[options.only]}
    page = Page(options.folder)
    page.shots = options.layout_shots
    page.npm = options.npm
    failed = 0
    try:
        for name, check in selected.items():
            try:
                problems = check(page)
            except WebDriverException as error:
                problems = [f"the page stopped answering: {error.msg}"]
            except (FileNotFoundError, subprocess.SubprocessError) as error:
                problems = [f"the audit could not run: {error}"]
            print(f"{'FAIL' if problems else 'pass'} {name}", flush=True)
            if problems:
                failed += 1
                print("\n".join(f"    {problem}" for problem in problems))
                print(f"    to repeat: {sys.argv[0]} {options.folder} --only {name}")
        if options.screenshot:
            run_case(page, "strorder", transcript.read_cases(ROOT / "tests" / "strorder.test")["terminal"])
            page.driver.save_screenshot(options.screenshot)
    finally:
        page.close()
    print(f"{len(selected) - failed} of {len(selected)} checks of the page passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
