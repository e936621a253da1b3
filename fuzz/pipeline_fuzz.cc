// Fuzz target: the whole conversion from the bytes of a statement file to
// both output files as the program makes them: parse_file, then
// apply_mapping feeding export_to_json and export_to_xml, on files under
// /dev/shm (the system's temporary folder where there is no /dev/shm). The
// mapped document is also collected as a tree, the reference that the files
// are checked against.
//
// Invariants:
// - parse_file fails only with the decoding message (exactly as the
//   reference decoder words it) and only on ill-formed UTF-8, or with an
//   AmountError; every other outcome is a list of records;
// - the mapping gives one map per record;
// - the JSON file reads back as JSON (json_reader.h) into exactly the
//   mapped tree, every number to the same bits, and is byte for byte the
//   document that the layout rules make of that tree;
// - the XML export fails exactly when a text holds a character that XML 1.0
//   forbids, and then creates no file; otherwise the file is well-formed and
//   laid out (xml_reader.h), holds one Statement element per record, and
//   every element holds what the tree gives it, numbers to the same bits.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "common/system/file_io.h"
#include "common/text/number_text.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "fuzz_check.h"
#include "json_reader.h"
#include "mapping/apply_mapping.h"
#include "reader/amount.h"
#include "reader/mt940_parser.h"
#include "reader/mt940_parser_error.h"
#include "reference_utf8.h"
#include "support/output_tree.h"
#include "xml_reader.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OutputValue;

// This process's files, named after its id. Each is removed as soon as it
// has been read, so that nothing is left behind when the process ends
// (libFuzzer ends it without running exit handlers); after a failure the
// files of the failing input stay for a look.
struct WorkFiles {
  std::string input, json, xml;

  WorkFiles() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const std::string prefix = (base / ("mt940-fuzz-" + std::to_string(::getpid()))).string();
    input = prefix + "-input.mt940";
    json = prefix + "-output.json";
    xml = prefix + "-output.xml";
  }
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

bool same_number(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_tree(const OutputValue& a, const OutputValue& b) {
  if (a.is_number() || b.is_number()) return a.is_number() && b.is_number() && same_number(a.number(), b.number());
  if (a.is_list() && b.is_list()) {
    if (a.list().size() != b.list().size()) return false;
    for (std::size_t i = 0; i < a.list().size(); ++i) {
      if (!same_tree(a.list()[i], b.list()[i])) return false;
    }
    return true;
  }
  if (a.is_map() && b.is_map()) {
    if (a.map().size() != b.map().size()) return false;
    for (std::size_t i = 0; i < a.map().size(); ++i) {
      if (a.map()[i].first != b.map()[i].first || !same_tree(a.map()[i].second, b.map()[i].second)) return false;
    }
    return true;
  }
  return a == b;
}

// --- JSON ----------------------------------------------------------------

void append_reference_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// The JSON document of `value` at `depth` by the layout rules.
void append_reference_json(std::string& out, const OutputValue& value, std::size_t depth) {
  if (value.is_text()) {
    append_reference_string(out, value.text());
  } else if (value.is_number()) {
    const double number = value.number();
    if (std::isnan(number)) {
      out += "NaN";
    } else if (std::isinf(number)) {
      out += number < 0 ? "-Infinity" : "Infinity";
    } else {
      char text[common::kNumberTextRoom];
      out.append(text, common::write_number_text(text, number));
    }
  } else if (value.is_absent()) {
    out += "null";
  } else if (value.is_list() ? value.list().empty() : value.map().empty()) {
    out += value.is_list() ? "[]" : "{}";
  } else {
    out += value.is_list() ? '[' : '{';
    const std::size_t count = value.is_list() ? value.list().size() : value.map().size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) out += ',';
      out += '\n';
      out.append(2 * (depth + 1), ' ');
      if (value.is_list()) {
        append_reference_json(out, value.list()[i], depth + 1);
      } else {
        append_reference_string(out, value.map()[i].first);
        out += ": ";
        append_reference_json(out, value.map()[i].second, depth + 1);
      }
    }
    out += '\n';
    out.append(2 * depth, ' ');
    out += value.is_list() ? ']' : '}';
  }
}

void check_json(const std::vector<OutputValue>& tree, reader::StatementList& records, const std::string& path) {
  try {
    exporter::export_to_json([&](auto& writer) { mapping::apply_mapping(records, writer); }, path);
  } catch (const common::FileError& error) {
    std::fprintf(stderr, "skipped, the system failed: %s\n", error.what());  // as for XML
    return;
  }
  const std::string file = read_file(path);
  std::remove(path.c_str());

  std::string error;
  const auto parsed = fuzz::JsonReader::read(file, &error);
  if (!parsed) std::fprintf(stderr, "JSON file is not JSON: %s\n", error.c_str());
  FUZZ_CHECK(parsed.has_value());
  FUZZ_CHECK(parsed->is_list() && parsed->list().size() == tree.size());
  FUZZ_CHECK(same_tree(*parsed, OutputValue(OutputValue::List(tree))));

  std::string expected;
  append_reference_json(expected, OutputValue(OutputValue::List(tree)), 0);
  FUZZ_CHECK(file == expected);
}

// --- XML -----------------------------------------------------------------

bool has_forbidden_xml_char(const OutputValue& value) {
  if (value.is_text()) {
    const std::string_view text = value.text();
    for (std::size_t pos = 0; pos < text.size();) {
      const fuzz::RefChar c = fuzz::ref_char_at(text, pos);
      if (!c.well_formed || !fuzz::is_xml_char(c.cp)) return true;
      pos += c.length;
    }
    return false;
  }
  if (value.is_list()) {
    for (const auto& item : value.list()) {
      if (has_forbidden_xml_char(item)) return true;
    }
  } else if (value.is_map()) {
    for (const auto& member : value.map()) {
      if (has_forbidden_xml_char(member.second)) return true;
    }
  }
  return false;
}

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string reference_element_name(std::string_view key) {
  std::string name;
  for (std::size_t pos = 0; pos < key.size();) {
    const char c = key[pos];
    const bool kept = is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_';
    name += kept ? c : '_';
    pos += fuzz::ref_char_at(key, pos).length;
  }
  if (name.empty() || !is_ascii_letter(name[0])) name = "field_" + name;
  return name;
}

