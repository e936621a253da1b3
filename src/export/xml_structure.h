// XmlStructure: turns start/text/end calls into whole elements for a
// backend, which learns of each element once it knows whether the element
// is empty, holds text or holds children. An element gets text or children,
// never both; an empty text counts as none. The root has depth 0.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exporter {

// What a backend of XmlStructure offers: the layout of the file
// (xml_layout.h) and the locator of a forbidden character (xml_check.h).
template <class Backend>
concept XmlBackend = requires(Backend& backend, std::string_view name, std::string_view text, std::size_t depth) {
  backend.open_tag(name, depth);             // start tag of an element with children
  backend.close_tag(name, depth);            // its end tag
  backend.empty_element(name, depth);        // an element without text or children
  backend.text_element(name, text, depth);   // an element with text
};

template <XmlBackend Backend>
class XmlStructure {
 public:
  explicit XmlStructure(Backend& backend) : backend_(backend) {}

  void start(std::string_view name) {
    open_parent();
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

  // start(name), text(text) and end() at once, for an element without
  // children: the most frequent element, whose name need not be kept.
  void leaf(std::string_view name, std::string_view text) {
    open_parent();
    if (text.empty()) {
      backend_.empty_element(name, depth_);
    } else {
      backend_.text_element(name, text, depth_);
    }
  }

 private:
  // The element that gets a child now has children.
  void open_parent() {
    if (depth_ > 0 && open_[depth_ - 1].state == State::pending) {
      backend_.open_tag(open_[depth_ - 1].name, depth_ - 1);
      open_[depth_ - 1].state = State::children;
    }
  }

  enum class State { pending, text, children };
  struct Open {
    std::string name;
    State state = State::pending;
  };

  Backend& backend_;
  std::vector<Open> open_;  // open elements, outermost first; entries beyond depth_ keep their storage
  std::size_t depth_ = 0;
};

}  // namespace exporter
