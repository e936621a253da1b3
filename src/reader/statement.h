// _parse_statement: one statement block into one StatementRecord: the
// header fields, and for each transaction what its record keeps (the
// amount, and the stretches of its :61: line and :86: text, from which
// transaction_fields.h reads its other fields when it is written).
//
// The block's tags are taken in order. "25" sets the account number (the
// value unchanged); a readable "60F" sets the opening balance, the statement
// date and the currency, a readable "62F" the closing balance (balance.h);
// each "61" opens a transaction (tag61.h), and the "86" tags after it, up
// to the closing balance ("62F", "62M", "64" or "65"), are joined with line
// feeds into the one detail text that gives its four detail fields
// (tag86.h). An "86" before the first "61" or after the closing balance
// belongs to no transaction. Later header tags overwrite earlier ones;
// every other tag is passed over.
#pragma once

#include <span>
#include <string_view>

#include "common/text/rare_characters.h"
#include "reader/detail_text.h"
#include "reader/records.h"
#include "reader/statement_list.h"

namespace reader {

// What the statements of one parse share: the list that holds their texts
// and transactions, the reader's subfield separator, where the input holds
// rare characters, and the storage of normalised :86: texts, reused from one
// to the next.
struct ReadContext {
  StatementList& list;
  std::string_view subfield_separator;  // empty: every :86: text is free text
  const common::RareCharacters& rare;
  NormalisedDetailText detail_text;
  std::size_t next_rare = 0;           // the first rare character after the last stretch kept
  TextRef open_details = {};           // the open transaction's :86: texts so far, joined
  bool after_closing_balance = false;  // a closing balance came after the open transaction's :61:

  // A statement keeps at most `window` transactions in the list's pool:
  // the ones after them are read all the same, each given back before the
  // next, and read again a window at a time when the walk reaches them
  // (statement_stream.h). `rest` is where they begin, the :61: tag line of
  // the first one, to the end of the statement; empty when there are none.
  std::size_t window = static_cast<std::size_t>(-1);
  std::string_view rest = {};
  // The most that the joined texts of one window after the first take of
  // the text store, over all statements read; and whether any statement
  // had a window after its first.
  WindowRoom most_window_room = {};
  bool any_rest = false;

  // Within one statement: where it ends, the transactions read past its
  // first window, the store's mark before the last of them, and what the
  // window that it belongs to has taken of the store so far; and whether
  // the read stops at the first transaction past the window.
  const char* statement_end = nullptr;
  std::size_t beyond = 0;
  common::TextStore::Mark beyond_mark = {};
  WindowRoom window_room = {};
  bool stop_after_window = false;
};

// `content` views into the list's input; `colon_lines` are the starts of
// its lines that begin with a colon (find_colon_lines of tag_reader.h),
// which the splitter notes as it cuts the block. Throws AmountError
// (amount.h), naming the line of the input where the amount's tag begins,
// when an amount cannot be converted.
StatementRecord _parse_statement(std::string_view content, std::span<const char* const> colon_lines,
                                 ReadContext& context);

// Reads the transactions of a statement past one of its windows again:
// `rest` is a ReadContext's rest, of the same statement read with the same
// window. The next window's transactions become a new array of the list's
// pool, which is given; context.rest becomes the rest after them.
std::span<const TransactionRecord> _read_window(std::string_view rest, ReadContext& context);

}  // namespace reader
