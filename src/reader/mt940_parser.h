// MT940Parser: reads an MT940 statement file into StatementRecords.
//
// parse_file reads and strictly decodes the file; parse_content cuts the text
// into statement blocks at the statement separators and turns each block that
// holds ":20:" into one StatementRecord. The reader keeps nothing between
// calls; one reader may read any number of files.
//
// Failures: parse_file throws common::MT940ParserError when the file is
// missing, unreadable or not valid UTF-8. An amount that cannot be converted
// throws AmountError (amount.h) from any of the reading steps; nothing else
// about malformed content is reported.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text_arena.h"
#include "reader/records.h"
#include "reader/statement_list.h"

namespace reader {

// One tag of a statement block: its name ("20", "28C", "61", ...) and its
// value, the rest of the tag line followed by each continuation line, joined
// with line feeds and not trimmed.
struct Tag {
  std::string_view name;
  std::string_view value;
  bool operator==(const Tag&) const = default;
};
using TagList = std::vector<Tag>;

// A balance tag's value as _parse_balance reads it.
struct BalanceInfo {
  std::string_view date;      // YYYY-MM-DD
  std::string_view currency;  // three ASCII capitals
  double amount = 0.0;        // negative for a debit ("D") balance, never -0.0
};

// The fields that one :86: text gives: each field is either missing (the
// text does not give it) or holds a value or is absent.
struct TransactionDetails {
  TransactionDetails() { fields.fill(Field::missing()); }
  Field& operator[](TxField f) { return fields[static_cast<std::size_t>(f)]; }
  const Field& operator[](TxField f) const { return fields[static_cast<std::size_t>(f)]; }
  std::array<Field, kTxFieldCount> fields;
};

// Subfields of a detail text: pairs of a two-character code and its value,
// in the order in which each code first appears.
using SubfieldList = std::vector<std::pair<std::string_view, std::string_view>>;

// Fills `details` with the transaction fields that `subfields` give. Which
// subfield codes would fill which fields is not settled, so it fills none:
// a detail text read as subfields leaves its transaction unchanged.
void _extract_subfield_data(const SubfieldList& subfields, TransactionDetails& details);

class MT940Parser {
 public:
  // Tag line: "^:(\d{2}[A-Z]?):(.*)$".
  static constexpr std::string_view TAG_PATTERN = R"(^:(\d{2}[A-Z]?):(.*)$)";
  // Balance value with line feeds and spaces removed.
  static constexpr std::string_view BALANCE_PATTERN = R"(^([CD])(\d{6})([A-Z]{3})([\d,\.]+)$)";
  // Statement line of a :61: tag, as banks write it: the entry date (group
  // 2) may be four spaces, the type code (group 6) is one capital and three
  // capitals or digits (NTRF, N078, S020), and the reference (group 7) may
  // hold single slashes.
  static constexpr std::string_view TAG_61_PATTERN =
      R"(^(\d{6})(\d{4}| {4})?(R?[CD])([A-Z])?([\d,\.]+)([A-Z][A-Z0-9]{3})((?:[^/]|/(?!/))*)(?://(.*))?$)";

  // `subfield_separator` empty or not given means SUBFIELD_SEPARATOR.
  explicit MT940Parser(std::optional<std::string> subfield_separator = std::nullopt);

  StatementList parse_file(const std::string& filepath) const;
  StatementList parse_content(std::string content) const;

  // The reading steps; public so that tests can reach them. Texts that a step
  // has to make are stored in `arena`; all other texts in the results are
  // views into the step's input.
  StatementRecord _parse_statement(std::string_view content, common::TextArena& arena) const;
  TagList _extract_tags(std::string_view content, common::TextArena& arena) const;
  std::optional<BalanceInfo> _parse_balance(std::string_view value, common::TextArena& arena) const;
  TransactionRecord _parse_tag_61(std::string_view value, common::TextArena& arena) const;
  TransactionDetails _parse_tag_86(std::string_view value, common::TextArena& arena) const;
  // Subfields of a normalised detail text, in first-seen order of their codes.
  SubfieldList _parse_subfields(std::string_view text) const;
  // Reads a normalised detail text; the texts in the result view into `text`.
  TransactionDetails _parse_86(std::string_view text) const;
  std::string_view _parse_date(std::string_view date_str, common::TextArena& arena) const;

  const std::string& subfield_separator() const { return subfield_separator_; }

 private:
  std::string subfield_separator_;
};

}  // namespace reader
