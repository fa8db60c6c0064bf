/*
 * Registers the control layout of CTestPage under CTestPage::IDD: a group box, two labelled edits,
 * a labelled combo and a check box.
 */
#include "shell/tests/ShellFixture.h"

namespace shelltest {

void RegisterTestForms()
{
    static const ui::FormDef kPage = {"测试页", 0, 0, {
        {1700, ui::Group, "参数"},
        {1000, ui::Label, "长度"}, {1100, ui::Edit},
        {1001, ui::Label, "宽度"}, {1101, ui::Edit},
        {1600, ui::Label, "类型"}, {1200, ui::Combo},
        {1300, ui::Check, "选项"},
    }};
    ui::RegisterForm(CTestPage::IDD, kPage);
}

}  // namespace shelltest
