#include "reader/statement_stream.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/statement.h"
#include "reader/statement_blocks.h"
#include "reader/statement_lines.h"

namespace reader {
namespace {

// Gives the list's storage back to where a statement or a window of
// transactions read again began, however its visit ends.
struct GiveBack {
  StatementList& list;
  common::TextStore::Mark mark;
  std::span<const TransactionRecord> entries = {};
  ~GiveBack() {
    list.transactions().drop_last_array(entries);
    list.texts().roll_back(mark);
  }
};

// A read context that reads as the reader read, with the room of normalised
// text that it borrows from the list (`room`) given back however the walk
// ends.
struct ReadingAgain {
  ReadingAgain(StatementList& list, const StreamedStatements& streamed, NormalisedDetailText& borrowed)
      : room(borrowed), context{list, streamed.subfield_separator, streamed.rare, std::move(borrowed)} {
    context.window = streamed.window;
    context.window_text = streamed.window_text;
  }
  ~ReadingAgain() { room = std::move(context.detail_text); }
  ReadingAgain(const ReadingAgain&) = delete;
  ReadingAgain& operator=(const ReadingAgain&) = delete;

  NormalisedDetailText& room;
  ReadContext context;
};

}  // namespace

void prepare_walks(StatementList& list) {
  StreamedStatements* streamed = list.streamed();
  if (streamed == nullptr) return;
  // A statement read again and a window of its transactions, or of a kept
  // statement's, stand at the end of the storage together; a statement past
  // its window reads one transaction more, given back before the next.
  const std::size_t window = streamed->window == kNoWindowLimit ? 0 : streamed->window + 1;
  list.transactions().reserve_open(streamed->most_transactions + window);
  list.texts().reserve_more(streamed->most_joined + streamed->most_window_room.joined,
                            streamed->most_listed + streamed->most_window_room.listed);
  streamed->detail_text.reserve(list.longest_details());
  streamed->window_detail_text.reserve(list.longest_details());
  streamed->rests.reserve(streamed->rests.size() + 1);
}

void for_each_statement_read_again(StatementList& list, StatementVisitor& visitor) {
  StreamedStatements* streamed = list.streamed();
  if (streamed == nullptr || streamed->count == 0) return;

  // The statements from the first one not kept on, read as the reader read
  // them; the parts before it are cut again but not read.
  ReadingAgain reading(list, *streamed, streamed->detail_text);
  struct ReadAgain final : StatementPartSink {
    ReadAgain(ReadContext& read_context, const char* first_part, StatementVisitor& statement_visitor)
        : context(read_context), first(first_part), visitor(statement_visitor) {}
    void take(std::string_view part, std::span<const char* const> colon_lines) override {
      if (part.data() < first || !holds_statement(part)) return;
      StatementList& list = context.list;
      GiveBack give_back{list, list.texts().mark()};
      const StatementRecord record = _parse_statement(part, colon_lines, context);
      give_back.entries = record.entries;
      if (context.rest.empty()) {
        visitor.visit(record);
        return;
      }
      // The walk of its transactions finds where the others begin.
      std::vector<StatementRest>& rests = list.streamed()->rests;
      rests.push_back({record.entries.data(), context.rest});
      struct Forget {
        std::vector<StatementRest>& rests;
        ~Forget() { rests.pop_back(); }
      } forget{rests};
      visitor.visit(record);
    }
    ReadContext& context;
    const char* first;
    StatementVisitor& visitor;
  } read_again(reading.context, streamed->first_part, visitor);
  std::size_t piece_begin = 0;
  split_input_parts(list.input(), streamed->piece_begin, streamed->colon_lines, read_again, piece_begin);
}

void for_each_transaction_read_again(StatementList& list, std::string_view rest, TransactionVisitor& visitor) {
  StreamedStatements& streamed = *list.streamed();
  ReadingAgain reading(list, streamed, streamed.window_detail_text);
  while (!rest.empty()) {
    const common::TextStore::Mark mark = list.texts().mark();
    const GiveBack give_back{list, mark, _read_window(rest, reading.context)};
    rest = reading.context.rest;
    for (const TransactionRecord& entry : give_back.entries) visitor.visit(entry);
  }
}

}  // namespace reader
