#!/usr/bin/env python3
"""The fault planter's own logic: reading faults.txt, the verdicts, the
names and patterns it gives CTest, the build error it shows, and bringing a
work folder up to the committed tree.

    python3 tests/tools/faults/plant_faults_test.py
"""

import importlib.util
import os
import re
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
spec = importlib.util.spec_from_file_location("plant_faults", os.path.join(ROOT, "tools", "faults", "plant_faults.py"))
pf = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pf)


class ParseFaults(unittest.TestCase):
    TEXT = (
        "# a comment before the first block\n"
        "name: edge: the edge tested with > instead of >=\n"
        "file: src/game/bird.cpp\n"
        "old:     if (X >= 1) {\n"
        "        Y = 0;\n"
        "new:     if (X > 1) {\n"
        "        Y = 0;\n"
        "---\n"
        "name: tail: colons: in the description\n"
        "file: src/a.cpp\n"
        "old:a\n"
        "new: b\n"
    )

    def test_blocks_keep_their_lines_but_lose_the_final_newline(self):
        first, second = pf.parse_faults(self.TEXT)
        self.assertEqual(first["id"], "edge")
        self.assertEqual(first["old"], "    if (X >= 1) {\n        Y = 0;")
        self.assertEqual(first["new"], "    if (X > 1) {\n        Y = 0;")
        self.assertEqual((second["id"], second["old"], second["new"]), ("tail", "a", "b"))

    def test_bad_blocks_are_refused(self):
        cases = {
            "stray line": "name: a: b\nfile: f\nstray\nold: x\nnew: y\n",
            "no new text": "name: a: b\nfile: f\nold: x\n",
        }
        for what, text in cases.items():
            with self.subTest(what), self.assertRaises(ValueError):
                pf.parse_faults(text)

    def test_only_picks_faults_by_any_word_of_their_name_line(self):
        faults = pf.parse_faults(self.TEXT)
        self.assertEqual([f["id"] for f in pf.selected(faults, ["colons", "nothing"])], ["tail"])
        self.assertEqual(len(pf.selected(faults, [])), 2)


class Judge(unittest.TestCase):
    BASELINE = {"A", "B", "C", "Slow"}

    def test_verdicts(self):
        # (failed on the planted tree, failed again on the re-run, left out
        # of the re-run) -> (verdict, catching tests, words the note holds)
        cases = {
            "failed twice": ({"A"}, {"A"}, set(), pf.CAUGHT, ["A"], []),
            "nothing failed": (set(), set(), set(), pf.NOT_CAUGHT, [], []),
            "only flaky": ({"A", "B"}, set(), set(), pf.NOT_CAUGHT, [], ["flaky", "A, B"]),
            "caught, one flaky": ({"A", "B"}, {"B"}, set(), pf.CAUGHT, ["B"], ["flaky", "A"]),
            "failing unplanted too": ({"Broken"}, {"Broken"}, set(), pf.NOT_CAUGHT, [], ["unplanted", "Broken"]),
            "slow one not re-run": ({"A", "Slow"}, {"A"}, {"Slow"}, pf.CAUGHT, ["A"], ["not re-run", "Slow"]),
        }
        for what, (once, again, left_out, verdict, caught, words) in cases.items():
            with self.subTest(what):
                got_verdict, got_caught, note = pf.judge(once, self.BASELINE, again, left_out)
                self.assertEqual((got_verdict, got_caught), (verdict, caught))
                for word in words:
                    self.assertIn(word, note)
                if not words:
                    self.assertEqual(note, "")

    def test_a_test_that_failed_twice_on_the_unplanted_tree_does_not_catch(self):
        verdict, caught, _ = pf.judge({"Broken", "A"}, self.BASELINE, {"Broken"})
        self.assertEqual((verdict, caught), (pf.NOT_CAUGHT, []))


class CTestNames(unittest.TestCase):
    def test_the_parameter_comment_is_not_part_of_the_name(self):
        self.assertEqual(pf.test_name("trace.In/LinesTest.Limit/Empty  # GetParam() = 64-byte object <20-E4>"),
                         "trace.In/LinesTest.Limit/Empty")
        self.assertEqual(pf.test_name("shell.X11View"), "shell.X11View")

    def test_patterns_match_exactly_the_tests_asked_for(self):
        asked = ["shell.X11View", "a.b/c-d", "P/x.y/0"]
        others = ["shell.X11ViewRatio2", "shellXX11View", "a.b/c-d.more", "xP/x.y/0"]
        patterns = pf.ctest_regexes(asked)
        self.assertEqual(len(patterns), 1)
        matches = lambda name: any(re.search(p, name) for p in patterns)
        for name in asked + ["P/x.y/0  # GetParam() = 3"]:
            self.assertTrue(matches(name), name)
        for name in others:
            self.assertFalse(matches(name), name)

    def test_many_tests_are_split_over_several_patterns(self):
        asked = [f"Suite.Test{i:04}" for i in range(1000)]
        patterns = pf.ctest_regexes(asked, longest=2000)
        self.assertGreater(len(patterns), 1)
        self.assertTrue(all(len(p) < 2100 for p in patterns))
        self.assertTrue(all(any(re.search(p, name) for p in patterns) for name in asked))


class FirstError(unittest.TestCase):
    SRC = "/tmp/w/worker1/src"

    def test_the_most_telling_line(self):
        cases = {
            "compiler": (
                "[1/3] Building CXX object a.o\nFAILED: a.o\n/usr/bin/c++ -Wall -c /tmp/w/worker1/src/src/game/error_box.cpp\n"
                "/tmp/w/worker1/src/src/game/bird.cpp: In function 'void f()':\n"
                "/tmp/w/worker1/src/src/game/bird.cpp:40:14: error: 'x' was not declared in this scope\n"
                "ninja: build stopped: subcommand failed.\n",
                "src/game/bird.cpp:40:14: error: 'x' was not declared in this scope"),
            "linker": (
                "FAILED: tests/game/t\n/usr/bin/ld: bird.o: in function `f':\n"
                "bird.cpp:(.text+0x1): undefined reference to `g()'\ncollect2: error: ld returned 1 exit status\n",
                "bird.cpp:(.text+0x1): undefined reference to `g()'"),
            "other": ("FAILED: data/assets.bin\nninja: build stopped: subcommand failed.\n", "FAILED: data/assets.bin"),
        }
        for what, (output, line) in cases.items():
            with self.subTest(what):
                self.assertEqual(pf.first_error(output, self.SRC), line)


class SyncTree(unittest.TestCase):
    def test_only_what_differs_is_written_and_what_is_gone_is_removed(self):
        with tempfile.TemporaryDirectory() as dest:
            pf.sync_tree({"a/same.txt": (0o644, b"same", None), "a/changed.txt": (0o644, b"old", None),
                          "gone.txt": (0o644, b"x", None)}, dest)
            same = os.path.join(dest, "a", "same.txt")
            os.utime(same, ns=(1_000_000_000, 1_000_000_000))
            pf.sync_tree({"a/same.txt": (0o644, b"same", None), "a/changed.txt": (0o755, b"new", None)}, dest)
            self.assertEqual(os.stat(same).st_mtime_ns, 1_000_000_000)
            with open(os.path.join(dest, "a", "changed.txt"), "rb") as f:
                self.assertEqual(f.read(), b"new")
            self.assertEqual(os.stat(os.path.join(dest, "a", "changed.txt")).st_mode & 0o777, 0o755)
            self.assertFalse(os.path.exists(os.path.join(dest, "gone.txt")))


if __name__ == "__main__":
    unittest.main()
