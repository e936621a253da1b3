// The Windows archive's way in for users who never open a console: the drop
// scripts konwertuj-do-json.cmd and konwertuj-do-xml.cmd, which convert the
// statement files (and the files of the folders) dropped on them next to
// themselves in the encoding the program tells, their copies whose names
// end in a code page, and the program itself started from Explorer. They run under Wine in a console window of
// a Polish system (code page 852), on a terminal: the window's text is what
// a user reads. Standard input is empty, so the scripts' closing "press a
// key" returns at once; the program's wait for Enter is answered by typing.
//
// What Wine cannot show: Explorer itself (a drop runs
// `cmd /c ""script" "file"..."`, a double-click the program in a console of
// its own, which the tests start directly), a console whose code page
// cmd honours when it reads a script (Wine's cmd reads every script in the
// system's code page, which is 852 here as on a Polish Windows), and what
// Windows' own cmd does with a line of more than 8191 characters: Wine's
// runs nothing then, and ends with status 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/iconv_text.h"
#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

const fs::path kE2eDir = MT940_E2E_DIR;

// The window's text with the console's CR LF line ends as LF.
std::string lines_of(const std::string& screen) {
  std::string text;
  for (char c : screen) {
    if (c != '\r') text += c;
  }
  return text;
}

class DropScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!windows_target() || std::getenv("MT940CONV_RUNNER") == nullptr) {
      GTEST_SKIP() << "the drop scripts run beside the Windows program under Wine";
    }
    const char* locales = std::getenv("MT940_POLISH_LOCPATH");
    ASSERT_NE(nullptr, locales) << "MT940_POLISH_LOCPATH names no folder with the pl_PL.UTF-8 locale";
    locales_ = locales;
    // As unpacked from the archive, into a folder with Polish letters and
    // a space in its name.
    const fs::path exe = std::getenv("MT940CONV_EXE");
    fs::create_directories(folder_);
    for (const std::string& name : kProgramFiles) fs::copy_file(exe.parent_path() / name, folder_ / name);
  }

  // The program and its drop scripts, as the archive holds them.
  static inline const std::vector<std::string> kProgramFiles = {
      "mt940conv.exe",
      "konwertuj-do-json.cmd",
      "konwertuj-do-xml.cmd",
      "konwertuj-do-json-cp852.cmd",
      "konwertuj-do-xml-cp852.cmd",
      "konwertuj-do-json-iso-8859-2.cmd",
      "konwertuj-do-xml-iso-8859-2.cmd",
      "konwertuj-do-json-cp1250.cmd",
      "konwertuj-do-xml-cp1250.cmd",
  };

  // Drops the files (or folders) `names` of the folder on `script`, as
  // Explorer does: each by its whole path.
  WineConsoleResult drop(const std::string& script, const std::vector<std::string>& names) {
    WineConsoleRun run;
    run.args = {"cmd", "/c", script};
    for (const std::string& name : names) run.args.push_back(wine_path(folder_ / name));
    run.env = {{"LC_ALL", "pl_PL.UTF-8"}, {"LOCPATH", locales_}};
    run.columns = 500;  // no line of the window wraps
    return run_in_wine_console(folder_, run);
  }

  std::string in_folder(const std::string& name) const { return wine_path(folder_ / name); }

  // What the window shows for the file `input`: its name and the program's
  // lines, or the script's own.
  std::string file_lines(const std::string& input, const std::string& lines) const {
    return "\nPlik: " + in_folder(input) + "\n" + lines;
  }
  std::string converted(const std::string& input, const std::string& output, int statements = 2,
                        const std::string& read_as = "utf-8") const {
    return file_lines(input, "Odczytano plik w kodowaniu " + read_as + ".\nPrzetworzono " + std::to_string(statements) +
                                 " wyciąg(ów).\nWynik zapisano do: " + in_folder(output) + "\n");
  }

  // The folder's files but the program and the scripts.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> result = snapshot(folder_);
    for (const std::string& name : kProgramFiles) result.erase(name);
    return result;
  }

  TempDir work_;
  const fs::path folder_ = work_.path() / "Wyciągi bankowe";
  std::string locales_;
};

