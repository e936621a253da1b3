/*
 * Holds each scanning kernel that this CPU runs to a plain loop that finds line starts: bytes at
 * offset 0 or right after an LF that equal one of two given values. The parameterized tests call a
 * kernel directly or through the block walk and compare ordered lists of offsets. The choice tests
 * set the environment variable through a scoped guard and expect either the address of a kernel or
 * an exact error text.
 */
#include "common/scan/kernels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/scan/lines.h"
#include "runnable_kernels.h"

namespace common::scan {
namespace {

class KernelsTest : public testing::TestWithParam<const Kernels*> {};

INSTANTIATE_TEST_SUITE_P(Implementations, KernelsTest, testing::ValuesIn(runnable_kernels()),
                         [](const testing::TestParamInfo<const Kernels*>& param) { return param.param->name; });

// The rule, place by place.
std::vector<std::size_t> line_starts_by_rule(const std::string& text, std::size_t from, std::size_t to,
                                             unsigned char first, unsigned char second) {
  std::vector<std::size_t> places;
  for (std::size_t p = from; p < to; ++p) {
    const auto byte = static_cast<unsigned char>(text[p]);
    // The byte before from still counts: with from 1 and an LF at offset 0, offset 1 is a line
    // start although the search never covers the LF itself.
    if ((p == 0 || text[p - 1] == '\n') && (byte == first || byte == second)) places.push_back(p);
  }
  return places;
}

std::vector<std::size_t> line_starts(const Kernels& k, const std::string& text, std::size_t from, std::size_t to,
                                     unsigned char first, unsigned char second) {
  // Two line starts are never adjacent while neither first byte is LF, so half the range, rounded
  // up, is room enough: a range of 3 bytes holds at most 2. The filler is no valid offset, so a
  // place counted but not written shows up. Needs from <= to, or the subtraction wraps.
  std::vector<std::size_t> places((to - from + 1) / 2, ~std::size_t{0});
  places.resize(k.line_starts_with(text.data(), from, to, first, second, places.data()));
  return places;
}

// Texts of LFs, the two first bytes and others (bytes from 0x80 on
// included), of every size up to three blocks of 64 and a tail, searched
// from every start to every end that matters around the blocks' edges.
TEST_P(KernelsTest, LineStartsFollowTheRuleAtEveryPlace) {
  std::mt19937 random(1234);
  const char alphabet[] = {'\n', '\n', ':', ':', '-', 'x', '\r', '\xC4', '\x85', '}'};
  for (std::size_t size = 0; size <= 200; ++size) {
    for (int round = 0; round < 4; ++round) {
      std::string text(size, ' ');
      for (char& c : text) c = alphabet[random() % sizeof alphabet];
      for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, size / 2}) {
        if (from > size) continue;
        // The second end cuts a third off the range: size 100 from 64 stops at 88, inside a block,
        // with text still following.
        for (const std::size_t to : {size, size - (size - from) / 3}) {
          EXPECT_EQ(line_starts_by_rule(text, from, to, ':', '-'), line_starts(*GetParam(), text, from, to, ':', '-'))
              << "size " << size << ", from " << from << " to " << to << ": " << text;
        }
      }
    }
  }
}

// Every byte value as a first byte, and the densest text: a line start at
// every second place, which fills the room that the caller gives.
TEST_P(KernelsTest, LineStartsOfEveryByteAndOfTheDensestText) {
  for (int b = 0; b < 256; ++b) {
    // LF as a first byte would make adjacent places line starts, as in a run of LFs, and overflow
    // the room that line_starts allots.
    if (b == '\n') continue;
    const auto first = static_cast<unsigned char>(b);
    std::string text;
    // Lines of two and three bytes mixed shift the line starts against the 64-byte blocks.
    for (int i = 0; i < 150; ++i) text += std::string(1, static_cast<char>(first)) + (i % 3 == 0 ? "\n" : "a\n");
    EXPECT_EQ(line_starts_by_rule(text, 0, text.size(), first, first),
              line_starts(*GetParam(), text, 0, text.size(), first, first))
        << b;
  }
  std::string densest;
  for (int i = 0; i < 200; ++i) densest += ":\n";
  for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
    const std::vector<std::size_t> places = line_starts(*GetParam(), densest, from, densest.size(), ':', '-');
    EXPECT_EQ(line_starts_by_rule(densest, from, densest.size(), ':', '-'), places);
    if (from == 0) {
      EXPECT_EQ((densest.size() + 1) / 2, places.size());  // all the room
    }
  }
}

