#!/usr/bin/python3
"""Reads the real Orolune's accessibility tree and focus events over AT-SPI,
as an assistive technology does, on the crafted terrain of a11y_terrain:

- the role and name of every control, and the window's description;
- one focus event per key, with the name expected: the map, a cell, the
  region after a zoom, after Backspace and after a mouse drag, the staff's
  notes;
- in English (LANG=C) and in Japanese (LANG=ja_JP.UTF-8, the texts of the
  translation file).

- with --table, the profile's table (Ctrl+T): a row per note with its
  number, altitude, degree and note name as the melody core gives them.
- a route opened by Ctrl+O on the terrain placed by a header, its path typed
  into the open dialog: the route's sentence (its length, where its highest
  and lowest samples lie, its melody) announced, and the map's focus event
  that carries it when the window has the keyboard again.

usage: a11y_tree.py PROGRAM_DIR TRANSLATION_FILE [--table] [LANG...]
Run it under a session bus of its own (run_a11y.sh). Prints one line a check
and exits 1 if any failed.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_terrain as terrain  # noqa: E402
from a11y_session import (  # noqa: E402
    Atspi, AnnouncementListener, FocusListener, find_application, run_languages, walk)
from a11y_words import melody_of, route_melody_of  # noqa: E402

SETTLE = 0.6  # seconds to collect further events once one came
LATEST = 5.0  # seconds for the first event of a key on a loaded machine


def run_language(session, program_dir, folder, lang, words, with_table):
    session.log("--- LANG=%s" % lang)
    if not session.check(session.start_program(program_dir + "/Orolune", folder, lang),
                         "the window shows"):
        return
    app = find_application("Orolune")
    if not session.check(app is not None, "the program is on the accessibility bus"):
        session.stop_program()
        return
    listener = FocusListener()
    listener.pump(1.0)
    grid = os.path.join(folder, "out.dat")

    # --- The tree: every control with its role and name.
    tree = walk(app)
    found = {(role, name) for _, role, name, _, _ in tree}
    for role, name in [("table", "Map"), ("chart", "Elevation profile"), ("table", "Staff"),
                       ("list", "Instrument"), ("push button", "Original size"),
                       ("push button", "Quit")]:
        session.check((role, words.control(name)) in found,
                      "control %s named %r" % (role, words.control(name)))
    windows = [(role, description) for depth, role, _, description, _ in tree if depth == 1]
    instruction = words.tr(
        "Choose a region on the map to the left: drag the mouse across it from top left "
        "to bottom right. The more rugged the region, the more interesting the music.")
    session.check(any(description == instruction for _, description in windows),
                  "the window's description is the instruction; the windows' are %r" % windows)
    map_cells = [name for depth, role, name, _, _ in tree if role == "table cell"]
    session.check(len(map_cells) >= 9 + 16, "the map's 9 cells and the staff's 16 notes are children "
                  "(%d cells in the tree)" % len(map_cells))

    # --- Keys, each one focus event with its name.
    view = terrain.WHOLE
    melody = None

    def expect(key, name, role=None):
        session.key(key)
        got = listener.collect(LATEST, SETTLE)
        names = [n for _, n, _ in got]
        ok = len(got) == 1 and got[0][1] == name and (role is None or got[0][0] == role)
        session.check(ok, "key %s: one focus event %r; got %r" % (key, name, got))

    expect("Tab", words.control("Map"), "table")
    expect("Right", words.cell_name(6, terrain.cell_figures(view, 6)))
    expect("Up", words.cell_name(9, terrain.cell_figures(view, 9)))
    view = terrain.zoom_view(view, 5)
    melody = melody_of(program_dir, grid, view)
    where = words.grid_cells(view, terrain.decimals_for)
    expect("5", words.region(where, terrain.region_figures(view), melody))
    expect("Left", words.cell_name(4, terrain.cell_figures(view, 4)))
    # Back from the first change: the whole grid, the melody as it was.
    view = terrain.WHOLE
    expect("BackSpace", words.region(words.grid_cells(view, terrain.decimals_for),
                                     terrain.region_figures(view), melody))

    # --- A mouse drag while the map has the focus.
    map_x, map_y = session.win_x + 8, session.win_y + 120
    press, release = (40, 40), (300, 300)
    session.drag(map_x + press[0], map_y + press[1], map_x + release[0], map_y + release[1])
    view = terrain.drag_view(view, *press, *release)
    melody = melody_of(program_dir, grid, view)
    got = listener.collect(LATEST, SETTLE)
    expected = words.region(words.grid_cells(view, terrain.decimals_for),
                            terrain.region_figures(view), melody)
    session.check(len(got) == 1 and got[0][1] == expected,
                  "drag: one focus event %r; got %r" % (expected, got))

    # --- The staff, two places on (Quit between), and its notes.
    expect("Tab", words.control("Quit"), "push button")
    session.key("Tab")
    got = listener.collect(LATEST, SETTLE)
    session.check(len(got) == 1 and got[0][1] in (words.control("Staff"),
                                                  words.staff_note(0, melody[0])),
                  "key Tab: the staff or its first note takes the focus; got %r" % got)
    expect("Right", words.staff_note(1, melody[1]))
    expect("End", words.staff_note(15, melody[15]))
    expect("Home", words.staff_note(0, melody[0]))
    if with_table:
        check_table(session, app, words, melody)
    session.stop_program()


def run_route(session, program_dir, folder, lang, words):
    """Ctrl+O on the map opens a route, its path typed into the open dialog:
    the map lost the keyboard to the dialog, so the route's sentence is
    announced; when the window has the keyboard again (a window manager gives
    it back; here xdotool does) the map takes the focus, described by that
    sentence."""
    placed = os.path.join(os.path.dirname(folder), "placed")
    os.makedirs(placed, exist_ok=True)
    grid = os.path.join(placed, "out.dat")
    if not os.path.exists(grid):
        os.symlink(os.path.join(folder, "out.dat"), grid)
        terrain.write_header(os.path.join(placed, "out.hdr"))
        terrain.write_route(os.path.join(placed, "ridge.gpx"))
    route = os.path.join(placed, "ridge.gpx")
    if not session.check(session.start_program(program_dir + "/Orolune", placed, lang),
                         "the window shows on the placed terrain"):
        return
    listener = FocusListener()
    announcements = AnnouncementListener()
    listener.pump(1.0)
    session.key("Tab")
    listener.collect(LATEST, SETTLE)
    announcements.pump(0)
    expected = words.route("ridge.gpx", terrain.route_figures(),
                           route_melody_of(program_dir, grid, route))
    title = words.tr("Open route", "MapRoutes")
    if not session.check(session.through_file_dialog("ctrl+o", title, route),
                         "ctrl+o: the dialog %r answered with the route's path" % title):
        session.stop_program()
        return
    said = announcements.collect(LATEST, SETTLE)
    session.check(len(said) == 1 and said[0][1] == expected,
                  "ctrl+o: one announcement %r; got %r" % (expected, said))
    # The dialog's own focus events are left behind.
    listener.pump(0)
    session.focus_window()
    got = listener.collect(LATEST, SETTLE)
    session.check(len(got) == 1 and got[0][:3] == ("table", words.control("Map"), expected),
                  "the window's keyboard back: one focus event, the map described by %r; got %r"
                  % (expected, got))
    session.stop_program()


def check_table(session, app, words, melody):
    """Ctrl+T opens the profile's table: sixteen rows, each with its number
    first, its altitude, degree and note name as the melody core gives them."""
    before = app.get_child_count()
    session.key("ctrl+t")
    time.sleep(1.5)
    tables = [node for depth, role, _, _, node in walk(app) if role == "table"
              and depth >= 1 and node.get_name() not in (words.control("Map"), words.control("Staff"))]
    if not session.check(app.get_child_count() > before and len(tables) >= 1,
                         "ctrl+t: a new window with a table (%d windows, %d tables)"
                         % (app.get_child_count(), len(tables))):
        return
    table = tables[-1]
    cells = {}
    try:
        rows, columns = Atspi.Table.get_n_rows(table), Atspi.Table.get_n_columns(table)
        for r in range(rows):
            cells[r] = [Atspi.Table.get_accessible_at(table, r, c).get_name()
                        for c in range(columns)]
    except Exception as error:
        session.check(False, "the table's cells can be read: %s" % error)
        return
    session.check(len(cells) == 16, "the table has 16 rows; it has %d" % len(cells))
    for k, note in enumerate(melody):
        row = cells.get(k, [])
        wanted = [str(k + 1), words.metres(note["altitude"]), str(note["degree"]), note["name"]]
        session.check(row[:1] == wanted[:1] and all(w in row for w in wanted),
                      "table row %d holds %r; it holds %r" % (k + 1, wanted, row))


def main():
    program_dir = os.path.abspath(sys.argv[1])
    translation = sys.argv[2]
    with_table = "--table" in sys.argv[3:]
    langs = [a for a in sys.argv[3:] if a != "--table"] or ["C", "ja_JP.UTF-8"]
    session = run_languages(
        langs, translation,
        lambda session, folder, lang, words: (
            run_language(session, program_dir, folder, lang, words, with_table),
            run_route(session, program_dir, folder, lang, words)))
    print("accessibility tree run " + ("FAILED" if session.failed else "passed"))
    return 1 if session.failed else 0


if __name__ == "__main__":
    sys.exit(main())
