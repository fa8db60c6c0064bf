// Values no abutment can have: the defaults of a new abutment lie in their fields' ranges; a value
// outside is refused by the page with the field's message and stops the calculation.
#include <QLineEdit>

#include "abutments/ui/tests/PllUiFixture.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "abutments/ui/tests/RtwUiFixture.h"

using plltest::PllViewTest;
using ribtest::RibViewTest;
using rtwtest::RtwViewTest;

namespace {

// Each body-page field takes the text; the page refuses it with the message, and so does Calculate.
template <class TView>
void CheckRefused(TView& view, supporttest::CThreadSafePrompt& prompt, std::initializer_list<std::pair<int, const char*>> fields,
    const char* text, const char* const* messages)
{
    EXPECT_TRUE(view.ListValuesOutOfRange().empty());  // the defaults
    CGeneralDialog& body = *view.GetPage(2);
    size_t i = 0;
    for (const auto& [id, name] : fields) {
        const std::string before = body.GetDlgItemText(id);
        body.SetDlgItemText(id, text);
        prompt.Clear();
        EXPECT_FALSE(body.ExchangeData(true)) << name;
        ASSERT_EQ(prompt.Texts().size(), 1u) << name;
        EXPECT_EQ(prompt.Texts()[0], messages[i]) << name;
        prompt.Clear();
        EXPECT_EQ(view.OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << name;
        EXPECT_TRUE(prompt.Contains(messages[i])) << name;
        body.SetDlgItemText(id, before);
        ++i;
    }
    EXPECT_TRUE(view.ListValuesOutOfRange().empty());
}

}  // namespace

TEST_F(PllViewTest, AColumnAbutmentRefusesNoColumnsAndColumnsOfNoWidth)
{
    const char* const messages[] = {"柱身个数必须在1到1000之间。", "柱身直径必须大于0且不大于10000。", "台帽宽度必须大于0且不大于10000。"};
    CheckRefused(*m_view, m_prompt, {{1100, "柱身个数"}, {1103, "柱身直径"}, {1108, "台帽宽度"}}, "0", messages);
}

TEST_F(RibViewTest, ARibAbutmentRefusesRibsOfNoThickness)
{
    const char* const messages[] = {"肋身厚度必须大于0且不大于10000。", "肋身高度必须在0到10000之间。"};
    CheckRefused(*m_view, m_prompt, {{1103, "肋身厚度"}, {1102, "肋身高度"}}, "-1", messages);
}

TEST_F(RtwViewTest, AWallAbutmentRefusesAWallOfNoWidth)
{
    const char* const messages[] = {"前墙宽度必须大于0且不大于10000。", "前墙高度必须在0到10000之间。"};
    CGeneralDialog& body = *m_view->GetPage(2);
    CheckRefused(*m_view, m_prompt, {{1101, "前墙宽度"}}, "0", messages);
    body.SetDlgItemText(1100, "1e300");
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    EXPECT_TRUE(m_prompt.Contains(messages[1]));
}