// The walk over a whole text, a block of the kernel's at a time: the same
// places across the blocks' edges.
TEST_P(KernelsTest, WalkOverManyBlocksVisitsEveryPlaceOnce) {
  std::mt19937 random(99);
  std::string text(100000, 'x');
  for (char& c : text) c = "\n:-x"[random() % 4];
  std::vector<std::size_t> seen;
  for_each_line_beginning_with(
      text, ':', '-', [&](std::size_t place) { seen.push_back(place); }, *GetParam());
  // Comparing whole lists also catches a place visited twice or out of order.
  EXPECT_EQ(line_starts_by_rule(text, 0, text.size(), ':', '-'), seen);
}

// Sets MT940_KERNELS for one test and restores it.
class ForcedKernels {
 public:
  explicit ForcedKernels(const char* name) {
    // Copied into a string because the pointer from getenv may not survive the change that set
    // makes next.
    if (const char* old = std::getenv(kKernelsVariable)) old_ = old;
    set(name);
  }
  ~ForcedKernels() { set(old_ ? old_->c_str() : nullptr); }
  ForcedKernels(const ForcedKernels&) = delete;
  ForcedKernels& operator=(const ForcedKernels&) = delete;

 private:
  static void set(const char* value) {
#ifdef _WIN32
    // On Windows an empty value removes the variable, so null and "" come to the same here;
    // elsewhere they stay distinct.
    _putenv_s(kKernelsVariable, value ? value : "");
#else
    if (value) {
      setenv(kKernelsVariable, value, 1);
    } else {
      unsetenv(kKernelsVariable);
    }
#endif
  }
  // Empty when the variable was not set before, so that the destructor removes it instead of
  // leaving an empty value.
  std::optional<std::string> old_;
};

std::string built_list() {
  std::string names;
  for (const Kernels* k : built_kernels()) names += (names.empty() ? "" : ", ") + std::string(k->name);
  return names;
}

TEST(KernelChoiceTest, WidestThatTheCpuRunsUnlessOneIsNamed) {
  {
    const ForcedKernels unset(nullptr);
    // Compares addresses, and relies on built_kernels listing the widest kernel last, an order
    // that runnable_kernels keeps.
    EXPECT_EQ(runnable_kernels().back(), &choose_kernels());
  }
  {
    const ForcedKernels empty("");
    EXPECT_EQ(runnable_kernels().back(), &choose_kernels());
  }
  for (const Kernels* k : built_kernels()) {
    const ForcedKernels forced(k->name);
    if (cpu_runs(*k)) {
      EXPECT_EQ(k, &choose_kernels());
    } else {
      try {
        choose_kernels();
        ADD_FAILURE() << k->name << " chosen on a CPU without it";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string("MT940_KERNELS=") + k->name + ": ten procesor nie wykonuje instrukcji " + k->name +
                      " (dostępne w programie: " + built_list() + ")",
                  e.what());
      }
    }
  }
  // The first entry must run on every machine; this also keeps runnable_kernels from being empty,
  // which back() above needs.
  EXPECT_STREQ("portable", built_kernels().front()->name);
  EXPECT_TRUE(cpu_runs(*built_kernels().front()));
}

TEST(KernelChoiceTest, UnknownNameIsRefusedWithTheNamesThatExist) {
  // Names must match exactly: the trailing space alone makes "portable " unknown.
  for (const char* name : {"avx", "AVX2", "portable "}) {
    const ForcedKernels forced(name);
    try {
      choose_kernels();
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string("MT940_KERNELS=") + name +
                    ": nie ma takiej implementacji (dostępne w programie: " + built_list() + ")",
                e.what());
    }
  }
}

}  // namespace
}  // namespace common::scan
