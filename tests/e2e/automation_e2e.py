#!/usr/bin/env python3
"""The real game in a window on a virtual X display of the test's own, played
through its automation driver as a person would: from the menu, page to each
mode, press Play, wait for the roulette, win the round with the planner's
moves made by pointer commands, go home. Afterwards the store file holds a
best time under the right key for each mode, and the colour mode has
unlocked.

Usage: automation_e2e.py GAME_BINARY TOOLS_FOLDER
"""

import os
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

GAME, TOOLS = sys.argv[1], sys.argv[2]
sys.path.insert(0, TOOLS)
from quartet_automation import Client, start_game  # noqa: E402

# Each mode's build index, which is also the digit its best-time keys start with.
MODES = {"Normal": 1, "Colors": 2, "Colors2": 3, "Math": 4}
LIMIT_SUFFIX = {300: "5min", 240: "4min", 180: "3min", 120: "2min", 60: "1min", 31: "30s"}
# Colors stays locked until four rounds elsewhere are won, so the way goes
# through the others first, Normal twice.
ORDER = ["Normal", "Colors2", "Math", "Normal", "Colors"]

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def start_display():
    """Xvfb on a display number it picks itself; returns (process, ":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "600x1000x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.decode().strip()


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def close_ad_cards(game):
    """An interstitial comes after every second round: close it with its own control."""
    for _ in range(20):
        card = game.ad()
        if not card["showing"]:
            return
        if "control" in card:
            game.call_many([{"cmd": "pointer", "action": "down", "screen": card["control"]}, {"cmd": "wait", "frames": 1},
                            {"cmd": "pointer", "action": "up", "screen": card["control"]}])
        game.wait(10)
    check(False, "the advertising card closes")


def active(game, name):
    return game.object(name)["active"]


def wait_for_scene(game, index, frames=900):
    return game.wait_until(lambda: (lambda s: s["index"] == index and not s["loading"])(game.scene()), frames=frames)


def page_to(game, mode):
    """Taps the carousel's arrows until the mode's page shows."""
    pages = list(MODES)  # the carousel's order
    for _ in range(len(pages)):
        shown = [p for p in pages if active(game, "Page " + p)]
        if shown == [mode]:
            return True
        if len(shown) != 1:
            return False
        game.tap("Arrow Right" if pages.index(mode) > pages.index(shown[0]) else "Arrow Left")
        game.wait(3)
    return active(game, "Page " + mode)


def play_round(game, mode):
    """From the menu to the won round's end; the stored limit."""
    check(page_to(game, mode), mode + ": the carousel pages to it")
    play = game.fields("Play " + mode, "Button")
    if not check(play["interactable"], mode + ": its Play button is on"):
        return None
    game.tap("Play " + mode)
    check(wait_for_scene(game, MODES[mode]), mode + ": the roulette ends in the mode's round")
    limit = game.store("Time", "int")
    check(limit in (60, 120, 180, 240, 300), mode + ": the roulette stored a limit of one to five minutes (%d)" % limit)
    game.wait(5)
    for moves in range(80):
        move = game.next_move()
        if move["solved"]:
            break
        # Half a cell a frame: brisk, so that a slow machine's long frames
        # cannot run out even the shortest limit, yet every cell is entered.
        game.drag(move["world"], step=100.0)
    won = game.wait_until(lambda: game.fields("GamePlay", "GamePlay")["youWin"], frames=120)
    check(won, mode + ": the round is won after %d moves, in %.1f s of its clock"
          % (moves, game.fields("Timer", "Timer")["timespend"]))
    return limit


def main():
    scratch = tempfile.mkdtemp(prefix="quartet-e2e-")
    store = os.path.join(scratch, "store.db")
    display, name = start_display()
    game_process = None
    picture = None
    try:
        env = dict(os.environ, DISPLAY=name, SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        game_process, port, token_file = start_game(GAME, ["--store", store, "--window", "540x960", "--seed", "5",
                                                                 "--date", "2026-02-14"], env=env)
        # The game's later lines, so its output pipe never fills.
        threading.Thread(target=lambda: game_process.stdout.read(), daemon=True).start()
        check(oct(os.stat(token_file).st_mode & 0o777) == "0o600", "the token file is the user's alone")

        # A client without the token is told so and cut off.
        stranger = socket.create_connection(("127.0.0.1", port), timeout=30)
        stranger.sendall(b'{"token": "guess", "cmd": "quit"}\n')
        answer = stranger.makefile("r").readline()
        check('"ok":false' in answer.replace(" ", "") and stranger.recv(1) == b"", "a wrong token is refused and the line cut")
        stranger.close()

        with Client.connect(port, token_file) as game:
            check(game.scene()["name"] == "Menu", "the game opens on the menu")
            game.send_raw("{this is not json")
            check(not game.read_reply()["ok"] and game.scene()["index"] == 0, "a bad line is an error; the connection goes on")
            game.wait(20)
            status = game.object("Daily Status Normal")["text"]
            check(status.startswith("Daily 2026-02-14:"), "the daily is the day given for today, not %r" % status)
            check(page_to(game, "Colors"), "the carousel pages to Colors")
            check(not game.fields("Play Colors", "Button")["interactable"], "Colors is locked at first")
            played = []  # (mode, limit) of each round won
            for round_number, mode in enumerate(ORDER, 1):
                check(wait_for_scene(game, 0), "round %d: back on the menu" % round_number)
                game.wait(20)
                close_ad_cards(game)
                limit = play_round(game, mode)
                if limit is None:
                    break
                played.append((mode, limit))
                if round_number == 1:
                    picture = game.screenshot("won-round", keep=True)
                    check(os.path.getsize(picture) > 0, "a picture of the won round")
                game.wait(60)
                close_ad_cards(game)
                game.tap("Home Button")
            check(wait_for_scene(game, 0), "home after the last round")
            check(game.store("isUnlocked1", "string") == "yes", "the colour mode is unlocked")
            game.quit()
        check(game_process.wait(20) == 0, "the game quits cleanly when asked")
        check(not os.path.exists(token_file), "the token file is gone with the game")

        # The store file itself, read after the game has gone.
        db = sqlite3.connect(store)
        stored = dict(db.execute("SELECT key, value FROM kv"))
        db.close()
        for mode, limit in played:
            key = "%dTimeRecord%s" % (MODES[mode], LIMIT_SUFFIX[limit])
            check(isinstance(stored.get(key), float) and stored[key] > 0,
                  "%s: a best time under %s (%r)" % (mode, key, stored.get(key)))
        check(set(m for m, _ in played) == set(MODES), "a round of every mode was won")
        check(stored.get("isUnlocked1") == "yes", "the store says the colour mode is unlocked")
    finally:
        if game_process:
            stop(game_process)
        stop(display)
    if failures:
        print("%d checks failed; the store and the picture are kept: %s %s" % (len(failures), store, picture))
        return 1
    # The scratch store, and the session folder the kept picture holds.
    shutil.rmtree(scratch, ignore_errors=True)
    if picture:
        shutil.rmtree(os.path.dirname(picture), ignore_errors=True)
    print("all checks passed")
    return 0


if __name__ == "__main__":
    started = time.monotonic()
    status = main()
    print("%.1f s" % (time.monotonic() - started))
    sys.exit(status)
