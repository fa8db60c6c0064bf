/*
 * Turns an in-memory document model of paragraphs, runs, tables, styles, page settings, header and
 * footer into WordprocessingML text, and packs those XML parts into a zip package. Document::Save
 * is the path through it all: it builds the content-type list, the relationship parts, the body
 * via DocumentXml, which calls ParagraphXml and TableXml, which call the property writers, plus
 * styles, settings and the optional header and footer. It then compresses them in memory and hands
 * the bytes to WriteFileReplacing. The same relationship ids ("rIdHeader1", "rIdFooter1") are
 * written both by DocumentXml and by Save, so the two must change together. For reading,
 * ReadPackagePart pulls one part out of an existing package, and ParseStyles scans a styles part
 * with small string-search helpers rather than a full XML parser.
 */
#include "platform/docx/Docx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace docx {

namespace {

// XML declaration placed at the start of every generated part.
const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Namespace URI bound to the w: prefix in each WordprocessingML part.
const char* const kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Namespace URI bound to the r: prefix, needed by the header and footer references in sectPr.
const char* const kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Decimal text of v; 32 bytes hold any long long with its sign.
std::string Int(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}

// Six uppercase hex digits of the low 24 bits only, so 0x1A2B gives "001A2B" and any high byte is
// dropped.
std::string Hex6(uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buf;
}

// Writes one attribute with a leading space and the value escaped; the value is always inside
// double quotes, which is why XmlEscape escapes '"' but not the apostrophe.
std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlEscape(value) + "\"";
}

// True gives the bare element ("<w:b/>"); false writes w:val="0" explicitly, so a false value
// switches off a setting a style or default would otherwise turn on.
std::string OnOff(const char* tag, bool on) {
    return on ? std::string("<w:") + tag + "/>" : std::string("<w:") + tag + " w:val=\"0\"/>";
}

// Emits only the properties that are set, so an all-empty RunProps yields an empty string, and
// callers use that to leave out the whole rPr element.
std::string RunPropsXml(const RunProps& p) {
    std::string x;
    if (p.ascii || p.hAnsi || p.eastAsia || p.cs) {
        x += "<w:rFonts";
        if (p.ascii) x += Attr("w:ascii", *p.ascii);
        if (p.eastAsia) x += Attr("w:eastAsia", *p.eastAsia);
        if (p.hAnsi) x += Attr("w:hAnsi", *p.hAnsi);
        if (p.cs) x += Attr("w:cs", *p.cs);
        x += "/>";
    }
    // Bold and italic are written for both the normal and the complex-script variant so the two
    // always agree.
    if (p.bold) x += OnOff("b", *p.bold) + OnOff("bCs", *p.bold);
    if (p.italic) x += OnOff("i", *p.italic) + OnOff("iCs", *p.italic);
    // A colour with any bit of the top byte set is written as "auto"; otherwise the low 24 bits,
    // e.g. 0x00FF8000 gives "FF8000".
    if (p.colorRgb)
        x += "<w:color w:val=\"" + ((*p.colorRgb & 0xFF000000u) ? std::string("auto") : Hex6(*p.colorRgb)) + "\"/>";
    if (p.sizePt) {
        // Sizes are stored in half points, rounded half up: 10.5 pt gives 21.5, cast to 21; 0.3 pt
        // gives 1, clamped up to 2; anything above 1638 pt clamps to 3276.
        long long half = std::clamp<long long>(static_cast<long long>(*p.sizePt * 2 + 0.5), 2, 3276);
        x += "<w:sz w:val=\"" + Int(half) + "\"/><w:szCs w:val=\"" + Int(half) + "\"/>";
    }
    if (p.underline) {
        // Code 1 and every unlisted code fall through to "single".
        const char* u = "single";
        switch (*p.underline) {
        case 0: u = "none"; break;
        case 2: u = "words"; break;
        case 3: u = "double"; break;
        case 4: u = "dotted"; break;
        default: break;
        }
        x += std::string("<w:u w:val=\"") + u + "\"/>";
    }
    // A false value writes "baseline", which cancels an inherited superscript rather than omitting
    // the element.
    if (p.superscript) x += *p.superscript ? "<w:vertAlign w:val=\"superscript\"/>" : "<w:vertAlign w:val=\"baseline\"/>";
    return x;
}

