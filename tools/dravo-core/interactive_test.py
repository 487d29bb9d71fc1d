#!/usr/bin/env python3
"""dravo-core answers each request line while the pipe stays open: the
sender writes one line, waits for its reply, then writes the next (as the
page's test harness and the shell do).

    interactive_test.py DRAVO_CORE
"""
import json
import select
import subprocess
import sys

core = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE)


def ask(line):
    core.stdin.write(line.encode() + b"\n")
    core.stdin.flush()
    ready, _, _ = select.select([core.stdout], [], [], 20)
    if not ready:
        core.kill()
        sys.exit(f"no reply to {line} within 20 s while the input stays open")
    return json.loads(core.stdout.readline())


for request in ('{"type":"documentState"}', '{"type":"nope"}', "not json"):
    reply = ask(request)
    if list(reply) not in (["ok"], ["err"]):
        sys.exit(f"{request}: not a reply: {reply}")
core.stdin.close()
if core.wait(timeout=20) != 0:
    sys.exit("dravo-core did not end cleanly at the end of input")
print("answered each line in turn")
