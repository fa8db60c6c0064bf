#pragma once
// Pieces every calculation book writes the same way: the base title, printf-style lines and bar labels.
#include <string>

class CUnicodeTextFile;

namespace book {

// The program's base title at the head of every book.
constexpr const char* kBaseTitle = "Ostrelv3.0(Korvi)";

// printf-style text (C locale) written to the book; nothing when no file is given.
void Write(CUnicodeTextFile* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The bar label of a suggestion: the count (when above 0), "HA" (design code 1) or "Φ", then the
// diameter in mm (when above 0).
std::string FormatBarDesignation(int code, int count, int diameter);

}  // namespace book