// markRun is the paragraph-mark run formatting; when empty the rPr child is left out, and an empty
// result tells the caller to omit pPr.
std::string ParaPropsXml(const ParaProps& p, const std::string& markRun) {
    std::string x;
    if (p.styleId) x += "<w:pStyle" + Attr("w:val", *p.styleId) + "/>";
    // Spacing is written only when both line and lineRule are set; either alone is dropped.
    if (p.line && p.lineRule) x += "<w:spacing w:line=\"" + Int(*p.line) + "\"" + Attr("w:lineRule", *p.lineRule) + "/>";
    if (p.firstLine || p.left || p.right) {
        x += "<w:ind";
        if (p.left) x += " w:left=\"" + Int(*p.left) + "\"";
        if (p.right) x += " w:right=\"" + Int(*p.right) + "\"";
        if (p.firstLine) {
            // A negative first-line value becomes a hanging indent with the sign removed: -360
            // gives w:hanging="360".
            if (*p.firstLine >= 0)
                x += " w:firstLine=\"" + Int(*p.firstLine) + "\"";
            else
                x += " w:hanging=\"" + Int(-*p.firstLine) + "\"";
        }
        x += "/>";
    }
    if (p.alignment) {
        static const char* const names[] = {"left", "center", "right", "both"};
        // Out-of-range codes clamp to the nearest name, so 7 gives "both" and -1 gives "left".
        int a = std::clamp(*p.alignment, 0, 3);
        x += std::string("<w:jc w:val=\"") + names[a] + "\"/>";
    }
    if (p.outlineLevel) x += "<w:outlineLvl w:val=\"" + Int(std::clamp(*p.outlineLevel, 0, 9)) + "\"/>";
    if (!markRun.empty()) x += "<w:rPr>" + markRun + "</w:rPr>";
    return x;
}

// Wraps inner content in a run, adding rPr only when there is formatting to write.
std::string TextRunXml(const std::string& rpr, const std::string& inner) {
    std::string x = "<w:r>";
    if (!rpr.empty()) x += "<w:rPr>" + rpr + "</w:rPr>";
    return x + inner + "</w:r>";
}

// Paragraph properties are the base (if any) overridden field by field by the paragraph's own, and
// each run's properties are the base run overridden by the run's; the base run is also written as
// the paragraph mark's formatting.
std::string ParagraphXml(const Paragraph& para, const RunProps* baseRun, const ParaProps* basePara) {
    ParaProps pp;
    if (basePara) pp = *basePara;
    pp.MergeFrom(para.props);
    std::string mark = baseRun ? RunPropsXml(*baseRun) : std::string();
    std::string x = "<w:p>";
    std::string ppr = ParaPropsXml(pp, mark);
    if (!ppr.empty()) x += "<w:pPr>" + ppr + "</w:pPr>";
    for (const Run& run : para.runs) {
        RunProps rp;
        if (baseRun) rp = *baseRun;
        rp.MergeFrom(run.props);
        std::string rpr = RunPropsXml(rp);
        switch (run.kind) {
        case Run::Text:
            // xml:space="preserve" keeps leading, trailing and repeated spaces in the text.
            x += TextRunXml(rpr, "<w:t xml:space=\"preserve\">" + XmlEscape(run.text) + "</w:t>");
            break;
        case Run::Tab: x += TextRunXml(rpr, "<w:tab/>"); break;
        case Run::LineBreak: x += TextRunXml(rpr, "<w:br/>"); break;
        case Run::PageBreak: x += TextRunXml(rpr, "<w:br w:type=\"page\"/>"); break;
        case Run::ColumnBreak: x += TextRunXml(rpr, "<w:br w:type=\"column\"/>"); break;
        case Run::Field:
            // The instruction is padded with a space on each side, and "1" is written as the
            // cached field result shown until the field is updated.
            x += "<w:fldSimple" + Attr("w:instr", " " + run.text + " ") + ">" +
                 TextRunXml(rpr, "<w:t>1</w:t>") + "</w:fldSimple>";
            break;
        }
    }
    return x + "</w:p>";
}

