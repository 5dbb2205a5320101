#!/usr/bin/python3
"""What Debian's screen reader Orca says about the real Orolune, driven by
keys only, on the crafted terrain of a11y_terrain: the map's name when it
takes the focus, a cell's name after an arrow key, the region after a digit
and after Backspace, and a note on the staff; in English under LANG=C and in
Japanese (the texts of the translation file) under LANG=ja_JP.UTF-8.

Orca runs headless without speech output: its debug log, written line by
line, holds every utterance as "SPEECH OUTPUT: '...'". Only one Orca can run
for a user at a time; the test is run alone (a CTest resource lock), and
Orca's preferences live in the run's own folder.

usage: orca_speech.py PROGRAM_DIR TRANSLATION_FILE [LANG...]
Run it under a session bus of its own (run_a11y.sh).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_terrain as terrain  # noqa: E402
from a11y_session import run_languages, wait_for  # noqa: E402
from a11y_words import melody_of  # noqa: E402

SPEECH = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")
TIMEOUT = 5.0  # seconds for Orca to speak after a key

# Orca with its debug log written line by line: its own --debug-file is
# block-buffered, so a test polling it would see lines seconds late.
ORCA_LOGGED = """
import runpy, shutil, sys
from orca import debug
debug.debugLevel, debug.eventDebugLevel = debug.LEVEL_ALL, debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path(shutil.which("orca"), run_name="__main__")
"""


class SpeechLog:
    def __init__(self, path):
        self.path, self.pos = path, 0

    def mark(self):
        self.pos = os.path.getsize(self.path)

    def spoken(self):
        with open(self.path, errors="replace") as f:
            f.seek(self.pos)
            return [m.group(1) for line in f if (m := SPEECH.match(line.rstrip("\n")))]


def start_orca(session, lang):
    prefs = os.path.join(session.work, "orca-prefs-" + lang.split(".")[0])
    os.makedirs(prefs, exist_ok=True)
    log = os.path.join(session.work, "orca-%s.debug" % lang.split(".")[0])
    script = os.path.join(session.work, "orca_logged.py")
    with open(script, "w") as f:
        f.write(ORCA_LOGGED)
    env = dict(os.environ, LANG=lang)
    env.pop("LC_ALL", None)
    started = time.monotonic()
    orca = session.spawn(["/usr/bin/python3", script, log, "-u", prefs, "-d", "braille,key-echo"],
                         "orca-%s.out" % lang.split(".")[0], env=env)
    ready = wait_for(lambda: os.path.exists(log) and "Starting ATSPI registry" in open(log).read(), 20)
    session.log("Orca ready=%s after %.2f s" % (ready, time.monotonic() - started))
    return orca, SpeechLog(log), ready


def run_language(session, program_dir, folder, lang, words, latencies):
    session.log("--- LANG=%s" % lang)
    orca, log, ready = start_orca(session, lang)
    if not session.check(ready, "Orca starts"):
        return
    log.mark()
    if not session.check(session.start_program(program_dir + "/Orolune", folder, lang),
                         "the window shows"):
        return
    time.sleep(1.5)
    grid = os.path.join(folder, "out.dat")

    def expect(key, text):
        log.mark()
        started = time.monotonic()
        session.key(key)
        heard = wait_for(lambda: text in " ".join(log.spoken()), TIMEOUT, 0.02)
        latency = time.monotonic() - started
        if heard:
            latencies.append(latency)
        session.check(heard, "key %s: Orca says %r after %.0f ms; said %r"
                      % (key, text, latency * 1000, log.spoken()))
        time.sleep(0.3)  # trailing utterances land before the next key

    view = terrain.WHOLE
    expect("Tab", words.control("Map"))
    expect("Right", words.cell_name(6, terrain.cell_figures(view, 6)))
    view = terrain.zoom_view(view, 5)
    melody = melody_of(program_dir, grid, view)
    expect("5", words.region(words.grid_cells(view, terrain.decimals_for),
                             terrain.region_figures(view), melody))
    view = terrain.WHOLE
    expect("BackSpace", words.region(words.grid_cells(view, terrain.decimals_for),
                                     terrain.region_figures(view), melody))
    session.key("Tab")  # Quit
    time.sleep(0.5)
    session.key("Tab")  # the staff
    time.sleep(0.8)
    expect("Right", words.staff_note(1, melody[1]))
    session.stop_program()
    orca.terminate()
    try:
        orca.wait(5)
    except Exception:
        orca.kill()
    session.procs.remove(orca)


def main():
    program_dir = os.path.abspath(sys.argv[1])
    translation = sys.argv[2]
    langs = sys.argv[3:] or ["C", "ja_JP.UTF-8"]
    latencies = []
    session = run_languages(
        langs, translation,
        lambda session, folder, lang, words: run_language(session, program_dir, folder, lang,
                                                          words, latencies))
    if latencies:
        print("Orca spoke %d times, %.0f to %.0f ms after the key" %
              (len(latencies), min(latencies) * 1000, max(latencies) * 1000))
    print("screen reader run " + ("FAILED" if session.failed else "passed"))
    return 1 if session.failed else 0


if __name__ == "__main__":
    sys.exit(main())
