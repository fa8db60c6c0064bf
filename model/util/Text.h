#pragma once
// Text helpers shared by the model, the books and the shell: number parsing and formatting in the
// C locale, path parts, splitting, and padding to book widths.
//
// Texts are UTF-8. Widths and cuts for the books are measured in code-page-936 bytes (one for ASCII,
// two for a Chinese character), the unit the books' fixed-width tables were laid out in, and a cut
// never splits a character.
#include <string>
#include <vector>

#include "platform/FormatC.h"  // FormatC: printf-style formatting in the C locale

// The decimal integer at the start of the text (leading white space, sign, digits; 0 when none).
// Values beyond the int range are clamped.
int StrToInt(const std::string& text);
// The number at the start of the text (leading white space, C-locale syntax; 0 when none).
double StrToDouble(const std::string& text);
// Index of the first element equal to the text (exact comparison), -1 when none.
int FindString(const std::string& text, const std::vector<std::string>& list);
// "%lf" of x without trailing zeros after the point, and without a trailing point:
// 1.5 -> "1.5", 2.0 -> "2", 10.0 -> "10". A number as the editors show it (pile positions in their
// edits, lists and the plan's labels).
std::string FormatTrimmed(double x);
// x with exactly n decimals (rounded as RoundToDecimals) when n > 0; with n <= 0 the shortest text
// of "%f" (2.5, 0 -> "2.5"). At most six significant decimals, the rest are zeros.
std::string FormatFixed(double x, int n);

// Path parts; both "/" and "\" separate folders.
// The part up to and including the last separator; empty when there is none.
std::string GetPathDir(const std::string& path);
// From the last point of the file name to the end, the point included; empty when there is none.
std::string GetPathExt(const std::string& path);
// The file name without its extension; empty when the last point lies before the last separator.
std::string GetPathTitle(const std::string& path);

// Splits the text (trimmed of white space at both ends) at every occurrence of the delimiter; empty
// parts are dropped with skipEmpty. A delimiter at the very end ends the last part and adds no
// empty one. An empty delimiter gives the whole text as its one part. Returns the number of parts.
int SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& parts,
                bool skipEmpty);
// The same, with any one of the characters of `delimiters` as the delimiter.
int SplitStringAny(const std::string& text, const std::string& delimiters, std::vector<std::string>& parts,
                   bool skipEmpty);
// The lines of a text, LF and CR LF alike (a final line end adds no empty line); line k is at index
// k - 1.
std::vector<std::string> SplitTextLines(const std::string& text);

// The number of bytes the text takes in code page 936: the width the books measure.
size_t TextWidth(const std::string& text);
// The longest start of the text that is at most `width` bytes wide, never splitting a character.
std::string CutToWidth(const std::string& text, int width);
// The text fitted to exactly `width` bytes (code page 936): a wider text is cut (never inside a
// character; when a character does not fit, one fill character takes its place); a narrower one gets
// fill characters: mode 0 behind, mode 1 in front, any other mode centred with the odd one in front.
// width <= 0 gives an empty text. `fill` is an ASCII character.
std::string PadString(const std::string& text, int width, int mode = 0, char fill = ' ');
