// OutputValue: the tree that the field mapping produces and the exporters
// write. A value is absent, a text, a number, a list of values, or an ordered
// map from text keys to values that keeps insertion order.
//
// A text is owned by the value, or, made by text_view(), only refers to
// bytes that someone else keeps alive: the streamed maps of a StatementSink
// refer to the reader's records this way instead of copying every text.
// Both kinds are texts alike to every reader and compare by their bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace common {

class OutputValue {
 public:
  struct Absent {
    bool operator==(const Absent&) const = default;
  };
  using List = std::vector<OutputValue>;
  using Member = std::pair<std::string, OutputValue>;
  using Map = std::vector<Member>;  // insertion order; keys are not checked for uniqueness

  OutputValue() = default;  // absent
  OutputValue(Absent) {}
  OutputValue(std::string text) : value_(std::move(text)) {}
  OutputValue(const char* text) : value_(std::string(text)) {}
  OutputValue(double number) : value_(number) {}
  OutputValue(List list) : value_(std::move(list)) {}
  OutputValue(Map map) : value_(std::move(map)) {}

  // A text that refers to `text` without owning it; `text` must outlive the
  // value and every copy of it.
  static OutputValue text_view(std::string_view text) {
    OutputValue value;
    value.value_ = TextView{text};
    return value;
  }

  bool is_absent() const { return std::holds_alternative<Absent>(value_); }
  bool is_text() const { return std::holds_alternative<std::string>(value_) || std::holds_alternative<TextView>(value_); }
  bool is_number() const { return std::holds_alternative<double>(value_); }
  bool is_list() const { return std::holds_alternative<List>(value_); }
  bool is_map() const { return std::holds_alternative<Map>(value_); }

  // Access to the held alternative; calling the wrong one throws
  // std::bad_variant_access.
  std::string_view text() const {
    if (const auto* view = std::get_if<TextView>(&value_)) return view->text;
    return std::get<std::string>(value_);
  }
  double number() const { return std::get<double>(value_); }
  const List& list() const { return std::get<List>(value_); }
  List& list() { return std::get<List>(value_); }
  const Map& map() const { return std::get<Map>(value_); }
  Map& map() { return std::get<Map>(value_); }

  // Makes the value a text that refers to `text` (see text_view()).
  void assign_text_view(std::string_view text) { value_ = TextView{text}; }

  bool operator==(const OutputValue& other) const {
    if (is_text() || other.is_text()) return is_text() && other.is_text() && text() == other.text();
    return value_ == other.value_;
  }

 private:
  struct TextView {
    std::string_view text;
    bool operator==(const TextView&) const = default;
  };
  std::variant<Absent, std::string, double, List, Map, TextView> value_;
};

}  // namespace common
