#pragma once
// The Word document writer of the calculation books, the data-check listing and the bridge tables.
//
// It keeps the vocabulary of a word processor driven through its object model (start, a new document
// from a template, a selection that types text with the caret superscript notation, named styles and
// direct formats, tables, page setup, header and footer, save and quit), and writes the document itself
// as an Office Open XML package (.docx) that Word and LibreOffice open. Templates are .dotx packages;
// their styles are what a new document takes from them.
//
// Every operation except Start and NewDocument does nothing until a document is open (IsReady). A
// document started with a name is written under it at its first Save, whole and through a temporary
// file (a failure leaves the file before it), never before.
// Problems with files are reported through PromptMessage and never thrown to the caller, so a
// calculation worker that writes a Word book cannot be ended by the writer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/docx/Docx.h"

class CMS_Word {
public:
    CMS_Word();
    virtual ~CMS_Word();
    CMS_Word(const CMS_Word&) = delete;
    CMS_Word& operator=(const CMS_Word&) = delete;

    // Life cycle.
    bool Start(bool visible, bool newDocument, const std::string& path = {}, const std::string& templatePath = {});
    bool NewDocument(const std::string& path = {}, const std::string& templatePath = {});
    bool IsReady() const { return m_started && m_hasDocument; }
    void SetVisible(bool visible);
    void SaveAs(const std::string& path);
    void Save();
    void SaveAndQuit();

    // Text.
    void TypeText(const std::string& text);
    void MoveToEnd(bool newLine);
    void InsertBreak(int type);
    void WriteCaretText(const std::string& text);
    void WriteMarked(const std::string& text) { WriteCaretText(text); }
    void WriteCaretPiece(const std::string& piece, const std::string& c);

    // Formats. Sizes and indents in points; colours as Windows colour references (0x00BBGGRR).
    void SetFont(double size, bool bold, bool italic, int underline, const std::string& name,
                 const std::string& nameFarEast, const std::string& nameAscii, const std::string& nameOther,
                 long colour);
    void SetParagraphFormat(int alignment, int outlineLevel, int lineSpacingRule, double lineSpacing,
                            double firstLineIndent, double leftIndent, double rightIndent);
    void PageSetup(int paper, double top, double bottom, double left, double right);
    void SetStyle(int type, int language);

    // Tables; table, row and column numbers count from 1.
    int AddTable(int rows, int columns);
    void FormatTable(int table, double widthCm, bool bordered, int borderStyle);
    void FillTable(int table, int startRow, int startColumn, const std::vector<std::vector<std::string>>& rows);
    void MergeCells(int table, int row, int column, int count, bool alongRow);
    void SetCellsAlignment(int table, int row, int column, int count, bool alongRow, int alignment);
    void SetCellAlignment(int table, int row, int column, int count, bool alongRow, int alignment) {
        SetCellsAlignment(table, row, column, count, alongRow, alignment);
    }

    // Fields and header.
    void InsertField(const std::string& code);
    void SetHeaderFooter(int mode);

    // The style language: 99 means that SetStyle uses the language its caller passes.
    int m_nStyleLanguage = 99;

    // The document as built so far (null before NewDocument), the file it was saved to, and whether
    // it is to be shown.
    const docx::Document* GetDocument() const { return m_hasDocument ? &m_doc : nullptr; }
    const std::string& GetPath() const { return m_path; }
    bool IsVisible() const { return m_visible; }

    // What shows a document that was left visible when its writer goes away (an unsaved one is
    // saved to a temporary file first). The program installs the desktop's opener at start; without
    // a viewer the document is only written and the log says where.
    static void SetViewer(std::function<void(const std::string& path)> viewer);
    // Removes the temporary copies made so far to show unsaved documents (also done when the program
    // ends): none stays in the system's temporary folder.
    static void RemoveShownCopies();

private:
    enum class Story { Main, Header, Footer };
    docx::Paragraph& CurrentParagraph();
    std::vector<docx::Paragraph>* StoryParagraphs();
    void AppendText(std::vector<docx::Paragraph>& paras, const std::string& text, const docx::RunProps& font);
    docx::Table* TableAt(int table);
    docx::Cell* CellAt(int table, int row, int column);
    void SelectCell(int table, int row, int column);
    void SelectTable(int table);
    void LeaveTable();
    void SeekView(Story story);
    void ApplyFont(const docx::RunProps& font);
    void ApplyParagraph(const docx::ParaProps& para);
    void ApplyStyleByName(const std::string& name);
    void ReleaseAll();

    bool m_started = false;
    bool m_hasDocument = false;
    bool m_visible = false;
    docx::Document m_doc;
    std::vector<docx::StyleInfo> m_styles;
    std::vector<size_t> m_tables;  // body index of each table, in document order
    std::string m_path;            // where the document was last saved; empty until then
    std::string m_pendingPath;     // the name given at the start, until the first Save writes it

    // The selection: the story, and within the main story a table cell or a whole table.
    Story m_story = Story::Main;
    int m_selTable = 0, m_selRow = 0, m_selColumn = 0;
    bool m_wholeTable = false;
    docx::RunProps m_font;      // the formats the next typed text takes
    docx::RunProps m_mainFont;  // kept while the selection is elsewhere
};

// The named styles of the program's documents for language 0 (Chinese) or 1 (French), as a whole
// styles part; a document without a usable template takes those of language 0.
std::string DefaultWordStylesXml(int language);
// Writes one of the program's two default templates (a .dotx package); false with a message on failure.
bool WriteDefaultWordTemplate(const std::string& path, int language, std::string* error = nullptr);
// A template given by a bare file name is the program's own: it lies in the "templates" folder beside
// the program; any other path is taken as it stands.
std::string ResolveWordTemplate(const std::string& templatePath);
// The file names of the two default templates, as shipped in the templates folder beside the program.
const char* DefaultWordTemplateName(int language);
