// The single-byte code pages in which Polish banks write statement files
// when they do not write UTF-8: IBM 852 (the DOS code page of Central
// Europe, that of MultiCash exports), ISO 8859-2 and Windows-1250. Each
// reads the bytes 00..7F as ASCII and each byte from 80 on as one character
// of its standard table; Windows-1250 leaves five of them (81, 83, 88, 90,
// 98) undefined. Every character of the three tables lies in the Basic
// Multilingual Plane.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace common {

enum class CodePage : std::uint8_t { cp852, iso_8859_2, cp1250 };

// Every code page, in the order in which messages name them.
inline constexpr std::array<CodePage, 3> kCodePages = {CodePage::cp852, CodePage::iso_8859_2, CodePage::cp1250};

// "cp852", "iso-8859-2", "cp1250".
std::string_view code_page_name(CodePage page);

// The character of `byte` (0x80 to 0xFF) in `page`, or 0 where the page
// defines none.
char16_t upper_character(CodePage page, unsigned char byte);

// Whether `c` is one of the eighteen letters of the Polish alphabet that
// ASCII lacks: ą ć ę ł ń ó ś ź ż and Ą Ć Ę Ł Ń Ó Ś Ź Ż.
bool is_polish_letter(char32_t c);

}  // namespace common
