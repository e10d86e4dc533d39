#!/usr/bin/env python3
"""The window on displays it cannot use as they are:

- no display at all, and a DISPLAY that names a display where no server listens: with --window
  and as the desktop's menu starts it (no terminal, a display named), a message and status 1
  within two seconds, and no process left behind;
- the same with a terminal: the message, then the game in the terminal;
- full screen (F11, Alt+Enter) on an X server without a window manager, which leaves the window
  as large as it was: the whole picture at the window's real size, in and out of full screen;
- an X server with 8-bit colour: a message and status 1, or the picture, never a blank window.

    python3 tests/e2e/xvfb_window_displays.py build/torvak

Needs Xvfb (xvfb), xdotool and ImageMagick's import and convert.
"""

import fcntl
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_window as xw  # noqa: E402

# Where the window cannot open, the program says so and ends within this.
END_LIMIT = 2.0


def unused_display():
    """A display name no X server here answers to."""
    number = 417
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def processes_in_session(session):
    """Process ids of the processes in session `session`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the name: state, parent, process group, session.
        if int(fields[3]) == session:
            found.append(int(entry))
    return found


class Checks:
    def __init__(self, program, golden):
        self.program = program
        self.golden = golden
        self.failures = []

    def fail(self, what):
        self.failures.append(what)

    def no_display_env(self, runtime_folder, display):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=runtime_folder)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        if display:
            env["DISPLAY"] = display
        return env

    def ends_with_a_message(self, what, env, arguments):
        """Without a terminal: a message on stderr and status 1 within END_LIMIT, nothing left
        running."""
        with tempfile.TemporaryDirectory() as folder:
            start = time.monotonic()
            game = subprocess.Popen([self.program, "--mute", *arguments], cwd=folder, env=env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, start_new_session=True)
            try:
                status = game.wait(timeout=END_LIMIT)
            except subprocess.TimeoutExpired:
                status = None
            took = time.monotonic() - start
            left = processes_in_session(game.pid)
            if status is None:
                game.kill()
                game.wait()
            message = game.stderr.read().decode(errors="replace")
            game.stderr.close()
            for pid in left:
                try:
                    os.kill(pid, 9)
                except ProcessLookupError:
                    pass
        if status is None:
            self.fail(f"{what}: still running after {END_LIMIT} s")
        elif status != 1:
            self.fail(f"{what}: status {status}, not 1")
        if "torvak: cannot open the window:" not in message:
            self.fail(f"{what}: no message on stderr ({message!r})")
        if left:
            self.fail(f"{what}: processes left behind: {left}")
        return took, message

    def falls_back_to_the_terminal(self, what, env):
        """On a terminal: the message, then the menu in the terminal, and 9 ends with status 0."""
        env = dict(env, TERM="xterm-256color", LANG="C.UTF-8")
        main, side = os.openpty()
        fcntl.ioctl(side, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        with tempfile.TemporaryDirectory() as folder:
            game = subprocess.Popen([self.program, "--mute", "--window"], cwd=folder, env=env,
                                    stdin=side, stdout=side, stderr=side, start_new_session=True)
            os.close(side)
            output = b""
            deadline = time.monotonic() + 10
            while b"spelen" not in output and time.monotonic() < deadline:
                ready, _, _ = select.select([main], [], [], 0.2)
                if ready:
                    try:
                        output += os.read(main, 65536)
                    except OSError:
                        break
            if b"cannot open the window" not in output:
                self.fail(f"{what}, on a terminal: no message")
            if b"spelen" not in output:
                self.fail(f"{what}, on a terminal: no menu in the terminal")
            os.write(main, b"9")
            try:
                status = game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                game.kill()
                status = game.wait()
            os.close(main)
        if status != 0:
            self.fail(f"{what}, on a terminal: status {status} after 9")

    def without_a_display(self):
        with tempfile.TemporaryDirectory() as runtime_folder:
            missing = unused_display()
            for what, display in (("no display", None), (f"DISPLAY={missing}", missing)):
                env = self.no_display_env(runtime_folder, display)
                took, message = self.ends_with_a_message(f"--window, {what}", env, ["--window"])
                print(f"--window, {what}: ended in {1000 * took:.0f} ms: {message.strip()}")
                self.falls_back_to_the_terminal(what, env)
            # The desktop's menu: no terminal, a display named that is gone.
            self.ends_with_a_message(f"no terminal, DISPLAY={missing}",
                                     self.no_display_env(runtime_folder, missing), [])

    def full_screen_without_a_window_manager(self):
        server, display = xw.start_x_server()
        xw.ENV.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
        xw.ENV.pop("WAYLAND_DISPLAY", None)
        xw.ENV.pop("SDL_VIDEODRIVER", None)
        game = None
        try:
            with tempfile.TemporaryDirectory() as folder:
                game = subprocess.Popen([self.program, "--mute", "--window", "--scale", "whole"],
                                        cwd=folder, env=xw.ENV, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                         "^TORVAK$"], check=True, capture_output=True, text=True,
                                        env=xw.ENV, timeout=20).stdout.split()[0]
                subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xw.ENV,
                               check=False, timeout=10)
                if not self.shows_the_menu(window, "before full screen"):
                    return
                for key, what in (("F11", "full screen by F11"), ("alt+Return", "back by Alt+Enter"),
                                  ("alt+Return", "full screen by Alt+Enter"),
                                  ("F11", "back by F11")):
                    # The instructions and back: the program has taken the key before the menu
                    # is looked at, and the menu is drawn again over them in the new size.
                    xw.key(key)
                    xw.key("2")
                    try:
                        xw.wait_for(lambda: xw.differing_pixels(xw.window_as_vga(window)[0],
                                                                self.golden) > 1000,
                                    f"the instructions after {what}", timeout=5)
                    except AssertionError as failure:
                        self.fail(str(failure))
                        return
                    xw.key("Escape")
                    if not self.shows_the_menu(window, what):
                        return
                xw.key("9")
                status = game.wait(timeout=10)
                if status != 0:
                    self.fail(f"full screen: status {status} after 9")
        finally:
            if game and game.poll() is None:
                game.kill()
                game.wait()
            server.terminate()
            server.wait()

    def shows_the_menu(self, window, what):
        """The window shows the stored title screen, scaled to the size the server gives it."""
        state = {}

        def right():
            state["picture"], state["size"] = xw.window_as_vga(window)
            return xw.differing_pixels(state["picture"], self.golden) == 0

        try:
            xw.wait_for(right, what, timeout=5)
            return True
        except AssertionError:
            self.fail(f"{what}: {xw.differing_pixels(state['picture'], self.golden)} pixels "
                      f"differ from the menu at the window's size {state['size']}")
            return False

    def eight_bit_colour(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   "1024x768x8", "-nolisten", "tcp"], pass_fds=(write_end,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            display = ":" + numbers.readline().strip()
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        try:
            with tempfile.TemporaryDirectory() as folder:
                game = subprocess.Popen([self.program, "--mute", "--window", "--scale", "whole"],
                                        cwd=folder, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
                window = None
                deadline = time.monotonic() + 10
                while game.poll() is None and window is None and time.monotonic() < deadline:
                    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                            "^TORVAK$"], capture_output=True, text=True, env=env)
                    window = found.stdout.split()[0] if found.stdout.split() else None
                    time.sleep(0.1)
                if game.poll() is not None:
                    message = game.stderr.read().decode(errors="replace")
                    if game.returncode != 1 or "cannot open the window" not in message:
                        self.fail(f"8-bit colour: status {game.returncode}, message {message!r}")
                    print(f"8-bit colour: {message.strip()}")
                    return
                if window is None:
                    self.fail("8-bit colour: neither a window nor a message")
                else:
                    xw.ENV["DISPLAY"] = display
                    self.shows_the_menu(window, "8-bit colour")
                game.kill()
                game.wait()
        finally:
            server.terminate()
            server.wait()


def main():
    program = os.path.abspath(sys.argv[1])
    checks = Checks(program, xw.rgb_pixels(["convert", xw.GOLDEN], xw.VGA_WIDTH, xw.VGA_HEIGHT))
    checks.without_a_display()
    checks.full_screen_without_a_window_manager()
    checks.eight_bit_colour()
    if checks.failures:
        print("\n".join(checks.failures))
        sys.exit(1)
    print("window without a display, with a display that is gone, full screen without a window "
          "manager, 8-bit colour: ok")


if __name__ == "__main__":
    main()
