/*
 * Runs the reinforced-concrete section tool as three tab pages (general, design and check) on
 * CTabsView, moving data between the pages and a CTrccalc. The general page holds seven option
 * indices. The design and check pages share one section array owned by the view; on each tab
 * change the page left is synced with false and the page entered with true. Saving gathers the
 * pages into a fresh CTrccalc and writes it, and opening reads the file and spreads it over the
 * pages. Calculation and the N-M curve preview both reload the saved file and run on this thread
 * under a wait cursor.
 */
#include "tools/ui/TrccalcView.h"

#include <QApplication>
#include <QCursor>
#include <QTabBar>

#include "model/ProjectInfo.h"
#include "platform/Prompt.h"
#include "shell/dialogs/DlgProject.h"
#include "sketch/Pictal.h"
#include "tools/Trccalc.h"

namespace {
constexpr int kGeneralTab = 0, kDesignTab = 1, kCheckTab = 2;
}

// The shared section starts as rcc::kSectionValues zeros, and both section pages point at this one
// vector.
CTrccalcView::CTrccalcView() : CTabsView(CTabsView::IDD), m_dSharedSection(rcc::kSectionValues, 0.0) {}

CTrccalcView::~CTrccalcView() = default;

void CTrccalcView::OnInitialUpdate()
{
    CTabsView::OnInitialUpdate();
    m_viewNames = {"N-M曲线"};
    SetFileType(CTrccalc::kTypeName, "*.rcc", "钢筋混凝土计算.htm");
    ShowControl(1593, false);
    SetDlgItemText(1596, "N-M曲线");
    // The pages get a callable rather than a number, so they read the project's code index at the
    // time they use it.
    const auto code = [this] { return GetProjectInfo().m_nCodeIndex; };
    m_tabGeneral.m_codeIndex = code;
    m_tabGeneral.m_pDesign = &m_tabDesign;
    m_tabGeneral.m_pCheck = &m_tabCheck;
    // Choosing an environment class on the general page updates the design page's crack width
    // limit straight away.
    m_tabGeneral.m_onEnvironment = [this](int environment) { m_tabDesign.UpdateCrackWidthLimit(environment); };
    for (CTabRCSection* page : {static_cast<CTabRCSection*>(&m_tabDesign), static_cast<CTabRCSection*>(&m_tabCheck)}) {
        page->m_codeIndex = code;
        page->m_pShared = &m_dSharedSection;
    }
    m_tabs->AddPage("一般", &m_tabGeneral, CTabRCGen::IDD);
    m_tabs->AddPage("配筋", &m_tabDesign, CTabRCCal::IDD);
    m_tabs->AddPage("复核", &m_tabCheck, CTabRCExp::IDD);
    m_tabs->CreatePages();
    // The section moves between the design and check pages with the tab change.
    connect(m_tabs->TabBar(), &QTabBar::currentChanged, this, [this](int index) {
        // Selecting the tab already shown does nothing, so a page is never synced against itself.
        if (index == m_nShownTab)
            return;
        // SectionPage returns null for the general tab, which takes part in no sync.
        if (CTabRCSection* before = SectionPage(m_nShownTab)) {
            before->SyncSectionDimensions(false);
            before->m_bCurrent = false;
        }
        m_nShownTab = index;
        if (CTabRCSection* now = SectionPage(index)) {
            now->SyncSectionDimensions(true);
            now->m_bCurrent = true;
        }
    });
    // OnFileNew runs after CreatePages so the default values reach existing controls.
    OnFileNew();
}

CTabRCSection* CTrccalcView::SectionPage(int tab)
{
    if (tab == kDesignTab)
        return &m_tabDesign;
    if (tab == kCheckTab)
        return &m_tabCheck;
    return nullptr;
}

