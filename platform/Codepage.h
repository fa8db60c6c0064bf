#pragma once
// Conversions between the program's UTF-8 strings and the code page 936 bytes of archives, the
// calculation service and book widths; UTF-16 for wide archive strings.
#include <cstddef>
#include <string>

// UTF-8 -> code page 936. Characters that code page 936 cannot hold become '?'.
std::string Utf8ToCp936(const std::string& utf8);
// Code page 936 -> UTF-8. Invalid byte sequences become U+FFFD.
std::string Cp936ToUtf8(const std::string& cp936);
// UTF-16LE code units -> UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(const std::u16string& utf16);
// UTF-8 -> UTF-16 code units (invalid sequences become U+FFFD).
std::u16string Utf8ToUtf16(const std::string& utf8);
// The number of bytes the text takes in code page 936 (what book widths are measured in).
size_t Cp936Length(const std::string& utf8);
// The longest prefix of the text that takes at most maxBytes bytes in code page 936, never splitting
// a character.
std::string Cp936Prefix(const std::string& utf8, size_t maxBytes);
