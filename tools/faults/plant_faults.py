#!/usr/bin/env python3
"""Plants faults in the game's sources one at a time and reports which tests
catch each one.

Each fault replaces one exact piece of text in one source file. The script
works on a copy of the committed tree (git archive HEAD) in its own build
directory, so the worktree and its builds stay untouched. For every fault it
builds, runs the suite (or the tests matching --tests) and lists the tests
that failed; a fault that no test catches is a blind spot.

    tools/faults/plant_faults.py                  # every fault in faults.txt
    tools/faults/plant_faults.py --only bird-edge # the faults whose name has this
    tools/faults/plant_faults.py --jobs 6 --tests 'Rules|Bird'

faults.txt holds one fault per block: a line "name: what the fault does",
then "file: path", then "old:" and "new:" lines; a text runs to the next
key line and loses its final newline. Blocks are parted by a line "---".
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def read_faults(path):
    faults = []
    for block in open(path, encoding="utf-8").read().split("\n---\n"):
        fault, key = {}, None
        for line in block.splitlines(keepends=True):
            m = re.match(r"^(name|file|old|new):( ?)(.*)$", line.rstrip("\n"))
            if m:
                key = m.group(1)
                fault[key] = m.group(3) + ("\n" if key in ("old", "new") else "")
            elif key in ("old", "new"):
                fault[key] += line
            elif line.strip() and not line.startswith("#"):
                sys.exit(f"faults.txt: stray line {line!r}")
        if not fault:
            continue
        for key in ("old", "new"):
            fault[key] = fault[key][:-1] if fault[key].endswith("\n") else fault[key]
        missing = {"name", "file", "old", "new"} - fault.keys()
        if missing:
            sys.exit(f"faults.txt: block without {', '.join(sorted(missing))}: {block[:60]!r}")
        faults.append(fault)
    return faults


def run(cmd, cwd, quiet=True):
    return subprocess.run(cmd, cwd=cwd, text=True, capture_output=quiet)


def failed_tests(ctest_output):
    # Only the list under "The following tests FAILED:"; skipped tests are
    # listed under "did not run" in the same form.
    failed = ctest_output.split("The following tests FAILED:", 1)
    if len(failed) < 2:
        return []
    names = re.findall(r"^\s*\d+ - (\S+) \((?:Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Not Run|[^)]*)\)",
                       failed[1].split("\nErrors while running CTest", 1)[0], re.M)
    return sorted(set(names))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--faults", default=os.path.join(HERE, "faults.txt"))
    parser.add_argument("--only", default="", help="only faults whose name contains this")
    parser.add_argument("--tests", default="", help="ctest -R filter (default: the whole suite)")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "plumora-faults"))
    args = parser.parse_args()

    faults = [f for f in read_faults(args.faults) if args.only in f["name"]]
    src = os.path.join(args.work, "src")
    build = os.path.join(args.work, "build")
    if os.path.isdir(src):
        shutil.rmtree(src)
    os.makedirs(src)
    archive = subprocess.run(["git", "-C", ROOT, "archive", "HEAD"], capture_output=True, check=True).stdout
    subprocess.run(["tar", "-x", "-C", src], input=archive, check=True)

    configure = ["cmake", "-S", src, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DPLUMORA_BUILD_BENCH=OFF"]
    if run(configure, ROOT).returncode != 0:
        sys.exit("configure failed")
    ctest = ["ctest", "--test-dir", build, "-j", str(args.jobs), "--timeout", "300"]
    if args.tests:
        ctest += ["-R", args.tests]

    def build_and_test():
        b = run(["cmake", "--build", build, "-j", str(args.jobs)], ROOT)
        if b.returncode != 0:
            return None, b.stdout[-2000:]
        t = run(ctest, ROOT)
        return failed_tests(t.stdout), ""

    failed, log = build_and_test()
    if failed is None or failed:
        sys.exit(f"the unplanted tree does not pass: {failed or log}")

    blind = 0
    for fault in faults:
        path = os.path.join(src, fault["file"])
        text = open(path, encoding="utf-8").read()
        if text.count(fault["old"]) != 1:
            print(f"{fault['name']}: the text to replace is not found once in {fault['file']}")
            blind += 1
            continue
        open(path, "w", encoding="utf-8").write(text.replace(fault["old"], fault["new"]))
        try:
            failed, log = build_and_test()
        finally:
            open(path, "w", encoding="utf-8").write(text)
        if failed is None:
            print(f"{fault['name']}: does not build\n{log}")
        elif not failed:
            blind += 1
            print(f"{fault['name']}: NOT CAUGHT")
        else:
            shown = ", ".join(failed[:4]) + (f" and {len(failed) - 4} more" if len(failed) > 4 else "")
            print(f"{fault['name']}: caught by {shown}")
        sys.stdout.flush()
    print(f"{len(faults) - blind} of {len(faults)} faults caught")
    return 1 if blind else 0


if __name__ == "__main__":
    sys.exit(main())
