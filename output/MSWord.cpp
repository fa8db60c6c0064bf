/*
 * Builds Word documents in memory as a docx::Document, behind the CMS_Word calls a report writer
 * makes, instead of driving a running word processor. Start resets the state. NewDocument loads
 * the styles from a template's word/styles.xml (or the built-in ones), begins the body with one
 * empty paragraph, and keeps the file name to be written at the first Save. Typing and formatting
 * act at a cursor made of the story (body, header or footer), an optional selected table or cell,
 * and the run properties in m_font for the next text. Tables are numbered from 1 through m_tables,
 * which holds their places in the body. At destruction, a document still visible is handed to the
 * viewer set by SetViewer, through a private temporary copy when it has no file of its own.
 */
#include "output/MSWord.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/Prompt.h"
#include "platform/TempFiles.h"
#include "output/VxDebug.h"

namespace {

// Guards the viewer function. The destructor copies the function out under this lock and calls the
// copy after releasing it.
std::mutex g_viewerMutex;

// The temporary copies made to show documents that have no file of their own (one whose save failed),
// in the user's private folder (platform/TempFiles.h): the viewer may still read them while the
// program runs; they go when it ends, or at the next start after a run that was ended.
class CShownCopies {
public:
    // Runs when the function-local static ends with the program, removing every copy still listed.
    ~CShownCopies() { RemoveAll(); }
    void Add(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paths.push_back(path);
    }
    void RemoveAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& path : m_paths)
            RemoveTemp(path);
        m_paths.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_paths;
};

CShownCopies& ShownCopies()
{
    static CShownCopies copies;
    return copies;
}

std::function<void(const std::string&)>& Viewer() {
    static std::function<void(const std::string&)> viewer;
    return viewer;
}

// Converts points to twentieths of a point, rounded: 12 points give 240. Infinite or NaN results
// give 0, and the rest is clamped to ±31680, which also keeps the cast to int in range (2000
// points would be 40000).
int Twips(double points) {
    double t = std::round(points * 20.0);
    if (!std::isfinite(t)) return 0;
    return static_cast<int>(std::clamp(t, -31680.0, 31680.0));
}

// Word's colour reference (0x00BBGGRR, or the automatic colour) as the writer's RGB value; the
// automatic colour is kept with its high byte set.
uint32_t ColourToRgb(long colour) {
    // A negative value, or one with any high byte set, gives the automatic marker. Otherwise red
    // and blue swap: 16737843 = 0xFF6633 (blue FF, green 66, red 33) becomes 0x3366FF.
    if (colour < 0 || (static_cast<unsigned long>(colour) & 0xFF000000ul)) return 0xFF000000u;
    unsigned long c = static_cast<unsigned long>(colour);
    return static_cast<uint32_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// Length in bytes of the UTF-8 character that starts at s[i] (1 for a stray byte).
size_t Utf8Length(const std::string& s, size_t i) {
    // The lead byte gives the length (0xE6, which starts "桥", gives 3). A sequence cut short by
    // the end of the text, or containing a byte that is not a continuation byte, counts as one
    // byte.
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + len > s.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

// Only the letters of s are lowered, so tail must be given in lower case (".doc").
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char a = s[s.size() - tail.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != tail[i]) return false;
    }
    return true;
}