// An empty style is written as "nil"; size, spacing and colour are added only for a visible
// border, with the size clamped to 2..96 eighths of a point.
std::string BorderXml(const char* tag, const Border& b) {
    std::string x = std::string("<w:") + tag + Attr("w:val", b.style.empty() ? "nil" : b.style);
    if (b.style != "nil" && b.style != "none" && !b.style.empty())
        x += " w:sz=\"" + Int(std::clamp(b.eighthsPt, 2, 96)) + "\" w:space=\"0\" w:color=\"auto\"";
    return x + "/>";
}

// All columns get the same width: the text width by default, an absolute width for "dxa", or a
// share for "pct" in fifty-thousandths of the text width. E.g. textWidth 9000, pct 2500 gives
// 4500, and three columns give 1500 each; integer division drops any remainder.
std::string TableXml(const Table& t, int textWidth) {
    // At least one column, so an empty table still has a grid and the division below is never by
    // zero.
    int cols = std::max(1, t.GridColumns());
    int total = textWidth;
    if (t.widthType == "dxa" && t.width > 0) total = t.width;
    else if (t.widthType == "pct" && t.width > 0) total = static_cast<int>(static_cast<long long>(textWidth) * t.width / 5000);
    int colWidth = std::max(1, total / cols);

    std::string x = "<w:tbl><w:tblPr>";
    // An "auto" table writes width 0 whatever t.width holds.
    x += "<w:tblW w:w=\"" + Int(t.widthType == "auto" ? 0 : t.width) + "\"" + Attr("w:type", t.widthType) + "/>";
    if (t.jc) x += "<w:jc" + Attr("w:val", *t.jc) + "/>";
    x += "<w:tblBorders>";
    static const char* const tags[] = {"top", "left", "bottom", "right", "insideH", "insideV"};
    // Borders are written in the order of tags[], so t.borders must hold six entries in that
    // order.
    for (int i = 0; i < 6; ++i) x += BorderXml(tags[i], t.borders[i]);
    x += "</w:tblBorders>";
    x += std::string("<w:tblLayout w:type=\"") + (t.autofit ? "autofit" : "fixed") + "\"/>";
    // Fixed 108-unit left and right cell margins.
    x += "<w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar>";
    x += "<w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    for (int c = 0; c < cols; ++c) x += "<w:gridCol w:w=\"" + Int(colWidth) + "\"/>";
    x += "</w:tblGrid>";
    for (const auto& row : t.rows) {
        x += "<w:tr>";
        // Counts grid columns covered so far in this row, for the padding loop below.
        int used = 0;
        for (const Cell& cell : row) {
            // A span below 1 counts as 1, matching GridColumns; the cell width is colWidth times
            // the span.
            int span = std::max(1, cell.gridSpan);
            used += span;
            x += "<w:tc><w:tcPr><w:tcW w:w=\"" + Int(static_cast<long long>(colWidth) * span) + "\" w:type=\"dxa\"/>";
            if (span > 1) x += "<w:gridSpan w:val=\"" + Int(span) + "\"/>";
            // vMerge 1 starts a vertical merge, 2 continues one, and any other value writes
            // nothing.
            if (cell.vMerge == 1) x += "<w:vMerge w:val=\"restart\"/>";
            else if (cell.vMerge == 2) x += "<w:vMerge/>";
            if (cell.vAlign) x += "<w:vAlign" + Attr("w:val", *cell.vAlign) + "/>";
            x += "</w:tcPr>";
            // A cell must contain at least one paragraph, so an empty cell gets an empty one
            // carrying the table's cell formatting.
            if (cell.paragraphs.empty()) {
                x += ParagraphXml(Paragraph(), &t.cellRun, &t.cellPara);
            } else {
                for (const Paragraph& p : cell.paragraphs) x += ParagraphXml(p, &t.cellRun, &t.cellPara);
            }
            x += "</w:tc>";
        }
        // A short row is closed with empty cells so that the grid stays rectangular.
        for (; used < cols; ++used)
            x += "<w:tc><w:tcPr><w:tcW w:w=\"" + Int(colWidth) + "\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc>";
        x += "</w:tr>";
    }
    return x + "</w:tbl>";
}