std::string universal_line_ends(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void check_element(const fuzz::XmlNode& node, const OutputValue& value, const std::optional<std::string>& parent_key) {
  if (value.is_map() || value.is_list()) {
    std::vector<std::pair<std::string, const OutputValue*>> expected;
    if (value.is_map()) {
      for (const auto& [key, member] : value.map()) {
        const std::string name = reference_element_name(key);
        if (member.is_list()) {
          for (const auto& item : member.list()) expected.emplace_back(name, &item);
        } else {
          expected.emplace_back(name, &member);
        }
      }
    } else {
      const std::string name = parent_key && !parent_key->empty() ? *parent_key : "item";
      for (const auto& item : value.list()) expected.emplace_back(name, &item);
    }
    FUZZ_CHECK(node.text.empty());
    FUZZ_CHECK(node.children.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      FUZZ_CHECK(node.children[i].name == expected[i].first);
      check_element(node.children[i], *expected[i].second, expected[i].first);
    }
    return;
  }
  FUZZ_CHECK(node.children.empty());
  if (value.is_text()) {
    FUZZ_CHECK(node.text == universal_line_ends(value.text()));
  } else if (value.is_number()) {
    const double number = value.number();
    if (std::isnan(number)) {
      FUZZ_CHECK(node.text == "nan");
    } else if (std::isinf(number)) {
      FUZZ_CHECK(node.text == (number < 0 ? "-inf" : "inf"));
    } else {
      char* end = nullptr;
      const double read_back = std::strtod(node.text.c_str(), &end);
      FUZZ_CHECK(!node.text.empty() && end == node.text.c_str() + node.text.size());
      FUZZ_CHECK(same_number(read_back, number));
    }
  } else {
    FUZZ_CHECK(node.text.empty());
  }
}

void check_xml(const std::vector<OutputValue>& tree, reader::StatementList& records, const std::string& path) {
  const bool forbidden = has_forbidden_xml_char(OutputValue(OutputValue::List(tree)));
  try {
    exporter::export_to_xml([&](auto& writer) { mapping::apply_mapping(records, writer); }, path);
  } catch (const common::FileError& error) {
    // The machine's file system failed (seen once in a CI run, not
    // reproducible by replaying the input): not a finding about the code.
    std::fprintf(stderr, "skipped, the system failed: %s\n", error.what());
    return;
  } catch (const exporter::XmlError& error) {
    if (!forbidden) std::fprintf(stderr, "XML export failed: %s\n", error.what());
    FUZZ_CHECK(forbidden);
    FUZZ_CHECK(std::string_view(error.what()).starts_with("not well-formed (invalid token): line "));
    FUZZ_CHECK(!fs::exists(path));  // a document that cannot be written creates no file
    return;
  }
  FUZZ_CHECK(!forbidden);

  const std::string file = read_file(path);
  std::remove(path.c_str());
  std::string error;
  const auto root = fuzz::XmlReader::read(file, &error);
  if (!root) std::fprintf(stderr, "XML file is not well-formed: %s\n", error.c_str());
  FUZZ_CHECK(root.has_value());
  FUZZ_CHECK(root->name == "Statements");
  FUZZ_CHECK(root->text.empty());
  FUZZ_CHECK(root->children.size() == records.statement_count());
  for (std::size_t i = 0; i < tree.size(); ++i) {
    FUZZ_CHECK(root->children[i].name == "Statement");
    check_element(root->children[i], tree[i], std::nullopt);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WorkFiles files;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  write_file(files.input, bytes);

  const reader::MT940Parser parser;
  reader::StatementList statements;
  const fuzz::RefDecoded decoded = fuzz::ref_decode(bytes);
  try {
    statements = parser.parse_file(files.input);
    std::remove(files.input.c_str());
  } catch (const reader::MT940ParserError& error) {
    std::remove(files.input.c_str());
    FUZZ_CHECK(decoded.fault_offset.has_value());
    FUZZ_CHECK(error.what() == "Błąd kodowania pliku (utf-8): " + fuzz::ref_fault_description(decoded));
    return 0;
  } catch (const reader::AmountError&) {
    std::remove(files.input.c_str());
    FUZZ_CHECK(!decoded.fault_offset.has_value());
    return 0;  // status 2 before any file is opened
  }
  FUZZ_CHECK(!decoded.fault_offset.has_value());

  const std::vector<OutputValue> tree = testing_support::apply_mapping(statements);
  FUZZ_CHECK(tree.size() == statements.statement_count());
  check_json(tree, statements, files.json);
  check_xml(tree, statements, files.xml);

  // A list that keeps no records reads its statements again each time it
  // is written, and writes the same documents; its statements keep one
  // transaction each and read the others again too.
  reader::MT940Parser streaming;
  streaming.keep_records_up_to(0);
  streaming.keep_transactions_up_to(1);
  write_file(files.input, bytes);
  reader::StatementList streamed = streaming.parse_file(files.input);
  std::remove(files.input.c_str());
  FUZZ_CHECK(streamed.records.empty() && streamed.statement_count() == statements.statement_count());
  FUZZ_CHECK(testing_support::apply_mapping(streamed) == tree);
  check_json(tree, streamed, files.json);
  check_xml(tree, streamed, files.xml);
  return 0;
}