// Each "%s" is replaced by a. The inserted text is never read as a format, so a path containing
// "%" is copied as it is.
std::string Format1(const char* fmt, const std::string& a) {
    std::string out;
    for (const char* p = fmt; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += a;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The message the user reads; the writer's reason (the zip library's or the system's words) goes to
// the diagnostic log beside it.
std::string WithLoggedReason(const std::string& message, const std::string& why) {
    if (!why.empty()) theLog.Printf("%s\r\n%s\r\n", message.c_str(), why.c_str());
    return message;
}

}  // namespace

// A bare file name is looked up in "templates" beside the running executable, found through
// /proc/self/exe: "/opt/p/bin/prog" with "a.dotx" gives "/opt/p/bin/templates/a.dotx". An empty
// name, a name with a separator, or a failed readlink leaves the name unchanged.
std::string ResolveWordTemplate(const std::string& templatePath) {
    if (templatePath.empty() || templatePath.find('/') != std::string::npos ||
        templatePath.find('\\') != std::string::npos)
        return templatePath;
    char buf[4096];
    // readlink writes no terminating zero; the count it returns is used as the length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return templatePath;
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/')) + "/templates/" + templatePath;
}

CMS_Word::CMS_Word() = default;

CMS_Word::~CMS_Word() {
    // A document left visible is handed to the viewer (Word would stay open showing it).
    if (!IsReady() || !m_visible) return;
    // The catch-all keeps every exception inside the destructor.
    try {
        // An unsaved document that was given a name at the start is written first, so the viewer
        // shows that file.
        if (m_path.empty() && !m_pendingPath.empty()) Save();
        std::string shown = m_path;
        if (shown.empty()) {
            // The copy is the program's own, a name the user does not know: that it cannot be written
            // is for the log (the user has been told of the save that failed); the writer leaves no part
            // of it behind.
            shown = NewPrivateCopy(".docx");
            if (shown.empty()) {
                theLog.Printf("Word文档的临时副本无法建立：没有只供本用户使用的临时文件夹\r\n");
                return;
            }
            std::string error;
            if (!m_doc.Save(shown, &error)) {
                RemoveTemp(shown);
                theLog.Printf("Word文档的临时副本%s无法写入：%s\r\n", shown.c_str(), error.c_str());
                return;
            }
            ShownCopies().Add(shown);
        }
        std::function<void(const std::string&)> viewer;
        {
            std::lock_guard<std::mutex> lock(g_viewerMutex);
            // Calling the copy without the lock held means a viewer that calls SetViewer does not
            // deadlock on this mutex.
            viewer = Viewer();
        }
        if (viewer)
            viewer(shown);
        else
            theLog.Printf("Word文档 %s 已生成（没有设置显示程序）\r\n", shown.c_str());
    } catch (...) {
    }
}

void CMS_Word::RemoveShownCopies() { ShownCopies().RemoveAll(); }

void CMS_Word::SetViewer(std::function<void(const std::string&)> viewer) {
    std::lock_guard<std::mutex> lock(g_viewerMutex);
    Viewer() = std::move(viewer);
}

void CMS_Word::ReleaseAll() {
    // Clears the document, the selection, the fonts and the names; m_visible is left for the
    // caller to set.
    m_started = false;
    m_hasDocument = false;
    m_doc = docx::Document();
    m_styles.clear();
    m_tables.clear();
    m_path.clear();
    m_pendingPath.clear();
    m_story = Story::Main;
    m_selTable = m_selRow = m_selColumn = 0;
    m_wholeTable = false;
    m_font = docx::RunProps();
    m_mainFont = docx::RunProps();
}

bool CMS_Word::Start(bool visible, bool newDocument, const std::string& path, const std::string& templatePath) {
    ReleaseAll();
    m_started = true;  // the writer is its own word processor: starting cannot fail
    m_visible = visible;
    if (newDocument) return NewDocument(path, templatePath);
    return true;
}

bool CMS_Word::NewDocument(const std::string& path, const std::string& templatePath) {
    if (!m_started) return false;
    try {
        m_doc = docx::Document();
        m_tables.clear();
        m_path.clear();
        m_pendingPath.clear();
        m_story = Story::Main;
        m_selTable = m_selRow = m_selColumn = 0;
        m_wholeTable = false;
        m_font = docx::RunProps();
        m_mainFont = docx::RunProps();
        std::string styles;
        if (!templatePath.empty()) {
            std::string error;
            // A template that cannot be read, or whose styles.xml yields no style, is reported to
            // the user and the built-in styles take its place. Either way, m_styles is parsed from
            // the XML actually used.
            if (!docx::ReadPackagePart(ResolveWordTemplate(templatePath), "word/styles.xml", styles, &error) ||
                docx::ParseStyles(styles).empty()) {
                PromptMessage(WithLoggedReason(Format1("无法读取Word模板文件“%s”，文档将使用程序内置的样式。", templatePath),
                                               error),
                              MB_OK | MB_ICONWARNING);
                styles.clear();
            }
        }
        if (styles.empty()) styles = DefaultWordStylesXml(0);
        m_doc.stylesXml = styles;
        m_styles = docx::ParseStyles(styles);
        // The body starts with an empty paragraph for the first text to go into.
        m_doc.body.emplace_back(docx::Paragraph());
        m_hasDocument = true;
        // Written at the first Save, whole: a document begun and never finished leaves the file before it.
        m_pendingPath = path;
        return true;
    } catch (...) {
        m_hasDocument = false;
        return false;
    }
}

void CMS_Word::SetVisible(bool visible) {
    if (!IsReady()) return;
    m_visible = visible;
}

void CMS_Word::SaveAs(const std::string& path) {
    if (!IsReady() || path.empty()) return;
    // Cleared before writing, so a start name that fails is not tried again by Save.
    m_pendingPath.clear();
    // The writer makes Office Open XML documents: a name in the old ".doc" form gets the ".docx" ending.
    std::string target = path;
    // The test ignores case: "r.DOC" becomes "r.DOCx".
    if (EndsWithNoCase(target, ".doc")) target += "x";
    std::string error;
    bool ok = false, declined = false;
    try {
        ok = m_doc.Save(target, &error, &declined);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
    }
    if (ok) {
        // m_path changes only on success, and later Saves rewrite this file.
        m_path = target;
    } else if (declined) {
        // The user answered 否: told as a notice of what was not done.
        PromptMessage(error, MB_OK | MB_ICONINFORMATION);
    } else if (error.find("“" + target + "”") != std::string::npos) {
        // A file error names the document and says why.
        PromptMessage("无法保存Word文档：" + error, MB_OK | MB_ICONERROR);
    } else {
        PromptMessage(WithLoggedReason(Format1("无法保存Word文档“%s”！", target), error), MB_OK | MB_ICONERROR);
    }
}

void CMS_Word::Save() {
    if (!IsReady()) return;
    // The name given at the start is tried once: a failure is told once, later Saves have nowhere to go.
    if (m_path.empty() && !m_pendingPath.empty()) {
        const std::string path = m_pendingPath;
        SaveAs(path);
        return;
    }
    // Without a pending name or a saved path there is nowhere to write.
    if (m_path.empty()) return;
    SaveAs(m_path);
}

void CMS_Word::SaveAndQuit() {
    if (!IsReady()) return;
    Save();
    ReleaseAll();
    // With visible off, the destructor hands nothing to the viewer.
    m_visible = false;
}

// ---- selection ----

std::vector<docx::Paragraph>* CMS_Word::StoryParagraphs() {
    // Header and footer get at least one paragraph, and a selected cell gives its own paragraphs.
    // The body is a list of blocks (paragraphs and tables), not of paragraphs, so it is signalled
    // by nullptr.
    if (m_story == Story::Header) {
        if (m_doc.header.empty()) m_doc.header.emplace_back();
        return &m_doc.header;
    }
    if (m_story == Story::Footer) {
        if (m_doc.footer.empty()) m_doc.footer.emplace_back();
        return &m_doc.footer;
    }
    if (m_selTable > 0 && !m_wholeTable) {
        if (docx::Cell* cell = CellAt(m_selTable, m_selRow, m_selColumn)) {
            if (cell->paragraphs.empty()) cell->paragraphs.emplace_back();
            return &cell->paragraphs;
        }
    }
    return nullptr;  // the body: its last paragraph
}

docx::Paragraph& CMS_Word::CurrentParagraph() {
    if (auto* list = StoryParagraphs()) return list->back();
    // In the body, any table selection is left, and a paragraph is appended when the body is empty
    // or ends with a table. The returned reference is therefore a paragraph, and it stays valid
    // until the body changes.
    LeaveTable();
    if (m_doc.body.empty() || !std::holds_alternative<docx::Paragraph>(m_doc.body.back()))
        m_doc.body.emplace_back(docx::Paragraph());
    return std::get<docx::Paragraph>(m_doc.body.back());
}

void CMS_Word::LeaveTable() {
    // Only a table selection in the body is left; the body font saved on entering the table is
    // restored.
    if (m_story == Story::Main && m_selTable > 0) {
        m_selTable = m_selRow = m_selColumn = 0;
        m_wholeTable = false;
        m_font = m_mainFont;
    }
}

void CMS_Word::SeekView(Story story) {
    if (m_story == story) return;
    // Leaving the body saves its font. Header and footer start each visit with default run
    // properties, and returning to the body restores its saved font.
    if (m_story == Story::Main) {
        LeaveTable();
        m_mainFont = m_font;
    }
    m_story = story;
    m_font = story == Story::Main ? m_mainFont : docx::RunProps();
}

void CMS_Word::SelectCell(int table, int row, int column) {
    // The cell is checked before anything changes, so a missing cell leaves the selection and the
    // text as they are.
    if (!CellAt(table, row, column)) return;
    SeekView(Story::Main);
    // The font is saved only when coming from outside a table, so moving from cell to cell does
    // not store a cell's font as the body's.
    if (m_selTable == 0) m_mainFont = m_font;
    m_selTable = table;
    m_selRow = row;
    m_selColumn = column;
    m_wholeTable = false;
    m_font = docx::RunProps();
    // Selecting the cell's range and typing replaces what the cell held.
    docx::Cell* cell = CellAt(table, row, column);
    docx::ParaProps keep = cell->paragraphs.empty() ? docx::ParaProps() : cell->paragraphs.front().props;
    cell->paragraphs.assign(1, docx::Paragraph());
    cell->paragraphs.front().props = keep;
}

void CMS_Word::SelectTable(int table) {
    if (!TableAt(table)) return;
    SeekView(Story::Main);
    if (m_selTable == 0) m_mainFont = m_font;
    m_selTable = table;
    m_selRow = m_selColumn = 0;
    m_wholeTable = true;
    m_font = docx::RunProps();
}

void CMS_Word::AppendText(std::vector<docx::Paragraph>& paras, const std::string& text, const docx::RunProps& font) {
    if (paras.empty()) paras.emplace_back();
    // Consecutive text with the same properties joins the last text run: typing "a" then "b" in
    // one font leaves a single run "ab".
    auto add = [&](docx::Run::Kind kind, std::string s) {
        docx::Paragraph& p = paras.back();
        if (kind == docx::Run::Text && !p.runs.empty() && p.runs.back().kind == docx::Run::Text &&
            p.runs.back().props == font) {
            p.runs.back().text += s;
            return;
        }
        docx::Run r;
        r.kind = kind;
        r.text = std::move(s);
        r.props = font;
        p.runs.push_back(std::move(r));
    };
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) add(docx::Run::Text, std::move(pending));
        pending.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // CR, LF and CR LF each start one paragraph, so "a\r\nb" puts "a" and "b" in two
        // paragraphs.
        if (c == '\r' || c == '\n') {
            flush();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            docx::Paragraph next;
            next.props = paras.back().props;  // a new paragraph continues the formats of the last
            paras.push_back(std::move(next));
        } else if (c == '\t') {
            flush();
            add(docx::Run::Tab, {});
        } else if (c == '\v') {
            flush();
            add(docx::Run::LineBreak, {});
        } else if (c == '\f') {
            flush();
            add(docx::Run::PageBreak, {});
        } else {
            pending += c;
        }
    }
    flush();
}

