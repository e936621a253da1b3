// Writes a large, realistic MT940 statement file for the benchmarks.
//
// Usage: generate SEED STATEMENTS TRANSACTIONS_PER_STATEMENT > file.mt940
//        generate SEED --megabytes N > file.mt940   (statements of 200
//        transactions until the file holds at least N MB)
//
// Statements follow one another divided by a "-" line and a "_" line, as a
// bank's bulk export does. Transactions mix type codes of letters and of
// digits (NTRF, N078, S020, NCHG), and Polish :86: texts of one to six
// lines with a three-digit code and tyt:, dla:, na rach.: parts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// xorshift64*: small, fast and the same on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  template <std::size_t N>
  const char* pick(const char* const (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::uint64_t state_;
};

const char* const kTypeCodes[] = {"NTRF", "NTRF", "NMSC", "NCHG", "N078", "S020", "N641", "NDDT", "FTRF", "NCMZ"};
const char* const kCodes[] = {"020", "034", "071", "152", "911", "641", "078"};
const char* const kNames[] = {"Przedsiębiorstwo Handlowo-Usługowe \"Żuraw\" Sp. z o.o.",
                              "Jan Kowalski",
                              "Zakład Energetyczny Łódź S.A.",
                              "Spółdzielnia Mleczarska Gostyń",
                              "ŻABKA POLSKA SP. Z O.O.",
                              "Urząd Skarbowy w Poznaniu",
                              "Anna Wiśniewska-Dąbrowska",
                              "Biuro Rachunkowe Księgowa Pełna Sp.j."};
const char* const kTitles[] = {"Zapłata za fakturę FV",         "Czynsz za lokal użytkowy",  "Wynagrodzenie za miesiąc",
                               "Zwrot nadpłaty składki",        "Opłata za usługi księgowe", "Przelew środków własnych",
                               "Zaliczka na podatek dochodowy", "Rata leasingu nr umowy"};
const char* const kStreets[] = {"ul. Piotrkowska 104", "al. Jerozolimskie 65/79", "ul. Świętojańska 12 m 4",
                                "os. Kościuszkowskie 3"};

void account(Random& rnd, std::string& out) {
  for (int i = 0; i < 26; ++i) out += static_cast<char>('0' + rnd.below(10));
}

void amount(Random& rnd, std::string& out) {
  out += std::to_string(rnd.below(rnd.below(4) == 0 ? 250000 : 5000));
  out += ',';
  out += static_cast<char>('0' + rnd.below(10));
  out += static_cast<char>('0' + rnd.below(10));
}

// A :86: text cut into lines of at most 65 characters, as banks wrap it.
void details(Random& rnd, std::string& out, unsigned day) {
  std::string text = rnd.pick(kCodes);
  text += " Przelew; tyt: ";
  text += rnd.pick(kTitles);
  text += ' ';
  text += std::to_string(rnd.below(900) + 100) + "/2024/" + std::to_string(day);
  const std::size_t parts = rnd.below(4);
  if (parts >= 1) {
    text += "; dla: ";
    text += rnd.pick(kNames);
  }
  if (parts >= 2) {
    text += "; na rach.: ";
    account(rnd, text);
  }
  if (parts >= 3) {
    text += "; adres: ";
    text += rnd.pick(kStreets);
    text += ", 90-001 Łódź; ref. klienta: ";
    text += std::to_string(rnd.next() % 100000000000ULL);
  }
  out += ":86:";
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (column >= 65 && (c & 0xC0) != 0x80 && c != ' ') {  // break between characters, never inside one
      out += '\n';
      column = 0;
    }
    out += text[i];
    if ((c & 0xC0) != 0x80) ++column;
  }
  out += '\n';
}

void statement(Random& rnd, std::string& out, int number, int transactions) {
  const unsigned day = 1 + static_cast<unsigned>(number) % 28;
  const unsigned month = 1 + static_cast<unsigned>(number) % 12;
  char date[7] = {'2',
                  '4',
                  static_cast<char>('0' + month / 10),
                  static_cast<char>('0' + month % 10),
                  static_cast<char>('0' + day / 10),
                  static_cast<char>('0' + day % 10),
                  '\0'};
  out += ":20:ST" + std::string(date) + "/" + std::to_string(number) + "\n:25:/PL";
  account(rnd, out);
  out += "\n:28C:" + std::to_string(number) + "/1\n:60F:C" + date + "PLN";
  amount(rnd, out);
  out += '\n';
  for (int t = 0; t < transactions; ++t) {
    out += ":61:";
    out += date;
    out += date + 2;  // entry date MMDD
    out += rnd.below(3) == 0 ? "D" : "C";
    amount(rnd, out);
    out += rnd.pick(kTypeCodes);
    out += rnd.below(2) ? "NONREF" : ("KL" + std::to_string(rnd.below(1000000)));
    out += "//";
    out += std::to_string(rnd.next() % 1000000000000ULL);
    out += '\n';
    details(rnd, out, day);
  }
  out += ":62F:C";
  out += date;
  out += "PLN";
  amount(rnd, out);
  out += "\n:64:C";
  out += date;
  out += "PLN0,00\n-\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SEED STATEMENTS TRANSACTIONS | %s SEED --megabytes N\n", argv[0], argv[0]);
    return 2;
  }
  Random rnd(std::strtoull(argv[1], nullptr, 10));
  const bool by_size = std::strcmp(argv[2], "--megabytes") == 0;
  const long long statements = by_size ? -1 : std::atoll(argv[2]);
  const int transactions = by_size ? 200 : std::atoi(argv[3]);
  const std::size_t limit = by_size ? static_cast<std::size_t>(std::atof(argv[3]) * 1e6) : 0;

  std::string out;
  std::size_t written = 0;
  for (long long n = 0; by_size ? written < limit : n < statements; ++n) {
    if (n > 0) out += "_\n";  // with the "-" line above: the statement separator
    statement(rnd, out, static_cast<int>(n + 1), transactions);
    if (out.size() > (1 << 20) || (by_size && written + out.size() >= limit)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      written += out.size();
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
