// A small strict JSON reader for the fuzz targets: reads a whole document
// into a testing_support::OutputValue tree, or says where it is not JSON. It accepts
// the grammar of RFC 8259 (strings of well-formed UTF-8 without raw control
// characters, the standard escapes with surrogate pairs, numbers in the
// JSON form) and, besides, the words Infinity, -Infinity and NaN that the
// exporter writes for numbers that have no JSON form. Numbers are read with
// strtod, which rounds correctly.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/utf8.h"
#include "reference_utf8.h"
#include "support/output_value.h"

namespace fuzz {

// A recursive descent reader with one cursor, pos_, that all methods move forward. value() looks
// at the next character and hands over to list(), map(), string() or number(); the first two call
// value() again for what they hold. A method that fails returns nothing, and its callers pass that
// up at once, leaving pos_ near the fault for the message. Each read() makes its own reader, so no
// state passes from one document to the next.
class JsonReader {
 public:
  // The value of the whole document, or nothing when it is not JSON;
  // error() tells why.
  static std::optional<testing_support::OutputValue> read(std::string_view text, std::string* error = nullptr) {
    JsonReader reader(text);
    std::optional<testing_support::OutputValue> value = reader.value(0);
    if (value) {
      reader.skip_space();
      // Assigning fail()'s nullopt discards the value already read, so "nullx" is refused here, at
      // offset 4, though its first four characters are a value.
      if (reader.pos_ != text.size()) value = reader.fail("text after the value");
    }
    // `error` may be null and is left untouched on success. For "[1 2]" it becomes "no , or ]
    // after an item at offset 3".
    if (!value && error) *error = reader.error_ + " at offset " + std::to_string(reader.pos_);
    return value;
  }

 private:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // Keeps the first reason given. The nullopt it returns converts to whichever optional the
  // calling method returns, which allows `return fail(...)` everywhere.
  std::nullopt_t fail(const char* why) {
    if (error_.empty()) error_ = why;
    return std::nullopt;
  }

  void skip_space() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }

  // Moves the cursor only on a full match, so callers can try one word after another. Near the end
  // substr gives a shorter piece, which does not match; pos_ must never pass the end, or substr
  // would throw.
  bool take(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  std::optional<testing_support::OutputValue> value(int depth) {
    // Bounds the recursion, so that deeply nested input cannot exhaust the stack. The outermost
    // value has depth 0, so 65 nested empty arrays are read and a 66th fails.
    if (depth > 64) return fail("too deep");
    skip_space();
    if (pos_ >= text_.size()) return fail("end of text where a value belongs");
    const char c = text_[pos_];
    if (c == '[') return list(depth);
    if (c == '{') return map(depth);
    if (c == '"') {
      auto s = string();
      if (!s) return std::nullopt;
      return testing_support::OutputValue(std::move(*s));
    }
    if (take("null")) return testing_support::OutputValue();
    if (take("NaN")) return testing_support::OutputValue(std::numeric_limits<double>::quiet_NaN());
    if (take("Infinity")) return testing_support::OutputValue(std::numeric_limits<double>::infinity());
    // Must come before the test for a number, since both begin with a minus and number() would
    // refuse the word for want of digits.
    if (take("-Infinity")) return testing_support::OutputValue(-std::numeric_limits<double>::infinity());
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    return fail("no value");
  }

  std::optional<testing_support::OutputValue> list(int depth) {
    ++pos_;
    testing_support::OutputValue::List items;
    skip_space();
    // An empty list is recognised only here, before the loop. After a comma a value must follow,
    // so "[1,]" fails with "no value" at offset 3.
    if (take("]")) return testing_support::OutputValue(std::move(items));
    for (;;) {
      auto item = value(depth + 1);
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
      skip_space();
      if (take("]")) return testing_support::OutputValue(std::move(items));
      if (!take(",")) return fail("no , or ] after an item");
    }
  }

  std::optional<testing_support::OutputValue> map(int depth) {
    ++pos_;
    testing_support::OutputValue::Map members;
    skip_space();
    if (take("}")) return testing_support::OutputValue(std::move(members));
    for (;;) {
      // Needed for the space after a comma: the quote of the key is tested directly, whereas
      // value() skips space by itself.
      skip_space();
      if (pos_ >= text_.size() || text_[pos_] != '"') return fail("no key");
      auto key = string();
      if (!key) return std::nullopt;
      skip_space();
      if (!take(":")) return fail("no : after a key");
      auto member = value(depth + 1);
      if (!member) return std::nullopt;
      // Members keep the order of the text, and a key that occurs twice is added twice.
      members.emplace_back(std::move(*key), std::move(*member));
      skip_space();
      if (take("}")) return testing_support::OutputValue(std::move(members));
      if (!take(",")) return fail("no , or } after a member");
    }
  }

  static int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::optional<char32_t> hex4() {
    if (pos_ + 4 > text_.size()) return fail("short \\u escape");
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hex_value(text_[pos_ + i]);
      if (digit < 0) return fail("bad \\u escape");
      value = value * 16 + static_cast<char32_t>(digit);
    }
    pos_ += 4;
    return value;
  }