docx::Table* CMS_Word::TableAt(int table) {
    // Table numbers start at 1, and the body index must still hold a table; otherwise the result
    // is nullptr.
    if (table < 1 || static_cast<size_t>(table) > m_tables.size()) return nullptr;
    size_t idx = m_tables[static_cast<size_t>(table) - 1];
    if (idx >= m_doc.body.size()) return nullptr;
    return std::get_if<docx::Table>(&m_doc.body[idx]);
}

docx::Cell* CMS_Word::CellAt(int table, int row, int column) {
    docx::Table* t = TableAt(table);
    if (!t || row < 1 || static_cast<size_t>(row) > t->rows.size()) return nullptr;
    auto& r = t->rows[static_cast<size_t>(row) - 1];
    // Columns count the row's cells, so after a merge along a row, the cells that followed the
    // merge have lower column numbers.
    if (column < 1 || static_cast<size_t>(column) > r.size()) return nullptr;
    return &r[static_cast<size_t>(column) - 1];
}

// ---- text ----

void CMS_Word::TypeText(const std::string& text) {
    if (!IsReady() || text.empty()) return;
    try {
        // With the whole table selected, text goes after the table in the body.
        if (m_story == Story::Main && m_wholeTable) LeaveTable();
        if (auto* list = StoryParagraphs()) {
            AppendText(*list, text, m_font);
            return;
        }
        // Main story: text goes into the body's last paragraph; paragraph marks add paragraphs.
        docx::Paragraph& last = CurrentParagraph();
        std::vector<docx::Paragraph> tmp;
        tmp.push_back(std::move(last));
        m_doc.body.pop_back();
        AppendText(tmp, text, m_font);
        for (auto& p : tmp) m_doc.body.emplace_back(std::move(p));
    } catch (...) {
    }
}

