#include "reader/statement.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/text/line_ends.h"
#include "reader/amount.h"
#include "reader/balance.h"
#include "reader/tag61.h"
#include "reader/tag86.h"
#include "reader/tag_reader.h"

namespace reader {
namespace {

// Marks the list when `stretch`, a text that the records keep, may hold a
// rare character: those characters are seldom in the input at all, and an
// XML run then checks the texts of its document for them. The stretches
// come in the order of the input, so the rare characters before one are
// passed over for good.
void note_kept(std::string_view stretch, ReadContext& context) {
  if (context.rare.empty() || context.list.texts_may_hold_rare_character()) return;
  const std::vector<std::size_t>& offsets = context.rare.offsets();
  const auto begin = static_cast<std::size_t>(stretch.data() - context.list.input().data());
  std::size_t& next = context.next_rare;
  while (next < offsets.size() && offsets[next] < begin) ++next;
  if (!context.rare.complete() || (next < offsets.size() && offsets[next] < begin + stretch.size())) {
    context.list.mark_rare_character();
  }
}

// The closing balances: a booked one (62F), an interim one (62M), and the
// available balances (64, 65) that follow them.
[[gnu::always_inline]] inline bool is_closing_balance(std::string_view name) {
  return name == "62F" || name == "62M" || name == "64" || name == "65";
}

// A :86: text. All the texts after one :61: line, up to the closing balance,
// are one detail text, joined with line feeds as the lines of one tag are:
// banks write a long description as several :86: tags, and the statement's
// own summary after its closing balance. Texts before the first :61: line
// and after the closing balance belong to no transaction.
[[gnu::always_inline]] inline void add_details(std::string_view value, ReadContext& context) {
  const std::span<TransactionRecord> read = context.list.transactions().open_elements();
  if (read.empty() || context.after_closing_balance) return;
  StatementList& list = context.list;
  note_kept(value, context);
  if (context.open_details.has_value()) {
    context.open_details = list.join(context.open_details, value);
    // A window ends before the next transaction once its joined texts
    // reach the window's bytes.
    if (list.texts().mark().joined - context.window_mark.joined >= context.window_text) context.window_ends = true;
  } else {
    context.open_details = list.ref(value);
  }
  const std::string_view details = list.text(context.open_details);
  list.note_details(details);
  // With a subfield separator, a text that holds it gives no details.
  const bool gives_details = context.subfield_separator.empty() ||
                             _parse_tag_86(details, context.subfield_separator, context.detail_text).has_value();
  read.back().details = gives_details ? context.open_details : TextRef();
}

// What the current window past the first has taken of the text store goes
// into the most that one has taken, and the next window begins.
void end_window(ReadContext& context) {
  WindowRoom& most = context.most_window_room;
  most.joined = std::max(most.joined, context.window_room.joined);
  most.listed = std::max(most.listed, context.window_room.listed);
  context.window_room = {};
  context.window_count = 0;
}

// Past the first window, the transaction read last is given back, and what
// its texts took of the store counts for its window.
void give_back_beyond(ReadContext& context) {
  common::ArrayPool<TransactionRecord>& pool = context.list.transactions();
  if (pool.open_size() <= context.kept) return;
  common::TextStore& texts = context.list.texts();
  const common::TextStore::Mark after = texts.mark();
  context.window_room.joined += after.joined - context.beyond_mark.joined;
  context.window_room.listed += after.listed - context.beyond_mark.listed;
  pool.truncate_open(context.kept);
  texts.roll_back(context.beyond_mark);
}

// Before the :61: line `tag` opens a transaction past the first window:
// false when the read stops there (a window read again is full). Out of
// line: the statements of nearly every file keep all their transactions.
[[gnu::noinline]] bool pass_window(const Tag& tag, ReadContext& context) {
  if (context.rest.empty()) {
    const char* const line = tag.name.data() - 1;  // the colon
    context.rest = {line, static_cast<std::size_t>(context.statement_end - line)};
    context.any_rest = true;
    context.window_ends = true;  // every transaction from here on comes here
    if (context.stop_after_window) return false;
    context.kept = context.list.transactions().open_size();
    context.window_room = {};
    context.window_count = 0;
  } else {
    give_back_beyond(context);
  }
  // A window read again would end before this transaction as the first
  // one did.
  if (context.window_count == context.window || context.window_room.joined >= context.window_text) {
    end_window(context);
  }
  ++context.window_count;
  context.beyond_mark = context.list.texts().mark();
  return true;
}

// The transactions of the statement being read are the open array of the
// list's pool; the last of them is the open transaction. False when the
// read stops at `tag`. Inlined in the loop over the tags.
[[gnu::always_inline]] inline bool read_tag(const Tag& tag, StatementRecord& record, ReadContext& context) {
  const std::string_view name = tag.name;
  if (name == "25") {
    record.account_number = tag.value;
    note_kept(tag.value, context);
  } else if (name == "60F") {
    if (std::optional<BalanceInfo> balance = _parse_balance(tag.value)) {
      record.opening_balance = balance->amount;
      record.statement_date.emplace(balance->date);
      record.currency.emplace(balance->currency);
    }
  } else if (name == "61") {
    // The open transaction is always the last one read: nothing but the "86"
    // tags after it changes it. A line that fits no layout is a transaction
    // all the same, with amount 0.0 and no fields of its own.
    if ((context.window_ends || context.list.transactions().open_size() >= context.window) &&
        !pass_window(tag, context)) {
      return false;
    }
    TransactionRecord& transaction = context.list.transactions().append();
    context.open_details = {};
    context.after_closing_balance = false;
    const std::string_view text = first_line_of_tag_61(tag.value);
    if (const std::optional<StatementLine> line = TAG_61_PATTERN.match(text)) {
      transaction.amount = convert_amount(line->amount());
      transaction.line = context.list.ref(text);
      transaction.places = line->places();
      note_kept(text, context);
    }
  } else if (name == "86") {
    add_details(tag.value, context);
  } else if (is_closing_balance(name)) {
    // A closing balance ends the statement's bookings: an "86" after it
    // speaks of the statement as a whole.
    context.after_closing_balance = true;
    if (name == "62F") {
      if (const auto balance = _parse_balance(tag.value)) record.closing_balance = balance->amount;
    }
  }
  return true;
}

}  // namespace

namespace {

template <class Tags>
StatementRecord read_tags(std::string_view content, Tags tags, ReadContext& context) {
  StatementRecord record;
  context.list.transactions().open_array();
  context.open_details = {};
  context.after_closing_balance = false;
  context.rest = {};
  context.statement_end = content.data() + content.size();
  context.window_mark = context.list.texts().mark();
  context.window_ends = false;
  for (Tag tag; tags.next(tag);) {
    try {
      if (!read_tag(tag, record, context)) break;
    } catch (const AmountError& error) {
      // The failure tells the line where its tag begins: the colon before
      // its name.
      const std::string_view input = context.list.input();
      throw error.at_line(common::line_number(input, static_cast<std::size_t>(tag.name.data() - 1 - input.data())));
    }
  }
  if (!context.rest.empty() && !context.stop_after_window) {
    give_back_beyond(context);
    end_window(context);
  }
  record.entries = context.list.transactions().close_array();
  record.entries_read_again = !context.rest.empty();
  return record;
}

}  // namespace

StatementRecord _parse_statement(std::string_view content, std::span<const char* const> colon_lines,
                                 ReadContext& context) {
  return read_tags(content, TagReader(content, colon_lines), context);
}

std::span<const TransactionRecord> _read_window(std::string_view rest, ReadContext& context) {
  // The header tags among the transactions (a closing balance after the
  // last) are read and forgotten.
  context.stop_after_window = true;
  const StatementRecord record = read_tags(rest, LineFindingTagReader(rest), context);
  context.stop_after_window = false;
  return record.entries;
}

}  // namespace reader
