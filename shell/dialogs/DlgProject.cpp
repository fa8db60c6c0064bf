/*
 * Edits a project's information in a modal dialog. DoDataExchange pairs m_strings[k] with edit
 * 1100+k and m_ints[k] with combo 1200+k. ExchangeData moves those vectors to and from m_info,
 * loading from OnInitDialog and saving from OnOK. UpdateClassLists refills the two class combos
 * when the design code changes and mirrors that code into g_nCurrentCode, which OnCancel resets.
 */
#include "shell/dialogs/DlgProject.h"

#include "model/codes/CodeContent.h"
#include "shell/TalvorDoc.h"

static const ui::FormDef kProjectForm = {"项目信息", 316, 185, {
    {1000, ui::Label, "项目名称"}, {1100, ui::Edit},
    {1001, ui::Label, "计 算 者"}, {1101, ui::Edit},
    {1002, ui::Label, "备    注"}, {1102, ui::Edit, "", 0, 0, 200, 40, ui::Multiline},
    {1103, ui::Edit, "", 0, 0, 200, 24, ui::Multiline | ui::ReadOnly},
    {1600, ui::Label, "规    范"}, {1200, ui::Combo, "", 0, 0, 0, 0, ui::Disabled},
    {1601, ui::Label, "计算模式", 0, 0, 0, 0, ui::Hidden}, {1201, ui::Combo, "", 0, 0, 0, 0, ui::Hidden},
    {1602, ui::Label, "结果输出形式"}, {1202, ui::Combo, "", 0, 0, 0, 0, ui::Disabled},
    {1603, ui::Label, "环境类别"}, {1203, ui::Combo},
    {1604, ui::Label, "安全等级"}, {1204, ui::Combo},
    {1, ui::Button, "确定"}, {2, ui::Button, "取消"},
}};
static const ui::FormRegistration kRegProject(CDlgProject::IDD, kProjectForm);

CDlgProject::CDlgProject(QWidget* parent) : CGeneralDialog(IDD, parent)
{
    // These sizes match the loops of DoDataExchange, which index the vectors up to 1103 and 1204.
    m_strings.resize(4);
    m_ints.resize(5);
    m_combos.resize(5);
}

void CDlgProject::OnInitDialog()
{
    // Kept so that OnCancel can put the document's modified flag back to what it was before the
    // dialog opened.
    m_modifiedAtShow = GetActiveDocument()->IsModified();
    // The box only shows the project's design code (it is never enabled): it names all three.
    m_combos[0].m_ownList = {GetCodeName(0), GetCodeName(1), GetCodeName(2)};
    m_combos[0].SetList(CComboBoxX::kOwnList);
    m_combos[1].SetList(1);
    m_combos[2].SetList(2);
    if (!m_fixOutput.free) {
        m_combos[2].SetCurSel(m_fixOutput.value);
        EnableControl(1202, false);
    }
    ExchangeData(false);
    UpdateClassLists();
}

void CDlgProject::UpdateClassLists()
{
    // GetCurSel gives -1 while the code combo has no selection, and then the project's stored code
    // is used.
    int code = m_combos[0].GetCurSel();
    if (code < 0)
        code = m_info.m_nCodeIndex;
    // g_nCurrentCode follows the combo while the user changes it; ExchangeData and OnCancel set it
    // back from m_info.
    g_nCurrentCode = code;
    // The classes stay selected through the change of lists; when the dialog opens, the class
    // combos get their lists only now, after the project's classes were exchanged into m_ints.
    const int class1 = m_combos[3].GetCount() > 0 ? m_combos[3].GetCurSel() : m_ints[3];
    const int class2 = m_combos[4].GetCount() > 0 ? m_combos[4].GetCurSel() : m_ints[4];
    if (code == 1) {
        SetDlgItemText(1603, "裂缝危害程度");
        m_combos[3].SetList(33);
        SetDlgItemText(1604, "荷载持续时间");
        m_combos[4].SetList(32);
    } else {
        // The 2013 series shows the classes of the 2004 series.
        SetDlgItemText(1603, "环境类别");
        m_combos[3].SetList(29);
        SetDlgItemText(1604, "安全等级");
        m_combos[4].SetList(30);
    }
    // Indices carry over by position: a class at index 2 before the switch is index 2 in the new
    // list.
    m_combos[3].SetCurSel(class1);
    m_combos[4].SetCurSel(class2);
    // A fixed value wins over the kept selection and locks its combo on every rebuild.
    if (!m_fixEnvironment.free) {
        m_combos[3].SetCurSel(m_fixEnvironment.value);
        EnableControl(1203, false);
    }
    if (!m_fixSafety.free) {
        m_combos[4].SetCurSel(m_fixSafety.value);
        EnableControl(1204, false);
    }
    // A class combo still without a selection gets its first item, so a saved index is not -1.
    for (int k : {3, 4})
        if (m_combos[k].GetCurSel() < 0)
            m_combos[k].SetCurSel(0);
}

void CDlgProject::OnComboSelChange(int id)
{
    if (id == 1200)
        UpdateClassLists();
    CGeneralDialog::OnComboSelChange(id);
}

void CDlgProject::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < 4; ++k)
        ui::DDX_Text(pDX, 1100 + k, m_strings[k]);
    for (int k = 0; k < 5; ++k)
        ui::DDX_CBIndex(pDX, 1200 + k, m_ints[k]);
}

bool CDlgProject::ExchangeData(bool save)
{
    if (save) {
        // When the base exchange fails, nothing reaches m_info or g_nCurrentCode and OnOK keeps
        // the dialog open.
        if (!CGeneralDialog::ExchangeData(true))
            return false;
        // The read-only times text in m_strings[3] is not stored back.
        m_info.SetTexts(m_strings[0], m_strings[1], m_strings[2]);
        m_info.SetCalcSettings(m_ints[0], m_ints[1], m_ints[2], m_ints[3], m_ints[4]);
        g_nCurrentCode = m_info.m_nCodeIndex;
        return true;
    }
    m_strings[3] = m_info.GetFileTimesText(false);
    m_info.GetTexts(m_strings[0], m_strings[1], m_strings[2]);
    m_info.GetCalcSettings(m_ints[0], m_ints[1], m_ints[2], m_ints[3], m_ints[4]);
    bool ok = CGeneralDialog::ExchangeData(false);
    g_nCurrentCode = m_info.m_nCodeIndex;
    return ok;
}

void CDlgProject::OnOK()
{
    if (!ExchangeData(true))
        return;
    EndDialog(IDOK);
}

void CDlgProject::OnCancel()
{
    // Undo a design-code change made while the dialog was open, and leave the project's modified
    // flag as it was when the dialog opened.
    g_nCurrentCode = m_info.m_nCodeIndex;
    GetActiveDocument()->SetModifiedFlag(m_modifiedAtShow);
    EndDialog(IDCANCEL);
}
