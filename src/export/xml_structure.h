// XmlStructure: turns start/leaf/end calls into whole elements for a
// backend, which learns of each element once it knows whether the element
// is empty, holds text or holds children. An element started with start()
// holds children or nothing; a leaf() holds text or nothing (an empty text
// counts as none). The root has depth 0.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <vector>

#include "mapping/document_writer.h"

namespace exporter {

// An element's name: a key of the document, or one of the two names of the
// file's own elements, with a number that tells it apart from the other
// names (below kMaxElementNames), so that a backend may make what it writes
// around it once and keep it. Its text is a constant.
struct ElementName {
  std::string_view text;
  unsigned number = 0;
};
inline constexpr unsigned kMaxElementNames = mapping::kMaxDocumentKeys + 2;

// The import's document opens at most three elements at once (Statements,
// Statement, ntry): the writers take the room for this many at construction,
// so that writing it takes no memory. A deeper document grows it.
inline constexpr std::size_t kReservedXmlDepth = 8;

// What a backend of XmlStructure offers: the layout of the file
// (xml_layout.h) and the locator of a forbidden character (xml_check.h).
template <class Backend>
concept XmlBackend = requires(Backend& backend, ElementName name, std::string_view text, std::size_t depth) {
  backend.open_tag(name, depth);                  // start tag of an element with children
  backend.close_tag(name, depth);                 // its end tag
  backend.empty_element(name, depth);             // an element without text or children
  backend.text_element(name, text, depth, true);  // an element with text; `true` for a plain text
};

template <XmlBackend Backend>
class XmlStructure {
 public:
  explicit XmlStructure(Backend& backend) : backend_(backend) { open_.reserve(kReservedXmlDepth); }

  void start(ElementName name) {
    open_parent();
    if (depth_ == open_.size()) open_.emplace_back();
    open_[depth_] = {name, false};
    ++depth_;
    innermost_has_children_ = false;
  }

  void end() {
    const Open& element = open_[--depth_];
    if (element.has_children) {
      backend_.close_tag(element.name, depth_);
    } else {
      backend_.empty_element(element.name, depth_);
    }
    innermost_has_children_ = true;  // the element it was in has it
  }

  // An element without children, with `text` or empty. A plain text
  // (mapping/document_writer.h) needs no escaping.
  void leaf(ElementName name, std::string_view text, bool plain) {
    open_parent();
    if (text.empty()) {
      backend_.empty_element(name, depth_);
    } else {
      backend_.text_element(name, text, depth_, plain);
    }
  }

 private:
  // The element that gets a child now has children: its start tag is due.
  void open_parent() {
    if (!innermost_has_children_) {
      backend_.open_tag(open_[depth_ - 1].name, depth_ - 1);
      open_[depth_ - 1].has_children = true;
      innermost_has_children_ = true;
    }
  }

  struct Open {
    ElementName name;
    bool has_children = false;
  };
  Backend& backend_;
  std::vector<Open> open_;  // open elements, outermost first; entries beyond depth_ are unused
  std::size_t depth_ = 0;
  // Whether the innermost open element has children already; true when
  // none is open.
  bool innermost_has_children_ = true;
};

}  // namespace exporter