  // Expects the cursor on the opening quote and leaves it just after the closing one. The result
  // is the unescaped text in UTF-8.
  std::optional<std::string> string() {
    ++pos_;  // the opening quote
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) return fail("unterminated string");
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c < 0x20) return fail("raw control character in a string");
      if (c == '\\') {
        if (pos_ + 1 >= text_.size()) return fail("unterminated escape");
        const char e = text_[pos_ + 1];
        // Passes the backslash and the letter before the switch, because hex4() must start on the
        // first digit.
        pos_ += 2;
        switch (e) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': {
            auto cp = hex4();
            if (!cp) return std::nullopt;
            if (*cp >= 0xDC00 && *cp <= 0xDFFF) return fail("lone low surrogate");
            if (*cp >= 0xD800 && *cp <= 0xDBFF) {
              if (!take("\\u")) return fail("lone high surrogate");
              auto low = hex4();
              if (!low) return std::nullopt;
              if (*low < 0xDC00 || *low > 0xDFFF) return fail("bad surrogate pair");
              *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
            }
            fuzz::ref_append_utf8(out, *cp);
            break;
          }
          default: return fail("unknown escape");
        }
        continue;
      }
      // Unescaped text is checked and copied a whole character at a time, so a multi-byte sequence
      // is never split.
      const RefChar ch = ref_char_at(text_, pos_);
      if (!ch.well_formed) return fail("ill-formed UTF-8 in a string");
      out.append(text_.substr(pos_, ch.length));
      pos_ += ch.length;
    }
  }

  std::optional<testing_support::OutputValue> number() {
    const std::size_t begin = pos_;
    // Passes a run of digits and returns its length; zero means that a required digit is absent.
    auto digits = [this] {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - start;
    };
    take("-");
    if (take("0")) {
      // no further digits may follow a leading zero
    } else if (digits() == 0) {
      return fail("number without digits");
    }
    // Catches "01": the zero was taken alone above, so a digit still standing here follows a
    // leading zero.
    if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') return fail("leading zero");
    // digits() runs only if a point was taken, so whole numbers pass untouched.
    if (take(".") && digits() == 0) return fail("no digit after the point");
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      // Takes at most one sign: the minus is tried only when there was no plus.
      if (!take("+")) take("-");
      if (digits() == 0) return fail("no digit in the exponent");
    }
    // strtod needs a terminated string, which a view into the document is not. The copy holds just
    // the span checked above, so strtod's other forms, such as hexadecimal, never reach it. An
    // exponent too large, as in 1e999, gives infinity and not an error.
    const std::string number(text_.substr(begin, pos_ - begin));
    return testing_support::OutputValue(std::strtod(number.c_str(), nullptr));
  }

  // Only a view: the caller's text must outlive the reader, which it does within read().
  std::string_view text_;
  // Offset in bytes, not characters, of the next byte to read; at most text_.size().
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace fuzz
