// Whole output trees on the program's one road: a writer that collects the
// document a producer hands over into an OutputValue, a producer that hands
// a tree over to any document writer, and the stages of a conversion
// applied to trees.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/document_writer.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "mapping/apply_mapping.h"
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
  void key(std::string_view key) { key_ = key; }
  void text(std::string_view text) { add(std::string(text)); }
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

// Hands `value` over to `writer`.
template <common::DocumentWriter Writer>
void write_tree(const OutputValue& value, Writer& writer) {
  if (value.is_list()) {
    writer.begin_list();
    for (const OutputValue& item : value.list()) write_tree(item, writer);
    writer.end_list();
  } else if (value.is_map()) {
    writer.begin_map();
    for (const auto& [key, member] : value.map()) {
      writer.key(key);
      write_tree(member, writer);
    }
    writer.end_map();
  } else if (value.is_text()) {
    writer.text(value.text());
  } else {
    writer.number(value.number());  // a mapped document holds no absent value
  }
}

// The mapped statements of `data` as a list of statement maps.
inline std::vector<OutputValue> apply_mapping(const reader::StatementList& data) {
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
