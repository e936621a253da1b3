#!/usr/bin/env python3
"""Line and function coverage of src/ from the gcov data of a build.

Usage: scripts/coverage_report.py BUILD_DIR [--gcov GCOV] [--require-all-functions]

BUILD_DIR is configured with -DMT940_COVERAGE=ON, built, and the tests have
run in it (scripts/coverage.sh does all of that). The report runs
`gcov --json-format --stdout` on the notes file of every object that the
build's compile_commands.json lists (the library, the program, the tests,
the fuzz replays), so that code in src/ headers counts wherever it was
compiled. A line counts once however many objects or template instances
hold it, and it is executed when any of them ran it. A function is known by
its file, line and column: the instances of a template, and the copies of
an inline function in several objects, are one function, run when any of
them ran.

The Windows-only files, which the Linux build compiles to nothing, are left
out. Code under `#ifdef _WIN32` in other files is not compiled on Linux, so
gcov neither sees nor counts it.

gcov knows only the functions that some object holds. An inline function
that nothing calls, and a constexpr function that only the compiler runs,
are in no object; the build's mt940_inline_notes objects (src/ compiled with
-fkeep-inline-functions, linked into nothing) name them, and the report
lists them apart. A template that is never instantiated is in no object at
all.

Exits 0 after printing the report, 3 with --require-all-functions when a
function that the tests' objects hold is unrun, 1 when gcov fails.
"""

import argparse
import fnmatch
import json
import os
import shlex
import subprocess
import sys
import tempfile

# Compiled to nothing on Linux: their whole text is under #ifdef _WIN32.
WINDOWS_ONLY = ["src/common/system/*_windows.cc", "src/common/text/wide_text.*"]

# The objects of src/ with every inline function kept (CMakeLists.txt).
INLINE_NOTES_DIR = "/mt940_inline_notes.dir/"

# Shorter spellings of the standard library's longest names, for reading.
SHORT_NAMES = [
    ("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"),
    ("std::basic_string_view<char, std::char_traits<char> >", "std::string_view"),
    ("std::__cxx11::", "std::"),
]


