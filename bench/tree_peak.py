#!/usr/bin/env python3
"""Runs a command and reports the peak resident memory of the whole run: the
command and every process under it (a merge's workers), summed, sampled
every few milliseconds from /proc, and the kernel's high-water mark of the
largest single process among them (the command or a worker it waited for).

usage: bench/tree_peak.py OUT.txt COMMAND ARGS...
OUT.txt receives "TREE_KB LARGEST_KB"; the command's exit status is ours.
"""
import os
import resource
import subprocess
import sys
import time


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/statm") as statm:
            return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") // 1024
    except (OSError, ValueError, IndexError):
        return 0


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def main():
    out, command = sys.argv[1], sys.argv[2:]
    process = subprocess.Popen(command)
    tree = 0
    while process.poll() is None:
        tree = max(tree, sum(rss_kb(pid) for pid in descendants(process.pid)))
        time.sleep(0.005)
    largest = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    with open(out, "w") as result:
        result.write(f"{max(tree, largest)} {largest}\n")
    return process.returncode


if __name__ == "__main__":
    sys.exit(main())
