#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "platform/Prompt.h"
#include "platform/TempFiles.h"
#include "platform/docx/Docx.h"
#include "output/MSWord.h"
#include "testsupport/TestSupport.h"

using testsupport::TempDir;

namespace {

class PromptRecorder : public IMessagePrompt {
public:
    PromptRecorder() { m_previous = SetMessagePrompt(this); }
    ~PromptRecorder() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned flags) override {
        texts.push_back(text);
        this->flags.push_back(flags);
        return IDOK;
    }
    std::vector<std::string> texts;
    std::vector<unsigned> flags;

private:
    IMessagePrompt* m_previous = nullptr;
};

const docx::Paragraph& LastBodyParagraph(const CMS_Word& w) {
    return std::get<docx::Paragraph>(w.GetDocument()->body.back());
}

std::string Part(const std::string& package, const std::string& name) {
    std::string out, error;
    EXPECT_TRUE(docx::ReadPackagePart(package, name, out, &error)) << name << ": " << error;
    return out;
}

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(MSWord, CaretTextMakesSuperscriptsAndPlainCarets) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, bool>> runs;  // text, superscript
    } cases[] = {
        {"m^2", {{"m", false}, {"2", true}}},
        {"a^^b", {{"a^b", false}}},
        {"x^", {{"x", false}}},
        {"kN·m^2/m^3", {{"kN·m", false}, {"2", true}, {"/m", false}, {"3", true}}},
        {"10^－", {{"10", false}, {"－", true}}},  // a whole character after the caret, not a byte
        {"10^-^5", {{"10", false}, {"−5", true}}},  // a raised minus is the true minus sign
    };
    for (const auto& c : cases) {
        CMS_Word w;
        ASSERT_TRUE(w.Start(false, true));
        w.WriteCaretText(c.text);
        const auto& runs = LastBodyParagraph(w).runs;
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].props.superscript.value_or(false), c.runs[i].second) << c.text;
        }
    }
}

TEST(MSWord, StyleLanguageAndDirectFormats) {
    CMS_Word w;
    ASSERT_TRUE(w.Start(false, true));
    EXPECT_EQ(w.m_nStyleLanguage, 99);
    w.SetStyle(6, 0);
    w.TypeText("a");
    const docx::Run& r0 = LastBodyParagraph(w).runs.back();
    EXPECT_EQ(r0.props.sizePt, 12.0);
    EXPECT_EQ(r0.props.ascii, "宋体");
    EXPECT_EQ(r0.props.colorRgb, 0x3366FFu);  // 16737843 as a colour reference
    const docx::ParaProps& p0 = LastBodyParagraph(w).props;
    EXPECT_EQ(p0.firstLine, 480);
    EXPECT_EQ(p0.line, 360);  // one and a half lines
    EXPECT_EQ(p0.outlineLevel, 9);

    w.m_nStyleLanguage = 1;
    w.TypeText("\r");
    w.SetStyle(6, 0);  // the writer's language wins over the caller's
    w.TypeText("b");
    const docx::Run& r1 = LastBodyParagraph(w).runs.back();
    EXPECT_EQ(r1.props.sizePt, 11.0);
    EXPECT_EQ(r1.props.ascii, "Arial");
    EXPECT_EQ(r1.props.eastAsia, "宋体");

    // A language of its own that is neither 0 nor 1 makes SetStyle do nothing.
    w.m_nStyleLanguage = 5;
    w.TypeText("\r");
    w.SetStyle(0, 0);
    EXPECT_FALSE(LastBodyParagraph(w).props.styleId.has_value());
}

TEST(MSWord, LineSpacingRules) {
    struct Case {
        int rule;
        double value;
        std::string lineRule;
        int line;
    } cases[] = {
        {0, 99, "auto", 240}, {1, 99, "auto", 360}, {2, 99, "auto", 480},
        {3, 14, "atLeast", 280}, {4, 12, "exact", 240}, {5, 1.5, "auto", 360},
    };
    for (const auto& c : cases) {
        CMS_Word w;
        ASSERT_TRUE(w.Start(false, true));
        w.SetParagraphFormat(2, 1, c.rule, c.value, -10, 5, 0);
        const auto& p = LastBodyParagraph(w).props;
        EXPECT_EQ(p.lineRule, c.lineRule) << c.rule;
        EXPECT_EQ(p.line, c.line) << c.rule;
        EXPECT_EQ(p.alignment, 2);
        EXPECT_EQ(p.outlineLevel, 0);
        EXPECT_EQ(p.firstLine, -200);
        EXPECT_EQ(p.left, 100);
    }
}

