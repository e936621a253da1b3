// Whole output trees on the program's one road: a writer that collects the
// document a producer hands over into an OutputValue, a producer that hands
// a tree over to any document writer, and the stages of a conversion
// applied to trees.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/plain_text.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "mapping/apply_mapping.h"
#include "mapping/document_writer.h"
#include "output_value.h"
#include "reader/statement_list.h"

namespace testing_support {

// A document writer that builds the document as a tree.
class TreeBuilder {
 public:
  void begin_list() { open(OutputValue::List{}); }
  void end_list() { close(); }
  void begin_map() { open(OutputValue::Map{}); }
  void end_map() { close(); }
  void key(mapping::DocumentKey key) { key_ = key.text; }
  void text(std::string_view text) { add(std::string(text)); }
  // A producer's promise that no format escapes or forbids the text is
  // checked here.
  void plain_text(const common::PlainText& plain) {
    const std::string_view text = plain.view();
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      const bool forbidden = text.substr(i, 3) == "\xEF\xBF\xBE" || text.substr(i, 3) == "\xEF\xBF\xBF";
      if (b < 0x20 || b == '"' || b == '\\' || b == '&' || b == '<' || b == '>' || forbidden) {
        throw std::logic_error("not a plain text: " + std::string(text));
      }
    }
    add(std::string(text));
  }
  void number(double number) { add(number); }

  // The whole document, once it is complete.
  const OutputValue& document() const { return document_; }

 private:
  void add(OutputValue value) {
    if (open_.empty()) {
      document_ = std::move(value);
    } else if (open_.back().is_list()) {
      open_.back().list().push_back(std::move(value));
    } else {
      open_.back().map().emplace_back(key_, std::move(value));
    }
  }
  void open(OutputValue container) {
    if (!open_.empty() && open_.back().is_map()) open_keys_.push_back(key_);
    open_.push_back(std::move(container));
  }
  void close() {
    OutputValue done = std::move(open_.back());
    open_.pop_back();
    if (!open_.empty() && open_.back().is_map()) {
      key_ = open_keys_.back();
      open_keys_.pop_back();
    }
    add(std::move(done));
  }

  OutputValue document_;
  std::vector<OutputValue> open_;
  std::vector<std::string> open_keys_;  // the key of each open container that is a member
  std::string key_;
};

// Hands `value` over to `writer`. Keys are numbered in the order they come.
template <mapping::DocumentWriter Writer>
void write_tree(const OutputValue& value, Writer& writer, std::vector<std::string>& keys) {
  if (value.is_list()) {
    writer.begin_list();
    for (const OutputValue& item : value.list()) write_tree(item, writer, keys);
    writer.end_list();
  } else if (value.is_map()) {
    writer.begin_map();
    for (const auto& [key, member] : value.map()) {
      auto known = std::find(keys.begin(), keys.end(), key);
      if (known == keys.end()) known = keys.insert(keys.end(), key);
      const auto number = static_cast<unsigned>(known - keys.begin());
      if (number >= mapping::kMaxDocumentKeys) throw std::logic_error("too many keys in a test document");
      writer.key(mapping::DocumentKey{*known, number});
      write_tree(member, writer, keys);
    }
    writer.end_map();
  } else if (value.is_text()) {
    writer.text(value.text());
  } else {
    writer.number(value.number());  // a mapped document holds no absent value
  }
}

template <mapping::DocumentWriter Writer>
void write_tree(const OutputValue& value, Writer& writer) {
  std::vector<std::string> keys;
  keys.reserve(mapping::kMaxDocumentKeys);  // the keys' texts must not move
  write_tree(value, writer, keys);
}

// The mapped statements of `data` as a list of statement maps.
inline std::vector<OutputValue> apply_mapping(reader::StatementList& data) {
  TreeBuilder builder;
  mapping::apply_mapping(data, builder);
  return builder.document().list();
}

// The list of statement maps `data` written as the JSON or the XML file.
inline void export_to_json(const std::vector<OutputValue>& data, const std::string& filepath) {
  exporter::export_to_json([&](auto& writer) { write_tree(OutputValue(data), writer); }, filepath);
}
inline void export_to_xml(const std::vector<OutputValue>& data, const std::string& filepath) {
  exporter::export_to_xml([&](auto& writer) { write_tree(OutputValue(data), writer); }, filepath);
}

}  // namespace testing_support