bool CTrccalcView::ExchangeWithTabs(CTrccalc& data, bool save)
{
    TProjectInfo& info = GetProjectInfo();
    if (save) {
        bool ok = true;
        for (CGeneralDialog* page : {static_cast<CGeneralDialog*>(&m_tabGeneral), static_cast<CGeneralDialog*>(&m_tabDesign),
                 static_cast<CGeneralDialog*>(&m_tabCheck)})
            ok = (page->ExchangeData(true) || !page->IsCreated()) && ok;
        if (!ok)
            return false;
        const int* o = m_tabGeneral.m_nOptions;
        // The book's class line and importance factor follow the page.
        info.m_nClass1 = o[2];
        info.m_nClass2 = o[3];
        data.m_ProjectInfo = info;
        data.m_nForceType = o[0];
        // Pure bending with a circular section is stored as rectangular. Example: o[0] =
        // PureBending and o[1] = Circular stores Rectangular, while any other force type keeps
        // o[1].
        data.m_nSectionType = o[0] == rcc::PureBending && o[1] == rcc::Circular ? rcc::Rectangular : o[1];
        data.m_nEnvironmentClass = o[2];
        data.m_nSafetyClass = o[3];
        data.m_nConcrete = o[4];
        data.m_nMainBar = o[5];
        data.m_nStirrup = o[6];
        data.m_dSection = m_dSharedSection;
        data.m_DesignLoads = m_tabDesign.m_Loads;
        data.m_DesignBars = m_tabDesign.m_Bars;
        data.m_nDesignFlags.assign(m_tabDesign.m_nFlags.begin(), m_tabDesign.m_nFlags.end());
        data.m_dDesignValues = m_tabDesign.m_dValues;
        data.m_CheckLoads = m_tabCheck.m_Loads;
        data.m_CheckBars = m_tabCheck.m_Bars;
        data.m_nCheckFlags.assign(m_tabCheck.m_nFlags.begin(), m_tabCheck.m_nFlags.end());
        data.m_dCheckValues = m_tabCheck.m_dValues;
        return true;
    }
    data.PadTables();
    info = data.m_ProjectInfo;
    const int options[7] = {data.m_nForceType, data.m_nSectionType, data.m_nEnvironmentClass, data.m_nSafetyClass,
        data.m_nConcrete, data.m_nMainBar, data.m_nStirrup};
    // The seven options are copied in the same order as the save reads o[0] to o[6].
    std::copy(std::begin(options), std::end(options), m_tabGeneral.m_nOptions);
    m_dSharedSection = data.m_dSection;
    m_tabDesign.m_Loads = data.m_DesignLoads;
    m_tabDesign.m_Bars = data.m_DesignBars;
    m_tabDesign.m_nFlags.assign(data.m_nDesignFlags.begin(), data.m_nDesignFlags.end());
    m_tabDesign.m_dValues = data.m_dDesignValues;
    m_tabCheck.m_Loads = data.m_CheckLoads;
    m_tabCheck.m_Bars = data.m_CheckBars;
    m_tabCheck.m_nFlags.assign(data.m_nCheckFlags.begin(), data.m_nCheckFlags.end());
    m_tabCheck.m_dValues = data.m_dCheckValues;
    for (CTabRCSection* page : {static_cast<CTabRCSection*>(&m_tabDesign), static_cast<CTabRCSection*>(&m_tabCheck)}) {
        page->m_dSection = data.m_dSection;
        page->m_nForceType = data.m_nForceType;
        page->m_nSectionType = data.m_nSectionType;
        page->m_nGridType = -1;
    }
    // All three pages are filled even if an earlier one refuses, and the result is the AND of the
    // three.
    bool ok = m_tabGeneral.ExchangeData(false);
    ok = m_tabDesign.ExchangeData(false) && ok;
    ok = m_tabCheck.ExchangeData(false) && ok;
    return ok;
}

bool CTrccalcView::SaveFromTabs(CTrccalc& data, const std::string& path)
{
    if (!ExchangeWithTabs(data, true))
        return false;
    return data.SaveToFile(path);
}

bool CTrccalcView::LoadIntoTabs(CTrccalc& data, const std::string& path)
{
    if (!data.LoadFromFile(path))
        return false;
    // The pages' fill result is ignored; the load counts as successful once the file is read.
    ExchangeWithTabs(data, false);
    return true;
}

void CTrccalcView::OnFileNew()
{
    CTabsView::OnFileNew();
    CTrccalc data = MakeNewProject([] { return CTrccalc(); });
    LoadIntoTabs(data, m_strPath);  // the path is the filter: the defaults reach the pages
    RefreshInfoLabel();
    SetModified(false);
}

void CTrccalcView::OnFileOpen()
{
    CTrccalc data;
    if (!OpenAndLoad([this, &data](const std::string& path) { return LoadIntoTabs(data, path); }))
        return;
    RefreshInfoLabel();
    SetModified(false);
}

void CTrccalcView::OnFileSave()
{
    // Each save builds a fresh CTrccalc, so everything written comes from the pages and the
    // project info.
    SaveAndWrite([this](const std::string& path) {
        CTrccalc data;
        return SaveFromTabs(data, path);
    });
}

void CTrccalcView::OnProjectInfo()
{
    CDlgProject& dlg = GetProjectDialog();
    dlg.FixOutputForm(0);
    // The project dialog's environment and safety classes are pinned to the general page's first
    // two combo selections.
    dlg.FixEnvironmentClass(m_tabGeneral.m_combos[0].GetCurSel());
    dlg.FixSafetyClass(m_tabGeneral.m_combos[1].GetCurSel());
    CTabsView::OnProjectInfo();
}

