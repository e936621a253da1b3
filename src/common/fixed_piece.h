// FixedPiece: a short text that a writer copies over and over (a key with
// its indentation, an element's tag), made once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/file_io.h"

namespace common {

// A piece of up to kRoom bytes is kept in a room of that size and copied
// whole, room and all; the output moves on by the piece's size, and the
// bytes after it are written over next. A longer piece is appended as it
// is. Its first byte may be left out (a comma before the first member).
class FixedPiece {
 public:
  static constexpr std::size_t kRoom = 32;

  void assign(std::string text) {
    text_ = std::move(text);
    fits_ = text_.size() <= kRoom;
    if (fits_) std::copy(text_.begin(), text_.end(), room_.begin());
  }
  const std::string& text() const { return text_; }
  bool fits() const { return fits_; }

  // Copies the piece but its first `skip` bytes (0 or 1) to `out`, which
  // has room for kRoom bytes, and returns the piece's end. For a piece
  // that fits.
  char* copy_to(char* out, std::size_t skip = 0) const {
    std::memcpy(out, room_.data() + skip, kRoom);
    return out + text_.size() - skip;
  }
  // The same, into `file`, for any piece.
  void write_to(OutputFile& file, std::size_t skip = 0) const {
    if (fits_) {
      file.advance_to(copy_to(file.room(kRoom), skip));
    } else {
      file.append(std::string_view(text_).substr(skip));
    }
  }

 private:
  std::string text_;
  std::array<char, kRoom + 1> room_{};  // one more, for a copy that leaves the first byte out
  bool fits_ = false;
};

}  // namespace common