// Builds a header or footer part under the given root element; an empty list still yields one
// empty paragraph, and no base formatting is applied.
std::string StoryXml(const char* root, const std::vector<Paragraph>& paras) {
    std::string x = kXmlHead;
    x += std::string("<w:") + root + " xmlns:w=\"" + kNsW + "\" xmlns:r=\"" + kNsR + "\">";
    if (paras.empty()) x += "<w:p/>";
    for (const Paragraph& p : paras) x += ParagraphXml(p, nullptr, nullptr);
    return x + "</w:" + root + ">";
}

// Decodes the XML entities of an attribute value.
std::string XmlUnescape(const std::string& s) {
    // An '&' with no later ';' copies the rest of the string unchanged; an unknown entity such as
    // "&nbsp;" is kept verbatim.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        size_t semi = s.find(';', i);
        if (semi == std::string::npos) {
            out += s.substr(i);
            break;
        }
        std::string ent = s.substr(i + 1, semi - i - 1);
        if (ent == "amp") out += '&';
        else if (ent == "lt") out += '<';
        else if (ent == "gt") out += '>';
        else if (ent == "quot") out += '"';
        else if (ent == "apos") out += '\'';
        else if (!ent.empty() && ent[0] == '#') {
            // Numeric references are decimal or, after 'x' or 'X', hex, and are re-encoded as
            // UTF-8: "&#233;" gives bytes C3 A9; values of 0x110000 or more add nothing.
            unsigned long cp = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X') ? std::strtoul(ent.c_str() + 2, nullptr, 16)
                                                                                  : std::strtoul(ent.c_str() + 1, nullptr, 10);
            if (cp < 0x80) out += static_cast<char>(cp);
            else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
            else if (cp < 0x10000) { out += static_cast<char>(0xE0 | (cp >> 12)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
            else if (cp < 0x110000) { out += static_cast<char>(0xF0 | (cp >> 18)); out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
        } else {
            out += s.substr(i, semi - i + 1);
        }
        // Resumes after the ';' (the loop's ++i steps past it).
        i = semi;
    }
    return out;
}

// The value of attribute name in the tag text (from '<' to '>'); empty when absent.
std::optional<std::string> TagAttr(const std::string& tag, const std::string& name) {
    // Searches every occurrence of name, since the first may be inside another attribute's name or
    // value.
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        // The name must follow whitespace, so "w:val" does not match inside "xw:val".
        bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\t' || tag[pos - 1] == '\n' || tag[pos - 1] == '\r');
        size_t p = pos + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        // Whitespace is allowed around '=', and the value may use either quote character.
        if (startOk && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                size_t end = tag.find(q, p + 1);
                // An unclosed quote gives no value at all.
                if (end == std::string::npos) return std::nullopt;
                return XmlUnescape(tag.substr(p + 1, end - p - 1));
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

// Finds the first start tag <prefix:local ...> in [from, to); returns the tag text or empty.
std::string FindTag(const std::string& xml, size_t from, size_t to, const std::string& qname) {
    // Matches must start before to, but the returned tag text may run past to if its '>' lies
    // beyond.
    size_t pos = from;
    while ((pos = xml.find("<" + qname, pos)) != std::string::npos && pos < to) {
        size_t after = pos + 1 + qname.size();
        // The name must be followed by a delimiter, so looking for "w:name" does not match
        // "<w:names".
        if (after < xml.size() && (xml[after] == ' ' || xml[after] == '/' || xml[after] == '>' || xml[after] == '\t' ||
                                   xml[after] == '\n' || xml[after] == '\r')) {
            size_t end = xml.find('>', after);
            if (end == std::string::npos) return {};
            return xml.substr(pos, end - pos + 1);
        }
        pos = after;
    }
    return {};
}

}  // namespace

// Each field set in o overwrites this one; fields unset in o leave this value as it is, so merging
// layers gives later layers priority.
void RunProps::MergeFrom(const RunProps& o) {
    if (o.ascii) ascii = o.ascii;
    if (o.hAnsi) hAnsi = o.hAnsi;
    if (o.eastAsia) eastAsia = o.eastAsia;
    if (o.cs) cs = o.cs;
    if (o.sizePt) sizePt = o.sizePt;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.superscript) superscript = o.superscript;
    if (o.underline) underline = o.underline;
    if (o.colorRgb) colorRgb = o.colorRgb;
}

// True when no property is set, by comparison with a default-constructed RunProps.
bool RunProps::Empty() const { return *this == RunProps(); }

// Same override rule as RunProps::MergeFrom: only fields set in o replace this one's.
void ParaProps::MergeFrom(const ParaProps& o) {
    if (o.styleId) styleId = o.styleId;
    if (o.alignment) alignment = o.alignment;
    if (o.outlineLevel) outlineLevel = o.outlineLevel;
    if (o.lineRule) lineRule = o.lineRule;
    if (o.line) line = o.line;
    if (o.firstLine) firstLine = o.firstLine;
    if (o.left) left = o.left;
    if (o.right) right = o.right;
}

// Tabs become '\t', fields become their instruction in braces (e.g. "{PAGE}"), and every break
// kind becomes '\n'.
std::string Paragraph::PlainText() const {
    std::string s;
    for (const Run& r : runs) {
        switch (r.kind) {
        case Run::Text: s += r.text; break;
        case Run::Tab: s += '\t'; break;
        case Run::Field: s += "{" + r.text + "}"; break;
        default: s += '\n'; break;
        }
    }
    return s;
}

// Widest row measured in grid columns, spans below 1 counted as 1; a table with no rows gives 0.
int Table::GridColumns() const {
    int cols = 0;
    for (const auto& row : rows) {
        int n = 0;
        for (const Cell& c : row) n += std::max(1, c.gridSpan);
        cols = std::max(cols, n);
    }
    return cols;
}

// ASCII control bytes other than tab, newline and CR are replaced with U+FFFD, since XML cannot
// carry them.
std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') out += "\xEF\xBF\xBD";
                else out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence is copied; anything else becomes U+FFFD.
        size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        // A sequence cut off by the end of the string is invalid.
        bool ok = len > 0 && i + len <= n;
        // Every continuation byte must match 10xxxxxx.
        for (size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (ok && len == 3) {
            unsigned cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            // Three-byte values below 0x800, in the surrogate range, or equal to U+FFFE or U+FFFF
            // are rejected.
            ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
        } else if (ok && len == 4) {
            unsigned cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            // Four-byte values must lie within 0x10000..0x10FFFF.
            ok = cp >= 0x10000 && cp <= 0x10FFFF;
        }
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only the bad lead byte is replaced; scanning resumes at the next byte, so following
            // valid text is kept.
            ++i;
        }
    }
    return out;
}

