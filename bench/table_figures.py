#!/usr/bin/env python3
"""Figures of a shared table with the real program: a host on a pseudo-terminal
(--host on the loopback) and devices that join it (--join, each on its own pseudo-terminal).

    python3 bench/table_figures.py [build/torvak] [keys]

Needs a Python with pyte (Debian: python3-pyte). Prints what one device is sent on the wire (the
WebSocket messages with their heads, counted by a relay between the device and the host) for a
one-cell change, a cursor step and whole screens; the time from a key on one device to the first
byte of the changed picture on another device's terminal; the host's CPU while it waits at
the menu with four devices joined, with its peak memory; and the time from a host resumed in the
same folder listening again to a device that waited since the host's end showing its screen.
"""

import os
import re
import select
import signal
import socket
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from terminal_harness import ENTER, Torvak  # noqa: E402

LEFT = b"\x1b[D"
BACKSPACE = b"\x7f"


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


class CountingRelay:
    """Passes one TCP connection at a time on to the host, counting the bytes the host sends."""

    def __init__(self, port):
        self.target = port
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        self.from_host = 0
        self.running = True
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while self.running:
            device, _ = self.listener.accept()
            host = socket.create_connection(("127.0.0.1", self.target))
            threading.Thread(target=self.carry, args=(device, host), daemon=True).start()

    def carry(self, device, host):
        ends = [device, host]
        while True:
            ready, _, _ = select.select(ends, [], [])
            for end in ready:
                data = end.recv(65536)
                if not data:
                    device.close()
                    host.close()
                    return
                (host if end is device else device).sendall(data)
                if end is host:
                    with self.lock:
                        self.from_host += len(data)

    def count(self):
        with self.lock:
            return self.from_host


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"VmHWM:\s+(\d+)", status.read()).group(1))


def pump_all(terminals, timeout):
    ready, _, _ = select.select([t.master for t in terminals], [], [], max(0.0, timeout))
    for terminal in terminals:
        if terminal.master in ready:
            terminal.pump(0)
    return bool(ready)


def settle(terminals, quiet=0.2):
    while pump_all(terminals, quiet):
        pass


class Table:
    def __init__(self, binary, directory, speed="1"):
        self.binary = binary
        self.host = Torvak(binary, ("--host", "127.0.0.1:0", "--seed", "3", "--speed", speed,
                                    "--mute"), cwd=directory)
        self.host.wait_for(lambda: b"Press Enter" in self.host.output, what="the address")
        printed = self.host.output.decode()
        self.address, self.code = re.search(r"--join (\S+) (\S+) --seat", printed).groups()
        self.port = int(self.address.rsplit(":", 1)[1])
        self.devices = []
        self.host.send(ENTER)
        self.host.wait_for_text(20, 30, "Kies een mogelijkheid")

    def join(self, seat=0, address=None):
        args = ("--join", address or self.address, self.code, "--mute")
        device = Torvak(self.binary, args + (("--seat", str(seat)) if seat else ()))
        device.wait_for_text(20, 30, "Kies een mogelijkheid", timeout=10)
        self.devices.append(device)
        return device

    def terminals(self):
        return [self.host, *self.devices]

    def close(self):
        for terminal in self.terminals():
            terminal.close()


def wire_bytes(binary, directory):
    table = Table(binary, directory, speed="300")
    relay = CountingRelay(table.port)
    first = table.join(1)
    joined_at = relay.count()
    watcher = table.join(address=f"127.0.0.1:{relay.port}")
    settle(table.terminals())
    join_bytes = relay.count() - joined_at

    def sent_for(action):
        settle(table.terminals())
        before = relay.count()
        action()
        settle(table.terminals())
        return relay.count() - before

    table.host.send(b"1")
    table.host.wait_for_text(20, 30, "Kies het aantal spelers")
    settle(table.terminals())
    table.host.send(b"1")
    table.host.wait_for_text(13, 20, "Speler 1, wat is Uw naam? ")
    letters = [sent_for(lambda c=c: first.send(c)) for c in (b"A", b"n", b"n", b"e", b"k", b"e")]
    steps = [sent_for(lambda: first.send(LEFT)) for _ in range(5)]
    whole = sent_for(lambda: first.send(ENTER))
    watcher_shows_game = watcher.shows(2, 50, "║ Beurt ")
    table.close()
    return join_bytes, letters, steps, whole, watcher_shows_game


