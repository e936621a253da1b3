// Statement files in the Polish code pages, read with --kodowanie: the
// mBank sample that the bank wrote in ISO-8859-2, and its UTF-8 twin
// recoded to CP852 and Windows-1250 here (glibc's iconv), each give exactly
// the outputs of the UTF-8 twin, with the page named and with "auto". With
// "auto" every sample in UTF-8 gives its own outputs, read as UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/iconv_text.h"
#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

const fs::path kSamplesDir = fs::path(MT940_E2E_DIR) / "samples";
const std::string kTwin = "pl-mbank-multiaccount-utf8";

std::string recoded(const std::string& utf8, const char* to) {
  const std::optional<std::string> text = testing_support::iconv_text(utf8, "UTF-8", to);
  if (!text) throw std::runtime_error(std::string("not all of it is in ") + to);
  return *text;
}

std::string line_end() { return windows_target() ? "\r\n" : "\n"; }

// The expected output of `stem` in `format` as the program under test
// writes it.
std::string expected_output(const std::string& stem, const std::string& format) {
  const std::string expected = read_bytes(kSamplesDir / "expected" / (stem + "." + format));
  return format == "json" && windows_target() ? to_crlf(expected) : expected;
}

struct Recoding {
  const char* name;     // the file's name in the work folder
  const char* iconv;    // the code page to derive it with; null for the bank's own file
  const char* option;   // the value of --kodowanie that names its page
  const char* read_as;  // what "auto" says it read
};

const Recoding kRecodings[] = {
    {"pl-mbank-multiaccount-iso8859-2.txt", nullptr, "iso-8859-2", "iso-8859-2"},
    {"mbank-cp852.txt", "CP852", "cp852", "cp852"},
    {"mbank-cp1250.txt", "WINDOWS-1250", "cp1250", "cp1250"},
};

TEST(CodePageTest, RecodedSamplesGiveTheOutputsOfTheirUtf8Twin) {
  const std::string twin = read_bytes(kSamplesDir / (kTwin + ".txt"));
  for (const Recoding& recoding : kRecodings) {
    TempDir work;
    const fs::path input = work.path() / recoding.name;
    if (recoding.iconv == nullptr) {
      fs::copy_file(kSamplesDir / recoding.name, input);
    } else {
      write_bytes(input, recoded(twin, recoding.iconv));
    }
    for (const std::string format : {"json", "xml"}) {
      for (const std::string& encoding : {std::string(recoding.option), std::string("auto")}) {
        const std::string output = "wynik." + format;
        const RunResult result =
            run_program(work.path(), "mt940conv", {recoding.name, output, "--format", format, "--kodowanie", encoding});
        const std::string what = std::string(recoding.name) + " --kodowanie " + encoding + " as " + format;
        EXPECT_EQ(0, result.status) << what << ": " << result.err;
        const std::string told =
            encoding == "auto" ? "Odczytano plik w kodowaniu " + std::string(recoding.read_as) + "." + line_end() : "";
        EXPECT_EQ(told + "Przetworzono 8 wyciąg(ów)." + line_end() + "Wynik zapisano do: " + output + line_end(),
                  result.out)
            << what;
        EXPECT_EQ(expected_output(kTwin, format), read_bytes(work.path() / output)) << what;
        fs::remove(work.path() / output);
      }
    }
  }
}

// "auto" reads every well-formed UTF-8 file as UTF-8, and refuses the
// German Latin-1 sample, whose letters are Polish in no code page.
TEST(CodePageTest, AutoReadsEverySampleInUtf8AsUtf8) {
  for (const auto& entry : fs::directory_iterator(kSamplesDir)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const std::string name = entry.path().filename().string();
    const std::string stem = entry.path().stem().string();
    if (name == "pl-mbank-multiaccount-iso8859-2.txt") continue;  // above
    TempDir work;
    fs::copy_file(entry.path(), work.path() / name);
    const RunResult result = run_program(work.path(), "mt940conv", {name, "wynik.json", "--kodowanie", "auto"});
    if (name == "de-latin1.txt") {
      EXPECT_EQ(1, result.status);
      EXPECT_EQ(0u, result.err.rfind("Błąd parsowania: Błąd kodowania pliku (auto): nie rozpoznano kodowania.", 0))
          << result.err;
      EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
      continue;
    }
    EXPECT_EQ(0, result.status) << name << ": " << result.err;
    EXPECT_EQ(0u, result.out.rfind("Odczytano plik w kodowaniu utf-8." + line_end() + "Przetworzono ", 0))
        << name << ": " << result.out;
    EXPECT_EQ(expected_output(stem, "json"), read_bytes(work.path() / "wynik.json")) << name;
  }
}

}  // namespace
}  // namespace e2e
