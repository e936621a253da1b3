// MT940Parser: reads an MT940 statement file into StatementRecords.
//
// parse_file reads and strictly decodes the file from the reader's input
// encoding (input_text.h; UTF-8 unless chosen otherwise), which makes every
// line end one line feed; parse_content does the same to the line ends of a
// text from any other source. The text is then cut into statement blocks
// (statement_blocks.h), each of which becomes one StatementRecord
// (statement.h). The reader keeps nothing between calls; one reader may
// read any number of files.
//
// Failures: parse_file throws MT940ParserError when the file is missing,
// unreadable or not in its encoding. An amount that cannot be converted throws
// AmountError (amount.h), naming the line of its tag; nothing else about
// malformed content is reported.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "common/memory/large_memory.h"
#include "common/settings.h"
#include "common/text/rare_characters.h"
#include "reader/input_encoding.h"
#include "reader/statement_list.h"

namespace reader {

class MT940Parser {
 public:
  // `subfield_separator` separates the subfields of :86: texts; with the
  // empty separator every detail text is read as free text.
  // `input_encoding` is the encoding of the files that parse_file reads.
  explicit MT940Parser(std::string subfield_separator = std::string(common::SUBFIELD_SEPARATOR),
                       InputEncoding input_encoding = *input_encoding_named(common::INPUT_ENCODING))
      : subfield_separator_(std::move(subfield_separator)), input_encoding_(input_encoding) {}

  StatementList parse_file(const std::string& filepath) const;
  // The same for a text from any source, which the result keeps. Its CR LF
  // pairs and lone CRs become line feeds first, as in a file.
  StatementList parse_content(common::TextBuffer content) const;

  // The memory, in bytes, that the records of the statements kept may take
  // before the later ones are read again each time they are walked
  // (statement_list.h): 0.45 times the input's size, so that the input and
  // its records stay within 1.5 times its size with the program's few
  // megabytes of its own, and at least kLeastRecordBudget; unless set here.
  static constexpr std::size_t kLeastRecordBudget = std::size_t{1} << 20;
  static std::size_t record_budget(std::size_t input_size) { return std::max(kLeastRecordBudget, input_size / 20 * 9); }
  void keep_records_up_to(std::size_t bytes) { record_budget_ = bytes; }
  // The transactions that a statement keeps: the ones after them are read
  // again, this many at a time, each time the statement is walked
  // (statement.h), so that a statement of millions of transactions does not
  // hold them all. At least 1.
  // A window also ends where its joined :86: texts (several :86: tags
  // after one :61: line, joined) reach kTransactionWindowText bytes.
  static constexpr std::size_t kTransactionWindow = std::size_t{1} << 16;
  static constexpr std::size_t kTransactionWindowText = std::size_t{4} << 20;
  void keep_transactions_up_to(std::size_t count, std::size_t joined_text_bytes = kTransactionWindowText) {
    transaction_window_ = std::max<std::size_t>(count, 1);
    transaction_window_text_ = std::max<std::size_t>(joined_text_bytes, 1);
  }

 private:
  // The statements of `text`, whose lines end with line feeds alone and
  // whose rare characters are `rare`.
  StatementList read_statements(common::TextBuffer text, const common::RareCharacters& rare) const;

  std::string subfield_separator_;
  InputEncoding input_encoding_;
  std::optional<std::size_t> record_budget_;
  std::size_t transaction_window_ = kTransactionWindow;
  std::size_t transaction_window_text_ = kTransactionWindowText;
};

}  // namespace reader
