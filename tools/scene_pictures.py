#!/usr/bin/env python3
"""Pictures of every scene of the game, drawn by the game itself without a
display and driven through its automation driver as a player would go:

    tools/scene_pictures.py GAME-BINARY FOLDER WIDTHxHEIGHT

The same seed, the same day and a fresh store every time, so a run draws the
same pictures as the last one wherever nothing was changed on purpose."""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quartet_automation import Client, start_game  # noqa: E402

SEED = "7"
DAY = "2026-12-25"
MODES = {"Normal": 1, "Colors": 2, "Colors2": 3, "Math": 4}


class Session:
    """One game process on SDL's dummy drivers with its own store."""

    def __init__(self, binary, size, folder, store_rows=(), scene=0):
        self.folder = folder
        self.scratch = tempfile.mkdtemp(prefix="quartet-pictures-")
        store = os.path.join(self.scratch, "store.db")
        db = sqlite3.connect(store)
        db.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
        db.executemany("INSERT INTO kv VALUES (?, ?, ?)", store_rows)
        db.commit()
        db.close()
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        args = ["--store", store, "--window", size, "--seed", SEED, "--date", DAY, "--scene", str(scene)]
        self.process, port, token = start_game(binary, args, env=env)
        # The game's later lines, so its output pipe never fills.
        threading.Thread(target=self.process.stdout.read, daemon=True).start()
        self.game = Client.connect(port, token)

    def shot(self, name, settle=20):
        """Lets `settle` frames run (eases, fades), then saves the next frame as NAME.png."""
        self.game.wait(settle)
        made = self.game.screenshot(name, keep=True)
        shutil.move(made, os.path.join(self.folder, name + ".png"))
        print("  " + name + ".png")

    def shown(self, name):
        return self.game.object(name)["active"]

    def until(self, test, what, frames=1200):
        if not self.game.wait_until(test, frames=frames):
            raise RuntimeError("timed out waiting for " + what)

    def scene_is(self, index):
        s = self.game.scene()
        return s["index"] == index and not s["loading"]

    def round_fields(self):
        return self.game.fields("GamePlay", "GamePlay")

    def close_cards(self):
        """Closes the interstitial card that comes now and then, by its own control."""
        for _ in range(20):
            card = self.game.ad()
            if not card["showing"]:
                return
            if "control" in card:
                at = card["control"]
                self.game.call_many([{"cmd": "pointer", "action": "down", "screen": at}, {"cmd": "wait", "frames": 1},
                                     {"cmd": "pointer", "action": "up", "screen": at}])
            self.game.wait(10)
        raise RuntimeError("the advertising card stays up")

    def solve(self):
        for _ in range(80):
            move = self.game.next_move()
            if move["solved"]:
                break
            self.game.drag(move["world"], step=100.0)
        self.until(lambda: self.round_fields()["youWin"], "the win", frames=240)

    def close(self):
        try:
            self.game.quit()
            self.game.close()
            self.process.wait(20)
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.scratch, ignore_errors=True)


def menu_pictures(binary, size, folder):
    """The menu's pages and pop-ups, the rewarded card, the lost thirty-second
    round it leads to, and the roulette running."""
    s = Session(binary, size, folder)
    try:
        g = s.game
        s.until(lambda: s.shown("Pro Ready Normal"), "the video to be ready")
        s.shot("menu")
        for mode, name in (("Colors", "menu-colors-locked"), ("Colors2", "menu-colors2"), ("Math", "menu-math")):
            g.tap("Arrow Right")
            s.until(lambda: s.shown("Page " + mode), "the %s page" % mode)
            s.shot(name)
        for _ in range(3):
            g.tap("Arrow Left")
        s.until(lambda: s.shown("Page Normal"), "the first page")

        g.tap("Settings Button")
        s.shot("settings")
        g.tap("Info Button")
        s.shot("how-to-play")
        g.tap("Close Info")
        g.tap("Statistics Button")
        s.shot("statistics")
        g.tap("Close Statistics")

        g.tap("Play 30s Normal")
        s.until(lambda: g.ad()["showing"], "the rewarded card")
        s.shot("rewarded")
        # Watched to the end, the card starts the thirty-second round; hints
        # take its clock down to five seconds, and then the time runs out.
        s.until(lambda: s.scene_is(1), "the thirty-second round", frames=1500)
        s.until(lambda: g.fields("Timer", "Timer")["usingTimer"], "the clock to run")
        for _ in range(5):
            try:
                g.hint()
            except Exception:
                break
            g.wait(2)
        s.until(lambda: s.round_fields()["youLose"], "the time to run out", frames=900)
        s.shot("lost", settle=40)

        g.tap("Home Button")
        s.until(lambda: s.scene_is(0), "the menu")
        g.wait(20)
        s.close_cards()
        g.tap("Play Normal")
        s.shot("roulette", settle=30)
    finally:
        s.close()


def round_pictures(binary, size, folder):
    """A round of Normal with a hint, paused and won; then the daily."""
    s = Session(binary, size, folder, store_rows=[("Time", 0, 120)], scene=1)
    try:
        g = s.game
        s.until(lambda: s.scene_is(1) and g.fields("Timer", "Timer")["usingTimer"], "the round")
        g.hint()
        s.shot("hint", settle=10)
        g.wait(150)
        g.tap("Pause Button")
        s.shot("paused")
        g.tap("Continue Button")
        g.wait(10)
        s.solve()
        s.shot("won", settle=90)

        s.close_cards()
        g.tap("Home Button")
        s.until(lambda: s.scene_is(0), "the menu")
        g.wait(30)
        s.close_cards()
        g.tap("Daily Normal")
        s.until(lambda: s.scene_is(1) and g.fields("Timer", "Timer")["usingTimer"], "the daily round")
        s.shot("daily", settle=30)
        s.solve()
        g.wait(60)
        s.close_cards()
        g.tap("Home Button")
        s.until(lambda: s.scene_is(0), "the menu")
        g.wait(30)
        s.close_cards()
        s.shot("menu-daily-done", settle=30)
    finally:
        s.close()


def mode_pictures(binary, size, folder):
    """A round of each mode just begun, at a two-minute limit."""
    store_rows = [("Time", 0, 120), ("isUnlocked1", 2, "yes")]
    for mode, scene in MODES.items():
        s = Session(binary, size, folder, store_rows=store_rows, scene=scene)
        try:
            s.until(lambda: s.scene_is(scene) and s.game.fields("Timer", "Timer")["usingTimer"], "the round")
            s.shot("round-" + mode.lower(), settle=30)
        finally:
            s.close()


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: scene_pictures.py GAME-BINARY FOLDER WIDTHxHEIGHT")
    binary, folder, size = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    print("Pictures at %s in %s:" % (size, folder))
    menu_pictures(binary, size, folder)
    round_pictures(binary, size, folder)
    mode_pictures(binary, size, folder)


if __name__ == "__main__":
    main()