void CMS_Word::MoveToEnd(bool newLine) {
    if (!IsReady()) return;
    if (m_story == Story::Main) {
        LeaveTable();
        // Called for its effect: a body that ends with a table gets a paragraph behind it.
        CurrentParagraph();
    }
    if (newLine) TypeText("\r\n");
}

void CMS_Word::InsertBreak(int type) {
    if (!IsReady() || type <= 1) return;
    docx::Run::Kind kind;
    switch (type) {
    case 3: return;  // a continuous section break starts no new page
    case 6: case 9: case 10: case 11: kind = docx::Run::LineBreak; break;
    case 8: kind = docx::Run::ColumnBreak; break;
    default: kind = docx::Run::PageBreak; break;  // 7 page break; 2, 4, 5 section breaks on a new page
    }
    // The break run carries the current font and goes into the current paragraph of the story.
    docx::Run r;
    r.kind = kind;
    r.props = m_font;
    CurrentParagraph().runs.push_back(std::move(r));
}

// "^" raises the one character after it. For example, "10^-^5" types "10", then raises "-" (typed
// as "−"), then raises "5". "^^" gives a plain caret, text after the last caret is typed plainly,
// and Utf8Length keeps a multi-byte character whole.
void CMS_Word::WriteCaretText(const std::string& text) {
    if (!IsReady()) return;
    size_t i = 0;
    while (i < text.size()) {
        size_t caret = text.find('^', i);
        if (caret == std::string::npos) break;
        std::string piece = text.substr(i, caret - i);
        std::string c;
        size_t next = caret + 1;
        // A caret at the very end raises nothing.
        if (next < text.size()) {
            size_t len = Utf8Length(text, next);
            c = text.substr(next, len);
            next += len;
        }
        WriteCaretPiece(piece, c);
        i = next;
    }
    if (i < text.size()) TypeText(text.substr(i));
}

void CMS_Word::WriteCaretPiece(const std::string& piece, const std::string& c) {
    if (!IsReady()) return;
    TypeText(piece);
    if (c.empty()) return;
    if (c == "^") {
        TypeText(c);
        return;
    }
    // Superscript is merged in for the one character and merged out after it, so the other font
    // settings stay as they were.
    docx::RunProps on;
    on.superscript = true;
    ApplyFont(on);
    // A raised minus sign is the true one, as the text books print it (10^-^5: 10⁻⁵), not a hyphen.
    TypeText(c == "-" ? "−" : c);
    docx::RunProps off;
    off.superscript = false;
    ApplyFont(off);
}

