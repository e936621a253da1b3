#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace common {

void append_number_text(std::string& out, double value) {
  if (std::isnan(value)) {
    out.append("nan");
    return;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "-inf" : "inf");
    return;
  }
  // The scientific form of to_chars without a precision gives the shortest
  // digits that read back as `value` (ties go to the nearest of them); only
  // the layout below is ours. Its longest text is "-d.dddddddddddddddde-308".
  char sci[32];
  const auto [end, error] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  if (error != std::errc()) return;  // cannot happen for a buffer of this size

  const char* p = sci;
  if (*p == '-') {
    out.push_back('-');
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
      out.append("0.");
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(digits, count);
      return;
    }
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (count <= whole) {
      out.append(digits, count);
      out.append(whole - count, '0');
      out.append(".0");
    } else {
      out.append(digits, whole);
      out.push_back('.');
      out.append(digits + whole, count - whole);
    }
    return;
  }

  out.push_back(digits[0]);
  if (count > 1) {
    out.push_back('.');
    out.append(digits + 1, count - 1);
  }
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) out.push_back('0');
  char exponent_digits[8];
  const auto written = std::to_chars(exponent_digits, exponent_digits + sizeof exponent_digits, magnitude);
  out.append(exponent_digits, written.ptr);
}

std::string number_text(double value) {
  std::string out;
  append_number_text(out, value);
  return out;
}

}  // namespace common
