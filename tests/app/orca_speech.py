"""Plays a move by keys under the screen reader Orca and reads what it said.

Starts a window manager, Orca and the game, then by keys shows the cursor,
selects a piece, steps to the first square the selection offers and plays
there, waits for the computer's reply, and asks for the turn and for the
board by their keys. Orca's speech goes to a
transcript, one line per message; every step polls it with a deadline, as
the machine may be slow.
"""

import os
import re
import subprocess
import sys
import time

DEADLINE = 60.0  # seconds for anything to be said
POLL = 0.1

# What the game says, by language: the selection (square, then where it can
# go), a human's move, a computer's move, whose turn it is, and on asking the
# last move and each player's pieces.
WORDS = {
    "ru": {
        "title": "Тессера",
        "selected": r"([a-z]\d+) выбрана; ходы: ([a-z0-9, ]+)",
        "human": "Игрок 1: {path}",
        "computer": r"Игрок 2, компьютер: ([a-z]\d+(?:-[a-z]\d+)+)",
        "turn": "Ходит игрок 1",
        "last": "Последний ход: Игрок 2, компьютер: {path}",
        "pieces": "Игрок {player}: фишки {squares}",
    },
    "en": {
        "title": "Tessera",
        "selected": r"([a-z]\d+) selected; moves: ([a-z0-9, ]+)",
        "human": "Player 1: {path}",
        "computer": r"Player 2, computer: ([a-z]\d+(?:-[a-z]\d+)+)",
        "turn": "Player 1 to move",
        "last": "Last move: Player 2, computer: {path}",
        "pieces": "Player {player}: pieces {squares}",
    },
}


# Orca as its launcher starts it, less the launcher's check for other Orcas
# of the same user: they may be another test's, or the tester's own.
ORCA = """
import sys
from orca import debug, orca
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[2], "w")
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


class Failure(Exception):
    pass


class Transcript:
    """What Orca said, read from where the last wait left off."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def text(self):
        with open(self.path, encoding="utf-8", errors="replace") as file:
            return file.read()

    def wait(self, what, pattern, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while True:
            text = self.text()
            found = re.search(pattern, text[self.seen:])
            if found:
                self.seen += found.end()
                return found
            if time.monotonic() > end:
                raise Failure(f"timed out waiting for {what} ({pattern!r}) in what followed: {text[self.seen:]!r}")
            time.sleep(POLL)

    def skip(self):
        self.seen = len(self.text())


def square(name):
    return ord(name[0]) - ord("a"), int(name[1:]) - 1


def name(x, y):
    return f"{chr(ord('a') + x)}{y + 1}"


def path_ends(path):
    squares = path.split("-")
    return squares[0], squares[-1]


def press(*keys):
    for key in keys:
        subprocess.run(["xdotool", "key", key], check=True)
        # One key at a time, as a player would: the game and Orca answer each.
        time.sleep(0.3)


def started(command, work, name, env=None):
    log = open(os.path.join(work, f"{name}.log"), "w")
    return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)


def run(game, work, words, heard, processes):
    processes.append(started(["openbox", "--sm-disable"], work, "openbox"))
    # Started here rather than by Orca, so that it ends with the test.
    processes.append(started(["speech-dispatcher", "--run-single", "--timeout", "0"], work, "speech-dispatcher"))
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    end = time.monotonic() + DEADLINE
    while not os.path.exists(socket):
        if time.monotonic() > end or processes[-1].poll() is not None:
            raise Failure("speech-dispatcher did not start")
        time.sleep(POLL)
    processes.append(started(["/usr/bin/python3", "-c", ORCA, os.path.join(work, "orca"),
                              os.path.join(work, "orca-debug.log")], work, "orca"))
    # Orca says that it has started, once it listens.
    heard.wait("Orca to start", r"\S")
    language = dict(os.environ, LANG=os.environ["GAME_LANG"])
    del language["LC_ALL"], language["LANGUAGE"]
    processes.append(started([game], work, "game", language))
    heard.wait("the game's window", re.escape(words["title"]))

    # The first key shows the cursor on the first piece, a1; c1 has moves.
    heard.skip()
    press("Right")
    heard.wait("the cursor's square", r"a1")
    press("Right", "Right")
    heard.wait("the cursor's square", r"c1")
    heard.skip()
    press("space")
    selected = heard.wait("the selection", words["selected"])
    origin = selected.group(1)
    target = selected.group(2).split(", ")[0].strip()
    print(f"heard the selection of {origin}, first move to {target}")

    (x0, y0), (x1, y1) = square(origin), square(target)
    steps = ["Right"] * max(x1 - x0, 0) + ["Left"] * max(x0 - x1, 0)
    steps += ["Down"] * max(y1 - y0, 0) + ["Up"] * max(y0 - y1, 0)
    press(*steps)
    heard.skip()
    press("Return")
    heard.wait("the own move", re.escape(words["human"].format(path=origin)) + r"(?:-[a-z]\d+)*-" + target)
    reply = heard.wait("the computer's reply", words["computer"])
    heard.wait("the turn", re.escape(words["turn"]))
    print(f"heard the own move {origin}-{target}, the reply {reply.group(1)} and the turn")

    # The key that tells the turn and the last move.
    press("t")
    heard.wait("the turn on asking", re.escape(words["turn"]))
    heard.wait("the last move on asking", re.escape(words["last"].format(path=reply.group(1))))
    print("heard the turn and the last move on asking")

    # The key that reads the board, row by row: on the standard map each
    # player starts on nine squares of a corner.
    press("b")
    for player, corner, played in ((1, range(3), (origin, target)), (2, range(5, 8), path_ends(reply.group(1)))):
        pieces = {(x, y) for x in corner for y in corner} - {square(played[0])} | {square(played[1])}
        names = ", ".join(name(x, y) for x, y in sorted(pieces, key=lambda s: (s[1], s[0])))
        heard.wait(f"player {player}'s pieces", re.escape(words["pieces"].format(player=player, squares=names)))
    print("heard the board read on asking")


def main(game, work, language):
    heard = Transcript(os.path.join(work, "transcript"))
    processes = []
    try:
        run(game, work, WORDS[language], heard, processes)
    finally:
        print("--- what Orca said")
        print(heard.text())
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2], sys.argv[3])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("ok")