// ---- formats ----

void CMS_Word::ApplyFont(const docx::RunProps& font) {
    // With the whole table selected, the properties are merged into the table's cell defaults and
    // into every run it holds. Otherwise they are merged into m_font, for the text typed next.
    if (m_story == Story::Main && m_wholeTable) {
        docx::Table* t = TableAt(m_selTable);
        if (!t) return;
        t->cellRun.MergeFrom(font);
        for (auto& row : t->rows)
            for (auto& cell : row)
                for (auto& p : cell.paragraphs)
                    for (auto& r : p.runs) r.props.MergeFrom(font);
        return;
    }
    m_font.MergeFrom(font);
}

void CMS_Word::ApplyParagraph(const docx::ParaProps& para) {
    if (m_story == Story::Main && m_wholeTable) {
        docx::Table* t = TableAt(m_selTable);
        if (!t) return;
        t->cellPara.MergeFrom(para);
        for (auto& row : t->rows)
            for (auto& cell : row)
                for (auto& p : cell.paragraphs) p.props.MergeFrom(para);
        return;
    }
    // The current paragraph of the story, or of the selected cell, takes the properties.
    CurrentParagraph().props.MergeFrom(para);
}

void CMS_Word::SetFont(double size, bool bold, bool italic, int underline, const std::string& name,
                       const std::string& nameFarEast, const std::string& nameAscii, const std::string& nameOther,
                       long colour) {
    if (!IsReady()) return;
    docx::RunProps f;
    // name sets the ASCII, high-ANSI and complex-script fonts; nameAscii and nameOther then
    // override the first two.
    if (!name.empty()) {
        f.ascii = name;
        f.hAnsi = name;
        f.cs = name;
    }
    if (!nameFarEast.empty()) f.eastAsia = nameFarEast;
    if (!nameAscii.empty()) f.ascii = nameAscii;
    if (!nameOther.empty()) f.hAnsi = nameOther;
    // A size that is zero, negative or not finite leaves the size unset, and larger sizes are
    // capped at 1638 points. Bold, italic, underline and colour are always set.
    if (size > 0 && std::isfinite(size)) f.sizePt = std::min(size, 1638.0);
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    f.colorRgb = ColourToRgb(colour);
    ApplyFont(f);
}

void CMS_Word::SetParagraphFormat(int alignment, int outlineLevel, int lineSpacingRule, double lineSpacing,
                                  double firstLineIndent, double leftIndent, double rightIndent) {
    if (!IsReady()) return;
    docx::ParaProps p;
    // Outline levels 1 to 10 become 0 to 9, and any other value leaves the level unset, as a
    // negative alignment leaves the alignment unset.
    if (outlineLevel >= 1 && outlineLevel <= 10) p.outlineLevel = outlineLevel - 1;
    if (alignment >= 0) p.alignment = std::min(alignment, 3);
    // Indents in points become twips: 24 points give 480.
    p.firstLine = Twips(firstLineIndent);
    p.left = Twips(leftIndent);
    p.right = Twips(rightIndent);
    switch (lineSpacingRule) {
    case 0: p.lineRule = "auto"; p.line = 240; break;
    case 1: p.lineRule = "auto"; p.line = 360; break;
    case 2: p.lineRule = "auto"; p.line = 480; break;
    // At-least and exact spacing take the value in points: 12 points give 240.
    case 3: p.lineRule = "atLeast"; p.line = std::max(0, Twips(lineSpacing)); break;
    case 4: p.lineRule = "exact"; p.line = std::max(0, Twips(lineSpacing)); break;
    case 5:  // multiple: the lines converted to points (12 points a line), stored in 240ths of a line
        p.lineRule = "auto";
        // For example, 1.5 lines give 18 points, stored as 360.
        p.line = std::max(0, Twips(lineSpacing * 12.0));
        break;
    default: break;
    }
    ApplyParagraph(p);
}

void CMS_Word::PageSetup(int paper, double top, double bottom, double left, double right) {
    if (!IsReady()) return;
    docx::PageSetup& pg = m_doc.page;
    // Sizes are in twips; an unknown paper code keeps the current size.
    switch (paper) {
    case 2: pg.width = 12240; pg.height = 15840; break;  // letter
    case 4: pg.width = 12240; pg.height = 20160; break;  // legal
    case 6: pg.width = 16838; pg.height = 23811; break;  // A3
    case 7: pg.width = 11906; pg.height = 16838; break;  // A4
    case 9: pg.width = 8391; pg.height = 11906; break;   // A5
    case 11: pg.width = 10318; pg.height = 14570; break; // B5
    default: break;
    }
    // Margins are in points and never negative: 72 points give 1440.
    pg.top = std::max(0, Twips(top));
    pg.bottom = std::max(0, Twips(bottom));
    pg.left = std::max(0, Twips(left));
    pg.right = std::max(0, Twips(right));
}

