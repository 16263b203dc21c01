"""Reads the board the way a screen reader does, through AT-SPI.

Starts the game on the map given, finds the board's table, checks its size and
every cell's name against the map, moves the cursor by keys and sees the focus
follow, plays a move by keys and reads the squares and the turn pane again.
Everything is polled with a deadline: the bridge answers in its own time.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 20.0  # seconds for anything to appear
POLL = 0.05

KEYS = {
    "Right": 0xFF53,
    "Left": 0xFF51,
    "Up": 0xFF52,
    "Down": 0xFF54,
    "Home": 0xFF50,
    "End": 0xFF57,
    "space": 0x20,
    "Return": 0xFF0D,
}


class Failure(Exception):
    pass


def wait_for(what, probe, deadline=DEADLINE):
    """The first true answer of probe() within the deadline; a probe that
    raises (an object going away meanwhile) counts as not yet."""
    end = time.monotonic() + deadline
    last = None
    while True:
        # Events come through the main loop: let it deliver what has arrived.
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            answer = probe()
            if answer:
                return answer
            last = answer
        except Failure:
            raise
        except Exception as error:  # the tree changes under us
            last = error
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what} (last: {last!r})")
        time.sleep(POLL)


def read_map(path):
    lines = open(path, "rb").read().decode("cp1251").splitlines()
    width, height = int(lines[1].split()[0]), int(lines[2].split()[0])
    start = lines[6 : 6 + height]
    target = lines[7 + height : 7 + 2 * height]
    return width, height, start, target


def coordinate(x, y):
    return f"{chr(ord('a') + x)}{y + 1}"


def expected_name(x, y, piece, target):
    at = coordinate(x, y)
    if piece == ".":
        if target in "1234":
            return f"{at}: пустая клетка, цель игрока {target}"
        return f"{at}: пустая клетка"
    if piece in "1234":
        return f"{at}: фишка игрока {piece}"
    if piece in "5678":
        return f"{at}: препятствие"
    return f"{at}: вне доски"


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate)


def fresh(accessible):
    """Reads from the game, not from what the library remembers of it."""
    accessible.clearCache()
    return accessible


def name_of(table, x, y):
    return fresh(table.queryTable().getAccessibleAt(y, x)).name


def expect_name(table, x, y, want):
    seen = []

    def probe():
        seen.append(name_of(table, x, y))
        return seen[-1] == want

    try:
        wait_for(f"{coordinate(x, y)} to read {want!r}", probe)
    except Failure as failure:
        raise Failure(f"{failure}; it reads {seen[-1] if seen else None!r}") from None


def focused(cell):
    return fresh(cell).getState().contains(pyatspi.STATE_FOCUSED)


def give_focus(pid):
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
    for window in windows:
        subprocess.run(["xdotool", "windowfocus", window], capture_output=True)
    return bool(windows)


def press(key):
    pyatspi.Registry.generateKeyboardEvent(KEYS[key], None, pyatspi.KEY_SYM)


def main(game, map_path):
    width, height, start, target = read_map(map_path)
    # Listening before the game starts: its bridge asks at start which events
    # have listeners, and may miss one that registers meanwhile.
    heard = Heard()
    process = subprocess.Popen([game])
    try:
        run(process, heard, width, height, start, target)
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


class Heard:
    """The events the game sent, as a screen reader hears them."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.events.append, "object:state-changed:focused", "object:property-change:accessible-name"
        )

    def clear(self):
        self.events.clear()

    def focus_on(self, index):
        return any(
            e.type == "object:state-changed:focused" and e.detail1 == 1 and e.source.getIndexInParent() == index
            for e in self.events
        )

    def any_focus(self):
        return any(e.type == "object:state-changed:focused" for e in self.events)

    def renamed(self, index):
        return any(
            e.type == "object:property-change:accessible-name" and e.source.getIndexInParent() == index
            for e in self.events
        )


