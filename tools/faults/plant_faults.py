#!/usr/bin/env python3
"""Plants faults in the game's sources one at a time and reports which tests
catch each one.

Each fault replaces one exact piece of text in one source file. The script
works on copies of the committed tree (git archive HEAD), so the worktree and
its builds stay untouched. Several workers run side by side, each with its
own copy of the tree and its own build folder: a worker configures, builds
and runs the suite once unplanted, then takes the faults one after another,
plants one, rebuilds (incrementally), runs the suite (or the tests matching
--tests), and puts the file back before it plants the next.

A fault gets one of four verdicts:

  caught       a test that passed on the unplanted tree (in every worker)
               failed, and failed again when run once more; the report names
               those tests
  NOT CAUGHT   no such test: a blind spot. Tests that failed once and passed
               on the re-run are named as flaky; tests that did not pass on
               the unplanted tree never count
  not built    the planted tree does not build (its first error is shown)
  not applied  the text to replace does not occur exactly once in its file

The newly failed tests are re-run together, except the slow ones (over
SLOW_TEST seconds, or stopped at the time limit): those are re-run a few at a
time and only until some test has failed twice, and any left out are named
as "not re-run". CTest's results are read from its JUnit file and its
Testing/Temporary/LastTestsFailed.log, not from its text; tests go by name
without the "# GetParam() = ..." comment gtest_discover_tests adds, which can
differ from one build to the next. Each worker keeps the logs of every build
and test run in WORK/workerN/logs.

Results are printed as the workers finish them, then once more in the order
of the faults file, and last the line "N of M faults caught; K not caught;
B not built; A not applied" with the time taken. The exit status is 0 only
when every fault was caught.

Every test run has a time limit (--timeout): a test that runs longer is
stopped and counts as failed, as any failure does, also when its own TIMEOUT
property allows it more (the soak tests', for instance), since a planted
fault may make any test hang.

    tools/faults/plant_faults.py                      # every fault in faults.txt
    tools/faults/plant_faults.py --only bird-right-edge worm
    tools/faults/plant_faults.py --workers 3 --jobs 4 --tests 'Rules|Bird'
    tools/faults/plant_faults.py --keep               # reuse the last run's builds

With --keep the work folders of the last run are brought up to the committed
tree file by file (a file whose bytes are unchanged keeps its time stamp), so
the first build only compiles what changed since then.

faults.txt holds one fault per block: a line "name: short-name: what the
fault does", then "file: path", then "old:" and "new:" lines; a text runs to
the next key line and loses its final newline. Blocks are parted by a line
"---"; lines starting with "#" outside a text are comments.
"""

import argparse
import io
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# A test still running this long after its limit was not stopped by CTest
# (its own TIMEOUT property is longer): the script stops it.
WATCHDOG_GRACE = 10
# A test that took longer than this (seconds) is re-run only when no
# quicker test has confirmed the fault.
SLOW_TEST = 15


# ---------------------------------------------------------------- faults file

def parse_faults(text, source="faults.txt"):
    faults = []
    for block in text.split("\n---\n"):
        fault, key = {}, None
        for line in block.splitlines(keepends=True):
            m = re.match(r"^(name|file|old|new):( ?)(.*)$", line.rstrip("\n"))
            if m:
                key = m.group(1)
                fault[key] = m.group(3) + ("\n" if key in ("old", "new") else "")
            elif key in ("old", "new"):
                fault[key] += line
            elif line.strip() and not line.startswith("#"):
                raise ValueError(f"{source}: stray line {line!r}")
        if not fault:
            continue
        missing = {"name", "file", "old", "new"} - fault.keys()
        if missing:
            raise ValueError(f"{source}: block without {', '.join(sorted(missing))}: {block[:60]!r}")
        for key in ("old", "new"):
            fault[key] = fault[key][:-1] if fault[key].endswith("\n") else fault[key]
        fault["id"] = fault["name"].split(":", 1)[0].strip()
        faults.append(fault)
    return faults


def selected(faults, only):
    if not only:
        return faults
    return [f for f in faults if any(word in f["name"] for word in only)]


# ---------------------------------------------------------------- verdicts

CAUGHT, NOT_CAUGHT, NOT_BUILT, NOT_APPLIED = "caught", "NOT CAUGHT", "not built", "not applied"


