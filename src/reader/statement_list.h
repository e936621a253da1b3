// StatementList: the reader's result, the statement records in file order
// together with the text that their texts are stretches of and the storage
// of their transactions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/memory/large_memory.h"
#include "common/memory/large_vector.h"
#include "common/memory/text_store.h"
#include "common/text/rare_characters.h"
#include "reader/detail_text.h"
#include "reader/records.h"

namespace reader {

// The limit of a window of transactions (statement.h) that never ends one:
// a list where no statement passes its first window reads every statement
// without them.
inline constexpr std::size_t kNoWindowLimit = static_cast<std::size_t>(-1);

// What the joined :86: texts of some transactions take of the list's text
// store: bytes of text, and stretches listed (common::TextStore::Mark).
struct WindowRoom {
  std::size_t joined = 0;
  std::size_t listed = 0;
};

// A statement whose transactions after its first window are read again
// (statement.h): the first transaction of the window that the record
// keeps, and where the others begin, to the end of the statement.
struct StatementRest {
  const TransactionRecord* first = nullptr;
  std::string_view rest;
};

// What it takes to read again the statements that a list does not keep,
// and the transactions past the window of a statement
// (statement_stream.h): where they begin, how the reader read them, and
// the most that one of them needs of the list's storage.
struct StreamedStatements {
  std::size_t count = 0;                 // statements not kept
  std::size_t piece_begin = 0;           // where the piece that holds the first one begins in the input
  const char* first_part = nullptr;      // where the first one's part begins
  std::string subfield_separator;        // the reader's
  common::RareCharacters rare;           // the input's
  std::size_t most_transactions = 0;     // of one statement
  std::size_t most_joined = 0;           // bytes of :86: texts joined for one statement
  std::size_t most_listed = 0;           // stretches listed by the text store for one statement
  std::vector<const char*> colon_lines;  // with room for the most colon lines of one part
  NormalisedDetailText detail_text;      // with room for the longest :86: text
  // When some statement has transactions past its first window (else no
  // window ends): the most transactions of a window and the bytes of joined
  // texts that end one (statement.h); the kept statements that have more,
  // with room for one more; the most that the joined texts of a window
  // take; and the room of the longest :86: text for reading windows, while
  // a statement read again holds the other.
  std::size_t window = kNoWindowLimit;
  std::size_t window_text = kNoWindowLimit;
  std::vector<StatementRest> rests;
  WindowRoom most_window_room;
  NormalisedDetailText window_detail_text;
};

class StatementList {
 public:
  StatementList() = default;
  // A list of the statements of `text`, the decoded input, which it keeps.
  explicit StatementList(common::TextBuffer text) : texts_(std::move(text)) {}

  // The records of the statements that the list keeps: all of them, or,
  // where their records would take more than the reader's budget (0.45
  // times the input's size; a file of many statements with few or no
  // transactions may take more), the first ones only. The others are read
  // again from the input each time the statements are walked
  // (statement_stream.h), one at a time, so that their records never take
  // more than the largest of them.
  common::LargeVector<StatementRecord> records;

  // The number of statements, kept or not.
  std::size_t statement_count() const { return records.size() + (streamed_ ? streamed_->count : 0); }
  // Whether some statements are not kept; whether some statements or
  // transactions are read again, and what it takes to read them.
  bool streams() const { return streamed_ != nullptr && streamed_->count > 0; }
  bool reads_again() const { return streamed_ != nullptr; }
  StreamedStatements* streamed() { return streamed_.get(); }
  void begin_reading_again(StreamedStatements streamed) {
    streamed_ = std::make_unique<StreamedStatements>(std::move(streamed));
  }
  // Where the transactions of `record` past the ones it holds begin, to the
  // end of its statement: empty when it holds them all.
  std::string_view rest_of(const StatementRecord& record) const {
    if (!record.entries_read_again || streamed_ == nullptr) return {};
    for (const StatementRest& rest : streamed_->rests) {
      if (rest.first == record.entries.data()) return rest.rest;
    }
    return {};
  }

  // The text of a transaction's field that has a value.
  std::string_view text(TextRef ref) const { return texts_.view(ref); }
  // The size of the longest detail text that a transaction keeps (its :86:
  // texts joined).
  std::size_t longest_details() const { return longest_details_; }

  // What parse_file read the file as ("utf-8", "cp852", "iso-8859-2",
  // "cp1250"), and the other code page that reads it alike, if one does:
  // empty for a text from any other source.
  std::string_view read_as() const { return read_as_; }
  std::string_view read_alike() const { return read_alike_; }
  void note_read_as(std::string_view encoding, std::string_view alike) {
    read_as_ = encoding;
    read_alike_ = alike;
  }

  // Whether a text of the records may hold a rare character
  // (common/text/char_class.h): one of the stretches of the input that they are
  // read from does.
  bool texts_may_hold_rare_character() const { return texts_may_hold_rare_character_; }

  // For the statement reader: the input text, the reference to a stretch
  // of it, the storage of the transactions, and the mark of a stretch that
  // holds a rare character.
  std::string_view input() const { return texts_.text(); }
  TextRef ref(std::string_view stretch) { return texts_.ref(stretch); }
  // `first` and `more` joined with a line feed (common::TextStore::join).
  TextRef join(TextRef first, std::string_view more) { return texts_.join(first, more); }
  common::ArrayPool<TransactionRecord>& transactions() { return transactions_; }
  void mark_rare_character() { texts_may_hold_rare_character_ = true; }
  // The memory that the records of the kept statements take, in bytes:
  // what their storage has been written to.
  std::size_t record_bytes() const {
    return records.size() * sizeof(StatementRecord) + transactions_.used_bytes() + texts_.extra_bytes();
  }
  common::TextStore& texts() { return texts_; }
  void note_details(std::string_view details) { longest_details_ = std::max(longest_details_, details.size()); }

 private:
  common::TextStore texts_;
  std::string_view read_as_;  // names of static storage
  std::string_view read_alike_;
  bool texts_may_hold_rare_character_ = false;
  std::size_t longest_details_ = 0;
  common::ArrayPool<TransactionRecord> transactions_;
  std::unique_ptr<StreamedStatements> streamed_;
};

}  // namespace reader
