/*
 * Lays the parts out once in room_ when they fit; a longer piece keeps just its views, which
 * write_parts appends in the same order.
 */
#include "export/fixed_piece.h"

#include <algorithm>

namespace exporter {
namespace {

constexpr std::string_view kSpaces = "                                ";

}  // namespace

void FixedPiece::make(std::string_view lead, std::size_t indent, std::string_view before, std::string_view name,
                      std::string_view after) {
  lead_ = lead;
  indent_ = indent;
  before_ = before;
  name_ = name;
  after_ = after;
  // The parts ",\n", four spaces, "\"", "acctId" and "\": " make 2 + 4 + 1 + 6 + 3 = 16 bytes,
  // which fit.
  size_ = lead.size() + indent + before.size() + name.size() + after.size();
  fits_ = size_ <= kRoom;
  if (!fits_) return;
  char* out = std::copy(lead.begin(), lead.end(), room_.data());
  out = std::fill_n(out, indent, ' ');
  out = std::copy(before.begin(), before.end(), out);
  out = std::copy(name.begin(), name.end(), out);
  std::copy(after.begin(), after.end(), out);
}

void FixedPiece::write_parts(common::OutputFile& file, std::size_t skip) const {
  // `skip` must not exceed the lead's size, or substr throws.
  file.append(lead_.substr(skip));
  for (std::size_t left = indent_; left > 0;) {
    const std::size_t part = std::min(left, kSpaces.size());
    file.append(kSpaces.substr(0, part));
    left -= part;
  }
  file.append(before_);
  file.append(name_);
  file.append(after_);
}

}  // namespace exporter