def names(tests, limit=8):
    tests = sorted(tests)
    shown = ", ".join(tests[:limit])
    return shown + (f" and {len(tests) - limit} more" if len(tests) > limit else "")


def judge(failed_once, baseline_passed, failed_again, not_rerun=()):
    """The verdict on a planted tree from its test runs.

    failed_once: the tests that failed on the planted tree; baseline_passed:
    the tests that passed on the unplanted tree; failed_again: those of the
    re-run tests that failed once more; not_rerun: newly failed tests left
    out of the re-run (it stopped once a test had failed twice).
    Returns (verdict, the catching tests, a note).
    """
    failed_once = set(failed_once)
    new = failed_once & set(baseline_passed)
    caught = new & set(failed_again)
    flaky = new - caught - set(not_rerun)
    notes = []
    if flaky:
        notes.append(f"flaky (failed once, passed on the re-run): {names(flaky)}")
    if not_rerun and caught:
        notes.append(f"also failed once, not re-run (slow): {names(not_rerun)}")
    if failed_once - new:
        notes.append(f"failing on the unplanted tree too, not counted: {names(failed_once - new)}")
    return (CAUGHT if caught else NOT_CAUGHT), sorted(caught), "; ".join(notes)


def first_error(build_output, src):
    """The line of a failed build that says best what went wrong: the
    compiler's first error, else the linker's, else CMake's."""
    lines = [line.replace(src + os.sep, "").strip() for line in build_output.splitlines()]
    lines = [line for line in lines if line and not line.startswith("ninja: build stopped")]
    for pattern in (r"^[^ :]+:\d+:(\d+:)? (fatal )?error:", r"undefined reference|multiple definition",
                    r"\berror\b", r"^FAILED:", r"."):
        for line in lines:
            if re.search(pattern, line, re.I):
                return line
    return "(no output)"


def test_name(ctest_name):
    """A test's name without the comment gtest_discover_tests adds to a
    parameterised one ("  # GetParam() = ..."), which may hold addresses
    that change whenever the test program is built again."""
    return ctest_name.split("  # ", 1)[0]


def ctest_regexes(tests, longest=6000):
    """Regular expressions for ctest -R that match exactly these tests (by
    test_name()), as few as CTest's limit on the length of one allows."""
    special = set(r".^$*+?()[]{}|\-")
    escaped = ["".join("\\" + c if c in special else c for c in t) for t in sorted(tests)]
    groups, group = [], []
    for name in escaped:
        if group and sum(len(n) + 1 for n in group) + len(name) > longest:
            groups.append(group)
            group = []
        group.append(name)
    return ["^(" + "|".join(g) + ")(  # .*)?$" for g in groups + ([group] if group else [])]


def elapsed(seconds):
    seconds = int(round(seconds))
    return f"{seconds // 60} min {seconds % 60} s" if seconds >= 60 else f"{seconds} s"


# ---------------------------------------------------------------- processes

class Processes:
    """The process groups this run started, so that an interrupt ends them."""

    def __init__(self):
        self.lock = threading.Lock()
        self.groups = set()
        self.stopping = False

    def run(self, cmd, log_path, watch_timeout=None):
        """Runs cmd with its output in log_path; returns (status, output).

        With watch_timeout, any child of cmd (a test under CTest) that runs
        longer than that is killed together with everything it started.
        """
        with open(log_path, "w") as log:
            with self.lock:
                if self.stopping:
                    raise KeyboardInterrupt
                proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        start_new_session=True)
                self.groups.add(proc.pid)
            try:
                while True:
                    try:
                        proc.wait(timeout=2)
                        break
                    except subprocess.TimeoutExpired:
                        if watch_timeout:
                            stop_overdue_children(proc.pid, watch_timeout)
            finally:
                with self.lock:
                    self.groups.discard(proc.pid)
        with open(log_path, errors="replace") as log:
            return proc.returncode, log.read()

    def stop_all(self):
        with self.lock:
            self.stopping = True
            for group in self.groups:
                try:
                    os.killpg(group, signal.SIGKILL)
                except ProcessLookupError:
                    pass


def process_table():
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        table[int(entry)] = (int(fields[1]), int(fields[19]))  # parent, start in clock ticks
    return table


