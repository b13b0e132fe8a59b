// Windows-1250 text: the core keeps every text as 8-bit cp1250 bytes (one byte, one
// character); these conversions are used only at the edges (widgets, engines, files).
#pragma once

#include <string>
#include <string_view>

namespace text {

// The Unicode code point of one cp1250 byte. The five codes without a character
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the same-valued C1 control, so nothing is lost.
char32_t Cp1250ToCodePoint(unsigned char byte);

// The cp1250 byte of a code point, or '?' when cp1250 has no such character.
char CodePointToCp1250(char32_t code_point);

std::string Cp1250ToUtf8(std::string_view cp1250);

// The small letter of a cp1250 character (other characters are returned as they are).
char ToLowerCp1250(char c);
// The capital letter of a cp1250 character (other characters are returned as they are).
char ToUpperCp1250(char c);

// Invalid UTF-8 sequences and characters outside cp1250 become '?'.
std::string Utf8ToCp1250(std::string_view utf8);

}  // namespace text