const std::string kStatement = read_bytes(kE2eDir / "cases/export/example-xml/in/wyciag.mt940");
const std::string kXml = read_bytes(kE2eDir / "cases/export/example-xml/out/wyciag.xml");
const std::string kJson = to_crlf(read_bytes(kE2eDir / "cases/export/example-json/out/wyciag.json"));
const std::string kNotUtf8 = read_bytes(kE2eDir / "cases/cli/input_in_single_byte_code_page/in/wyciag.sta");
const std::string kNotUtf8Xml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Statements>\n  <Statement>\n    <acctId>PL12345</acctId>\n"
    "  </Statement>\n</Statements>\n";
// "Miete März, Straße 1" in Latin-1: ä alone would be ń in CP852.
const std::string kLatin1 =
    ":20:STARTUMS\n:25:DE1\n:86:Miete M\xe4"
    "rz, Stra\xdf"
    "e 1\n";
const std::string kOnlyA =
    ":20:X\n:61:240301C1,00NTRFR1\n:86:020 tyt: Sp\xa5"
    "dek\n";
const std::string kCp852 =
    *testing_support::iconv_text(read_bytes(kE2eDir / "samples/pl-mbank-multiaccount-utf8.txt"), "UTF-8", "CP852");
const std::string kMbankXml = read_bytes(kE2eDir / "samples/expected/pl-mbank-multiaccount-utf8.xml");
const std::string kKeyLine = "\nNaciśnij dowolny klawisz, aby zamknąć okno.\n";

// The window's last lines after the files.
std::string summary(int converted, int failed) {
  return "\nPrzekonwertowane pliki: " + std::to_string(converted) + ", nieudane: " + std::to_string(failed) + ".\n" +
         kKeyLine;
}

TEST_F(DropScriptTest, OneFileGivesItsOutputNextToIt) {
  write_bytes(folder_ / "wyciąg marzec.mt940", kStatement);
  const WineConsoleResult result = drop("konwertuj-do-xml.cmd", {"wyciąg marzec.mt940"});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(converted("wyciąg marzec.mt940", "wyciąg marzec.xml") + summary(1, 0), lines_of(result.screen));
  EXPECT_EQ((std::map<std::string, std::string>{{"wyciąg marzec.mt940", kStatement}, {"wyciąg marzec.xml", kXml}}),
            files());
}

TEST_F(DropScriptTest, TwoFilesAtOnce) {
  write_bytes(folder_ / "styczeń.mt940", kStatement);
  write_bytes(folder_ / "luty.sta", kStatement);
  write_bytes(folder_ / "luty.json", "stary wynik");  // replaced
  const WineConsoleResult result = drop("konwertuj-do-json.cmd", {"styczeń.mt940", "luty.sta"});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(converted("styczeń.mt940", "styczeń.json") + converted("luty.sta", "luty.json") + summary(2, 0),
            lines_of(result.screen));
  EXPECT_EQ(
      (std::map<std::string, std::string>{
          {"styczeń.mt940", kStatement}, {"styczeń.json", kJson}, {"luty.sta", kStatement}, {"luty.json", kJson}}),
      files());
}

