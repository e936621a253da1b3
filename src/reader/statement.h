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

  // A window of a statement's transactions holds at most `window` of them,
  // and ends before the first that finds their joined :86: texts taking
  // `window_text` bytes or more (the window's first transaction always
  // fits). A statement keeps its first window in the list's pool: the
  // transactions after it are read all the same, each given back before
  // the next, and read again a window at a time when the walk reaches them
  // (statement_stream.h). `rest` is where they begin, the :61: tag line of
  // the first one, to the end of the statement; empty when there are none.
  std::size_t window = kNoWindowLimit;
  std::size_t window_text = kNoWindowLimit;
  std::string_view rest = {};
  // The most that the joined texts of one window after the first take of
  // the text store, over all statements read; and whether any statement
  // had a window after its first.
  WindowRoom most_window_room = {};
  bool any_rest = false;

  // Within one statement: where it ends, the store's mark where the window
  // being read began, whether it ends before the next transaction whatever
  // their number (its joined texts are full, or it is past the first
  // window), the transactions that its first window keeps; past it, the
  // transactions of the current window and what they have taken of the
  // store so far, the store's mark before the last of them; and whether the
  // read stops at the end of the window (a window read again).
  const char* statement_end = nullptr;
  common::TextStore::Mark window_mark = {};
  bool window_ends = false;
  std::size_t kept = 0;
  std::size_t window_count = 0;
  WindowRoom window_room = {};
  common::TextStore::Mark beyond_mark = {};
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
