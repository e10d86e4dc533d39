"""A host of a table for the page's browser tests: the built torvak with --host on the loopback,
on a pseudo-terminal under pyte, driven by JSON lines on standard input, one answer a line:

    {"send": "1"}     the keys, typed at the host      -> {"sent": true}
    {"rows": true}    the host's screen, 25 rows of 80  -> {"rows": [...]}
    {"exit": true}    waits for the host to end         -> {"status": 0}
    {"pid": true}     the host's process id             -> {"pid": 1234}

Its first line gives the join address: {"url": ..., "code": ...}, once the menu shows.

Run as: table_host.py path/to/torvak FOLDER [OPTIONS...]
"""

import json
import os
import re
import select
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from terminal_harness import ENTER, Torvak  # noqa: E402


def answer(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


def main():
    binary, folder, *options = sys.argv[1:]
    host = Torvak(binary, ("--host", "127.0.0.1:0", *options), cwd=folder)
    try:
        host.wait_for(lambda: b"Enter" in host.output and b"#join=" in host.output,
                      what="the address to join at")
        printed = host.output.decode(errors="replace")
        url = re.search(r"(http://\S+#join=(\S+))", printed)
        host.send(ENTER)
        host.wait_for_text(20, 30, "Kies een mogelijkheid")
        answer({"url": url.group(1), "code": url.group(2)})
        commands = sys.stdin.buffer
        pending = b""
        while True:
            ready, _, _ = select.select([commands, host.master], [], [], 1.0)
            if host.master in ready:
                host.pump(0)
            if commands not in ready:
                continue
            chunk = os.read(commands.fileno(), 65536)
            if not chunk:
                return
            pending += chunk
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                command = json.loads(line)
                if "send" in command:
                    host.send(command["send"].encode("utf-8"))
                    answer({"sent": True})
                elif "rows" in command:
                    host.pump(0.05)
                    answer({"rows": [host.text(row, 1, 80) for row in range(1, 26)]})
                elif "pid" in command:
                    answer({"pid": host.process.pid})
                elif "exit" in command:
                    answer({"status": host.wait_exit(20)})
                    return
    finally:
        host.close()


if __name__ == "__main__":
    main()