def run(process, heard, width, height, start, target):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if process.poll() is not None:
            raise Failure(f"the game ended with {process.returncode}")
        for app in desktop:
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None

    app = wait_for("the game on the accessibility bus", application)
    table = wait_for(
        "the board table",
        lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name.startswith("Доска")),
    )
    print(f"found {table.name!r}")
    cells = table.queryTable()
    if (cells.nRows, cells.nColumns) != (height, width):
        raise Failure(f"table is {cells.nRows} x {cells.nColumns}, the map {height} x {width}")
    if table.childCount != width * height:
        raise Failure(f"table has {table.childCount} children for {width * height} squares")
    for y in range(height):
        for x in range(width):
            cell = cells.getAccessibleAt(y, x)
            if cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                raise Failure(f"{coordinate(x, y)} has role {cell.getRoleName()}")
            if cell.getIndexInParent() != y * width + x:
                raise Failure(f"{coordinate(x, y)} is child {cell.getIndexInParent()}")
            want = expected_name(x, y, start[y][x], target[y][x])
            if cell.name != want:
                raise Failure(f"cell {coordinate(x, y)} reads {cell.name!r}, expected {want!r}")
    print("cell names match the map")

    # Bare Xvfb has no window manager: the test gives the window the input focus itself.
    frame = find(app, lambda a: a.getRole() == pyatspi.ROLE_FRAME)
    wait_for("the window's input focus", lambda: give_focus(process.pid) and
             fresh(frame).getState().contains(pyatspi.STATE_ACTIVE))
    wait_for("the board's keyboard focus", lambda: fresh(table).getState().contains(pyatspi.STATE_FOCUSED))

    def cell(x, y):
        return cells.getAccessibleAt(y, x)

    cursor = [None]

    def follow(key, x, y):
        heard.clear()
        press(key)
        wait_for(f"focus on {coordinate(x, y)} after {key}", lambda: focused(cell(x, y)))
        # At an edge the cursor stays, and so does the focus, without a word.
        if cursor[0] != (x, y):
            wait_for(f"the focus event of {coordinate(x, y)}", lambda: heard.focus_on(y * width + x))
        cursor[0] = (x, y)
        stray = [
            coordinate(cx, cy)
            for cy in range(height)
            for cx in range(width)
            if (cx, cy) != (x, y) and focused(cell(cx, cy))
        ]
        if stray:
            raise Failure(f"after {key} also focused: {stray}")

    # The first key shows the cursor on player 1's first piece, a1.
    press("Right")
    wait_for("focus on a1 after the first key", lambda: focused(cell(0, 0)))
    # The bridge hears of a new listener in its own time: step to and fro
    # until the focus events come through, then back to a1.
    steps = ["Right", "Left"]
    end = time.monotonic() + DEADLINE
    while not heard.any_focus():
        if time.monotonic() > end:
            raise Failure("no focus event ever came")
        press(steps[0])
        steps.reverse()
        try:
            wait_for("a focus event", heard.any_focus, deadline=1.0)
        except Failure:
            pass
    press("Home")
    wait_for("focus back on a1", lambda: focused(cell(0, 0)))
    cursor[0] = (0, 0)
    follow("Right", 1, 0)
    follow("Down", 1, 1)
    follow("End", width - 1, 1)
    follow("Right", width - 1, 1)
    follow("Home", 0, 1)
    follow("Up", 0, 0)
    follow("Left", 0, 0)
    print("focus follows the cursor")

    # c1 steps to d1.
    follow("Right", 1, 0)
    follow("Right", 2, 0)
    press("space")
    expect_name(table, 2, 0, "c1: выбранная фишка игрока 1")
    expect_name(table, 3, 0, "d1: сюда может пойти выбранная фишка")
    follow("Right", 3, 0)
    heard.clear()
    press("Return")
    expect_name(table, 3, 0, "d1: фишка игрока 1")
    wait_for("the name change of d1", lambda: heard.renamed(3))
    wait_for("the name change of c1", lambda: heard.renamed(2))
    # The squares left behind read as on the map again, the origin now empty.
    expect_name(table, 2, 0, expected_name(2, 0, ".", target[0][2]))
    expect_name(table, 4, 0, expected_name(4, 0, ".", target[0][4]))
    print("the move reads back")

    turn = wait_for(
        "the turn pane",
        lambda: find(frame, lambda a: a.getRole() == pyatspi.ROLE_LABEL and fresh(a).name.startswith("Ходит")),
    )
    wait_for("player 2 to move", lambda: fresh(turn).name == "Ходит игрок 2 ")
    print(f"turn pane reads {turn.name!r}")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("ok")
