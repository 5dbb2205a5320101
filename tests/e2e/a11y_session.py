# Shared set-up of the screen-reader runs: a private X server, the real
# Orolune on the crafted terrain with its accessibility on, keys and drags
# through xdotool, and an assistive technology's listener on the
# accessibility bus that records every focus event with its name and role.
#
# The runs need a session bus of their own: run_a11y.sh starts them under
# dbus-run-session with a temporary HOME.
import os
import queue
import shutil
import subprocess
import tempfile
import time

import gi

import a11y_terrain as terrain
from a11y_words import Words

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def wait_for(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(step)
    return False


class Session:
    def __init__(self, keep=False):
        self.work = tempfile.mkdtemp(prefix="orolune-a11y.")
        self.keep = keep
        self.procs = []
        self.failed = False
        self.t0 = time.monotonic()

    def log(self, text):
        print("[%6.2f] %s" % (time.monotonic() - self.t0, text), flush=True)

    def check(self, ok, text):
        self.log(("ok   " if ok else "FAIL ") + text)
        self.failed = self.failed or not ok
        return ok

    def spawn(self, cmd, name, env=None, cwd=None, pass_fds=()):
        out = open(os.path.join(self.work, name), "w")
        p = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT, env=env, cwd=cwd,
                             pass_fds=pass_fds)
        self.procs.append(p)
        return p

    def start_x(self):
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-dpi", "96",
                    "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(write,))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        ok = wait_for(lambda: subprocess.run(["xdpyinfo"], capture_output=True).returncode == 0, 10)
        self.log("X server on %s: %s" % (os.environ["DISPLAY"], ok))
        return ok

    def start_program(self, program, folder, lang, extra_env=None):
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                     "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)
        env.update(LANG=lang, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.update(extra_env or {})
        # No audio server: the program says so once and goes on silently.
        env.pop("PULSE_SERVER", None)
        self.app = self.spawn([program], "orolune-%s.log" % lang.split(".")[0], env=env, cwd=folder)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Orolune$"],
                               capture_output=True, text=True, timeout=30).stdout.split()
        if not found:
            return False
        self.window = found[0]
        self.focus_window()
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                                  capture_output=True, text=True).stdout
        values = dict(line.split("=") for line in geometry.split())
        self.win_x, self.win_y = int(values["X"]), int(values["Y"])
        return True

    def stop_program(self):
        self.app.terminate()
        try:
            self.app.wait(5)
        except subprocess.TimeoutExpired:
            self.app.kill()
        self.procs.remove(self.app)

    def key(self, name):
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)

    def focus_window(self):
        """Gives the program's window the keyboard, as a window manager does
        when the window is shown or a dialog over it closes."""
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], timeout=10)

    def through_file_dialog(self, keys, title, path):
        """Opens a file as a user does: presses `keys` in the window, waits up
        to 10 s for the file dialog titled `title` (without a desktop, Qt's
        own, its file name field focused), types `path` over what that field
        holds and presses Return; then waits up to 5 s for the dialog to
        close. A dialog that does not show, or stays open, is closed with
        Escape and everything is done once more. Returns whether the dialog
        was answered."""
        for attempt in (1, 2):
            self.focus_window()
            self.key(keys)
            dialog = find_window("^%s$" % title, 10)
            if dialog is None:
                self.log("%s: no dialog %r within 10 s (try %d)" % (keys, title, attempt))
                continue
            subprocess.run(["xdotool", "windowfocus", "--sync", dialog], timeout=10)
            self.key("ctrl+a")
            subprocess.run(["xdotool", "type", "--delay", "20", path], check=True)
            self.key("Return")
            if wait_for(lambda: not window_shown(dialog), 5):
                self.log("%s: answered %r with %s" % (keys, title, path))
                return True
            self.log("%s: %r still open 5 s after Return (try %d)" % (keys, title, attempt))
            # The first Escape may only close the file name's completion list.
            for _ in range(3):
                subprocess.run(["xdotool", "windowfocus", "--sync", dialog], timeout=10)
                self.key("Escape")
                if wait_for(lambda: not window_shown(dialog), 2):
                    break
            else:
                return False
        return False

    def drag(self, x1, y1, x2, y2):
        """Drags across the screen as a user does, in steps."""
        subprocess.run(["xdotool", "mousemove", "--sync", str(x1), str(y1)], check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "mousedown", "1"], check=True)
        for step in range(1, 10):
            subprocess.run(["xdotool", "mousemove", str(x1 + (x2 - x1) * step // 10),
                            str(y1 + (y2 - y1) * step // 10)], check=True)
            time.sleep(0.03)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x2), str(y2)], check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        if self.failed or self.keep:
            print("artefacts kept in " + self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)


def find_window(title, timeout):
    """The id of a shown window whose whole title matches `title` (an
    extended regular expression), waited for up to `timeout` seconds; None
    when none shows."""
    found = []

    def look():
        found[:] = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                  capture_output=True, text=True).stdout.split()
        return bool(found)

    return found[0] if wait_for(look, timeout, 0.1) else None


def window_shown(window):
    """Whether the window is mapped: a closed dialog is unmapped or gone."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True)
    return "Map State: IsViewable" in info.stdout


class FocusListener:
    """Records the focus events of the accessibility bus, as an assistive
    technology receives them: (role, name, description) of each object that
    takes the focus."""

    EVENT = "object:state-changed:focused"

    def __init__(self):
        self.events = queue.Queue()
        self.listener = Atspi.EventListener.new(self._on_event)
        self.listener.register(self.EVENT)

    def _on_event(self, event):
        if event.detail1 != 1:
            return
        source = event.source
        try:
            self.events.put((source.get_role_name(), source.get_name(), source.get_description()))
        except Exception as error:  # the object may be gone already
            self.events.put(("gone", str(error), ""))

    def collect(self, latest, settle):
        """The events of one action: waits up to `latest` seconds for the
        first, then `settle` seconds more for any that follow."""
        got = []
        end = time.monotonic() + latest
        while not got and time.monotonic() < end:
            got = self.pump(0.05)
        return got + self.pump(settle)

    def pump(self, seconds):
        """Lets the bus deliver events for a while; returns those received."""
        end = time.monotonic() + seconds
        got = []
        while time.monotonic() < end:
            context = GLib.MainContext.default()
            while context.pending():
                context.iteration(False)
            try:
                got.append(self.events.get_nowait())
                continue
            except queue.Empty:
                pass
            time.sleep(0.01)
        while not self.events.empty():
            got.append(self.events.get_nowait())
        return got


class AnnouncementListener(FocusListener):
    """Records the announcements of the accessibility bus: (role, name,
    description) of each notification that is shown, as a screen reader
    speaks it without the focus moving. Its events are delivered while either
    listener pumps the bus."""

    EVENT = "object:state-changed:showing"

    def _on_event(self, event):
        if event.detail1 != 1:
            return
        source = event.source
        try:
            if source.get_role_name() == "notification":
                self.events.put((source.get_role_name(), source.get_name(),
                                 source.get_description()))
        except Exception:
            pass  # an object of a closed dialog, gone before it could be asked


def find_application(name, timeout=10):
    found = []

    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                found.append(app)
                return True
        return False

    wait_for(look, timeout, 0.1)
    return found[0] if found else None


def walk(node, depth=0, out=None):
    """Every object of the tree below node: (depth, role, name, description, object)."""
    out = [] if out is None else out
    try:
        node.clear_cache()
        out.append((depth, node.get_role_name(), node.get_name(), node.get_description(), node))
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, depth + 1, out)
    except Exception:
        pass
    return out


def run_languages(langs, translation, run_language):
    """Writes the crafted terrain into a folder of a new session, starts its X
    server and calls run_language(session, folder, lang, words) for each
    language, the Japanese words read from the translation file, which must
    hold every one of them. Returns the session, closed, for its verdict."""
    session = Session(keep=os.environ.get("OROLUNE_E2E_KEEP") == "1")
    try:
        folder = os.path.join(session.work, "data")
        os.makedirs(folder)
        terrain.write_grid(os.path.join(folder, "out.dat"))
        if not session.start_x():
            session.check(False, "X server")
            return session
        for lang in langs:
            words = Words(translation if lang.startswith("ja") else None)
            run_language(session, folder, lang, words)
            if words.missing:
                session.check(False, "Japanese texts missing in the translation file: %s"
                              % sorted(words.missing))
    finally:
        session.close()
    return session