// Document defaults are always written, even when empty, and each style definition follows in the
// order given.
std::string StylesXml(const RunProps& defaultRun, const ParaProps& defaultPara, const std::vector<StyleDef>& styles) {
    std::string x = kXmlHead;
    x += std::string("<w:styles xmlns:w=\"") + kNsW + "\">";
    x += "<w:docDefaults><w:rPrDefault><w:rPr>" + RunPropsXml(defaultRun) + "</w:rPr></w:rPrDefault>";
    x += "<w:pPrDefault><w:pPr>" + ParaPropsXml(defaultPara, {}) + "</w:pPr></w:pPrDefault></w:docDefaults>";
    for (const StyleDef& s : styles) {
        x += "<w:style" + Attr("w:type", s.type);
        if (s.isDefault) x += " w:default=\"1\"";
        x += Attr("w:styleId", s.id) + ">";
        x += "<w:name" + Attr("w:val", s.name) + "/>";
        if (!s.basedOn.empty()) x += "<w:basedOn" + Attr("w:val", s.basedOn) + "/>";
        if (!s.next.empty()) x += "<w:next" + Attr("w:val", s.next) + "/>";
        // Every style is marked for the quick style gallery.
        x += "<w:qFormat/>";
        ParaProps pp = s.para;
        // The style's own id is cleared from its paragraph properties so no pStyle is written
        // inside a style definition.
        pp.styleId.reset();
        std::string ppr = ParaPropsXml(pp, {});
        // Paragraph properties are written only for paragraph styles; run properties for any type.
        if (!ppr.empty() && s.type == "paragraph") x += "<w:pPr>" + ppr + "</w:pPr>";
        std::string rpr = RunPropsXml(s.run);
        if (!rpr.empty()) x += "<w:rPr>" + rpr + "</w:rPr>";
        x += "</w:style>";
    }
    return x + "</w:styles>";
}

