// The named styles of the program's Word documents and its two default templates.
#include "output/MSWord.h"

namespace {

// Builds run formats with one face for East Asian text and another shared by the ascii, hAnsi and
// complex-script slots, so Chinese and Latin characters in one run can differ.
docx::RunProps Fonts(const std::string& eastAsia, const std::string& latin, double size, bool bold) {
    docx::RunProps r;
    r.eastAsia = eastAsia;
    r.ascii = r.hAnsi = r.cs = latin;
    r.sizePt = size;
    r.bold = bold;
    return r;
}

docx::ParaProps Para(int alignment, int outline, const char* rule, int line, int firstLine) {
    docx::ParaProps p;
    p.alignment = alignment;
    p.outlineLevel = outline;
    p.lineRule = rule;
    p.line = line;
    // A zero firstLine is skipped, so the ParaProps default stays instead of an explicit zero
    // indent.
    if (firstLine) p.firstLine = firstLine;
    return p;
}

}  // namespace

// Any language other than 1 gets the Chinese set, so an unknown code still yields usable styles.
std::string DefaultWordStylesXml(int language) {
    // Chinese documents set Latin text in 宋体 too; French ones in Times New Roman with Arial headings.
    const bool french = language == 1;
    const std::string cn = "宋体";
    const std::string body = french ? "Times New Roman" : cn;
    const std::string head = french ? "Arial" : "黑体";
    const std::string headEa = "黑体";
    const double bodySize = french ? 11 : 12;

    std::vector<docx::StyleDef> styles;
    docx::StyleDef normal;
    normal.id = "Normal";
    normal.name = "Normal";
    normal.isDefault = true;
    normal.para = Para(3, 9, "auto", 240, 0);
    normal.run = Fonts(cn, body, bodySize, false);
    styles.push_back(normal);

    // Heading sizes by level: 16 pt, 14 pt, then 12 pt for levels three and four.
    const double headSizes[4] = {16, 14, 12, 12};
    for (int level = 0; level < 4; ++level) {
        docx::StyleDef h;
        // Ids run TsHeading1 to TsHeading4 while outline levels run 0 to 3; each names TsBody0 as
        // its next style, so typing on after a heading returns to body text.
        h.id = "TsHeading" + std::to_string(level + 1);
        h.name = "第" + std::to_string(level + 1) + "级标题";
        h.basedOn = "Normal";
        h.next = "TsBody0";
        h.para = Para(level == 0 ? 1 : 0, level, "auto", 360, 0);
        h.run = Fonts(headEa, head, headSizes[level], true);
        styles.push_back(h);
    }
    docx::StyleDef body0;
    body0.id = "TsBody0";
    body0.name = "正文0";
    body0.basedOn = "Normal";
    body0.para = Para(3, 9, "auto", 360, 480);
    body0.run = Fonts(cn, body, bodySize, false);
    styles.push_back(body0);

    docx::StyleDef text;
    text.id = "TsTableText";
    text.name = "表格文字";
    text.basedOn = "Normal";
    // The exact rule fixes the line height at the given value whatever the font size.
    text.para = Para(1, 9, "exact", 240, 0);
    text.run = Fonts(cn, french ? "Arial" : cn, 9, false);
    styles.push_back(text);

    docx::StyleDef title;
    title.id = "TsTableTitle";
    title.name = "表格标题";
    title.basedOn = "Normal";
    title.next = "Normal";
    title.para = Para(1, 9, "auto", 360, 0);
    title.run = Fonts(headEa, head, 10.5, true);
    styles.push_back(title);

    docx::StyleDef table;
    table.id = "TableNormal";
    table.name = "Normal Table";
    table.type = "table";
    table.isDefault = true;
    styles.push_back(table);

    // The default paragraph style is "正文" in the Chinese names of the word processor.
    std::string xml = docx::StylesXml(Fonts(cn, body, bodySize, false), docx::ParaProps(), styles);
    // The closing quote keeps "Normal Table" from matching; without the anchor the XML is returned
    // unchanged.
    const std::string anchor = "<w:name w:val=\"Normal\"/>";
    size_t at = xml.find(anchor);
    if (at != std::string::npos) xml.insert(at + anchor.size(), "<w:aliases w:val=\"正文\"/>");
    return xml;
}

const char* DefaultWordTemplateName(int language) {
    return language == 1 ? "下部结构计算书模板_FR.dotx" : "下部结构计算书模板_CN.dotx";
}

// The template holds the styles and a body of one empty paragraph; success and error text come
// from Save.
bool WriteDefaultWordTemplate(const std::string& path, int language, std::string* error) {
    docx::Document doc;
    doc.isTemplate = true;
    doc.stylesXml = DefaultWordStylesXml(language);
    doc.body.emplace_back(docx::Paragraph());
    return doc.Save(path, error);
}