def stop_overdue_children(parent, limit):
    table = process_table()
    with open("/proc/uptime") as f:
        now = float(f.read().split()[0])
    ticks = os.sysconf("SC_CLK_TCK")
    for pid, (ppid, start) in table.items():
        if ppid != parent or now - start / ticks <= limit:
            continue
        doomed, frontier = [pid], [pid]
        while frontier:
            frontier = [p for p, (pp, _) in table.items() if pp in frontier]
            doomed += frontier
        for victim in reversed(doomed):
            try:
                os.kill(victim, signal.SIGKILL)
            except ProcessLookupError:
                pass


# ---------------------------------------------------------------- the tree

def committed_tree():
    archive = subprocess.run(["git", "-C", ROOT, "archive", "HEAD"], capture_output=True, check=True).stdout
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                            check=True).stdout.strip()
    files = {}
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        for member in tar:
            if member.isfile():
                files[member.name] = (member.mode, tar.extractfile(member).read(), None)
            elif member.issym():
                files[member.name] = (member.mode, None, member.linkname)
    return commit, files


def sync_tree(files, dest):
    """Makes dest hold exactly files, rewriting only what differs."""
    for name, (mode, data, link) in files.items():
        path = os.path.join(dest, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if link is not None:
            if not (os.path.islink(path) and os.readlink(path) == link):
                if os.path.lexists(path):
                    os.remove(path)
                os.symlink(link, path)
            continue
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    if os.stat(path).st_mode & 0o777 != mode & 0o777:
                        os.chmod(path, mode & 0o777)
                    continue
        if os.path.lexists(path) and not os.path.isfile(path):
            shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode & 0o777)
    for folder, dirs, entries in os.walk(dest):
        for entry in entries:
            path = os.path.join(folder, entry)
            if os.path.relpath(path, dest) not in files:
                os.remove(path)


# ---------------------------------------------------------------- test runs

class TestRun:
    def __init__(self, passed, failed, times, timeout, error=""):
        self.passed, self.failed, self.times, self.error = passed, failed, times, error
        self.timed_out = {t for t in failed if times.get(t, 0) >= timeout * 0.98}