// Reads each style's id, type, default flag, name and aliases by string search; styles without an
// id are dropped.
std::vector<StyleInfo> ParseStyles(const std::string& xml) {
    std::vector<StyleInfo> out;
    size_t pos = 0;
    while ((pos = xml.find("<w:style", pos)) != std::string::npos) {
        size_t after = pos + 8;
        // The character after "<w:style" must be a delimiter, which skips "<w:styles" and other
        // longer names.
        if (after >= xml.size() || !(xml[after] == ' ' || xml[after] == '>' || xml[after] == '\t' || xml[after] == '\n' ||
                                     xml[after] == '\r')) {
            pos = after;
            continue;
        }
        size_t tagEnd = xml.find('>', after);
        if (tagEnd == std::string::npos) break;
        std::string tag = xml.substr(pos, tagEnd - pos + 1);
        // A self-closing style ends at its own tag; otherwise the search area ends at the next
        // closing tag, or the end of the text when none is found.
        size_t end = tag.size() >= 2 && tag[tag.size() - 2] == '/' ? tagEnd : xml.find("</w:style>", tagEnd);
        if (end == std::string::npos) end = xml.size();
        StyleInfo info;
        info.id = TagAttr(tag, "w:styleId").value_or("");
        // A missing type defaults to "paragraph", and a default flag counts as set for "1", "true"
        // or "on".
        info.type = TagAttr(tag, "w:type").value_or("paragraph");
        std::string def = TagAttr(tag, "w:default").value_or("0");
        info.isDefault = def == "1" || def == "true" || def == "on";
        // Children are sought only between this style's start tag and its end, so a following
        // style's name is never taken.
        std::string nameTag = FindTag(xml, tagEnd, end, "w:name");
        if (!nameTag.empty()) info.name = TagAttr(nameTag, "w:val").value_or("");
        std::string aliasTag = FindTag(xml, tagEnd, end, "w:aliases");
        if (!aliasTag.empty()) {
            std::string list = TagAttr(aliasTag, "w:val").value_or("");
            size_t a = 0;
            // The comma-separated alias list is split with empty items skipped: "A,,B" gives A and
            // B, and an empty list gives none.
            while (a <= list.size()) {
                size_t comma = list.find(',', a);
                if (comma == std::string::npos) comma = list.size();
                if (comma > a) info.aliases.push_back(list.substr(a, comma - a));
                a = comma + 1;
            }
        }
        if (!info.id.empty()) out.push_back(std::move(info));
        // Continues after this style, so nested text is not rescanned.
        pos = end;
    }
    return out;
}