def notes_files(build_dir):
    """The .gcno file of each object that compile_commands.json lists."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    notes = set()
    for command in commands:
        output = command.get("output")
        if not output:
            words = command["arguments"] if "arguments" in command else shlex.split(command["command"])
            if "-o" not in words:
                sys.exit(f"no object file in the compile command of {command['file']}")
            output = words[words.index("-o") + 1]
        obj = os.path.normpath(os.path.join(command["directory"], output))
        base, _ = os.path.splitext(obj)
        notes.add(base + ".gcno")
    return sorted(notes)


def run_gcov(gcov, notes):
    """One parsed JSON document per notes file."""
    docs = []
    with tempfile.TemporaryDirectory() as scratch:
        for start in range(0, len(notes), 50):
            batch = notes[start:start + 50]
            result = subprocess.run([gcov, "--json-format", "--stdout", *batch], cwd=scratch,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            # An object that no test program ran, or that is linked into
            # none, has no data file: gcov counts it as never run.
            noise = ("cannot open data file, assuming not executed", "no functions found")
            errors = [line for line in result.stderr.splitlines() if not line.endswith(noise)]
            if result.returncode != 0 or errors:
                sys.stderr.write(result.stderr)
                sys.exit(f"{gcov} failed (exit status {result.returncode})")
            docs.extend(json.loads(line) for line in result.stdout.splitlines() if line.strip())
    return docs


def short_name(name):
    for long, short in SHORT_NAMES:
        name = name.replace(long, short)
    return name


def windows_only(rel):
    return any(fnmatch.fnmatch(rel, pattern) for pattern in WINDOWS_ONLY)


def collect(docs, root, build_dir):
    """Lines (file -> line -> count) and functions ((file, line, column) ->
    names and count) of src/, summed over all documents."""
    lines = {}
    functions = {}
    for doc in docs:
        cwd = doc.get("current_working_directory", build_dir)
        for entry in doc["files"]:
            rel = os.path.relpath(os.path.realpath(os.path.join(cwd, entry["file"])), root)
            if not rel.startswith("src" + os.sep):
                continue
            counts = lines.setdefault(rel, {})
            for line in entry["lines"]:
                counts[line["line_number"]] = counts.get(line["line_number"], 0) + line["count"]
            for fn in entry["functions"]:
                record = functions.setdefault((rel, fn["start_line"], fn["start_column"]),
                                              {"names": set(), "count": 0})
                record["names"].add(short_name(fn.get("demangled_name", fn["name"])))
                record["count"] += fn["execution_count"]
    return lines, functions


def ranges(numbers):
    """"3-5, 9" for [3, 4, 5, 9]."""
    out = []
    for n in sorted(numbers):
        if out and n == out[-1][1] + 1:
            out[-1][1] = n
        else:
            out.append([n, n])
    return ", ".join(f"{a}-{b}" if a != b else f"{a}" for a, b in out)


def print_functions(title, items):
    print(f"{title}: {len(items)}")
    for (rel, line, column), record in items:
        names = sorted(record["names"], key=lambda n: (len(n), n))
        more = f"  (and {len(names) - 1} other instances)" if len(names) > 1 else ""
        print(f"  {rel}:{line}:{column}  {names[0]}{more}")


def main():
    parser = argparse.ArgumentParser(description="Line and function coverage of src/ from gcov data.")
    parser.add_argument("build_dir")
    parser.add_argument("--gcov", default="gcov")
    parser.add_argument("--require-all-functions", action="store_true",
                        help="exit with status 3 when a function in src/ that the tests' objects hold"
                             " (Windows-only files aside) is unrun")
    args = parser.parse_args()

    root = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    build_dir = os.path.realpath(args.build_dir)
    notes = notes_files(build_dir)
    missing = [n for n in notes if not os.path.exists(n)]
    if missing:
        sys.exit(f"no notes file {missing[0]}: is the build configured with -DMT940_COVERAGE=ON and built?")
    inline_notes = [n for n in notes if INLINE_NOTES_DIR in n]
    notes = [n for n in notes if INLINE_NOTES_DIR not in n]

    docs = run_gcov(args.gcov, notes)
    gcc_version = docs[0].get("gcc_version", "?") if docs else "?"
    lines, functions = collect(docs, root, build_dir)
    _, all_functions = collect(run_gcov(args.gcov, inline_notes), root, build_dir)

    all_sources = sorted(os.path.relpath(os.path.join(d, f), root)
                         for d, _, fs in os.walk(os.path.join(root, "src")) for f in fs)
    counted = [rel for rel in all_sources if not windows_only(rel) and lines.get(rel)]
    no_code = [rel for rel in all_sources if not windows_only(rel) and not lines.get(rel)]
    left_out = [rel for rel in all_sources if windows_only(rel)]
    counted += sorted(rel for rel in lines if rel not in all_sources and lines[rel])  # deleted since the build

    unrun = sorted((key, record) for key, record in functions.items()
                   if record["count"] == 0 and not windows_only(key[0]))
    in_no_object = sorted((key, record) for key, record in all_functions.items()
                          if key not in functions and not windows_only(key[0]))
    functions_by_file = {}
    unrun_by_file = {}
    for (rel, _, _), record in functions.items():
        if not windows_only(rel):
            functions_by_file[rel] = functions_by_file.get(rel, 0) + 1
            if record["count"] == 0:
                unrun_by_file[rel] = unrun_by_file.get(rel, 0) + 1

    def percent(done, total):
        return f"{100.0 * done / total:5.1f} %" if total else "    -  "

    def executed(rel):
        return sum(1 for count in lines[rel].values() if count > 0)

    total_lines = sum(len(lines[rel]) for rel in counted)
    total_done = sum(executed(rel) for rel in counted)
    total_functions = sum(functions_by_file.values())

    width = max(len(rel) for rel in counted + ["src/ as a whole"])
    print(f"Coverage of src/ by the whole test suite (gcov {gcc_version}, {len(notes)} objects)")
    print()
    print(f"{'file':<{width}}  {'lines':>6}  {'executed':>8}  {'cover':>7}  {'functions':>9}  {'unrun':>5}")
    for rel in counted:
        print(f"{rel:<{width}}  {len(lines[rel]):>6}  {executed(rel):>8}  {percent(executed(rel), len(lines[rel]))}"
              f"  {functions_by_file.get(rel, 0):>9}  {unrun_by_file.get(rel, 0):>5}")
    print(f"{'src/ as a whole':<{width}}  {total_lines:>6}  {total_done:>8}  {percent(total_done, total_lines)}"
          f"  {total_functions:>9}  {len(unrun):>5}")
    print()
    if total_lines:
        print(f"Line coverage of src/: {total_done} of {total_lines} lines executed"
              f" ({100.0 * total_done / total_lines:.2f} %)")
    print("Files without a line that gcov counts: " + (", ".join(no_code) or "none"))
    print("Left out, Windows-only: " + (", ".join(left_out) or "none"))
    print()
    print(f"Lines that no test runs: {total_lines - total_done}")
    for rel in counted:
        idle = [n for n, count in lines[rel].items() if count == 0]
        if idle:
            print(f"  {rel}: {ranges(idle)}")
    print()
    print_functions("Functions in src/ that no test runs", unrun)
    print()
    print_functions("Functions in src/ that no test program holds"
                    " (inline and never called, or run only by the compiler)", in_no_object)

    if args.require_all_functions and unrun:
        print(f"--require-all-functions: {len(unrun)} function(s) in src/ unrun", file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
