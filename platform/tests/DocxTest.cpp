/*
 * Tests of the docx writer: text escaped for XML, style definitions written and parsed back, a
 * saved package read back part by part, and an empty paragraph added after a body that ends in a
 * table.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/docx/Docx.h"
#include "testsupport/TestSupport.h"

using testsupport::TempDir;

// Markup characters become entities and valid UTF-8 and tabs pass unchanged. A control byte or a
// malformed sequence becomes U+FFFD (EF BF BD), and the encoded surrogate gives three of them, one
// for each of its bytes.
TEST(Docx, EscapesMarkupAndReplacesWhatXmlCannotCarry) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"桥梁 m²", "桥梁 m²"},
        {std::string("x\x01y", 3), "x\xEF\xBF\xBDy"},
        {"\xC3(", "\xEF\xBF\xBD("},            // broken two-byte sequence
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is no character
        {"tab\there", "tab\there"},
    };
    // Streaming the input names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(docx::XmlEscape(c.in), c.out) << c.in;
}

TEST(Docx, StylesRoundTripThroughTheirXml) {
    docx::StyleDef a;
    a.id = "H1";
    a.name = "第1级标题";
    docx::StyleDef b;
    b.id = "Normal";
    b.name = "Normal";
    b.isDefault = true;
    docx::StyleDef c;
    c.id = "Q";
    c.name = "A & B";
    c.type = "character";
    // Styles are written with default run and paragraph properties, and parsing returns them in
    // the order they were given, with "&" restored.
    std::string xml = docx::StylesXml(docx::RunProps(), docx::ParaProps(), {a, b, c});
    auto styles = docx::ParseStyles(xml);
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0].id, "H1");
    EXPECT_EQ(styles[0].name, "第1级标题");
    EXPECT_FALSE(styles[0].isDefault);
    EXPECT_TRUE(styles[1].isDefault);
    EXPECT_EQ(styles[2].name, "A & B");
    EXPECT_EQ(styles[2].type, "character");

    // Hand-written XML with single-quoted attributes and a stray empty w:styles element still
    // yields one style, whose aliases are split at the comma.
    auto other = docx::ParseStyles(
        "<w:styles><w:style w:type='paragraph' w:styleId='x1'><w:name w:val='Body'/>"
        "<w:aliases w:val='正文,Text'/></w:style><w:styles/></w:styles>");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].aliases, (std::vector<std::string>{"正文", "Text"}));
}

TEST(Docx, SavedPackageHoldsItsPartsAndFailsCleanlyOnABadPath) {
    TempDir dir;
    docx::Document doc;
    docx::Paragraph p;
    p.runs.push_back({docx::Run::Text, "hello", {}});
    doc.body.emplace_back(p);
    doc.footer.push_back(p);
    std::string path = dir.File("a.docx");
    std::string error;
    ASSERT_TRUE(doc.Save(path, &error)) << error;

    std::string part;
    ASSERT_TRUE(docx::ReadPackagePart(path, "word/document.xml", part, &error)) << error;
    EXPECT_NE(part.find("hello"), std::string::npos);
    ASSERT_TRUE(docx::ReadPackagePart(path, "[Content_Types].xml", part, &error));
    EXPECT_NE(part.find("document.main+xml"), std::string::npos);
    // The footer part is listed because the footer holds a paragraph; with no header, no
    // header1.xml part can be read.
    EXPECT_NE(part.find("/word/footer1.xml"), std::string::npos);
    EXPECT_FALSE(docx::ReadPackagePart(path, "word/header1.xml", part, &error));

    // An unwritable place gives a message and leaves nothing behind.
    EXPECT_FALSE(doc.Save(dir.File("missing/b.docx"), &error));
    EXPECT_FALSE(error.empty());
    // A file that is no package cannot be read as one.
    std::ofstream(dir.File("plain.dot")) << "not a zip";
    EXPECT_FALSE(docx::ReadPackagePart(dir.File("plain.dot"), "word/styles.xml", part, &error));
    // A file that is not a zip and a path with no file both fail.
    EXPECT_FALSE(docx::ReadPackagePart(dir.File("nothing.dotx"), "word/styles.xml", part, &error));
}

TEST(Docx, ABodyEndingInATableGetsAClosingParagraph) {
    docx::Document doc;
    docx::Table t;
    t.rows.assign(1, std::vector<docx::Cell>(2));
    doc.body.emplace_back(t);
    std::string xml = doc.DocumentXml();
    size_t tblEnd = xml.find("</w:tbl>");
    ASSERT_NE(tblEnd, std::string::npos);
    // 8 is the length of "</w:tbl>", so the six characters right after it must be an empty
    // paragraph.
    EXPECT_EQ(xml.compare(tblEnd + 8, 6, "<w:p/>"), 0);
    EXPECT_NE(xml.find("<w:gridCol"), std::string::npos);
}
