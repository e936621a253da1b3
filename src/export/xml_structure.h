// The structure of the XML document, shared by the file's layout, by the
// check that locates a forbidden character and by the element tree of
// _dict_to_xml.
//
// XmlStructure turns start/text/end calls into whole elements for a backend,
// which learns of each element once it knows whether it is empty, holds text
// or holds children:
//   backend.open_tag(name, depth)      start tag of an element with children
//   backend.close_tag(name, depth)     its end tag
//   backend.empty_element(name, depth) an element without text or children
//   backend.text_element(name, text, depth)
// An element gets text or children, never both; an empty text counts as
// none. The root has depth 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/output_value.h"
#include "export/xml_name.h"

namespace exporter {

template <class Backend>
class XmlStructure {
 public:
  explicit XmlStructure(Backend& backend) : backend_(backend) {}

  void start(std::string_view name) {
    if (depth_ > 0 && open_[depth_ - 1].state == State::pending) {
      backend_.open_tag(open_[depth_ - 1].name, depth_ - 1);
      open_[depth_ - 1].state = State::children;
    }
    if (depth_ == open_.size()) open_.emplace_back();
    open_[depth_].name.assign(name);  // reuses the storage of an earlier element at this depth
    open_[depth_].state = State::pending;
    ++depth_;
  }

  void text(std::string_view text) {
    Open& element = open_[depth_ - 1];
    if (text.empty() || element.state != State::pending) return;
    backend_.text_element(element.name, text, depth_ - 1);
    element.state = State::text;
  }

  void end() {
    const Open& element = open_[--depth_];
    if (element.state == State::pending) {
      backend_.empty_element(element.name, depth_);
    } else if (element.state == State::children) {
      backend_.close_tag(element.name, depth_);
    }
  }

 private:
  enum class State { pending, text, children };
  struct Open {
    std::string name;
    State state = State::pending;
  };

  Backend& backend_;
  std::vector<Open> open_;  // open elements, outermost first; entries beyond depth_ keep their storage
  std::size_t depth_ = 0;
};

// The element name of `key`, in `scratch` when the name rule changes it.
inline std::string_view element_name_of(std::string_view key, std::string& scratch) {
  if (is_xml_element_name_unchanged(key)) return key;
  scratch = xml_element_name(key);
  return scratch;
}

template <class Parent>
void _dict_to_xml(const common::OutputValue& data, Parent& parent, std::optional<std::string_view> parent_key);

// One child element per member of `members`, or one per item for a member
// whose value is a list, each named from the member's key.
template <class Parent>
void fill_from_members(const common::OutputValue::Map& members, Parent& parent) {
  std::string scratch;
  for (const auto& [key, value] : members) {
    const std::string_view name = element_name_of(key, scratch);
    if (value.is_list()) {
      for (const auto& item : value.list()) {
        parent.start(name);
        _dict_to_xml(item, parent, name);
        parent.end();
      }
    } else {
      parent.start(name);
      _dict_to_xml(value, parent, name);
      parent.end();
    }
  }
}

// Fills the element that `parent` has open from `data`: a map gives its
// members, a list one child per item named after `parent_key` ("item"
// without one), a text or number the element's text, absent nothing.
template <class Parent>
void _dict_to_xml(const common::OutputValue& data, Parent& parent, std::optional<std::string_view> parent_key) {
  if (data.is_map()) {
    fill_from_members(data.map(), parent);
  } else if (data.is_list()) {
    const std::string name(parent_key && !parent_key->empty() ? *parent_key : std::string_view("item"));
    for (const auto& item : data.list()) {
      parent.start(name);
      _dict_to_xml(item, parent, name);
      parent.end();
    }
  } else if (data.is_text()) {
    parent.text(data.text());
  } else if (data.is_number()) {
    // Infinity and not-a-number come out as "inf", "-inf" and "nan".
    std::string text;
    common::append_number_text(text, data.number());
    parent.text(text);
  }
}

// The whole document of a list of statement maps: the root "Statements" and
// one "Statement" per map.
template <class Parent>
void walk_document(const std::vector<common::OutputValue>& data, Parent& parent) {
  parent.start("Statements");
  for (const auto& statement : data) {
    parent.start("Statement");
    _dict_to_xml(statement, parent, std::nullopt);
    parent.end();
  }
  parent.end();
}

}  // namespace exporter