std::string Document::DocumentXml() const {
    std::string x = kXmlHead;
    x += std::string("<w:document xmlns:w=\"") + kNsW + "\" xmlns:r=\"" + kNsR + "\"><w:body>";
    // Text width is page width minus side margins, at least 1, and is what tables size against.
    int textWidth = std::max(1, page.width - page.left - page.right);
    for (const Block& b : body) {
        if (const auto* p = std::get_if<Paragraph>(&b)) x += ParagraphXml(*p, nullptr, nullptr);
        else x += TableXml(std::get<Table>(b), textWidth);
    }
    // The body must end with a paragraph.
    if (body.empty() || std::holds_alternative<Table>(body.back())) x += "<w:p/>";
    // Header and footer references are written only when those stories are non-empty, matching the
    // parts and relationships Save adds under the same conditions.
    x += "<w:sectPr>";
    if (!header.empty()) x += "<w:headerReference w:type=\"default\" r:id=\"rIdHeader1\"/>";
    if (!footer.empty()) x += "<w:footerReference w:type=\"default\" r:id=\"rIdFooter1\"/>";
    x += "<w:pgSz w:w=\"" + Int(page.width) + "\" w:h=\"" + Int(page.height) + "\"/>";
    x += "<w:pgMar w:top=\"" + Int(page.top) + "\" w:right=\"" + Int(page.right) + "\" w:bottom=\"" + Int(page.bottom) +
         "\" w:left=\"" + Int(page.left) + "\" w:header=\"" + Int(page.header) + "\" w:footer=\"" + Int(page.footer) +
         "\" w:gutter=\"0\"/>";
    x += "</w:sectPr></w:body></w:document>";
    return x;
}

// Header and footer parts share StoryXml and differ only in the root element name.
std::string Document::HeaderXml() const { return StoryXml("hdr", header); }
std::string Document::FooterXml() const { return StoryXml("ftr", footer); }

