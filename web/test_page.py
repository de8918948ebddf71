#!/usr/bin/python3
"""test_page.py FOLDER [--only CHECK] [--screenshot PNG]: the web page of
FOLDER, opened from disk (no server) in headless Chromium, driven as a
learner would, with the keyboard.

Every terminal case of the suite (tests/<program>.test, read by the
driver's own reader) runs in the page: its lines typed once their prompt
shows, its keys pressed, and the terminal's rows compared with the rows the
case expects of a Linux terminal. Then the checks that only the page has:
line editing with accented letters, long runs stopped while the page keeps
answering, and the keyboard's way around the page.

Needs Debian's chromium, chromium-driver and python3-selenium (hence the
system's interpreter)."""

import argparse
import difflib
import re
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
from exercises import suite, transcript  # noqa: E402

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
        self.url = (Path(folder).resolve() / "index.html").as_uri()
        self.opened = 0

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

    def focused(self):
        return self.ask("const e = document.activeElement; return e.className + ' ' + e.textContent.slice(0, 60)")


def screen_of(page):
    """The rows as terminal.py reads a Linux screen: the echo of Ctrl-C, ^C, is the terminal's own."""
    rows = [row.removeprefix("^C") if row.startswith("^C") else row for row in page.rows()
            if row != "^C"]
    while rows and not rows[-1]:
        rows.pop()
    return rows


def run_case(page, program, case):
    """The problems of one terminal case in the page."""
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


def check_runsum_stops(page):
    """runsum at its largest n runs for seconds: the page answers meanwhile, Ctrl-C stops it, and
    "Relancer" runs it afresh."""
    problems = stop_long_run(page, "runsum", "2147483647", lambda: page.control("c"))
    if screen_of(page)[:2] != [" Donner la valeur de n :", "2147483647"]:
        problems.append(f"the screen after Ctrl-C: {page.rows()!r}")
    page.driver.find_element("id", "again").click()
    if not page.wait(lambda: page.rows() == [" Donner la valeur de n :"] and page.cursor() == [0, 1]):
        problems.append(f"after Relancer the screen shows {page.rows()!r}")
    page.type("10")
    if not page.wait(lambda: page.outcome() == 0):
        problems.append(f"the run after Relancer: {page.rows()!r}, {page.outcome()!r}")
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
    """The terminal takes the focus; Shift-Tab leaves it for the list, where Enter runs an exercise."""
    page.open("namecard")
    problems = []
    if "xterm-helper-textarea" not in page.focused():
        problems.append(f"the terminal does not have the focus: {page.focused()!r}")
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


PAGE_CHECKS = {"page.list": check_list, "strorder.line_editing": check_line_editing, "runsum.long_run_stops": check_runsum_stops,
               "gridfill.long_run_stops": check_gridfill_stops, "page.keyboard": check_keyboard}


def checks():
    """Each check by name: the terminal cases of every program, then the page's own."""
    found = {}
    for program in suite.programs():
        for name, case in transcript.read_cases(ROOT / "tests" / f"{program.name}.test").items():
            if case["terminal"]:
                found[f"{program.name}.{name}"] = lambda page, program=program.name, case=case: run_case(page, program,
                                                                                                         case)
    return {**found, **PAGE_CHECKS}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="the page's folder (web/ in a build tree)")
    parser.add_argument("--only", help="the one check to run")
    parser.add_argument("--screenshot", help="where to put a screenshot of strorder's run")
    options = parser.parse_args()
    selected = checks()
    if options.only:
        selected = {options.only: selected[options.only]}
    page = Page(options.folder)
    failed = 0
    try:
        for name, check in selected.items():
            try:
                problems = check(page)
            except WebDriverException as error:
                problems = [f"the page stopped answering: {error.msg}"]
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