// A file that fails leaves no output and sets the status; the others are
// converted all the same. German letters in Latin-1 are Polish letters in no
// code page, so the program does not read the file.
TEST_F(DropScriptTest, FileThatFailsFailsAlone) {
  write_bytes(folder_ / "zły.sta", kLatin1);
  write_bytes(folder_ / "dobry.sta", kStatement);
  const WineConsoleResult result = drop("konwertuj-do-xml.cmd", {"zły.sta", "dobry.sta"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(file_lines("zły.sta",
                       "Błąd parsowania: Błąd kodowania pliku (auto): nie rozpoznano kodowania. Plik nie jest w UTF-8 "
                       "(bajt 0xe4 w pozycji 32, wiersz 3, kolumna 12) ani w żadnej ze stron kodowych cp852, "
                       "iso-8859-2, cp1250, bo w każdej z nich któryś bajt od 0x80 nie jest polską literą: w cp852 "
                       "bajt 0xdf w pozycji 41 (wiersz 3, kolumna 21) i w iso-8859-2, cp1250 bajt 0xe4 w pozycji 32 "
                       "(wiersz 3, kolumna 12). Wskaż kodowanie pliku opcją --kodowanie (utf-8, cp852, iso-8859-2, "
                       "cp1250).\n") +
                converted("dobry.sta", "dobry.xml") + summary(1, 1),
            lines_of(result.screen));
  EXPECT_EQ((std::map<std::string, std::string>{{"zły.sta", kLatin1}, {"dobry.sta", kStatement}, {"dobry.xml", kXml}}),
            files());
}

// A bank's file in code page 852, under a Polish name, converts as the
// program tells its code page; one that the program cannot tell (only ą,
// which Windows-1250 reads as Ą) converts on the script named for its page.
TEST_F(DropScriptTest, CodePageFilesConvert) {
  write_bytes(folder_ / "wyciąg źródłowy.sta", kCp852);
  write_bytes(folder_ / "ąą.sta", kOnlyA);
  const WineConsoleResult told = drop("konwertuj-do-xml.cmd", {"wyciąg źródłowy.sta"});
  EXPECT_EQ(0, told.status);
  EXPECT_EQ(converted("wyciąg źródłowy.sta", "wyciąg źródłowy.xml", 8, "cp852") + summary(1, 0), lines_of(told.screen));
  const WineConsoleResult refused = drop("konwertuj-do-xml.cmd", {"ąą.sta"});
  EXPECT_EQ(1, refused.status);
  EXPECT_NE(std::string::npos, lines_of(refused.screen).find("nie da się rozstrzygnąć kodowania")) << refused.screen;
  const WineConsoleResult named = drop("konwertuj-do-xml-cp852.cmd", {"ąą.sta"});
  EXPECT_EQ(0, named.status);
  EXPECT_EQ(file_lines("ąą.sta", "Przetworzono 1 wyciąg(ów).\nWynik zapisano do: " + in_folder("ąą.xml") + "\n") +
                summary(1, 0),
            lines_of(named.screen));
  const std::map<std::string, std::string> result = files();
  EXPECT_EQ(kMbankXml, result.at("wyciąg źródłowy.xml"));
  EXPECT_NE(std::string::npos, result.at("ąą.xml").find("<ustrd>Spądek</ustrd>"));
}

// A dropped folder converts each of its files but the outputs (.json and
// .xml), however many: 70 names of 120 characters would make a line longer
// than cmd takes.
TEST_F(DropScriptTest, FolderConvertsEveryStatementFileInIt) {
  const fs::path statements = folder_ / "Wyciągi z marca & kwietnia";
  fs::create_directories(statements);
  fs::create_directories(folder_ / "pusty");
  std::map<std::string, std::string> expected;
  std::vector<std::string> file_blocks;
  for (int i = 1; i <= 70; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", i);
    const std::string name = "wyciąg rachunku bieżącego " + std::string(number) + " " + std::string(90, 'x') + ".sta";
    const std::string input = "Wyciągi z marca & kwietnia/" + name;
    const std::string output = fs::path(input).replace_extension(".json").generic_string();
    write_bytes(folder_ / input, kStatement);
    expected[input] = kStatement;
    expected[output] = kJson;
    file_blocks.push_back(converted(input, output));
  }
  write_bytes(statements / "stary.xml", "<x/>");
  expected["Wyciągi z marca & kwietnia/stary.xml"] = "<x/>";
  const WineConsoleResult result = drop("konwertuj-do-json.cmd", {"Wyciągi z marca & kwietnia", "pusty"});
  EXPECT_EQ(0, result.status);
  // The files come in the order the file system lists them.
  const std::string screen = lines_of(result.screen);
  const std::string head = "\nFolder: " + in_folder("Wyciągi z marca & kwietnia") + "\n";
  const std::string tail =
      "\nFolder: " + in_folder("pusty") + "\nW folderze nie ma plików z wyciągami.\n" + summary(70, 0);
  EXPECT_TRUE(screen.starts_with(head)) << screen;
  EXPECT_TRUE(screen.ends_with(tail)) << screen.substr(0, 3000);
  std::size_t length = head.size() + tail.size();
  for (const std::string& block : file_blocks) {
    EXPECT_NE(std::string::npos, screen.find(block)) << block;
    length += block.size();
  }
  EXPECT_EQ(length, screen.size());
  EXPECT_EQ(expected, files());
}

// A file with the output's extension would be replaced by its own output:
// it is refused, in any letter case, and the status is that of a usage error.
TEST_F(DropScriptTest, RefusesToWriteOverItsInput) {
  write_bytes(folder_ / "x.xml", kStatement);
  write_bytes(folder_ / "Y.XML", kStatement);
  const WineConsoleResult result = drop("konwertuj-do-xml.cmd", {"x.xml", "Y.XML"});
  EXPECT_EQ(2, result.status);
  const std::string refused =
      "Pominięto: plik ma już rozszerzenie .xml, więc wynik zastąpiłby wyciąg.\n"
      "Zmień rozszerzenie pliku z wyciągiem (np. na .mt940) i przeciągnij go ponownie.\n";
  EXPECT_EQ(file_lines("x.xml", refused) + file_lines("Y.XML", refused) + summary(0, 2), lines_of(result.screen));
  EXPECT_EQ((std::map<std::string, std::string>{{"x.xml", kStatement}, {"Y.XML", kStatement}}), files());
}

TEST_F(DropScriptTest, DoubleClickWithoutFileTellsHowToUseIt) {
  for (const std::string format : {"json", "xml"}) {
    const WineConsoleResult result = drop("konwertuj-do-" + format + ".cmd", {});
    std::string name = format == "json" ? "JSON" : "XML";
    EXPECT_EQ(2, result.status) << format;
    EXPECT_EQ("Konwersja wyciągów MT940 do plików " + name +
                  ".\n"
                  "\n"
                  "Przeciągnij na ikonę tego skryptu jeden lub kilka plików z wyciągami\n"
                  "albo cały folder z nimi (przy wielu plikach najlepiej folder).\n"
                  "Wynik każdego pliku powstanie obok niego, pod tą samą nazwą\n"
                  "z rozszerzeniem ." +
                  format + ": z wyciag.mt940 powstanie wyciag." + format +
                  ".\n"
                  "Istniejący plik wynikowy o tej nazwie zostanie zastąpiony.\n"
                  "Więcej w pliku README.txt.\n" +
                  kKeyLine,
              lines_of(result.screen))
        << format;
  }
  EXPECT_TRUE(files().empty());
}

// The program without arguments, started by `args`, with the console as its
// standard input too: Enter is typed once the window asks for it.
WineConsoleResult start_without_arguments(const fs::path& folder, std::vector<std::string> args) {
  WineConsoleRun run;
  run.args = std::move(args);
  run.columns = 250;  // the usage synopsis on one line
  run.enter_after = "Naciśnij Enter";
  return run_in_wine_console(folder, run);
}

const std::string kUsageError =
    "usage: mt940conv.exe [-h] [--rejestr REJESTR] [--format {json,xml}] input_file output_file\n"
    "mt940conv.exe: error: the following arguments are required: input_file, output_file\n";

// Started from Explorer (a double-click), the program has a console of its
// own that its standard input reads: it points to the drop scripts and
// waits for Enter, so that its window can be read before it closes.
TEST_F(DropScriptTest, ProgramStartedInItsOwnConsoleWaitsForEnter) {
  const WineConsoleResult result = start_without_arguments(folder_, {in_folder("mt940conv.exe")});
  EXPECT_TRUE(result.waited_for_enter);
  EXPECT_EQ(2, result.status);
  EXPECT_EQ(kUsageError +
                "Aby przekonwertować wyciąg bez wiersza poleceń, przeciągnij jego plik na konwertuj-do-json.cmd lub "
                "konwertuj-do-xml.cmd (opis w README.txt). Naciśnij Enter, aby zamknąć okno.\n"
                "\n",  // the Enter typed
            lines_of(result.screen));
}

// Typed at a command prompt, whose console it shares, it neither points
// anywhere nor waits, even though it could read the console.
TEST_F(DropScriptTest, ProgramTypedInAConsoleDoesNotWait) {
  const WineConsoleResult result = start_without_arguments(folder_, {"cmd", "/c", "mt940conv.exe"});
  EXPECT_FALSE(result.waited_for_enter);
  EXPECT_EQ(2, result.status);
  EXPECT_EQ(kUsageError, lines_of(result.screen));
}

// The Polish letters of `text` in code page 852, as cmd reads typed
// commands in a Polish console; other text must be ASCII.
std::string to_cp852(const std::string& text) {
  static const std::map<std::string, char> letters = {
      {"ą", '\xa5'}, {"ć", '\x86'}, {"ę", '\xa9'}, {"ł", '\x88'}, {"ń", '\xe4'}, {"ó", '\xa2'},
      {"ś", '\x98'}, {"ź", '\xab'}, {"ż", '\xbe'}, {"Ą", '\xa4'}, {"Ć", '\x8f'}, {"Ę", '\xa8'},
      {"Ł", '\x9d'}, {"Ń", '\xe3'}, {"Ó", '\xe0'}, {"Ś", '\x97'}, {"Ź", '\x8d'}, {"Ż", '\xbd'}};
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      result += text[i++];
      continue;
    }
    const auto letter = letters.find(text.substr(i, 2));
    if (letter == letters.end()) throw std::runtime_error("no Polish letter at " + text.substr(i));
    result += letter->second;
    i += 2;
  }
  return result;
}