// Returns false with a message in error on any failure; declined is cleared first and set only
// when the final file write fails in the way IsDeclinedWrite recognises.
bool Document::Save(const std::string& path, std::string* error, bool* declined) const {
    if (declined) *declined = false;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return fail("no file name");

    // Each entry is a part name inside the package and its text, added to the zip in this order.
    std::vector<std::pair<std::string, std::string>> parts;
    std::string types = kXmlHead;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    // A template uses the template main content type; otherwise the document one.
    types += std::string("<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.") +
             (isTemplate ? "template" : "document") + ".main+xml\"/>";
    types += "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
             "<Override PartName=\"/word/settings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>";
    if (!header.empty())
        types += "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
    if (!footer.empty())
        types += "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>";
    types += "</Types>";
    // The content-type list must sit at the package root under this exact name.
    parts.emplace_back("[Content_Types].xml", types);

    parts.emplace_back("_rels/.rels",
                       std::string(kXmlHead) +
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
                           "</Relationships>");
    std::string rels = std::string(kXmlHead) +
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                       "<Relationship Id=\"rIdSettings\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>";
    if (!header.empty())
        rels += "<Relationship Id=\"rIdHeader1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>";
    if (!footer.empty())
        rels += "<Relationship Id=\"rIdFooter1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" Target=\"footer1.xml\"/>";
    rels += "</Relationships>";
    // The ids given to header and footer here must equal those DocumentXml writes into sectPr.
    parts.emplace_back("word/_rels/document.xml.rels", rels);
    parts.emplace_back("word/document.xml", DocumentXml());
    parts.emplace_back("word/styles.xml",
                       stylesXml.empty() ? StylesXml(RunProps(), ParaProps(), {}) : stylesXml);
    parts.emplace_back("word/settings.xml",
                       std::string(kXmlHead) + "<w:settings xmlns:w=\"" + kNsW +
                           "\"><w:defaultTabStop w:val=\"420\"/><w:characterSpacingControl w:val=\"compressPunctuation\"/>"
                           "<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
                           "</w:settings>");
    if (!header.empty()) parts.emplace_back("word/header1.xml", HeaderXml());
    if (!footer.empty()) parts.emplace_back("word/footer1.xml", FooterXml());

    // The package is made in memory and written through a temporary file beside the path that takes
    // the path's place only when written whole (WriteFileReplacing): a failure leaves the old file.
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!buffer) {
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    // An extra reference keeps the buffer alive after zip_close, so the finished archive can be
    // read back from it; bufferGuard drops that reference on every return.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> bufferGuard(buffer, zip_source_free);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    if (!z) {
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    zip_error_fini(&ze);
    for (const auto& [name, data] : parts) {
        // The source points at the strings in parts without copying, so parts must outlive the
        // archive until zip_close.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src) {
            std::string why = zip_strerror(z);
            zip_discard(z);
            return fail(why);
        }
        zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // A source that zip_file_add refused is still owned here and is freed.
            zip_source_free(src);
            std::string why = zip_strerror(z);
            zip_discard(z);
            return fail(why);
        }
        // Each part is deflated, and a fixed timestamp makes the entries independent of when Save
        // runs.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), 315532800 + 86400, 0);  // fixed: 1980-01-02
    }
    // zip_close is where the archive is written into the memory buffer; after it succeeds z is
    // gone and only buffer holds the bytes.
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        zip_discard(z);
        return fail(why);
    }
    std::string bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    // The buffer must report its size and be reopened for reading before its bytes can be copied
    // out.
    if (zip_source_stat(buffer, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0)
        return fail(zip_error_strerror(zip_source_error(buffer)));
    bytes.resize(static_cast<size_t>(st.size));
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    // A short read is treated as failure, so only a complete archive reaches the disk.
    if (read < 0 || static_cast<zip_uint64_t>(read) != st.size)
        return fail(zip_error_strerror(zip_source_error(buffer)));
    try {
        WriteFileReplacing(path, [&bytes](CFile& file) { file.Write(bytes.data(), bytes.size()); });
    } catch (const CFileException& e) {
        // Write errors come as exceptions from WriteFileReplacing and are turned into the
        // false-plus-message result.
        if (declined) *declined = IsDeclinedWrite(e);
        return fail(e.GetErrorMessage());
    }
    return true;
}

// On success out holds the whole part; on any failure out is left unchanged and error, when given,
// gets a message.
bool ReadPackagePart(const std::string& packagePath, const std::string& partName, std::string& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Only a regular file is read, and never waited on (a named pipe in the template's place).
    struct stat info {};
    // The stat check runs before open, so a non-regular path is rejected without opening it; a
    // failed stat falls through and lets open report the error.
    if (stat(packagePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail("not a regular file");
    // O_NONBLOCK keeps open from blocking if the path is a named pipe.
    const int fd = ::open(packagePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // The descriptor is checked again, since the path may have changed between stat and open.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    // Blocking mode is restored once the file is known to be regular, so reads behave normally.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int zerr = 0;
    zip_t* z = zip_fdopen(fd, 0, &zerr);  // owns the descriptor once it opened
    if (!z) {
        ::close(fd);
        zip_error_t ze;
        zip_error_init_with_code(&ze, zerr);
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    // Closing the archive on every return also closes the descriptor it now owns.
    std::unique_ptr<zip_t, int (*)(zip_t*)> guard(z, zip_close);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, partName.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return fail("no part " + partName);
    const zip_uint64_t kMaxPart = 64u << 20;  // a styles or document part of a sane package
    // The limit is 64 MiB (67108864 bytes); a larger part is refused before any memory is
    // allocated for it.
    if (st.size > kMaxPart) return fail("part too large: " + partName);
    zip_file_t* f = zip_fopen(z, partName.c_str(), 0);
    if (!f) return fail(zip_strerror(z));
    std::string data(static_cast<size_t>(st.size), '\0');
    // An empty part is not read; it gives an empty string and counts as success.
    zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) return fail("cannot read part " + partName);
    out = std::move(data);
    return true;
}

}  // namespace docx
