#pragma once
// A small Office Open XML (WordprocessingML) writer: a document of paragraphs and tables with direct
// run and paragraph formats, named styles taken from a template or built in, one header and one footer,
// page size and margins, written as a .docx (or a .dotx template) package with libzip.
//
// Lengths are twentieths of a point (twips) unless a name says otherwise. Nothing here throws to its
// caller for a file problem: the file operations return false with a message.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace docx {

// Character formats; an unset member inherits from the paragraph's style.
struct RunProps {
    std::optional<std::string> ascii, hAnsi, eastAsia, cs;  // font names by script
    std::optional<double> sizePt;
    std::optional<bool> bold, italic, superscript;
    std::optional<int> underline;    // 0 none, 1 single, 3 double, 4 dotted (Word's codes)
    std::optional<uint32_t> colorRgb;  // 0xRRGGBB; with the high byte set (or unset) automatic
    // Members set in other override the ones here.
    void MergeFrom(const RunProps& other);
    bool Empty() const;
    bool operator==(const RunProps&) const = default;
};

// Paragraph formats; an unset member inherits from the paragraph's style.
struct ParaProps {
    std::optional<std::string> styleId;
    std::optional<int> alignment;     // 0 left, 1 centre, 2 right, 3 justified
    std::optional<int> outlineLevel;  // 0..8 heading levels, 9 body text
    // Line spacing: rule "auto" with line in 240ths of a line, or "exact"/"atLeast" in twips.
    std::optional<std::string> lineRule;
    std::optional<int> line;
    std::optional<int> firstLine, left, right;  // indents; a negative first line is a hanging indent
    void MergeFrom(const ParaProps& other);
    bool operator==(const ParaProps&) const = default;
};

struct Run {
    enum Kind { Text, Tab, LineBreak, PageBreak, ColumnBreak, Field };
    Kind kind = Text;
    std::string text;  // the text, or the field code (e.g. "PAGE")
    RunProps props;
};

struct Paragraph {
    ParaProps props;
    std::vector<Run> runs;
    bool Empty() const { return runs.empty(); }
    // The plain text of the runs (tabs as '\t', breaks as '\n', fields as their code in braces).
    std::string PlainText() const;
};

struct Border {
    std::string style = "nil";  // OOXML border value: nil, single, thinThickSmallGap, ...
    int eighthsPt = 0;          // w:sz, in eighths of a point
};

struct Cell {
    std::vector<Paragraph> paragraphs = std::vector<Paragraph>(1);
    int gridSpan = 1;
    int vMerge = 0;  // 0 none, 1 first cell of a vertical merge, 2 continued
    std::optional<std::string> vAlign;  // top, center, bottom
};

struct Table {
    enum BorderIndex { Top, Left, Bottom, Right, InsideH, InsideV };
    std::vector<std::vector<Cell>> rows;
    std::array<Border, 6> borders;
    std::optional<std::string> jc;  // row alignment: left, center, right
    std::string widthType = "auto";  // auto, pct (fiftieths of a percent) or dxa (twips)
    int width = 0;
    bool autofit = true;
    // Formats given to the whole table (applied beneath each cell's own formats).
    RunProps cellRun;
    ParaProps cellPara;
    int GridColumns() const;  // the widest row, counting spans
};

using Block = std::variant<Paragraph, Table>;

struct PageSetup {
    int width = 11906, height = 16838;  // A4
    int top = 1440, bottom = 1440, left = 1800, right = 1800;
    int header = 851, footer = 992;
};

// One style of a styles part, as far as the writer needs it.
struct StyleInfo {
    std::string id, name, type;
    std::vector<std::string> aliases;
    bool isDefault = false;
};

// A style to be written into a styles part.
struct StyleDef {
    std::string id, name;
    std::string type = "paragraph";
    std::string basedOn, next;
    bool isDefault = false;
    ParaProps para;
    RunProps run;
};

// A whole styles part: the document defaults and the styles.
std::string StylesXml(const RunProps& defaultRun, const ParaProps& defaultPara,
                      const std::vector<StyleDef>& styles);

// Reads the styles of a styles part (w:styles); tolerant of what it does not know.
std::vector<StyleInfo> ParseStyles(const std::string& stylesXml);

// Escapes text for XML content and attributes; characters that XML cannot carry (control characters
// other than tab, line feed and carriage return, and broken UTF-8) become U+FFFD.
std::string XmlEscape(const std::string& text);

class Document {
public:
    std::vector<Block> body;
    std::vector<Paragraph> header, footer;  // empty: no header or footer part
    PageSetup page;
    std::string stylesXml;  // the whole styles part
    bool isTemplate = false;  // written as a .dotx template

    std::string DocumentXml() const;
    std::string HeaderXml() const;
    std::string FooterXml() const;
    // Writes the package; on failure returns false with a message in error: where the file could not be
    // written, the message of its file error, naming the path and the reason. The file is written
    // through a temporary file beside it (WriteFileReplacing), so an old file survives a failure and a
    // symbolic link stays. *declined (where given) tells a file not written because the user answered
    // 否 (IsDeclinedWrite).
    bool Save(const std::string& path, std::string* error = nullptr, bool* declined = nullptr) const;
};

// Reads one part of a zip package (e.g. "word/styles.xml"); false with a message when the package
// cannot be opened or holds no such part.
bool ReadPackagePart(const std::string& packagePath, const std::string& partName, std::string& out,
                     std::string* error = nullptr);

}  // namespace docx