// The lines of the guide's block that follows the line `heading`: its
// indented lines, without their indentation.
std::vector<std::string> guide_block(const std::string& heading) {
  std::string guide = read_bytes(kE2eDir / "../../packaging/windows/README.txt");
  std::erase(guide, '\r');
  std::size_t pos = guide.find(heading + "\n");
  if (pos == std::string::npos) throw std::runtime_error("the guide has no line " + heading);
  pos = guide.find("\n\n", pos) + 2;
  std::vector<std::string> lines;
  while (guide.compare(pos, 4, "    ") == 0) {
    const std::size_t end = guide.find('\n', pos);
    lines.push_back(guide.substr(pos + 4, end - pos - 4));
    pos = end + 1;
  }
  return lines;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

// The guide's cmd recipe for a whole folder, typed at a command prompt
// with the folders of the test: each statement gets its output next to it,
// in whatever Polish code page, and the one that fails is named.
TEST_F(DropScriptTest, GuidesFolderRecipeForCmd) {
  const std::vector<std::string> recipe =
      guide_block("W cmd (dwa wiersze; przed każdym plikiem cmd wypisuje wykonywane");
  ASSERT_EQ(2u, recipe.size());
  const fs::path statements = folder_ / "marzec 2024";
  fs::create_directories(statements);
  write_bytes(statements / "wyciąg 1.mt940", kStatement);
  write_bytes(statements / "zly.mt940", kLatin1);
  write_bytes(statements / "iso.mt940", kNotUtf8);   // ł and ę in ISO-8859-2
  write_bytes(statements / "inny.sta", kStatement);  // not a *.mt940 file
  std::string typed;
  for (const std::string& line : recipe) {
    typed +=
        to_cp852(replaced(replaced(line, "C:\\Wyciągi", wine_path(statements)), "C:\\mt940conv", wine_path(folder_))) +
        "\r\n";
  }
  WineConsoleRun run;
  run.args = {"cmd"};
  run.env = {{"LC_ALL", "pl_PL.UTF-8"}, {"LOCPATH", locales_}};
  run.columns = 250;
  run.input = typed + "exit\r\n";
  const std::string screen = lines_of(run_in_wine_console(folder_, run).screen);
  EXPECT_NE(std::string::npos, screen.find("\nNIEUDANY: zly.mt940\n")) << screen;
  EXPECT_EQ(std::string::npos, screen.find("NIEUDANY: wyciąg")) << screen;
  EXPECT_EQ(std::string::npos, screen.find("NIEUDANY: iso")) << screen;
  EXPECT_EQ((std::map<std::string, std::string>{{"marzec 2024/wyciąg 1.mt940", kStatement},
                                                {"marzec 2024/wyciąg 1.xml", kXml},
                                                {"marzec 2024/zly.mt940", kLatin1},
                                                {"marzec 2024/iso.mt940", kNotUtf8},
                                                {"marzec 2024/iso.xml", kNotUtf8Xml},
                                                {"marzec 2024/inny.sta", kStatement}}),
            files());
}

}  // namespace
}  // namespace e2e
