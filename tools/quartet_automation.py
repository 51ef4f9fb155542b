"""A client for the game's automation driver (quartet --automation PORT).

Standard library only. One JSON object a line each way; every request is
answered in order, with {"ok": true, ...} or {"ok": false, "error": ...}.

    from quartet_automation import Client
    with Client.connect(port, token_file) as game:
        print(game.scene())
"""

import json
import re
import socket
import subprocess
import time

# The game's start-up line: "quartet: automation on 127.0.0.1:PORT, token in FILE"
START_LINE = re.compile(r"automation on 127\.0\.0\.1:(\d+), token in (\S+)")


class DriverError(RuntimeError):
    """The driver answered a request with an error."""


class Client:
    def __init__(self, sock):
        self._sock = sock
        self._reader = sock.makefile("r", encoding="utf-8", newline="\n")
        self._next_id = 0

    @classmethod
    def connect(cls, port, token_file, timeout=60.0):
        """Connects to 127.0.0.1:port and passes the token read from token_file."""
        with open(token_file, encoding="ascii") as f:
            token = f.read().strip()
        sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        client = cls(sock)
        client.send_raw(json.dumps({"token": token}))
        client.expect_ok(client.read_reply())
        return client

    def close(self):
        self._reader.close()
        self._sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the wire ---------------------------------------------------------
    def send_raw(self, line):
        self._sock.sendall(line.encode("utf-8") + b"\n")

    def read_reply(self):
        line = self._reader.readline()
        if not line:
            raise ConnectionError("the game closed the connection")
        return json.loads(line)

    @staticmethod
    def expect_ok(reply):
        if not reply.get("ok"):
            raise DriverError(reply.get("error", "no reason given"))
        return reply

    def call(self, cmd, **args):
        """Sends one request and returns its reply; raises DriverError on an error reply."""
        return self.call_many([dict(cmd=cmd, **args)])[0]

    def call_many(self, requests):
        """Sends the requests at once and returns their replies in order. The
        driver runs them back to back, so a "wait" among them holds the ones
        after it for exactly its frames, with no round trip in between."""
        ids = []
        lines = []
        for request in requests:
            self._next_id += 1
            ids.append(self._next_id)
            lines.append(json.dumps({"id": self._next_id, **request}))
        self._sock.sendall(("\n".join(lines) + "\n").encode("utf-8"))
        replies = []
        for expected in ids:
            reply = self.read_reply()
            if reply.get("id") != expected:
                raise DriverError("reply out of order: %r" % reply)
            replies.append(self.expect_ok(reply))
        return replies

    # --- commands ---------------------------------------------------------
    def scene(self):
        """{"index": build index, "name": ..., "frame": frames run, "loading": a load is pending}"""
        return self.call("scene")

    def objects(self):
        return self.call("objects")["objects"]

    def object(self, name):
        """active, position, scale, label, text, screen, and each behaviour's fields."""
        return self.call("object", name=name)["object"]

    def fields(self, name, behaviour):
        """The published fields of the first behaviour of that class on the object."""
        for b in self.object(name)["behaviours"]:
            if b["type"] == behaviour:
                return b["fields"]
        raise DriverError("%s carries no %s" % (name, behaviour))

    def pointer(self, action, **point):
        """action: "down", "move" or "up"; point: screen=[x, y] (pixels, origin
        bottom-left), world=[x, y] or canvas=[x, y]. Takes effect next frame."""
        return self.call("pointer", action=action, **point)

    def tap(self, name):
        """Press and release on the object; answered after both had their frame."""
        return self.call("tap", name=name)

    def wait(self, frames):
        return self.call("wait", frames=frames)

    def store(self, key, kind):
        """kind: "int", "float" or "string"; an absent key reads 0, 0.0 or ""."""
        return self.call("store", key=key, kind=kind)["value"]

    def screenshot(self, name=None, keep=False):
        """Saves the next drawn frame as PNG in the session's folder; returns the file.

        At most 16 of a client's pictures may be in the folder at once: remove
        the ones read to take more. They are removed when the game ends unless
        `keep` is true."""
        args = {"name": name} if name else {}
        if keep:
            args["keep"] = True
        return self.call("screenshot", **args)["file"]

    def next_move(self):
        """The planner's next move: {"solved"} or {"ball", "cells", "world", "screen", "moves_left"}."""
        return self.call("next_move")

    def undo(self):
        """Takes the round's last move back: {"ball", "to", "moves"}."""
        return self.call("undo")

    def restart(self):
        """The same board again from its start, with a full clock."""
        return self.call("restart")

    def hint(self):
        """Shows a hint (five seconds of the clock): {"ball", "cells", "world", "screen", "hints"}."""
        return self.call("hint")

    def ad(self):
        """{"showing": bool, "control": [x, y] (screen) and "controlSize": [w, h] (pixels)
        while a card with a control is up}"""
        return self.call("ad")

    def quit(self):
        return self.call("quit")

    # --- helpers ----------------------------------------------------------
    def wait_until(self, test, frames=600, step=5):
        """Waits `step` frames at a time until test() holds; False after `frames`."""
        for _ in range(0, frames, step):
            if test():
                return True
            self.wait(step)
        return test()

    def drag(self, world_points, step=32.0):
        """Presses at the first world point and slides through the others,
        at most `step` world units a frame, then lets go: a finger's drag."""
        x, y = world_points[0]
        steps = [{"cmd": "pointer", "action": "down", "world": [x, y]}, {"cmd": "wait", "frames": 1}]
        for tx, ty in world_points[1:]:
            while (tx - x) ** 2 + (ty - y) ** 2 > step * step:
                d = ((tx - x) ** 2 + (ty - y) ** 2) ** 0.5
                x, y = x + (tx - x) * step / d, y + (ty - y) * step / d
                steps += [{"cmd": "pointer", "action": "move", "world": [x, y]}, {"cmd": "wait", "frames": 1}]
            x, y = tx, ty
            steps += [{"cmd": "pointer", "action": "move", "world": [x, y]}, {"cmd": "wait", "frames": 1}]
        # The held ball lands on the last cell, then is let go.
        steps += [{"cmd": "wait", "frames": 2}, {"cmd": "pointer", "action": "up", "world": [x, y]},
                  {"cmd": "wait", "frames": 2}]
        self.call_many(steps)


def start_game(binary, args, env=None, timeout=30.0):
    """Starts the game with --automation 0 and returns (process, port, token file)."""
    process = subprocess.Popen([binary, "--automation", "0", *args], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        line = process.stdout.readline()
        if not line:
            break
        found = START_LINE.search(line)
        if found:
            return process, int(found.group(1)), found.group(2)
    process.kill()
    process.wait()
    raise RuntimeError("the game did not start its automation driver")