int CTrccalcView::OnDataCheck()
{
    CTabsView::OnDataCheck();
    // After the base check, 1 is reported only when the data is saved.
    return IsSaved() ? 1 : 0;
}

bool CTrccalcView::IsPreviewDisabled() const
{
    // The preview is enabled only on the check tab, with the general page created and the
    // eccentric option button (1400 + rcc::Eccentric) checked.
    return !(m_tabs && m_tabs->GetCurSel() == kCheckTab && m_tabGeneral.IsCreated()
        && m_tabGeneral.IsDlgButtonChecked(1400 + rcc::Eccentric));
}

std::string CTrccalcView::PreviewRefusal() const
{
    if (!IsPreviewDisabled())
        return {};
    if (!m_tabs || m_tabs->GetCurSel() != kCheckTab)
        return "N-M曲线在 复核 页面绘制，请切换到 复核 页面后再绘制N-M曲线。";
    std::string force;
    // The text of the last checked button among 1400 to 1406 names the current force type; it
    // stays empty when none is checked or the page was never created.
    for (int id = 1400; id <= 1406 && m_tabGeneral.IsCreated(); ++id)
        if (m_tabGeneral.IsDlgButtonChecked(id))
            force = m_tabGeneral.GetDlgItemText(id);
    return "N-M曲线只对偏心受弯构件绘制" + (force.empty() ? std::string() : "，当前受力类型为“" + force + "”") +
           "。请在“一般”页面选择“偏心受弯”后再绘制N-M曲线。";
}

void CTrccalcView::TellPreviewRefusal() const
{
    const std::string why = PreviewRefusal();
    if (!why.empty())
        PromptMessage(why, MB_OK | MB_ICONINFORMATION, "提醒");
}

void CTrccalcView::OnAppCommand(int code)
{
    // The refusal, if there is one, is shown before the base handles the command as usual.
    if (code == VC_PREVIEW)
        TellPreviewRefusal();
    CTabsView::OnAppCommand(code);
}

void CTrccalcView::OnButtonClicked(int id)
{
    if (id == 1596)
        TellPreviewRefusal();
    CTabsView::OnButtonClicked(id);
}

int CTrccalcView::OnCalculate(int flag)
{
    // Without a tab widget the view counts as being on the general tab, so calculation is refused.
    const int tab = m_tabs ? m_tabs->GetCurSel() : kGeneralTab;
    if (tab == kGeneralTab) {
        PromptMessage("请切换到 配筋 或 复核 页面后再执行计算功能!", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // A nonzero result from the base stops the calculation here and is passed on unchanged.
    const int r = CTabsView::OnCalculate(flag);
    if (r != 0)
        return r;
    CTrccalc data;
    // The calculation uses the saved file, not the pages; edits made since the last save are not
    // in it.
    if (!data.LoadFromFile(m_strPath))
        return 0;
    data.m_strBasePath = GetResultFileName(-1);
    data.m_pProgress = nullptr;
    // The window waits for the service (no progress window for this tool).
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The tab index picks the calculation: 1 for design, 2 for check. The results go back to that
    // same page.
    data.RunCalculation(tab);
    QApplication::restoreOverrideCursor();
    if (tab == kDesignTab)
        m_tabDesign.ShowResults(data.m_Status, data.m_Results);
    else
        m_tabCheck.ShowResults(data.m_Status, data.m_Results);
    WriteAndShowResults(&data);
    // The log is closed only after the results are written and shown.
    theLog.Close();
    return 1;
}

void CTrccalcView::OnPreview()
{
    if (IsPreviewDisabled())
        return;
    // When the base refuses, a message appears only if the cause is unsaved data; other refusals
    // stay silent here.
    if (CTabsView::OnCalculate(0) != 0) {
        if (!IsSaved())
            PromptMessage("N-M曲线由已保存的数据文件计算，数据文件未保存，未绘制N-M曲线。", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTabsView::OnPreview();
}

void CTrccalcView::DrawPreview(CPictal* control, int, int)
{
    // Drawing happens only on the check tab, and only when the service link check returns 0.
    if (!m_tabs || m_tabs->GetCurSel() != kCheckTab)
        return;
    if (CheckServiceLink() != 0)
        return;
    CTrccalc data;
    if (!data.LoadFromFile(m_strPath))
        return;
    data.m_strBasePath = GetResultFileName(-1);
    data.m_pProgress = nullptr;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // An empty string means the curve was drawn; otherwise the text is the reason it was not, and
    // it is shown to the user.
    const std::string why = data.DrawNMCurve(control);
    QApplication::restoreOverrideCursor();
    if (!why.empty())
        PromptMessage(why, MB_OK | MB_ICONINFORMATION);
}
