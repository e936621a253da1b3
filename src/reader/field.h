// Field: one field of a statement or transaction record.
//
// A record field is in one of three states: missing (the record lacks it),
// absent (held without a value) or value. The empty text is a value. A value
// is a text or a number. Texts are views: the StatementList that holds the
// record owns the bytes (the decoded input and the texts made while reading).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace reader {

enum class FieldState : std::uint8_t { missing, absent, value };

class Field {
 public:
  enum class Kind : std::uint8_t { text, number };

  Field() = default;  // missing

  static Field missing() { return Field(FieldState::missing); }
  static Field absent() { return Field(FieldState::absent); }
  static Field of(std::string_view text) {
    if (text.size() > UINT32_MAX) throw std::length_error("field text longer than 4 GiB");
    Field field(FieldState::value);
    field.data_ = text.data();
    field.size_ = static_cast<std::uint32_t>(text.size());
    return field;
  }
  static Field of(double number) {
    Field field(FieldState::value);
    field.kind_ = Kind::number;
    field.number_ = number;
    return field;
  }

  FieldState state() const { return state_; }
  bool is_missing() const { return state_ == FieldState::missing; }
  bool is_absent() const { return state_ == FieldState::absent; }
  bool has_value() const { return state_ == FieldState::value; }
  Kind kind() const { return kind_; }
  bool is_text() const { return has_value() && kind_ == Kind::text; }
  bool is_number() const { return has_value() && kind_ == Kind::number; }

  // The value; only meaningful when the field holds one of that kind.
  std::string_view text() const { return is_text() ? std::string_view(data_, size_) : std::string_view(); }
  double number() const { return is_number() ? number_ : 0.0; }

 private:
  explicit Field(FieldState state) : state_(state) {}

  union {
    const char* data_ = nullptr;
    double number_;
  };
  std::uint32_t size_ = 0;
  FieldState state_ = FieldState::missing;
  Kind kind_ = Kind::text;
};

}  // namespace reader