def key_to_picture(binary, directory, keys):
    table = Table(binary, directory)
    player = table.join(1)
    watcher = table.join()
    table.host.send(b"1")
    table.host.wait_for_text(20, 30, "Kies het aantal spelers")
    settle(table.terminals())
    table.host.send(b"1")
    watcher.wait_for_text(13, 20, "Speler 1, wat is Uw naam? ")
    settle(table.terminals())
    delays = []
    for i in range(keys):
        sent = player.send(b"a" if i % 2 == 0 else BACKSPACE)
        # The watcher's terminal: the first bytes of the picture that changed.
        while True:
            ready, _, _ = select.select([watcher.master], [], [], 2.0)
            if not ready:
                raise AssertionError("the watcher's picture did not change")
            arrived = time.perf_counter()
            if watcher.pump(0):
                break
        delays.append((arrived - sent) * 1000)
        settle(table.terminals(), quiet=0.03)
    table.close()
    return delays


def idle_host(binary, directory, seconds):
    table = Table(binary, directory)
    for seat in (1, 2, 3, 4):
        table.join(seat)
    settle(table.terminals(), quiet=0.5)
    pid = table.host.process.pid
    devices = [device.process.pid for device in table.devices]
    start_host, start_devices = cpu_seconds(pid), [cpu_seconds(p) for p in devices]
    began = time.perf_counter()
    while time.perf_counter() - began < seconds:
        pump_all(table.terminals(), 0.5)
    elapsed = time.perf_counter() - began
    host = cpu_seconds(pid) - start_host
    device_cpu = max(cpu_seconds(p) - s for p, s in zip(devices, start_devices))
    peak = peak_memory_kib(pid)
    table.close()
    return host, device_cpu, elapsed, peak


def back_at_the_table(binary, runs):
    """Seconds from the host listening again to the waiting device showing its screen, the host
    having been away for a while longer each run (the device's tries are two seconds apart by
    then, so their phase against the host's return differs)."""
    delays = []
    for run in range(runs):
        with tempfile.TemporaryDirectory() as directory:
            open(os.path.join(directory, "TORVAK.HS"), "wb").close()
            table = Table(binary, directory, speed="300")
            device = table.join(1)
            table.host.send(b"1")
            table.host.wait_for_text(20, 30, "Kies het aantal spelers")
            settle(table.terminals())
            table.host.send(b"1")
            table.host.wait_for_text(13, 20, "Speler 1, wat is Uw naam? ")
            settle(table.terminals())
            device.send(b"Ann\r")
            table.host.wait_for(lambda: table.host.shows(14, 54, "   [Enter] = Gooien"),
                                what="the first throw")
            table.host.signal(signal.SIGTERM)
            table.host.wait_exit()
            device.wait_for(lambda: "Wachten tot de tafel" in device.dump(), what="the end")
            time.sleep(4.0 + 2.0 * run / max(1, runs))
            host = Torvak(binary, ("--host", "127.0.0.1:0", "--mute"), cwd=directory)
            host.wait_for(lambda: b"Press Enter" in host.output, what="the address")
            listening = time.perf_counter()
            if table.address not in host.output.decode():
                raise AssertionError("the resumed host did not open the same table")
            while "Wachten tot de tafel" in device.dump():
                if time.perf_counter() - listening > 10:
                    raise AssertionError("the device did not come back")
                device.pump(0.005)
            delays.append(time.perf_counter() - listening)
            host.close()
            table.close()
    return delays


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/torvak")
    keys = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    # A folder each: a game left under way is saved, and would be offered to the next.
    def folder():
        directory = tempfile.TemporaryDirectory()
        open(os.path.join(directory.name, "TORVAK.HS"), "wb").close()
        return directory

    with folder() as first, folder() as second, folder() as third:
        join_bytes, letters, steps, whole, shown = wire_bytes(binary, first)
        print(f"bytes to a device that joins at the menu (the WebSocket handshake's answer, hello, "
              f"seats, the whole screen): {join_bytes}")
        print(f"bytes for one letter typed in a name (one cell and the cursor): "
              f"median {statistics.median(letters)}, all {letters}")
        print(f"bytes for a cursor step in a name: median {statistics.median(steps)}")
        print(f"bytes from the last name to the game screen (whole screen): {whole}"
              f"{'' if shown else ' (the game screen was not reached!)'}")
        delays = key_to_picture(binary, second, keys)
        print(f"key on a device to the changed picture on another, {keys} keys: "
              f"p50 {percentile(delays, 0.5):.2f} ms, p90 {percentile(delays, 0.9):.2f} ms, "
              f"max {max(delays):.2f} ms")
        host, device, elapsed, peak = idle_host(binary, third, 10.0)
        print(f"host CPU at the menu with four devices joined, {elapsed:.1f} s: {host:.2f} s "
              f"({100 * host / elapsed:.2f} % of one core); busiest device {device:.2f} s; "
              f"host peak memory {peak / 1024:.1f} MiB")
    back = back_at_the_table(binary, 7)
    print(f"resumed host listening to a waiting device showing its screen, {len(back)} runs: "
          f"p50 {percentile(back, 0.5):.2f} s, max {max(back):.2f} s, "
          f"all {', '.join(f'{d:.2f}' for d in back)}")


if __name__ == "__main__":
    main()
