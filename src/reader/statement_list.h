// StatementList: the reader's result, the statement records in file order
// together with the text that their texts are stretches of and the storage
// of their transactions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/memory/large_memory.h"
#include "common/memory/text_store.h"
#include "reader/records.h"

namespace reader {

class StatementList {
 public:
  StatementList() = default;
  // A list of the statements of `text`, the decoded input, which it keeps.
  explicit StatementList(common::TextBuffer text) : texts_(std::move(text)) {}

  std::vector<StatementRecord, common::LargeAllocator<StatementRecord>> records;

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
  void note_details(std::string_view details) { longest_details_ = std::max(longest_details_, details.size()); }

 private:
  common::TextStore texts_;
  std::string_view read_as_;  // names of static storage
  std::string_view read_alike_;
  bool texts_may_hold_rare_character_ = false;
  std::size_t longest_details_ = 0;
  common::ArrayPool<TransactionRecord> transactions_;
};

}  // namespace reader
