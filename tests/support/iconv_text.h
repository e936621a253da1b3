// A text converted by glibc's iconv from one encoding to another, the
// reference that the tests hold the program's code pages to.
#pragma once

#include <iconv.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace testing_support {

// `text` converted from `from` to `to` (iconv's names: "UTF-8", "CP852",
// "ISO-8859-2", "WINDOWS-1250"); nothing when a character of it has no
// place in `to`, or a byte none in `from`.
inline std::optional<std::string> iconv_text(const std::string& text, const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv for ") + from);
  std::string in = text;
  std::string out(in.size() * 4 + 1, '\0');
  char* in_p = in.data();
  char* out_p = out.data();
  std::size_t in_left = in.size(), out_left = out.size();
  const std::size_t done = iconv(converter, &in_p, &in_left, &out_p, &out_left);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace testing_support