TEST(MSWord, NothingHappensBeforeADocumentIsOpen) {
    CMS_Word w;
    EXPECT_FALSE(w.IsReady());
    EXPECT_FALSE(w.NewDocument());
    EXPECT_EQ(w.AddTable(2, 2), -1);
    w.TypeText("x");
    w.FillTable(1, 1, 1, {{"a", "b^2"}});
    w.MergeCells(1, 1, 1, 1, true);
    w.SetHeaderFooter(1);
    w.SaveAs("/nonexistent/x.docx");
    EXPECT_EQ(w.GetDocument(), nullptr);

    // After SaveAndQuit the writer is closed again.
    ASSERT_TRUE(w.Start(false, true));
    EXPECT_TRUE(w.IsReady());
    w.SaveAndQuit();
    EXPECT_FALSE(w.IsReady());
    EXPECT_EQ(w.AddTable(1, 1), -1);
}

TEST(MSWord, TablesMergeFillAndFormat) {
    CMS_Word w;
    ASSERT_TRUE(w.Start(false, true));
    w.TypeText("before");
    int t = w.AddTable(3, 4);
    EXPECT_EQ(t, 1);
    w.MergeCells(t, 1, 1, 0, true);  // count 0: nothing
    w.MergeCells(t, 1, 1, 2, true);  // cells 1-3 of row 1
    w.MergeCells(t, 2, 4, 1, false); // rows 2-3 of column 4
    w.FillTable(t, 1, 1, {{"标题", "x^2"}, {"", "b", "", "v"}});
    w.FormatTable(t, 0, true, 1);
    w.SetCellsAlignment(t, 2, 1, 2, true, 2);
    EXPECT_EQ(w.AddTable(0, 3), -1);
    EXPECT_EQ(w.AddTable(1, 1), 2);
    w.FormatTable(2, 10, false, 0);

    const auto& body = w.GetDocument()->body;
    const docx::Table* table = nullptr;
    for (const auto& b : body)
        if ((table = std::get_if<docx::Table>(&b))) break;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows[0].size(), 2u);  // merged along the row: the first cell spans three
    EXPECT_EQ(table->rows[0][0].gridSpan, 3);
    EXPECT_EQ(table->rows[0][0].paragraphs[0].PlainText(), "标题");
    // Row 1, cell 2 is what was column 4: after a merge the cells are numbered as they now stand.
    ASSERT_EQ(table->rows[0][1].paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(table->rows[0][1].paragraphs[0].runs[1].props.superscript, true);
    EXPECT_EQ(table->rows[1][3].vMerge, 1);
    EXPECT_EQ(table->rows[2][3].vMerge, 2);
    EXPECT_EQ(table->rows[1][3].paragraphs[0].PlainText(), "v");
    EXPECT_EQ(table->rows[1][0].paragraphs[0].props.alignment, 2);
    EXPECT_EQ(table->rows[1][2].paragraphs[0].props.alignment, 1);  // from FormatTable
    EXPECT_EQ(table->borders[docx::Table::Bottom].style, "thickThinSmallGap");
    EXPECT_EQ(table->borders[docx::Table::InsideH].eighthsPt, 6);
    EXPECT_EQ(table->widthType, "auto");  // width 0 leaves the width to the layout
    EXPECT_EQ(table->cellRun.sizePt, 9.0);
    const auto& second = std::get<docx::Table>(body[body.size() - 2]);
    EXPECT_EQ(second.widthType, "dxa");
    EXPECT_EQ(second.width, 5669);  // 10 cm
    EXPECT_EQ(second.borders[0].style, "nil");
    // The selection is back at the end of the document after formatting.
    w.TypeText("after");
    EXPECT_EQ(LastBodyParagraph(w).PlainText(), "after");
}

TEST(MSWord, TemplateAndOutputProblemsAreReported) {
    TempDir dir;
    PromptRecorder prompts;
    CMS_Word w;
    // A template that is no package: reported, the built-in styles are used.
    std::ofstream(dir.File("old.dot")) << "binary";
    ASSERT_TRUE(w.Start(false, true, {}, dir.File("old.dot")));
    ASSERT_EQ(prompts.texts.size(), 1u);
    // The zip library's reason stays out of the messages (the diagnostic log has it).
    EXPECT_EQ(prompts.texts[0], "无法读取Word模板文件“" + dir.File("old.dot") + "”，文档将使用程序内置的样式。");
    w.SetStyle(0, 0);
    EXPECT_EQ(LastBodyParagraph(w).props.styleId, "TsHeading1");

    // An output path that cannot be written: reported, and Save then has nowhere to go.
    w.SaveAs(dir.File("no/such/folder/x.docx"));
    ASSERT_EQ(prompts.texts.size(), 2u);
    EXPECT_EQ(prompts.texts[1], "无法保存Word文档：“" + dir.File("no/such/folder/x.docx") + "”的路径无效。");
    EXPECT_TRUE(prompts.flags[1] & MB_ICONERROR);
    EXPECT_TRUE(w.GetPath().empty());
    w.Save();
    EXPECT_EQ(prompts.texts.size(), 2u);

    // The old document name ending is made an Office Open XML one.
    w.SaveAs(dir.File("book.doc"));
    EXPECT_EQ(w.GetPath(), dir.File("book.docx"));
    struct stat st;
    EXPECT_EQ(stat(dir.File("book.docx").c_str(), &st), 0);
}

