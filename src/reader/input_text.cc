#include "reader/input_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/scan/kernels.h"
#include "common/settings.h"
#include "common/system/file_io.h"
#include "common/system/file_read_ahead.h"
#include "common/text/code_page_detection.h"
#include "common/text/code_page_text.h"
#include "common/text/utf8.h"
#include "common/text/utf8_text_decoder.h"
#include "reader/mt940_parser_error.h"

namespace reader {
namespace {

using common::CodePage;

[[noreturn]] void fail_decoding(std::string_view encoding, const std::string& description) {
  throw MT940ParserError("Błąd kodowania pliku (" + std::string(encoding) + "): " + description);
}

// The text that decoding `bytes` in place left, or its fault.
InputText decoded_utf8(common::TextBuffer bytes, common::Utf8Decoding decoded) {
  bytes.set_size(decoded.size);
  if (decoded.fault) fail_decoding(common::INPUT_ENCODING, common::describe_utf8_fault(bytes.view(), *decoded.fault));
  return {std::move(bytes), std::move(decoded.rare), "utf-8", {}};
}

InputText decode_utf8(common::TextBuffer bytes) {
  // Decoding works in place. On a fault it leaves the decoded text before
  // the fault, which has the lines and columns of the original bytes, so
  // the description needs neither a copy of the input nor a second read
  // (which a pipe could not give).
  common::Utf8Decoding decoded = common::decode_utf8_text({bytes.data(), bytes.size()});
  return decoded_utf8(std::move(bytes), std::move(decoded));
}

InputText decode_page(common::TextBuffer bytes, CodePage page, const common::UpperByteCounts& counts) {
  if (const auto fault = common::find_code_page_fault(bytes.view(), page, counts)) {
    fail_decoding(common::code_page_name(page), common::describe_code_page_fault(bytes.view(), *fault));
  }
  common::RareCharacters rare = common::decode_code_page_text(bytes, page, counts);
  return {std::move(bytes), std::move(rare), common::code_page_name(page), {}};
}

// "bajt 0xfc w pozycji 181 (wiersz 6, kolumna 37)"
std::string byte_at(std::string_view bytes, std::size_t offset, common::TextPlace place) {
  char text[120];
  std::snprintf(text, sizeof text, "bajt 0x%02x w pozycji %zu (wiersz %zu, kolumna %zu)",
                static_cast<unsigned char>(bytes[offset]), offset, place.line, place.column);
  return text;
}

std::string utf8_of(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// "cp852", "cp852 i cp1250", "cp852, iso-8859-2 i cp1250"
template <class Name>
std::string listed(std::size_t count, Name name) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " i " : ", ";
    text += name(i);
  }
  return text;
}

constexpr std::string_view kChooseOne = "Wskaż kodowanie pliku opcją --kodowanie (utf-8, cp852, iso-8859-2, cp1250).";

// No code page fits: what stopped UTF-8, and each page (pages stopped by
// the same byte named together).
[[noreturn]] void fail_no_page_fits(std::string_view bytes, const common::Utf8Fault& utf8_fault,
                                    const common::CodePageDetection& detection) {
  const common::TextPlace utf8_place = common::utf8_text_place(bytes, utf8_fault.offset);
  char utf8_stop[120];
  std::snprintf(utf8_stop, sizeof utf8_stop, "bajt 0x%02x w pozycji %zu, wiersz %zu, kolumna %zu", utf8_fault.byte,
                utf8_fault.offset, utf8_place.line, utf8_place.column);
  std::vector<std::pair<std::size_t, std::string>> stops;  // offset, the pages it stops
  for (std::size_t p = 0; p < common::kCodePages.size(); ++p) {
    const std::size_t offset = *detection.first_stop[p];
    const std::string name(common::code_page_name(common::kCodePages[p]));
    const auto same = std::find_if(stops.begin(), stops.end(), [&](const auto& stop) { return stop.first == offset; });
    if (same == stops.end()) {
      stops.emplace_back(offset, name);
    } else {
      same->second += ", " + name;
    }
  }
  std::string message = "nie rozpoznano kodowania. Plik nie jest w UTF-8 (" + std::string(utf8_stop) +
                        ") ani w żadnej ze stron kodowych cp852, iso-8859-2, cp1250, bo w każdej z nich któryś bajt "
                        "od 0x80 nie jest polską literą: ";
  message += listed(stops.size(), [&](std::size_t i) {
    const std::size_t offset = stops[i].first;
    return "w " + stops[i].second + " " + byte_at(bytes, offset, common::single_byte_text_place(bytes, offset));
  });
  fail_decoding("auto", message + ". " + std::string(kChooseOne));
}

// Several code pages fit and read the text differently.
[[noreturn]] void fail_pages_disagree(const common::CodePageDetection& detection) {
  const auto& fitting = detection.fitting;
  const unsigned char byte = *detection.differing_byte;
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", byte);
  std::string message =
      "nie da się rozstrzygnąć kodowania: w stronach kodowych " +
      listed(fitting.size(), [&](std::size_t i) { return std::string(common::code_page_name(fitting[i])); }) +
      " wszystkie bajty od 0x80 są polskimi literami, ale innymi (bajt " + hex + " to " +
      listed(fitting.size(),
             [&](std::size_t i) {
               return utf8_of(common::upper_character(fitting[i], byte)) + " w " +
                      std::string(common::code_page_name(fitting[i]));
             }) +
      "). " + std::string(kChooseOne);
  fail_decoding("auto", message);
}

InputText decode_detected(common::TextBuffer bytes) {
  const std::optional<common::Utf8Fault> utf8_fault = common::find_utf8_fault(bytes.view());
  if (!utf8_fault) return decode_utf8(std::move(bytes));
  const common::UpperByteCounts counts = common::count_upper_bytes(bytes.view());
  const common::CodePageDetection detection = common::detect_code_page(bytes.view(), counts);
  if (detection.fitting.empty()) fail_no_page_fits(bytes.view(), *utf8_fault, detection);
  if (!detection.same_text) fail_pages_disagree(detection);
  InputText input = decode_page(std::move(bytes), detection.fitting.front(), counts);
  if (detection.fitting.size() > 1) input.alike = common::code_page_name(detection.fitting[1]);
  return input;
}

// Reading's failures as the reader's: a missing file, or any other.
template <class Read>
auto reading(const std::string& filepath, Read read) {
  try {
    return read();
  } catch (const common::FileError& error) {
    if (error.is_not_found()) throw MT940ParserError("Plik nie istnieje: " + filepath);
    throw MT940ParserError("Błąd odczytu pliku: " + std::string(error.what()));
  }
}

common::TextBuffer read_bytes(const std::string& filepath) {
  return reading(filepath, [&] { return common::read_whole_file(filepath); });
}

// A UTF-8 file is decoded while it is read: the bytes that have arrived
// are decoded while the rest arrive. A failure of reading comes first, as
// when the whole file is read before decoding.
InputText read_utf8(const std::string& filepath) {
  common::FileReadAhead file = reading(filepath, [&] { return common::FileReadAhead(filepath, true); });
  common::utf8_text::Utf8TextDecoder decoder(common::scan::kernels());
  for (std::size_t arrived = 0;;) {
    const std::size_t now = file.wait_beyond(arrived);
    if (now == arrived || !decoder.decode(file.data(), now, false)) break;
    arrived = now;
  }
  common::TextBuffer bytes = reading(filepath, [&] { return file.finish(); });
  decoder.decode(bytes.data(), bytes.size(), true);
  return decoded_utf8(std::move(bytes), std::move(decoder).result());
}

}  // namespace

InputText read_input_text(const std::string& filepath, InputEncoding encoding) {
  if (encoding == InputEncoding::utf8) return read_utf8(filepath);
  common::TextBuffer bytes = read_bytes(filepath);
  if (encoding == InputEncoding::detect) return decode_detected(std::move(bytes));
  const common::UpperByteCounts counts = common::count_upper_bytes(bytes.view());
  return decode_page(std::move(bytes), *code_page_of(encoding), counts);
}

}  // namespace reader
