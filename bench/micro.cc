// Micro-benchmarks of the hot pieces of a conversion, to find where the time
// of a large file goes. Run: build/bench/bench/bench_micro
#include <benchmark/benchmark.h>

#include <string>

#include "common/text/number_text.h"
#include "common/text/utf8.h"
#include "reader/mt940_parser.h"
#include "reader/tag61.h"
#include "reader/tag86.h"
#include "reader/tag_reader.h"

namespace {

// One statement of realistic lines, repeated to about `bytes`.
std::string statement_text(std::size_t bytes) {
  // Two transactions, the first with an :86: text of three lines, the second with one line. The
  // closing "-" and "_" lines make the repeated copies follow one another as separate statements.
  const std::string one =
      ":20:ST240202/1\n:25:/PL54894245589867261668778156\n:28C:1/1\n:60F:C240202PLN875,57\n"
      ":61:2402020202C4545,63NTRFNONREF//73404024618\n"
      ":86:071 Przelew; tyt: Rata leasingu nr umowy 107/2024/2; dla: Spółdzi\n"
      "elnia Mleczarska Gostyń; na rach.: 66261937127823795499153667; ad\n"
      "res: os. Kościuszkowskie 3, 90-001 Łódź\n"
      ":61:2402020202D107274,97N078KL345169//135556114286\n"
      ":86:152 Przelew; tyt: Wynagrodzenie za miesiąc 480/2024/3\n"
      ":62F:C240202PLN2437,50\n-\n_\n";
  // Whole copies only, so no statement is cut: the text has at least `bytes` bytes and runs over
  // by less than one copy.
  std::string text;
  while (text.size() < bytes) text += one;
  return text;
}

void BM_DecodeUtf8(benchmark::State& state) {
  const std::string input = statement_text(1 << 20);
  // Each pass decodes a fresh copy, and making that copy is inside the timed loop, so its cost is
  // part of the result.
  for (auto _ : state) {
    std::string text = input;
    benchmark::DoNotOptimize(common::decode_utf8_text(text).size);
  }
  // Counts the real length of the input, which is a little over 1 MiB, so that the bytes per
  // second come out right.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_DecodeUtf8);

void BM_ParseContent(benchmark::State& state) {
  const std::string input = statement_text(1 << 20);
  const reader::MT940Parser parser;
  // One parser serves every pass, while the copy into a TextBuffer and the release of the result
  // are timed with the parsing.
  for (auto _ : state) benchmark::DoNotOptimize(parser.parse_content(common::TextBuffer::copy_of(input)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_ParseContent);

void BM_ExtractTags(benchmark::State& state) {
  const std::string input = statement_text(64 * 1024);
  for (auto _ : state) {
    reader::TagReader tags = reader::_extract_tags(input);
    // Tags are handed out one by one, so the reader is drained until next() returns false;
    // otherwise the pass would not cover the whole input.
    for (reader::Tag tag; tags.next(tag);) benchmark::DoNotOptimize(tag);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_ExtractTags);

void BM_Tag61(benchmark::State& state) {
  // The first :61: value of statement_text, without its tag and line end. No byte count is set
  // here, so the result is time per call.
  const std::string value = "2402020202C4545,63NTRFNONREF//73404024618";
  for (auto _ : state) benchmark::DoNotOptimize(reader::_parse_tag_61(value));
}
BENCHMARK(BM_Tag61);

void BM_Tag86(benchmark::State& state) {
  // Declared outside the loop, so all passes share this one object.
  reader::NormalisedDetailText text;
  // Both line breaks fall inside words ("Spółdzi/elnia", "ad/res"), as in wrapped bank texts.
  const std::string value =
      "071 Przelew; tyt: Rata leasingu nr umowy 107/2024/2; dla: Spółdzi\n"
      "elnia Mleczarska Gostyń; na rach.: 66261937127823795499153667; ad\n"
      "res: os. Kościuszkowskie 3, 90-001 Łódź";
  for (auto _ : state) benchmark::DoNotOptimize(reader::_parse_tag_86(value, "", text));
}
BENCHMARK(BM_Tag86);

void BM_NumberText(benchmark::State& state) {
  // Holds the number's characters alone, with no extra place for a terminating NUL.
  char out[common::kNumberTextRoom];
  double value = 0.01;
  for (auto _ : state) {
    benchmark::DoNotOptimize(common::write_number_text(out, value));
    // A new number for each pass (0.01, 17.32, 34.63 and so on), so the loop does not time one
    // repeated value. Binary rounding adds up, so later values need not be exact hundredths.
    value += 17.31;
  }
}
BENCHMARK(BM_NumberText);

}  // namespace
