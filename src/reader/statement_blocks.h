// Cutting a statement file's text into statement blocks, the first step of
// parse_content.
//
// Statements are divided by the separator "[\-_]{1,2}\s*\n\s*_": one or two
// dashes or underscores, a run of white space holding at least one line
// feed, then one underscore. It need not stand on lines of its own, so it
// may also cut a statement in two.
//
// Real banks rarely use that separator: they end each statement with a "-"
// line, or wrap it in a SWIFT envelope that ends with a "-}" line. So a
// piece between separators is cut further, into one part per statement:
// - a line that begins with ":20:" starts a new part when the current part
//   already holds such a line; the current part then ends at the first line
//   that is "-" alone after its last tag line, if there is one, and the
//   lines from there to the ":20:" line (a bank's message header, such as
//   "ABNANL2A" and "940") belong to no part;
// - a line that begins with "-}" ends the current part; it and the lines
//   after it (an envelope's trailer, the next message's header) belong to no
//   part, up to the next line that begins with ":20:".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace reader {

// Byte offsets [begin, end) of a separator in the text.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const TextSpan&) const = default;
};

// The first separator that begins at or after `from`, as a left-to-right
// search finds it: it begins at the leftmost possible character and, of
// three or more dashes before the white space, takes the last two.
std::optional<TextSpan> find_statement_separator(std::string_view text, std::size_t from);

// Cleans up one piece between separators: trims white space, then removes
// one leading underscore with the white space after it ("^_\s*"), then the
// trailing run of dashes and underscores with the white space before it
// ("\s*[\-_]+$"). The result views into `piece`.
std::string_view clean_up_piece(std::string_view piece);

// Takes the statement parts of a piece, one at a time as the piece is cut.
class StatementPartSink {
 public:
  // `part` views into the piece; `colon_lines` are the starts of the
  // part's lines that begin with a colon (as find_colon_lines of
  // tag_reader.h gives them), valid for this call only.
  virtual void take(std::string_view part, std::span<const char* const> colon_lines) = 0;

 protected:
  ~StatementPartSink() = default;
};

// The statement parts of a cleaned-up piece, in order, as views into it. A
// part that a ":20:" line or a "-}" line ends is trimmed and loses its
// trailing run of dashes and underscores with the white space before it
// (the "-" line that ends a statement); the piece's last part, when nothing
// ended it, stays as it is, lines after a "-" line included. Parts may be
// empty or lack ":20:"; the sink keeps those that hold ":20:". The lines
// that begin with a colon are noted in `colon_lines` on the way, for the
// part at hand only, so the piece is walked once.
void split_statement_parts(std::string_view piece, std::vector<const char*>& colon_lines, StatementPartSink& sink);

// The statement parts of the whole input from the piece that begins at
// `from` (0, or where an earlier walk's piece began) on: the pieces
// between statement separators, each cleaned up and split. `piece_begin`
// tells, while the sink takes a part, where the part's piece begins.
void split_input_parts(std::string_view input, std::size_t from, std::vector<const char*>& colon_lines,
                       StatementPartSink& sink, std::size_t& piece_begin);

}  // namespace reader
