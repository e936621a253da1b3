// Statement texts and expected messages shared by the hostile-input tests
// (hostile_*_test.cc).
//
// Hostile input, end to end: the real program on statement files that are
// ill-formed, huge or odd, and on paths that cannot be read or written. Every
// run must end with its status and message, and leave no output file (or an
// existing one unchanged) where a failure comes before the exporter opens
// its file. The inputs are made at test time; none is stored.
//
// The largest inputs are scaled down by MT940_HOSTILE_SIZE_DIVISOR (set for
// the sanitizer build); their time and memory are measured by
// scripts/measure-hostile.sh, not here.
//
// Tests that depend on POSIX files (FIFOs, /dev/full, /proc, mounts,
// permissions) are skipped for a Windows program under a runner.
#pragma once

#include <cstddef>
#include <string>

#ifndef MT940_HOSTILE_SIZE_DIVISOR
#define MT940_HOSTILE_SIZE_DIVISOR 1
#endif

namespace e2e {

constexpr std::size_t scaled(std::size_t full_size) { return full_size / MT940_HOSTILE_SIZE_DIVISOR; }

// The tags before the first transaction, and the closing balance.
extern const std::string kHead;
extern const std::string kTail;

// One statement with one transaction whose title is `title`.
std::string statement_with_title(const std::string& title);

// The JSON file of statement_with_title, with the title as it is written.
std::string json_with_title(const std::string& written_title);

// Console text and JSON files end lines with CR LF on a Windows target.
std::string platform_lines(const std::string& text);

// The program's lines after a successful run.
std::string success_lines(std::size_t statements, const std::string& output);

// The message of ill-formed UTF-8 (with LF line ends).
std::string decoding_error(unsigned char byte, std::size_t position, const char* reason, std::size_t line,
                           std::size_t column);

}  // namespace e2e