TEST(MSWord, GeneratedDocumentReadsBack) {
    TempDir dir;
    std::string tpl = dir.File("cn.dotx");
    ASSERT_TRUE(WriteDefaultWordTemplate(tpl, 0));

    CMS_Word w;
    std::string path = dir.File("book.docx");
    ASSERT_TRUE(w.Start(false, true, path, tpl));
    w.PageSetup(7, 56, 56, 70, 70);
    w.SetHeaderFooter(1);
    w.SetStyle(0, 0);
    w.TypeText("1 概述");
    w.MoveToEnd(true);
    w.SetStyle(5, 0);
    w.WriteCaretText("面积 A = 2.5 m^2");
    w.MoveToEnd(true);
    int t = w.AddTable(2, 3);
    w.FormatTable(t, 12, true, 1);
    w.FillTable(t, 1, 1, {{"荷载", "", ""}, {"N", "M", "Q"}});
    w.MergeCells(t, 1, 1, 2, true);
    w.MoveToEnd(true);
    w.InsertBreak(7);
    w.TypeText("end");
    w.Save();

    std::string doc = Part(path, "word/document.xml");
    std::string styles = Part(path, "word/styles.xml");
    std::string footer = Part(path, "word/footer1.xml");
    std::string header = Part(path, "word/header1.xml");
    std::string rels = Part(path, "word/_rels/document.xml.rels");

    // The heading paragraph carries the template's style named 第1级标题.
    EXPECT_NE(doc.find("<w:pStyle w:val=\"TsHeading1\"/>"), std::string::npos);
    EXPECT_NE(styles.find("w:styleId=\"TsHeading1\"><w:name w:val=\"第1级标题\"/>"), std::string::npos);
    EXPECT_NE(doc.find("<w:vertAlign w:val=\"superscript\"/></w:rPr><w:t xml:space=\"preserve\">2</w:t>"),
              std::string::npos);
    EXPECT_NE(doc.find("<w:gridSpan w:val=\"3\"/>"), std::string::npos);
    EXPECT_NE(doc.find("<w:br w:type=\"page\"/>"), std::string::npos);
    EXPECT_NE(doc.find("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"), std::string::npos);
    EXPECT_NE(doc.find("w:top=\"1120\""), std::string::npos);
    EXPECT_NE(doc.find("w:left=\"1400\""), std::string::npos);
    EXPECT_NE(doc.find("<w:tblW w:w=\"6803\" w:type=\"dxa\"/>"), std::string::npos);
    EXPECT_NE(doc.find("<w:footerReference w:type=\"default\" r:id=\"rIdFooter1\"/>"), std::string::npos);
    EXPECT_NE(rels.find("Target=\"footer1.xml\""), std::string::npos);
    EXPECT_NE(header.find("桥梁下部计算报告"), std::string::npos);
    EXPECT_NE(header.find("<w:jc w:val=\"right\"/>"), std::string::npos);
    // Footer: 第 {PAGE} 页 共 {NUMPAGES} 页, centred.
    size_t a = footer.find("第 "), b = footer.find("w:instr=\" PAGE \""), c = footer.find(" 页 共 "),
           d = footer.find("w:instr=\" NUMPAGES \""), e = footer.rfind(" 页");
    ASSERT_NE(a, std::string::npos);
    EXPECT_TRUE(a < b && b < c && c < d && d < e && e != std::string::npos);
    EXPECT_NE(footer.find("<w:jc w:val=\"center\"/>"), std::string::npos);
    EXPECT_EQ(Count(doc, "<w:tbl>"), 1u);

    if (const char* keep = std::getenv("TALVOR_KEEP_WORD_SAMPLE")) {
        std::ifstream in(path, std::ios::binary);
        std::ofstream(keep, std::ios::binary) << in.rdbuf();
    }
}

