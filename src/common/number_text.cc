#include "common/number_text.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "common/byte_copy.h"

namespace common {

namespace {

char* fill(char* out, char c, std::size_t count) {
  std::memset(out, c, count);
  return out + count;
}

}  // namespace

char* write_number_text(char* out, double value) {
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
      out = copy_bytes(out, "0.");
      out = fill(out, '0', static_cast<std::size_t>(-exponent - 1));
      return copy_bytes(out, {digits, count});
    }
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (count <= whole) {
      out = copy_bytes(out, {digits, count});
      out = fill(out, '0', whole - count);
      return copy_bytes(out, ".0");
    }
    out = copy_bytes(out, {digits, whole});
    *out++ = '.';
    return copy_bytes(out, {digits + whole, count - whole});
  }

  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = copy_bytes(out, {digits + 1, count - 1});
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 8, magnitude).ptr;
}

}  // namespace common
