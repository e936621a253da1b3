// FixedPiece: a short text that a writer copies over and over (a key with
// its indentation, an element's tag), made once, of fixed parts: a lead,
// indentation, a text before a name, the name, a text after it
// (",\n", "    ", "\"", "acctId", "\": "). Making and writing one takes no
// memory, so that a writer may make its pieces after its file is opened.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/scan/scan.h"
#include "common/system/file_io.h"

namespace exporter {

// A piece of up to kRoom bytes is kept in a room of that size and copied
// whole, room and all; the output moves on by the piece's size, and the
// bytes after it are written over next. A longer piece is written in its
// parts. Its first byte may be left out (a comma before the first member).
// The parts must outlive the piece.
class FixedPiece {
 public:
  static constexpr std::size_t kRoom = 32;

  void make(std::string_view lead, std::size_t indent, std::string_view before, std::string_view name,
            std::string_view after);
  bool fits() const { return fits_; }

  // Copies the piece but its first `skip` bytes (0 or 1) to `out`, which
  // has room for kRoom bytes, and returns the piece's end. For a piece
  // that fits.
  char* copy_to(char* out, std::size_t skip = 0) const {
    common::scan::copy_fixed<kRoom>(out, room_.data() + skip);
    return out + size_ - skip;
  }
  // The same, into `file`, for any piece.
  void write_to(common::OutputFile& file, std::size_t skip = 0) const {
    if (fits()) {
      file.advance_to(copy_to(file.room(kRoom), skip));
    } else {
      write_parts(file, skip);
    }
  }

 private:
  void write_parts(common::OutputFile& file, std::size_t skip) const;

  std::array<char, kRoom + 1> room_{};  // one more, for a copy that leaves the first byte out
  std::size_t size_ = 0;
  bool fits_ = false;
  std::string_view lead_, before_, name_, after_;
  std::size_t indent_ = 0;
};

}  // namespace exporter
