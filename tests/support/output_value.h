// OutputValue: a whole output document held as a tree, for tests that build
// documents by hand or collect what a producer hands over. A value is
// absent, a text, a number, a list of values, or an ordered map from text
// keys to values that keeps insertion order.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace testing_support {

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

  bool is_absent() const { return std::holds_alternative<Absent>(value_); }
  bool is_text() const { return std::holds_alternative<std::string>(value_); }
  bool is_number() const { return std::holds_alternative<double>(value_); }
  bool is_list() const { return std::holds_alternative<List>(value_); }
  bool is_map() const { return std::holds_alternative<Map>(value_); }

  // Access to the held alternative; the wrong one throws std::bad_variant_access.
  const std::string& text() const { return std::get<std::string>(value_); }
  double number() const { return std::get<double>(value_); }
  const List& list() const { return std::get<List>(value_); }
  List& list() { return std::get<List>(value_); }
  const Map& map() const { return std::get<Map>(value_); }
  Map& map() { return std::get<Map>(value_); }

  bool operator==(const OutputValue& other) const = default;

 private:
  std::variant<Absent, std::string, double, List, Map> value_;
};

}  // namespace testing_support
