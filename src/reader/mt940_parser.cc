#include "reader/mt940_parser.h"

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

StatementList MT940Parser::read_statements(common::TextBuffer text, const common::RareCharacters& rare) const {
  StatementList result(std::move(text));
  const std::string_view input = result.input();
  ReadContext context{result, subfield_separator_, rare, {}};
  // Each part is read as soon as it is cut. Parts without ":20:" (file
  // headers, trailers, remains of a statement cut by a stray separator)
  // are dropped without a word.
  struct ReadParts final : StatementPartSink {
    explicit ReadParts(ReadContext& read_context) : context(read_context) {}
    void take(std::string_view part, std::span<const char* const> colon_lines) override {
      if (holds_statement(part)) {
        context.list.records.push_back(_parse_statement(part, colon_lines, context));
      }
    }
    ReadContext& context;
  } read_parts(context);
  std::vector<const char*> colon_lines;
  std::size_t piece_begin = 0;
  for (;;) {
    const auto separator = find_statement_separator(input, piece_begin);
    const std::size_t piece_end = separator ? separator->begin : input.size();
    split_statement_parts(clean_up_piece(input.substr(piece_begin, piece_end - piece_begin)), colon_lines, read_parts);
    if (!separator) break;
    piece_begin = separator->end;
  }
  return result;
}

}  // namespace reader
