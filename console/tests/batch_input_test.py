#!/usr/bin/env python3
"""quartic-cli's batch inputs: read errors, threads, blank lines, usage.

python3 batch_input_test.py PATH_TO_QUARTIC_CLI
"""

import json
import os
import re
import select
import subprocess
import sys
import tempfile
import time
import unittest

import cli_test
from cli_test import GOOD, LIMIT, run, run_to

DIRECTORY_ERROR = "quartic-cli: read error: /: Is a directory\n"


def equations(count, seed):
    """`count` distinct lines of small whole coefficients, all solvable."""
    return b"".join(b"1\t%d\t%d\t%d\t%d\n" % (seed, i % 17 - 8, i // 17 - 30, i % 5)
                    for i in range(count))


class ReadErrors(unittest.TestCase):
    def test_results_before_a_failed_read_are_written(self):
        with tempfile.TemporaryDirectory() as folder:
            first, second = os.path.join(folder, "a.tsv"), os.path.join(folder, "b.tsv")
            with open(first, "wb") as f:
                f.write(equations(1000, 1))
            with open(second, "wb") as f:
                f.write(equations(1000, 2))
            rows = [
                # args before the directory, the error
                (["--no-exact", first], DIRECTORY_ERROR),
                (["--no-exact", first, second], DIRECTORY_ERROR),
                (["--no-exact", first, "-"], "quartic-cli: read error: Is a directory\n"),
                # Slower lines, so that more are still being solved.
                ([first], DIRECTORY_ERROR),
            ]
            for args, err in rows:
                good = [a for a in args if a != "-"]
                want = run(["--batch"] + good)
                self.assertEqual(want[0], 0)
                for jobs in ["1", "4"]:
                    with self.subTest(args=args, jobs=jobs):
                        env = dict(os.environ, LC_ALL="C")
                        command = [cli_test.CLI, "--batch", "--jobs", jobs] + args
                        if "-" not in args:
                            command.append("/")
                        fd = os.open("/", os.O_RDONLY)
                        try:
                            done = subprocess.run(command, stdin=fd, capture_output=True,
                                                  env=env)
                        finally:
                            os.close(fd)
                        self.assertEqual(
                            (done.returncode, done.stdout.decode(), done.stderr.decode()),
                            (1, want[1], err))


def tasks(pid):
    return len(os.listdir("/proc/%d/task" % pid))


class Threads(unittest.TestCase):
    def start(self, args, cpus):
        cli = subprocess.Popen([cli_test.CLI, "--batch"] + args, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, env=dict(os.environ, LC_ALL="C"),
                               preexec_fn=lambda: os.sched_setaffinity(0, cpus))
        self.addCleanup(cli.stdout.close)
        self.addCleanup(cli.stdin.close)
        self.addCleanup(cli.wait)
        self.addCleanup(cli.kill)
        return cli

    def finish(self, cli, lines):
        cli.stdin.close()
        rest = cli.stdout.read()
        self.assertEqual((cli.wait(), rest.count(b"\n")), (0, lines))

    def test_no_more_threads_than_allowed_processors(self):
        allowed = sorted(os.sched_getaffinity(0))
        rows = [({allowed[0]}, "8", 1), ({allowed[0]}, "0", 1), ({allowed[0]}, "1024", 1)]
        if len(allowed) >= 2:
            rows += [(set(allowed[:2]), "8", 3), (set(allowed[:2]), "0", 3)]
        for cpus, jobs, want in rows:
            with self.subTest(cpus=cpus, jobs=jobs):
                cli = self.start(["--no-exact", "--jobs", jobs], cpus)
                # Enough lines for output to come while the input stays open:
                # every chunk in flight has been handed to a worker by then.
                cli.stdin.write(GOOD * 5000)
                cli.stdin.flush()
                # (A wrong version may hold its output to the end: the count
                # is then taken after a while without it.)
                select.select([cli.stdout], [], [], 60)
                self.assertEqual(tasks(cli.pid), want)
                self.finish(cli, 5000)

    def test_no_more_threads_than_chunks(self):
        allowed = sorted(os.sched_getaffinity(0))
        if len(allowed) < 4:
            self.skipTest("needs 4 processors")
        cli = self.start(["--jobs", "4"], set(allowed[:4]))
        # One whole chunk and the start of the next, then the input waits.
        cli.stdin.write(GOOD * 266)
        cli.stdin.flush()
        deadline = time.monotonic() + 30
        while tasks(cli.pid) < 2 and time.monotonic() < deadline:
            time.sleep(0.01)
        time.sleep(0.3)
        self.assertEqual(tasks(cli.pid), 2)
        self.finish(cli, 266)


EMPTY = {"no_equation": "empty line"}
COMMENT = {"no_equation": "comment line"}


def kind(obj):
    """A short name of what one output line says about its input line."""
    if "no_equation" in obj:
        return obj
    if "usage_error" in obj:
        return "usage"
    if obj["error"] is not None:
        return obj["error"]
    return "missing " + obj["focus"] if obj["focus"] else "solved"


class BlankLines(unittest.TestCase):
    def test_lines_without_an_equation(self):
        too_long = "Line %d has %d bytes, more than the limit of %d."
        rows = [
            # stdin; per output line: what it says; exit status; the same
            # with --skip-blank
            (GOOD + b"\n", ["solved", EMPTY], 0, ["solved"], 0),
            (b"\n\n" + GOOD + b"\n", [EMPTY, EMPTY, "solved", EMPTY], 0, ["solved"], 0),
            (b"   \r\n\r\n", [EMPTY, EMPTY], 0, [], 0),
            (b"# a1\tb\tc\td\te\n  #\n#", [COMMENT, COMMENT, COMMENT], 0, [], 0),
            # A tab makes fields: five empty boxes, or two fields.
            (b"\t\t\t\t\n", ["missing Edit1"], 1, ["missing Edit1"], 1),
            (b" \t1\n", ["Expected 5 tab-separated coefficients, found 2."], 1,
             ["Expected 5 tab-separated coefficients, found 2."], 1),
            (b"1\t#\t0\t0\t0\n", ["'#' is not a valid floating point value."], 1,
             ["'#' is not a valid floating point value."], 1),
            # Skipped lines still count in a line's number.
            (b"\n#\n" + b"x" * (LIMIT + 1) + b"\n",
             [EMPTY, COMMENT, too_long % (3, LIMIT + 1, LIMIT)], 1,
             [too_long % (3, LIMIT + 1, LIMIT)], 1),
        ]
        for stdin, kinds, status, skipped_kinds, skipped_status in rows:
            for extra, want in (([], (status, kinds)), (["--skip-blank"],
                                                        (skipped_status, skipped_kinds))):
                with self.subTest(stdin=stdin[:40], extra=extra):
                    code, out, err = run(["--batch"] + extra, stdin)
                    self.assertEqual((code, [kind(json.loads(x)) for x in out.splitlines()]),
                                     want)
                    self.assertEqual(run(["--batch", "--jobs", "3"] + extra, stdin),
                                     (code, out, err))

    def test_files_of_blank_lines_keep_their_numbers(self):
        with tempfile.TemporaryDirectory() as folder:
            name = os.path.join(folder, "a.tsv")
            with open(name, "wb") as f:
                f.write(b"# header\n\n1\t2\n")
            code, out, _ = run(["--batch", "--skip-blank", name, name])
            self.assertEqual((code, [kind(json.loads(x)) for x in out.splitlines()]),
                             (1, ["Expected 5 tab-separated coefficients, found 2."] * 2))


FIVE = ["0", "0", "0", "2", "-3"]


class UsageErrors(unittest.TestCase):
    def test_batch_options_without_batch(self):
        rows = [
            (["--jobs", "2"] + FIVE, "--jobs needs --batch"),
            (["--jobs=0", "1"], "--jobs needs --batch"),
            (["--skip-blank"] + FIVE, "--skip-blank needs --batch"),
        ]
        for args, problem in rows:
            for json_args in ([], ["--json"]):
                with self.subTest(args=json_args + args):
                    code, out, err = run(json_args + args)
                    self.assertEqual(code, 2)
                    self.assertTrue(err.startswith("quartic-cli: %s\nusage:" % problem), err)
                    self.assertEqual(out, json.dumps({"usage_error": problem},
                                                     separators=(",", ":")) + "\n"
                                     if json_args else "")

    def test_usage_error_with_stdout_closed(self):
        for args in (["--json", "1"], ["--batch", "--jobs", "x"], ["--json", "--frob"] + FIVE):
            with self.subTest(args=args):
                code, err = run_to(args, None)
                self.assertEqual((code, err.split("\n")[1][:6]), (2, "usage:"))

    def test_synopsis_names_every_option(self):
        code, out, _ = run(["--help"])
        usage, _, help_text = out.partition("\nSolves ")
        options = set(re.findall(r"^  (?:-h, )?(--[a-z-]+)", help_text, re.M)) | {"--version"}
        self.assertGreaterEqual(len(options), 8)
        for option in options:
            with self.subTest(option=option):
                self.assertRegex(usage, r"(?<![\w-])%s(?![\w-])" % re.escape(option))


if __name__ == "__main__":
    cli_test.CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