class Worker:
    def __init__(self, number, args, processes):
        self.number = number
        self.args = args
        self.processes = processes
        self.dir = os.path.join(args.work, f"worker{number}")
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.logs = os.path.join(self.dir, "logs")

    def log(self, what):
        return os.path.join(self.logs, f"{what}.log")

    def cmake_build(self, what):
        status, output = self.processes.run(["cmake", "--build", self.build, "-j", str(self.args.jobs)],
                                            self.log(what))
        return status == 0, output

    def prepare(self, files):
        """Copies the tree, builds it and runs the suite unplanted."""
        if not self.args.keep and os.path.isdir(self.dir):
            shutil.rmtree(self.dir)
        os.makedirs(self.src, exist_ok=True)
        if os.path.isdir(self.logs):
            shutil.rmtree(self.logs)
        os.makedirs(self.logs)
        sync_tree(files, self.src)
        configure = ["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                     "-DPLUMORA_BUILD_BENCH=OFF"]
        status, output = self.processes.run(configure, self.log("configure"))
        if status != 0:
            raise RuntimeError(f"worker {self.number}: configure failed:\n{output[-2000:]}")
        built, output = self.cmake_build("build")
        if not built:
            raise RuntimeError(f"worker {self.number}: the unplanted tree does not build: "
                               f"{first_error(output, self.src)}")
        run = self.ctest([self.args.tests] if self.args.tests else [], "baseline")
        if run.error:
            raise RuntimeError(f"worker {self.number}: {run.error}")
        if not run.passed:
            raise RuntimeError(f"worker {self.number}: no test passed on the unplanted tree")
        return run

    def ctest(self, regexes, what):
        """Runs the tests matching every one of regexes (all tests when
        there is none); the results go by test_name()."""
        passed, failed, times = set(), set(), {}
        timeout = self.args.timeout
        for part, regex in enumerate(regexes or [None]):
            junit = os.path.join(self.logs, f"{what}.{part}.xml")
            failed_log = os.path.join(self.build, "Testing", "Temporary", "LastTestsFailed.log")
            for stale in (junit, failed_log):
                if os.path.exists(stale):
                    os.remove(stale)
            cmd = ["ctest", "--test-dir", self.build, "-j", str(self.args.jobs), "--timeout", str(timeout),
                   "--output-on-failure", "--output-junit", junit]
            if regex:
                cmd += ["-R", regex]
            status, output = self.processes.run(cmd, self.log(f"{what}.{part}"),
                                                watch_timeout=timeout + WATCHDOG_GRACE)
            try:
                cases = list(ET.parse(junit).getroot().iter("testcase"))
            except (OSError, ET.ParseError):
                return TestRun(set(), set(), {}, timeout,
                               f"ctest wrote no results (status {status}):\n{output[-2000:]}")
            for case in cases:
                name = test_name(case.get("name"))
                times[name] = float(case.get("time") or 0)
                if case.get("status") == "run":
                    passed.add(name)
            # CTest's own list of failures: failed, timed out, crashed or not
            # run for want of its program (skipped tests are not in it).
            if os.path.exists(failed_log):
                with open(failed_log) as f:
                    failed |= {test_name(line.rstrip("\n").split(":", 1)[1]) for line in f if ":" in line}
            elif status != 0:
                return TestRun(passed, set(), times, timeout, f"ctest failed (status {status}):\n{output[-2000:]}")
        return TestRun(passed - failed, failed, times, timeout)

    def try_fault(self, fault, baseline_passed):
        path = os.path.join(self.src, fault["file"])
        with open(path, "rb") as f:
            original = f.read()
        text = original.decode("utf-8")
        with open(path, "wb") as f:
            f.write(text.replace(fault["old"], fault["new"], 1).encode("utf-8"))
        log = re.sub(r"[^\w.-]", "_", fault["id"])
        try:
            built, output = self.cmake_build(f"{log}.build")
            if not built:
                return NOT_BUILT, [], first_error(output, self.src)
            first = self.ctest([self.args.tests] if self.args.tests else [], f"{log}.planted")
            if first.error:
                return NOT_CAUGHT, [], first.error
            again, not_rerun = self.rerun(first.failed & baseline_passed, first, f"{log}.rerun")
            verdict, caught, note = judge(first.failed, baseline_passed, again, not_rerun)
            hung = (set(caught) | set(not_rerun)) & first.timed_out
            if hung:
                note = "; ".join(filter(None, [f"ran over {self.args.timeout} s: {names(hung)}", note]))
            return verdict, caught, note
        finally:
            with open(path, "wb") as f:
                f.write(original)

    def rerun(self, new, first, what):
        """Runs the newly failed tests once more; returns those that failed
        again and those left out.

        The quick ones run together. The slow ones (and those that ran into
        the time limit) are re-run a few at a time, and only while no test
        has failed twice yet: one more pass of a long test decides nothing
        once the fault is caught.
        """
        slow = {t for t in new if t in first.timed_out or first.times.get(t, 0) > SLOW_TEST}
        batches = [sorted(new - slow)] if new - slow else []
        slow = sorted(slow, key=lambda t: first.times.get(t, 0))
        batches += [slow[i:i + self.args.jobs] for i in range(0, len(slow), self.args.jobs)]
        again = set()
        for index, batch in enumerate(batches):
            if again:
                return again, set().union(*batches[index:])
            run = self.ctest(ctest_regexes(batch), f"{what}{index}")
            again |= run.failed & set(batch)
        return again, set()


# ---------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--faults", default=os.path.join(HERE, "faults.txt"))
    parser.add_argument("--only", nargs="+", action="extend", default=[], metavar="WORD",
                        help="only the faults whose name line contains one of these")
    parser.add_argument("--tests", default="", help="ctest -R filter (default: the whole suite)")
    parser.add_argument("--workers", type=int, default=3, help="builds side by side (default 3)")
    parser.add_argument("--jobs", type=int, default=4, help="build and test jobs of each worker (default 4)")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a test may run (default 120)")
    parser.add_argument("--keep", action="store_true",
                        help="reuse the work folders' builds, updating only the files that changed")
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "plumora-faults"))
    args = parser.parse_args()
    started = time.monotonic()

    try:
        with open(args.faults, encoding="utf-8") as f:
            faults = selected(parse_faults(f.read(), args.faults), args.only)
    except ValueError as error:
        sys.exit(str(error))
    if not faults:
        sys.exit("no fault to plant")
    commit, files = committed_tree()
    print(f"{len(faults)} faults on {commit}; {args.workers} workers, -j{args.jobs} each; work in {args.work}",
          flush=True)

    results = {}
    print_lock = threading.Lock()

    def report(index, verdict, caught, note, worker=None, seconds=None):
        with print_lock:
            results[index] = (verdict, caught, note)
            done = len(results)
        line = f"[{done}/{len(faults)}] {faults[index]['id']}: {verdict}"
        if caught:
            line += f" by {names(caught)}"
        if note:
            line += f" -- {note}"
        if worker is not None:
            line += f" (worker {worker}, {elapsed(seconds)})"
        with print_lock:
            print(line, flush=True)

    pending = queue.Queue()
    for index, fault in enumerate(faults):
        if fault["file"] not in files or files[fault["file"]][1] is None:
            report(index, NOT_APPLIED, [], f"{fault['file']} is not in the tree")
            continue
        count = files[fault["file"]][1].decode("utf-8", "replace").count(fault["old"])
        if count != 1:
            report(index, NOT_APPLIED, [], f"the text to replace occurs {count} times in {fault['file']}")
        else:
            pending.put(index)

    processes = Processes()
    workers = [Worker(n + 1, args, processes) for n in range(max(1, min(args.workers, pending.qsize())))]
    baselines, setup_errors = {}, []
    ready = threading.Barrier(len(workers)) if workers else None
    shared = {}

    def work(worker):
        try:
            baselines[worker.number] = worker.prepare(files)
        except Exception as error:  # reported once all workers are ready
            setup_errors.append(str(error))
        ready.wait()
        if setup_errors:
            return
        if worker.number == 1:
            shared["passed"] = set.intersection(*(b.passed for b in baselines.values()))
            shared["bad"] = set.union(*(b.failed | (b.passed - shared["passed"]) for b in baselines.values()))
            if shared["bad"]:
                with print_lock:
                    print(f"failing on the unplanted tree, not counted: {names(shared['bad'], 20)}", flush=True)
            with print_lock:
                print(f"unplanted tree built and tested ({len(shared['passed'])} tests pass; "
                      f"{elapsed(time.monotonic() - started)})", flush=True)
        ready.wait()
        while True:
            try:
                index = pending.get_nowait()
            except queue.Empty:
                return
            begun = time.monotonic()
            try:
                verdict, caught, note = worker.try_fault(faults[index], shared["passed"])
            except Exception as error:
                verdict, caught, note = NOT_CAUGHT, [], f"the script failed: {error!r}"
            if processes.stopping:
                return
            report(index, verdict, caught, note, worker.number, time.monotonic() - begun)

    threads = [threading.Thread(target=work, args=(w,), daemon=True) for w in workers]
    try:
        for thread in threads:
            thread.start()
        for thread in threads:
            while thread.is_alive():
                thread.join(0.5)
    except KeyboardInterrupt:
        processes.stop_all()
        for thread in threads:
            thread.join(10)
        sys.exit("interrupted")
    if setup_errors:
        sys.exit("\n".join(setup_errors))

    counts = {verdict: 0 for verdict in (CAUGHT, NOT_CAUGHT, NOT_BUILT, NOT_APPLIED)}
    print("\nAll faults, in the order of the faults file:")
    width = max(len(f["id"]) for f in faults)
    for index, fault in enumerate(faults):
        verdict, caught, note = results.get(index, (NOT_CAUGHT, [], "not tried"))
        counts[verdict] += 1
        detail = " -- ".join(filter(None, [names(caught), note]))
        print(f"  {verdict:<11}  {fault['id']:<{width}}  {detail}".rstrip())
    print(f"{counts[CAUGHT]} of {len(faults)} faults caught; {counts[NOT_CAUGHT]} not caught; "
          f"{counts[NOT_BUILT]} not built; {counts[NOT_APPLIED]} not applied "
          f"({elapsed(time.monotonic() - started)})")
    return 0 if counts[CAUGHT] == len(faults) else 1


if __name__ == "__main__":
    sys.exit(main())
