#include "common/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "common/scan/scan.h"

namespace common {

namespace {

char* fill(char* out, char c, std::size_t count) {
  std::memset(out, c, count);
  return out + count;
}

char* copy_digits(char* out, const char* digits, std::size_t count) {
  std::memcpy(out, digits, count);
  return out + count;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of `n`.
std::size_t digit_count(std::uint64_t n) {
  std::size_t count = 1;
  // Amounts are mostly below a million: a few comparisons count them.
  for (; n >= 10000; n /= 10000) count += 4;
  return count + (n >= 10) + (n >= 100) + (n >= 1000);
}

// Writes the decimal digits of `n`, two at a time.
char* write_digits(char* out, std::uint64_t n) {
  char* const end = out + digit_count(n);
  char* p = end;
  while (n >= 100) {
    const auto pair = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    p -= 2;
    scan::copy_fixed<2>(p, kPairs + pair);
  }
  if (n >= 10) {
    scan::copy_fixed<2>(p - 2, kPairs + n * 2);
  } else {
    p[-1] = static_cast<char>('0' + n);
  }
  return end;
}

// Amounts are mostly hundredths: `magnitude` is the double nearest to n/100
// for a whole n below 10^15. Every decimal of at most 15 significant digits
// is the only one of them that reads as its double, so the digits of n/100
// without their trailing zeros are the shortest that read back as
// `magnitude`, and they lie in the positional range. Writes them and returns
// the end, or returns nullptr when `magnitude` is no such number.
char* write_hundredths(char* out, double magnitude) {
  if (!(magnitude >= 0.01 && magnitude < 1e13)) return nullptr;
  // Rounds half up, which is right for a value that is not negative.
  const auto n = static_cast<std::uint64_t>(magnitude * 100.0 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  // Division rounds to the nearest double, as reading "n/100" does.
  if (static_cast<double>(n) / 100.0 != magnitude) return nullptr;
  out = write_digits(out, n / 100);
  *out++ = '.';
  const auto cents = static_cast<unsigned>(n % 100);
  *out++ = static_cast<char>('0' + cents / 10);
  if (cents % 10 != 0) *out++ = static_cast<char>('0' + cents % 10);
  return out;
}

}  // namespace

char* write_number_text(char* out, double value) {
  // Infinities and NaN have no digits to lay out.
  if (!std::isfinite(value)) throw std::domain_error("no number text for a value that is not finite");
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  if (char* end = write_hundredths(out, value)) return end;
  return detail::write_shortest_number_text(out, value);
}

namespace detail {

char* write_shortest_number_text(char* out, double value) {
  // The scientific form of to_chars without a precision gives the shortest
  // digits that read back as `value` (ties go to the nearest of them); only
  // the layout below is ours. Its longest text is "-d.dddddddddddddddde-308".
  char sci[32];
  const auto [end, error] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  if (error != std::errc()) return out;  // cannot happen for a buffer of this size

  const char* p = sci;
  if (*p == '-') {
    *out++ = '-';
    ++p;
  }
  char digits[20];
  std::size_t count = 0;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  // p is at 'e'; the exponent follows with its sign and at least two digits
  // (to_chars writes no terminating NUL).
  int exponent = 0;
  for (const char* q = p + 2; q < end; ++q) exponent = exponent * 10 + (*q - '0');
  if (p[1] == '-') exponent = -exponent;

  if (digits[0] == '0' || (exponent >= -4 && exponent <= 15)) {
    if (exponent < 0) {
      out = scan::copy_bytes(out, "0.");
      out = fill(out, '0', static_cast<std::size_t>(-exponent - 1));
      return copy_digits(out, digits, count);
    }
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (count <= whole) {
      out = copy_digits(out, digits, count);
      out = fill(out, '0', whole - count);
      return scan::copy_bytes(out, ".0");
    }
    out = copy_digits(out, digits, whole);
    *out++ = '.';
    return copy_digits(out, digits + whole, count - whole);
  }

  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = copy_digits(out, digits + 1, count - 1);
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 8, magnitude).ptr;
}

}  // namespace detail
}  // namespace common