void CMS_Word::ApplyStyleByName(const std::string& name) {
    const docx::StyleInfo* found = nullptr;
    // An exact name match comes first, and among equal names the last one wins. Next comes an
    // alias, then, for "正文" or "Normal", the default paragraph style.
    for (const auto& s : m_styles)
        if (s.name == name) found = &s;
    if (!found) {
        for (const auto& s : m_styles)
            if (std::find(s.aliases.begin(), s.aliases.end(), name) != s.aliases.end()) found = &s;
    }
    if (!found && (name == "正文" || name == "Normal")) {
        for (const auto& s : m_styles)
            if (s.isDefault && s.type == "paragraph") found = &s;
    }
    if (!found) return;  // a style the template does not hold leaves the text as it is
    // Only paragraph styles are applied.
    if (found->type != "paragraph") return;
    if (m_story == Story::Main && m_wholeTable) {
        docx::Table* t = TableAt(m_selTable);
        if (!t) return;
        // Every cell paragraph of the whole table takes the style alone, and its run formats are
        // cleared.
        t->cellPara = docx::ParaProps();
        t->cellPara.styleId = found->id;
        t->cellRun = docx::RunProps();
        for (auto& row : t->rows)
            for (auto& cell : row)
                for (auto& p : cell.paragraphs) {
                    p.props = t->cellPara;
                    for (auto& r : p.runs) r.props = docx::RunProps();
                }
        return;
    }
    // A paragraph style replaces the paragraph's direct formats, and the text typed next takes the style.
    docx::Paragraph& p = CurrentParagraph();
    p.props = docx::ParaProps();
    p.props.styleId = found->id;
    m_font = docx::RunProps();
}

void CMS_Word::SetStyle(int type, int language) {
    if (!IsReady()) return;
    // A style language of 99 defers to the argument. Language 0 uses 宋体 at 12 points for every
    // script, language 1 uses 宋体 for Chinese and Arial otherwise at 11 points, and any other
    // language sets nothing.
    int lang = m_nStyleLanguage == 99 ? language : m_nStyleLanguage;
    std::string name, farEast, ascii, other;
    double size;
    if (lang == 0) {
        name = farEast = ascii = other = "宋体";
        size = 12;
    } else if (lang == 1) {
        name = farEast = "宋体";
        ascii = other = "Arial";
        size = 11;
    } else {
        return;
    }
    switch (type) {
    case 0: ApplyStyleByName("第1级标题"); break;
    case 1: ApplyStyleByName("第2级标题"); break;
    case 2: ApplyStyleByName("第3级标题"); break;
    case 3: ApplyStyleByName("第4级标题"); break;
    case 4: ApplyStyleByName("正文0"); break;
    case 5:
    case 11: ApplyStyleByName("正文"); break;
    case 6:
        // Colour 16737843 becomes RGB 0x3366FF, outline 10 gives level 9, the first-line indent is
        // 24 points, and line rule 1 stores 360.
        SetFont(size, false, false, 0, name, farEast, ascii, other, 16737843);
        SetParagraphFormat(0, 10, 1, 0, 24, 0, 0);
        break;
    case 7: ApplyStyleByName("表格文字"); break;
    case 8: ApplyStyleByName("表格标题"); break;
    case 9:
        SetFont(size, false, false, 0, name, farEast, ascii, other, 0);
        SetParagraphFormat(2, 10, 1, 0, 0, 0, 0);
        break;
    case 10:
        SetFont(size, true, false, 0, name, farEast, ascii, other, 0);
        SetParagraphFormat(1, 10, 1, 0, 0, 0, 0);
        break;
    case 12:
        // Size 10 bold, whatever the language's size.
        SetFont(10, true, false, 0, name, farEast, ascii, other, 0);
        SetParagraphFormat(0, 10, 0, 0, 0, 0, 0);
        break;
    default: break;
    }
}

// ---- tables ----