TEST(MSWord, DefaultTemplatesHoldTheNamedStyles) {
    const char* names[] = {"第1级标题", "第2级标题", "第3级标题", "第4级标题", "正文0", "表格文字", "表格标题"};
    for (int lang : {0, 1}) {
        // The templates shipped beside the program (copies of output/templates) are the ones the program
        // writes. TALVOR_WRITE_TEMPLATES=1 with TALVOR_SOURCE_DIR set rewrites the ones in the source tree.
        if (std::getenv("TALVOR_WRITE_TEMPLATES")) {
            ASSERT_TRUE(WriteDefaultWordTemplate(
                testsupport::SourceDir() + "/output/templates/" + DefaultWordTemplateName(lang), lang));
        }
        std::string shipped = ResolveWordTemplate(DefaultWordTemplateName(lang));
        std::string styles = Part(shipped, "word/styles.xml");
        EXPECT_EQ(styles, DefaultWordStylesXml(lang)) << shipped;
        EXPECT_NE(Part(shipped, "[Content_Types].xml").find("template.main+xml"), std::string::npos);
        auto parsed = docx::ParseStyles(styles);
        for (const char* n : names) {
            bool found = false;
            for (const auto& s : parsed) found = found || s.name == n;
            EXPECT_TRUE(found) << n << " in " << shipped;
        }
        // "正文" finds the default paragraph style. The bare name finds the copy beside the program.
        PromptRecorder prompts;
        CMS_Word w;
        ASSERT_TRUE(w.Start(false, true, {}, DefaultWordTemplateName(lang)));
        EXPECT_TRUE(prompts.texts.empty()) << ResolveWordTemplate(DefaultWordTemplateName(lang));
        w.SetStyle(5, lang);
        EXPECT_EQ(LastBodyParagraph(w).props.styleId, "Normal");
        w.SetStyle(7, lang);
        EXPECT_EQ(LastBodyParagraph(w).props.styleId, "TsTableText");
    }
}

TEST(MSWord, ADocumentLeftVisibleIsShownWhenTheWriterGoes) {
    TempDir dir;
    std::vector<std::string> shown;
    CMS_Word::SetViewer([&](const std::string& p) { shown.push_back(p); });
    {
        CMS_Word w;
        ASSERT_TRUE(w.Start(false, true, dir.File("a.docx")));
        w.TypeText("x");
        w.Save();
        w.SetVisible(true);
    }
    {
        CMS_Word w;  // never saved: shown from a temporary file
        ASSERT_TRUE(w.Start(false, true));
        w.SetVisible(true);
    }
    {
        CMS_Word w;  // hidden, or quit: nothing is shown
        ASSERT_TRUE(w.Start(false, true, dir.File("b.docx")));
        w.SaveAndQuit();
    }
    CMS_Word::SetViewer(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], dir.File("a.docx"));
    std::string part;
    EXPECT_TRUE(docx::ReadPackagePart(shown[1], "word/document.xml", part));
    std::remove(shown[1].c_str());
}

// A document whose save failed is shown from a temporary copy in the user's private folder (a folder
// of the user's alone), which goes with the program (here: when the copies are removed); a copy that
// cannot be written is neither shown nor left in part, and the user hears only of the save that failed,
// with its reason.
TEST(MSWord, AFailedSaveIsShownFromAPrivateCopyThatLeavesNothingBehind) {
    TempDir dir;
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    auto temps = [&] {
        std::vector<std::string> found;
        for (const std::string& name : testsupport::FolderNames(folder))
            if (testsupport::LooksLikeProgramTemp(name))
                found.push_back(name);
        return found;
    };
    for (const bool copyWritable : {true, false}) {
        SCOPED_TRACE(copyWritable ? "a copy that can be written" : "a copy that cannot be written whole");
        std::vector<std::string> shown;
        CMS_Word::SetViewer([&](const std::string& p) { shown.push_back(p); });
        PromptRecorder prompts;
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (!copyWritable)
                limit.emplace(512);
            CMS_Word w;
            ASSERT_TRUE(w.Start(false, true, dir.File("no/such/folder/复核.doc")));
            w.TypeText("x");
            w.Save();
            w.SetVisible(true);
        }
        CMS_Word::SetViewer(nullptr);
        EXPECT_EQ(prompts.texts,
            std::vector<std::string>{"无法保存Word文档：“" + dir.File("no/such/folder/复核.docx") + "”的路径无效。"});
        if (copyWritable) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].rfind(folder + "/Talvor-S-copy-", 0), 0u) << shown[0];
            std::string part;
            EXPECT_TRUE(docx::ReadPackagePart(shown[0], "word/document.xml", part));
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(temps().empty());
        }
        CMS_Word::RemoveShownCopies();
        EXPECT_TRUE(temps().empty());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
    }
}
