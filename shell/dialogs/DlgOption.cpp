/*
 * Edits a working copy of the program options in a modal dialog with three path edits and ten
 * check boxes. OnInitDialog copies g_Options into m_work, and ExchangeData moves data between
 * m_work, the member strings and ints, and the controls. Only OnOK writes m_work back to
 * g_Options, so Cancel leaves the options untouched.
 */
#include "shell/dialogs/DlgOption.h"

#include "platform/ui/FileDialog.h"

static const ui::FormDef kOptionForm = {"选项", 360, 293, {
    {1700, ui::Group, "文本输出"},
    {1000, ui::Label, "文本编辑器\r\n(不选时，计算书用桌面\r\n默认的文本程序打开)"}, {1100, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
    {1500, ui::Button, "…", 0, 0, 0, 0, ui::SameRow},
    {1001, ui::Label, "中文计算书模板文件", 0, 0, 0, 0, ui::Hidden}, {1101, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
    {1501, ui::Button, "…", 0, 0, 0, 0, ui::SameRow | ui::Hidden},
    {1002, ui::Label, "法文计算书模板文件", 0, 0, 0, 0, ui::Hidden}, {1102, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
    {1502, ui::Button, "…", 0, 0, 0, 0, ui::SameRow | ui::Hidden},
    {1701, ui::Group, "计算选项"},
    {1300, ui::Check, "分配全桥水平地震力时考虑滑板支座滑动摩阻力的影响"},
    {1301, ui::Check, "计算墩台横向刚度时考虑群桩横向变形的影响"},
    {1302, ui::Check, "全桥计算时由各个墩台计算各自的上部横桥向地震力", 0, 0, 0, 0, ui::Hidden},
    {1303, ui::Check, "全桥计算时将各墩台的单独保存为数据文件"},
    {1304, ui::Check, "计算墩台纵向刚度时考虑群桩纵向变形的影响"},
    {1305, ui::Check, "计算薄壁空心墩或板式墩自身的地震力是使用墩身的虚拟惯性矩", 0, 0, 0, 0, ui::Hidden},
    {1702, ui::Group, "上部结构横向地震力计算选项", 0, 0, 0, 0, ui::Hidden},
    {1306, ui::Check, "桥墩取用与全桥计算分配相比较大的", 0, 0, 0, 0, ui::Hidden | ui::Disabled},
    {1307, ui::Check, "桥台上部横向地震力取静力法与反应谱法较大的", 0, 0, 0, 0, ui::Hidden},
    {1308, ui::Check, "设置滑板支座桥台的上部横向地震力按静力法计算", 0, 0, 0, 0, ui::Hidden},
    {1309, ui::Check, "设置挡块的墩台考虑挡块间隙对计算的影响", 0, 0, 0, 0, ui::Hidden},
    {1, ui::Button, "确定"}, {2, ui::Button, "取消"},
}};
static const ui::FormRegistration kRegOption(CDlgOption::IDD, kOptionForm);

// ints[k] <-> option number (1-based) of the program options.
static const int kOptionOfInt[10] = {1, 2, 3, 4, 5, 11, 7, 8, 9, 10};

CDlgOption::CDlgOption(QWidget* parent) : CGeneralDialog(IDD, parent)
{
    m_strings.resize(3);
    // Ten ints back check boxes 1300 to 1309; through kOptionOfInt, check 1305 (ints[5]) maps to
    // option 11, i.e. options[10], and option 6 has no check box.
    m_ints.resize(10);
}

void CDlgOption::OnInitDialog()
{
    m_work = g_Options;
    ExchangeData(false);
}

void CDlgOption::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < 3; ++k)
        ui::DDX_Text(pDX, 1100 + k, m_strings[k]);
    for (int k = 0; k < 10; ++k)
        ui::DDX_Check(pDX, 1300 + k, m_ints[k]);
}

bool CDlgOption::ExchangeData(bool save)
{
    if (save) {
        // The base exchange reads the controls into m_strings and m_ints first; if it fails,
        // m_work keeps its previous values.
        if (!CGeneralDialog::ExchangeData(true))
            return false;
        m_work.editorPath = m_strings[0];
        m_work.wordTemplateCN = m_strings[1];
        m_work.wordTemplateFR = m_strings[2];
        for (int k = 0; k < 10; ++k)
            m_work.options[kOptionOfInt[k] - 1] = m_ints[k];
        return true;
    }
    m_strings[0] = m_work.editorPath;
    m_strings[1] = m_work.wordTemplateCN;
    m_strings[2] = m_work.wordTemplateFR;
    for (int k = 0; k < 10; ++k)
        m_ints[k] = m_work.options[kOptionOfInt[k] - 1];
    // The controls are written last, and UpdateCheckStates then applies the 1302 rule to the
    // freshly set boxes.
    bool ok = CGeneralDialog::ExchangeData(false);
    UpdateCheckStates();
    return ok;
}

void CDlgOption::UpdateCheckStates()
{
    // Check 1306 depends on 1302: with 1302 off, 1306 is cleared and disabled.
    bool on = IsDlgButtonChecked(1302) != 0;
    if (!on)
        CheckDlgButton(1306, 0);
    EnableControl(1306, on);
}

void CDlgOption::OnCheckClicked(int id)
{
    if (id == 1302)
        UpdateCheckStates();
}

void CDlgOption::OnButtonClicked(int id)
{
    if (id < 1500 || id > 1502)
        return;
    // Linux stand-in: an editor is any program file; the templates are Word templates.
    static const char* const kText[3] = {"文本编辑器", "中文计算书模板", "法文计算书模板"};
    static const char* const kPattern[3] = {"*", "*.dot;*.dotx", "*.dot;*.dotx"};
    // k is 0 for the editor and 1 or 2 for the Chinese and French templates.
    int k = id - 1500;
    ui::FileDialogRequest req;
    req.open = true;
    req.defaultExt = k == 0 ? "" : "*.dot";
    // For k = 1 the filter becomes 中文计算书模板(*.dot;*.dotx)|*.dot;*.dotx|.
    req.filter = std::string(kText[k]) + "(" + kPattern[k] + ")|" + kPattern[k] + "|";
    std::string path;
    if (!ui::RunFileDialog(req, path))
        return;
    // Keep the switches the user has changed so far, then show the chosen path.
    ExchangeData(true);
    (k == 0 ? m_work.editorPath : k == 1 ? m_work.wordTemplateCN : m_work.wordTemplateFR) = path;
    ExchangeData(false);
}

void CDlgOption::OnOK()
{
    // Input that fails the exchange keeps the dialog open.
    if (!ExchangeData(true))
        return;
    g_Options = m_work;  // written to the options file when the main window closes
    EndDialog(IDOK);
}

// m_work is discarded and g_Options keeps its values.
void CDlgOption::OnCancel() { EndDialog(IDCANCEL); }