int CMS_Word::AddTable(int rows, int columns) {
    if (!IsReady()) return -1;
    // Tables must have 1 to 32767 rows and 1 to 63 columns; anything else gives -1.
    if (rows < 1 || columns < 1 || rows > 32767 || columns > 63) return -1;
    try {
        SeekView(Story::Main);
        LeaveTable();
        docx::Table t;
        t.rows.assign(static_cast<size_t>(rows), std::vector<docx::Cell>(static_cast<size_t>(columns)));
        for (auto& b : t.borders) b = docx::Border{"single", 4};
        t.widthType = "pct";  // fitted to the window
        t.width = 5000;
        t.autofit = true;
        docx::Paragraph& last = CurrentParagraph();
        docx::ParaProps after = last.props;
        if (last.Empty()) {
            // The table takes the place of the empty paragraph, which stays behind it.
            m_doc.body.insert(m_doc.body.end() - 1, docx::Block(std::move(t)));
        } else {
            m_doc.body.emplace_back(std::move(t));
            docx::Paragraph p;
            p.props = after;
            m_doc.body.emplace_back(std::move(p));
        }
        // Either way the table is second to last in the body, with a paragraph behind it.
        size_t idx = m_doc.body.size() - 2;
        m_tables.push_back(idx);
        int number = static_cast<int>(m_tables.size());
        // The selection is in the first cell of the new table.
        m_mainFont = m_font;
        m_selTable = number;
        m_selRow = m_selColumn = 1;
        m_wholeTable = false;
        m_font = docx::RunProps();
        return number;
    } catch (...) {
        return -1;
    }
}

void CMS_Word::FormatTable(int table, double widthCm, bool bordered, int borderStyle) {
    if (!IsReady()) return;
    docx::Table* t = TableAt(table);
    if (!t) return;
    // Selecting the whole table makes the font and paragraph calls reach every cell: 9 points,
    // with exact 12-point lines (240 twips).
    SelectTable(table);
    SetFont(9, false, false, 0, "宋体", "宋体", "Arial", "Arial", 0);
    SetParagraphFormat(1, 10, 4, 12, 0, 0, 0);
    t = TableAt(table);
    using B = docx::Table;
    if (!bordered) {
        for (auto& b : t->borders) b = docx::Border{"nil", 0};
    } else if (borderStyle == 1) {
        // Style 1 gives a double-line frame 12 eighths of a point wide, with single inside lines
        // of 6.
        t->borders[B::Left] = t->borders[B::Right] = t->borders[B::Top] = docx::Border{"thinThickSmallGap", 12};
        t->borders[B::Bottom] = docx::Border{"thickThinSmallGap", 12};
        t->borders[B::InsideH] = t->borders[B::InsideV] = docx::Border{"single", 6};
    } else {
        // Otherwise each border becomes a single line, keeping a positive width it already had,
        // else 4.
        for (auto& b : t->borders) b = docx::Border{"single", b.style == "single" && b.eighthsPt > 0 ? b.eighthsPt : 4};
    }
    t->jc = "center";
    for (auto& row : t->rows)
        for (auto& cell : row) cell.vAlign = "center";
    // Fitted to the contents: the preferred width is Word's own choice unless one is given.
    t->autofit = true;
    t->widthType = "auto";
    t->width = 0;
    if (widthCm > 0 && std::isfinite(widthCm)) {
        t->widthType = "dxa";
        // Centimetres become points (28.34646 each) and then twips: 15 cm gives 425.197 points, or
        // 8504 twips.
        t->width = Twips(widthCm * 28.34646);
    }
    // Leaves the table selection, with the body ending in a paragraph.
    MoveToEnd(false);
}

void CMS_Word::FillTable(int table, int startRow, int startColumn, const std::vector<std::vector<std::string>>& rows) {
    if (!IsReady() || rows.empty()) return;
    if (!TableAt(table)) return;
    try {
        // Value rows[d][k] goes to cell (startRow + d, startColumn + k), counted from 1. Empty
        // values leave their cell as it is, and values outside the table are dropped.
        for (size_t d = 0; d < rows.size(); ++d) {
            for (size_t k = 0; k < rows[d].size(); ++k) {
                const std::string& s = rows[d][k];
                if (s.empty()) continue;
                int r = startRow + static_cast<int>(d), c = startColumn + static_cast<int>(k);
                docx::Cell* cell = CellAt(table, r, c);
                if (!cell) continue;  // outside the table
                if (s.find('^') != std::string::npos) {
                    // Text with a caret has to go through the typing path, so the selection moves
                    // to this cell.
                    SelectCell(table, r, c);
                    WriteCaretText(s);
                } else {
                    // The cell's range takes the text; the selection stays where it is.
                    docx::ParaProps keep = cell->paragraphs.empty() ? docx::ParaProps() : cell->paragraphs.front().props;
                    cell->paragraphs.assign(1, docx::Paragraph());
                    cell->paragraphs.front().props = keep;
                    // Plain text gets runs with default properties, and the first paragraph's
                    // properties stay.
                    AppendText(cell->paragraphs, s, docx::RunProps());
                }
            }
        }
    } catch (...) {
    }
}

