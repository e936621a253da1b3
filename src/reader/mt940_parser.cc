#include "reader/mt940_parser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/text/line_ends.h"
#include "common/text/rare_characters.h"
#include "reader/input_text.h"
#include "reader/statement.h"
#include "reader/statement_blocks.h"
#include "reader/statement_lines.h"

namespace reader {

StatementList MT940Parser::parse_file(const std::string& filepath) const {
  InputText input = read_input_text(filepath, input_encoding_);
  StatementList statements = read_statements(std::move(input.text), input.rare);
  statements.note_read_as(input.read_as, input.alike);
  return statements;
}

StatementList MT940Parser::parse_content(common::TextBuffer content) const {
  content.set_size(common::fold_line_ends({content.data(), content.size()}));
  const common::RareCharacters rare = common::find_rare_characters(content.view());
  return read_statements(std::move(content), rare);
}

namespace {

// What it takes to read statements or transactions of `list` again, from
// the first that is.
StreamedStatements& reading_again(StatementList& list, const ReadContext& context) {
  if (!list.reads_again()) {
    StreamedStatements streamed;
    streamed.subfield_separator = context.subfield_separator;
    streamed.rare = context.rare;
    list.begin_reading_again(std::move(streamed));
  }
  return *list.streamed();
}

// Each part is read as soon as it is cut. Parts without ":20:" (file
// headers, trailers, remains of a statement cut by a stray separator) are
// dropped without a word. Once the records kept take the budget, the later
// statements are read all the same (an amount that cannot be converted
// fails the file wherever it stands) but not kept.
class PartReader final : public StatementPartSink {
 public:
  PartReader(ReadContext& context, std::size_t budget) : context_(context), budget_(budget) {}

  void take(std::string_view part, std::span<const char* const> colon_lines) override {
    if (!holds_statement(part)) return;
    StatementList& list = context_.list;
    if (!list.streams() && list.record_bytes() < budget_) {
      const StatementRecord record = _parse_statement(part, colon_lines, context_);
      list.records.push_back(record);
      if (!context_.rest.empty()) reading_again(list, context_).rests.push_back({record.entries.data(), context_.rest});
      return;
    }
    StreamedStatements& streamed = reading_again(list, context_);
    if (streamed.count == 0) {
      streamed.piece_begin = piece_begin;
      streamed.first_part = part.data();
    }
    const common::TextStore::Mark mark = list.texts().mark();
    const StatementRecord record = _parse_statement(part, colon_lines, context_);
    const common::TextStore::Mark after = list.texts().mark();
    streamed.most_transactions = std::max(streamed.most_transactions, record.entries.size());
    streamed.most_joined = std::max(streamed.most_joined, after.joined - mark.joined);
    streamed.most_listed = std::max(streamed.most_listed, after.listed - mark.listed);
    list.transactions().drop_last_array(record.entries);
    list.texts().roll_back(mark);
    ++streamed.count;
  }

  std::size_t piece_begin = 0;  // of the part being taken (split_input_parts)

 private:
  ReadContext& context_;
  std::size_t budget_;
};

}  // namespace

StatementList MT940Parser::read_statements(common::TextBuffer text, const common::RareCharacters& rare) const {
  StatementList result(std::move(text));
  const std::string_view input = result.input();
  ReadContext context{result, subfield_separator_, rare, {}};
  context.window = transaction_window_;
  context.window_text = transaction_window_text_;
  PartReader reader(context, record_budget_ ? *record_budget_ : record_budget(input.size()));
  std::vector<const char*> colon_lines;
  split_input_parts(input, 0, colon_lines, reader, reader.piece_begin);
  if (context.any_rest) {
    StreamedStatements& streamed = reading_again(result, context);
    streamed.window = context.window;
    streamed.window_text = context.window_text;
    streamed.most_window_room = context.most_window_room;
  }
  // The room for the colon lines of any part goes with the statements that
  // are read again.
  if (StreamedStatements* streamed = result.streamed(); streamed != nullptr && streamed->count > 0) {
    streamed->colon_lines = std::move(colon_lines);
  }
  return result;
}

}  // namespace reader