void CMS_Word::MergeCells(int table, int row, int column, int count, bool alongRow) {
    if (!IsReady() || count == 0) return;
    docx::Table* t = TableAt(table);
    if (!t) return;
    // Non-empty paragraphs move to the target cell, replacing its lone empty paragraph if it has
    // one; the source cell keeps one empty paragraph.
    auto moveContent = [](docx::Cell& into, docx::Cell& from) {
        for (auto& p : from.paragraphs)
            if (!p.Empty()) {
                if (into.paragraphs.size() == 1 && into.paragraphs.front().Empty())
                    into.paragraphs.clear();
                into.paragraphs.push_back(std::move(p));
            }
        if (into.paragraphs.empty()) into.paragraphs.emplace_back();
        from.paragraphs.assign(1, docx::Paragraph());
    };
    if (alongRow) {
        // count may be negative: column 3 with count -2 merges columns 1 to 3.
        int c1 = std::min(column, column + count), c2 = std::max(column, column + count);
        if (!CellAt(table, row, c1) || !CellAt(table, row, c2)) return;
        auto& cells = t->rows[static_cast<size_t>(row) - 1];
        docx::Cell& first = cells[static_cast<size_t>(c1) - 1];
        for (int c = c1 + 1; c <= c2; ++c) {
            docx::Cell& other = cells[static_cast<size_t>(c) - 1];
            // Each merged cell's span is added, with a span below 1 counting as 1.
            first.gridSpan += std::max(1, other.gridSpan);
            moveContent(first, other);
        }
        // Erases the cells after the first one, which are c1 + 1 to c2 counted from 1.
        cells.erase(cells.begin() + c1, cells.begin() + c2);
        if (m_selTable == table && m_selRow == row && m_selColumn > c1) m_selColumn = c1;
    } else {
        int r1 = std::min(row, row + count), r2 = std::max(row, row + count);
        if (!CellAt(table, r1, column) || !CellAt(table, r2, column)) return;
        // The sum of the spans before column c gives the grid column where that cell begins.
        auto gridStart = [&](int r, int c) {
            int g = 0;
            for (int i = 1; i < c; ++i) g += std::max(1, t->rows[static_cast<size_t>(r) - 1][static_cast<size_t>(i) - 1].gridSpan);
            return g;
        };
        int g = gridStart(r1, column);
        int span = t->rows[static_cast<size_t>(r1) - 1][static_cast<size_t>(column) - 1].gridSpan;
        std::vector<docx::Cell*> below;
        for (int r = r1 + 1; r <= r2; ++r) {
            docx::Cell* hit = nullptr;
            auto& cells = t->rows[static_cast<size_t>(r) - 1];
            // Each lower row must have a cell that begins at the same grid column with the same
            // span; otherwise no merge is made at all.
            for (size_t i = 0, at = 0; i < cells.size(); at += static_cast<size_t>(std::max(1, cells[i].gridSpan)), ++i)
                if (static_cast<int>(at) == g && cells[i].gridSpan == span) hit = &cells[i];
            if (!hit) return;  // the cells do not line up: nothing is merged
            below.push_back(hit);
        }
        docx::Cell& top = t->rows[static_cast<size_t>(r1) - 1][static_cast<size_t>(column) - 1];
        // The top cell starts the vertical merge unless it already continues one from above; the
        // lower cells continue it and pass their text up to the top cell.
        if (top.vMerge != 2) top.vMerge = 1;
        for (docx::Cell* c : below) {
            moveContent(top, *c);
            c->vMerge = 2;
        }
    }
}

void CMS_Word::SetCellsAlignment(int table, int row, int column, int count, bool alongRow, int alignment) {
    if (!IsReady()) return;
    for (int i = 0; i < count; ++i) {
        // Counts cells from (row, column) along the row or down the column. Missing cells are
        // skipped, and each paragraph's alignment is clamped to 0..3.
        docx::Cell* cell = alongRow ? CellAt(table, row, column + i) : CellAt(table, row + i, column);
        if (!cell) continue;
        for (auto& p : cell->paragraphs) p.props.alignment = std::clamp(alignment, 0, 3);
    }
}

// ---- fields and header ----

void CMS_Word::InsertField(const std::string& code) {
    if (!IsReady() || code.empty()) return;
    // A field run holds its code as text, in the current font; the footer uses this for "PAGE" and
    // "NUMPAGES".
    docx::Run r;
    r.kind = docx::Run::Field;
    r.text = code;
    r.props = m_font;
    CurrentParagraph().runs.push_back(std::move(r));
}

void CMS_Word::SetHeaderFooter(int mode) {
    // Only mode 1 writes a header and footer, and both are replaced whole. Outline -1 and line
    // rule -1 leave those settings unset.
    if (!IsReady() || mode != 1) return;
    SeekView(Story::Header);
    m_doc.header.assign(1, docx::Paragraph());
    SetParagraphFormat(2, -1, -1, 0, 0, 0, 0);
    TypeText("桥梁下部计算报告");
    SeekView(Story::Footer);
    m_doc.footer.assign(1, docx::Paragraph());
    SetParagraphFormat(1, -1, -1, 0, 0, 0, 0);
    TypeText("第 ");
    InsertField("PAGE");
    TypeText(" 页 共 ");
    InsertField("NUMPAGES");
    TypeText(" 页");
    // Back in the body, its saved font is restored.
    SeekView(Story::Main);
}
