#include "bridge/ui/BridgeView.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include "bridge/BridgeCalcWorker.h"
#include "bridge/BridgeRun.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ui/DlgAPDataAssist.h"
#include "model/GeneralAPData.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "shell/SupportBodyPages.h"
#include "shell/SupportCalcThread.h"
#include "shell/TalvorDoc.h"
#include "sketch/DrawingRoom.h"

namespace {

constexpr int kGeneralTab = 0, kSuperstructureTab = 1, kBodyTab = 2, kFoundationTab = 3;

// Design-code lists of the type combo.
constexpr int kAbutmentTypeList = 15;
constexpr int kPierTypeList = 16;

// The support panel beside the pages, in the form engine's automatic layout.
const ui::FormDef kBridgeForm = {"", 0, 0, {
    {997, ui::Label, ""},
    {999, ui::Tab, "", 0, 0, 440, 330},
    {995, ui::Picture, "", 0, 0, 21, 21},
    {996, ui::Label, "Brantel设计研究院", 0, 0, 0, 0, ui::SameRow},
    {1594, ui::Button, "项目信息", 0, 0, 0, 0, ui::SameRow},
    {1595, ui::Button, "保存", 0, 0, 0, 0, ui::SameRow},
    {1596, ui::Button, "预览", 0, 0, 0, 0, ui::SameRow},
    {1593, ui::Button, "数据复核", 0, 0, 0, 0, ui::SameRow},
    {1597, ui::Button, "计算", 0, 0, 0, 0, ui::SameRow},
    {1598, ui::Button, "帮助", 0, 0, 0, 0, ui::SameRow},
    {1720, ui::Group, "墩台控制信息", 0, 0, 0, 0, ui::NewColumn},
    {1670, ui::Label, "当前墩台"}, {1230, ui::Combo},
    {1671, ui::Label, "0#台类型"}, {1231, ui::Combo},
    {1070, ui::Label, "0#台桩号"}, {1170, ui::Edit},
    {1071, ui::Label, "墩台总数"}, {1171, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
    {1341, ui::Check, "墩台总数", 0, 0, 0, 0, ui::Hidden},
    {1560, ui::Button, "添加桥墩"}, {1561, ui::Button, "删除桥墩", 0, 0, 0, 0, ui::SameRow},
    {1562, ui::Button, "前一个"}, {1563, ui::Button, "后一个", 0, 0, 0, 0, ui::SameRow},
    {1564, ui::Button, "复制[0#桥台]到[N#桥台]"},
    {1565, ui::Button, "复制[N#桥台]到[0#桥台]"},
    {1342, ui::Check, "不复制上部荷载数据"},
    {1343, ui::Check, "只复制上部荷载数据"},
    {1340, ui::Check, "按简支计算活载支反力"},
    {1566, ui::Button, "墩台数据数据助手"},
    {0, ui::EndGroup},
}};
const ui::FormRegistration kRegBridge(CBridgeView::IDD, kBridgeForm);

}  // namespace

CBridgeView::CBridgeView() : CTabsView(IDD), m_doubles(2, 0.0), m_ints(3, 0)
{
    for (CTabBODY* page : {static_cast<CTabBODY*>(&m_tabGeneral), static_cast<CTabBODY*>(&m_tabSuperstructure),
             static_cast<CTabBODY*>(&m_tabFoundation)})
        page->m_nSpanMode = 3;
}

// A run that still goes is waited for before the pages go (its notices reach this view).
CBridgeView::~CBridgeView() { WaitForWorker(); }

void CBridgeView::OnControlsCreated()
{
    CTabsView::OnControlsCreated();
    m_typeCombo.Attach(Item<QComboBox>(1231));
    // The texts that name the current support grow with its number: each control takes the width of
    // its longest text from the start, so that the panel, and the buttons in it, keep their place
    // while the user steps through a long bridge.
    const std::pair<int, const char*> longest[] = {{1671, "999#墩类型"}, {1070, "999#墩桩号"},
        {1564, "复制[999#桥台]到[999#桥台]"}, {1565, "复制[999#桥台]到[999#桥台]"}};
    for (const auto& [id, text] : longest) {
        QWidget* w = GetDlgItem(id);
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!label && !button)
            continue;
        const QString shown = label ? label->text() : button->text();
        label ? label->setText(QString::fromUtf8(text)) : button->setText(QString::fromUtf8(text));
        const int width = w->sizeHint().width();
        label ? label->setText(shown) : button->setText(shown);
        w->setMinimumWidth(std::max(width, w->minimumWidth()));
    }
}

void CBridgeView::DoDataExchange(ui::CDataExchange* pDX)
{
    ui::DDX_Text(pDX, 1170, m_doubles[0]);
    if (pDX->m_bFailed)
        return;
    ui::DDX_Text(pDX, 1171, m_doubles[1]);
    if (pDX->m_bFailed)
        return;
    ui::DDX_CBIndex(pDX, 1230, m_ints[0]);
    ui::DDX_CBIndex(pDX, 1231, m_ints[1]);
    ui::DDX_Check(pDX, 1340, m_ints[2]);
}

void CBridgeView::OnInitialUpdate()
{
    CTabsView::OnInitialUpdate();
    SetFileType(CENTbridge::kTypeName, "*.brg", "全桥计算.htm");
    // The four pages once; a support of another class replaces only the body page.
    int kind = 1, subtype = 0;
    if (m_Bridge.GetAPCount() > 0)
        m_Bridge.GetAP(0, kind, subtype);
    m_pTabBody = MakeSupportBodyPage(kind, subtype);
    if (!m_pTabBody) {
        theLog.Printf("CBridgeView: no body page registered for %d,%d\r\n", kind, subtype);
        return;
    }
    m_pTabBody->m_nSpanMode = 3;
    m_nBodyKind = kind;
    m_nBodySubtype = subtype;
    m_tabSuperstructure.SetStructureKind(kind);
    m_tabs->AddPage("全桥通用数据", &m_tabGeneral, CTabGeneral::IDD);
    m_tabs->AddPage("上部数据", &m_tabSuperstructure, CTabSuperstructure::IDD);
    m_tabs->AddPage("身数据", m_pTabBody.get(), m_pTabBody->GetTemplateId());
    m_tabs->AddPage("基础数据", &m_tabFoundation, CTabFoundation::IDD);
    m_tabs->CreatePages();
    m_typeCombo.SetList(kind == 2 ? kPierTypeList : kAbutmentTypeList);
    OnFileNew();
}

// ---------------------------------------------------------------------------------------------
// Labels

int CBridgeView::APNumber(int index) const
{
    return GetAPNumber(index, const_cast<CBridgeView*>(this)->GetProjectInfo().m_nCodeIndex);
}

const char* CBridgeView::APWord(int index) const
{
    return SupportKindLabel(index, m_Bridge.GetAPCount());
}

std::string CBridgeView::GetAPName(int index) const { return m_Bridge.GetAPName(index); }

std::string CBridgeView::GetViewTypeName() const
{
    const QComboBox* box = Item<QComboBox>(1231);
    return m_strTypeName + "-" + (box ? box->currentText().toStdString() : std::string());
}

// ---------------------------------------------------------------------------------------------
// The current support and the pages

TSupportPages CBridgeView::CurrentPages()
{
    TSupportPages pages;
    pages.info = &GetProjectInfo();
    pages.general = &m_tabGeneral;
    pages.superstructure = &m_tabSuperstructure;
    pages.body = m_pTabBody.get();
    pages.foundation = &m_tabFoundation;
    const TSupportType* type = FindSupportBodyPageType(m_nBodyKind, m_nBodySubtype);
    pages.foundationLayoutLock = type ? type->foundationLayoutLock : 0;
    return pages;
}

bool CBridgeView::ExchangeCurrentAP(bool save)
{
    if (!m_pTabBody || m_nCurrentAP < 0 || m_nCurrentAP >= m_Bridge.GetAPCount())
        return false;
    CGeneralAPData& support = m_Bridge.AP(m_nCurrentAP);
    TSuperstructure& common = m_Bridge.m_Common.m_Superstructure;
    m_tabSuperstructure.SetStructureKind(m_nCurrentKind);
    if (save) {
        // Every value first: a page or panel field that is no number leaves the bridge as it was,
        // its message naming the support (whatever command saves the pages: a step, a type change,
        // Save).
        const ui::CRefusalSubject named = RefusalsOf(m_nCurrentAP);
        if (!ValidateData())
            return false;
        if (!ExchangeSupportWithTabs(support, CurrentPages(), true, false))
            return false;
        UpdateData(true);
        support.m_dStation = m_doubles[0];
        common.m_nRowState = m_ints[2];
        common.CopyGeneralFrom(m_tabGeneral.m_Superstructure);
        m_Bridge.m_Common.m_Seismic = m_tabGeneral.m_Seismic;
        // Every support holds the shared data as the bridge does, not as it was when last shown.
        m_Bridge.ShareCommonDataWithAll();
        m_Bridge.m_ProjectInfo = GetProjectInfo();
        return true;
    }
    // Showing a support is no change of the project, whatever the pages' fields report.
    const bool modified = GetActiveDocument()->IsModified();
    // Every support carries the bridge's project information (a support made in the view carries a
    // new project's): the pages show it under the bridge's design code.
    support.m_ProjectInfo = m_Bridge.m_ProjectInfo;
    support.m_Superstructure.m_nRowState = common.m_nRowState;
    m_Bridge.ShareCommonData(m_nCurrentAP);
    ExchangeSupportWithTabs(support, CurrentPages(), false, false);
    m_doubles[0] = support.m_dStation;
    GetProjectInfo() = m_Bridge.m_ProjectInfo;
    m_ints = {m_nCurrentAP, m_nCurrentSubtype, common.m_nRowState ? 1 : 0};
    m_doubles[1] = m_Bridge.GetAPCount();
    UpdateData(false);
    ApplySimpleSpanOption();
    // The page on screen shows the sketch of what was loaded (the others draw theirs when shown).
    if (CGeneralDialog* page = m_tabs->GetPage(m_tabs->GetCurSel()))
        if (auto* body = dynamic_cast<CTabBODY*>(page); body && body->IsCreated() && body->isVisible())
            body->DrawPageSketch();
    GetActiveDocument()->SetModifiedFlag(modified);
    return true;
}

void CBridgeView::RetitlePages()
{
    if (!m_tabs || m_tabs->GetPageCount() != 4 || !m_pTabBody)
        return;
    const std::string label = FormatC("%d# 桥%s", APNumber(m_nCurrentAP), APWord(m_nCurrentAP));
    m_tabs->ReplacePage(kGeneralTab, "全桥通用数据", &m_tabGeneral, CTabGeneral::IDD, false);
    m_tabs->ReplacePage(kSuperstructureTab, "[" + label + "]上部数据", &m_tabSuperstructure, CTabSuperstructure::IDD, false);
    m_tabs->ReplacePage(kBodyTab, "[" + label + "]" + (m_nCurrentKind == 1 ? "台" : "墩") + "身数据", m_pTabBody.get(),
        m_pTabBody->GetTemplateId(), false);
    m_tabs->ReplacePage(kFoundationTab, "[" + label + "]基础数据", &m_tabFoundation, CTabFoundation::IDD, false);
}

void CBridgeView::SetupPagesForAP(int index)
{
    if (index < 0 || index >= m_Bridge.GetAPCount())
        return;
    int kind = m_nCurrentKind, subtype = m_nCurrentSubtype;
    m_Bridge.GetAP(index, kind, subtype);
    std::unique_ptr<CSupportBodyPage> old;
    if (!m_pTabBody || kind != m_nBodyKind || subtype != m_nBodySubtype) {
        std::unique_ptr<CSupportBodyPage> page = MakeSupportBodyPage(kind, subtype);
        if (page) {
            page->m_nSpanMode = 3;
            old = std::move(m_pTabBody);
            m_pTabBody = std::move(page);
            m_nBodyKind = kind;
            m_nBodySubtype = subtype;
        } else {
            theLog.Printf("CBridgeView: no body page registered for %d,%d\r\n", kind, subtype);
        }
    }
    m_nCurrentKind = kind;
    m_nCurrentSubtype = subtype;
    const int keep = m_nCurrentAP;
    m_nCurrentAP = index;  // the titles name the support shown
    RetitlePages();
    m_nCurrentAP = keep;
    // The page that was replaced goes once the tab holds the new one.
    old.reset();
}

bool CBridgeView::SelectAP(int from, int to)
{
    if (from == to)
        return false;
    auto* box = Item<QComboBox>(1230);
    if (from >= 0 && from < m_Bridge.GetAPCount()) {
        m_nCurrentAP = from;
        // The panel names the support whose pages are saved, also under a refusal of their values.
        if (box)
            box->setCurrentIndex(from);
        // A value that is no number stays on its page to be mended; the support stays current.
        if (!ExchangeCurrentAP(true))
            return false;
    }
    SetupPagesForAP(to);
    if (to >= 0 && to < m_Bridge.GetAPCount()) {
        m_nCurrentAP = to;
        if (box)
            box->setCurrentIndex(to);
        ExchangeCurrentAP(false);
    }
    // Moving to another support changes nothing: the document keeps its modified state.
    return true;
}

// ---------------------------------------------------------------------------------------------
// Support panel

void CBridgeView::FillAPList(int selection)
{
    auto* box = Item<QComboBox>(1230);
    if (!box)
        return;
    QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < m_Bridge.GetAPCount(); ++i)
        box->addItem(QString::fromStdString(m_Bridge.GetAPName(i)));
    box->setCurrentIndex(selection);
}

void CBridgeView::UpdateAPLabels()
{
    const int n = APNumber(m_nCurrentAP);
    const char* word = m_nCurrentKind == 1 ? "台" : "墩";
    SetDlgItemText(1671, FormatC("%d#%s类型", n, word));
    SetDlgItemText(1070, FormatC("%d#%s桩号", n, word));
}

void CBridgeView::UpdateTypeCombo(int previousKind)
{
    if (m_nCurrentKind != previousKind)
        m_typeCombo.SetList(m_nCurrentKind == 2 ? kPierTypeList : kAbutmentTypeList);
    UpdateAPLabels();
    m_typeCombo.SetCurSel(m_nCurrentSubtype);
}

void CBridgeView::UpdateCopyButtons()
{
    const int last = m_Bridge.GetAPCount() - 1;
    const bool pier = m_nCurrentKind == 2;
    EnableControl(1561, pier);
    EnableControl(1562, m_nCurrentAP > 0);
    EnableControl(1563, m_nCurrentAP < last);
    if (pier) {
        SetDlgItemText(1564, "复制当前桥墩");
        SetDlgItemText(1565, m_nCopySource < 1 ? std::string("粘贴桥墩")
                                               : FormatC("复制[%d#桥墩]到当前桥墩", APNumber(m_nCopySource)));
        EnableControl(1564, true);
        EnableControl(1565, m_nCopySource >= 1 && m_nCopySource != m_nCurrentAP);
    } else {
        SetDlgItemText(1564, FormatC("复制[%d#桥台]到[%d#桥台]", APNumber(0), APNumber(last)));
        SetDlgItemText(1565, FormatC("复制[%d#桥台]到[%d#桥台]", APNumber(last), APNumber(0)));
        EnableControl(1564, true);
        EnableControl(1565, true);
    }
}

void CBridgeView::ApplySimpleSpanOption() { m_tabSuperstructure.LockLiveLoadReactions(IsDlgButtonChecked(1340) != 0); }

// ---------------------------------------------------------------------------------------------
// Handlers

void CBridgeView::OnComboSelChange(int id)
{
    if (id == 1231) {
        const int subtype = m_typeCombo.GetCurSel();
        if (subtype < 0 || subtype == m_nCurrentSubtype)
            return;
        // The pages first: station, general and superstructure edits stay; only the support's own
        // data take the new class's defaults.
        if (!ExchangeCurrentAP(true)) {
            m_typeCombo.SetCurSel(m_nCurrentSubtype);
            return;
        }
        if (!m_Bridge.SwitchAP(m_nCurrentAP, m_nCurrentAP, m_nCurrentKind, subtype, 0, 0, 0)) {
            m_typeCombo.SetCurSel(m_nCurrentSubtype);
            return;
        }
        m_nCurrentSubtype = subtype;
        SelectAP(-1, m_nCurrentAP);
        UpdateTypeCombo(m_nCurrentKind);
        CTabsView::OnComboSelChange(id);
        return;
    }
    if (id == 1230) {
        auto* box = Item<QComboBox>(1230);
        const int previousKind = m_nCurrentKind;
        if (box && SelectAP(m_nCurrentAP, box->currentIndex())) {
            UpdateTypeCombo(previousKind);
            UpdateCopyButtons();
        }
        return;
    }
    CTabsView::OnComboSelChange(id);
}

void CBridgeView::OnCheckClicked(int id)
{
    switch (id) {
    case 1340:
        ApplySimpleSpanOption();
        break;
    case 1341:
        theLog.Printf("墩台数量修改模式 代码还没编写\r\n");
        return;
    case 1342:
        if (IsDlgButtonChecked(1342))
            CheckDlgButton(1343, 0);
        break;
    case 1343:
        if (IsDlgButtonChecked(1343))
            CheckDlgButton(1342, 0);
        break;
    default:
        break;
    }
    CTabsView::OnCheckClicked(id);
}

void CBridgeView::OnButtonClicked(int id)
{
    bool changed = false;
    switch (id) {
    case 1560: changed = OnAddPier(); break;
    case 1561: changed = OnDeletePier(); break;
    case 1562: OnPreviousAP(); break;
    case 1563: OnNextAP(); break;
    case 1564:
        if (m_nCurrentKind == 2)
            OnCopyPier();
        else
            changed = CopyAbutment(true);
        break;
    case 1565: changed = m_nCurrentKind == 2 ? OnPastePier() : CopyAbutment(false); break;
    case 1566: changed = OnAPDataAssist(); break;
    default:
        CTabsView::OnButtonClicked(id);
        return;
    }
    if (changed)
        SetModified(true);
}

bool CBridgeView::OnAddPier()
{
    const int count = m_Bridge.GetAPCount();
    if (count == 0)
        return false;
    int place = m_nCurrentAP + 1;
    if (m_nCurrentAP == count - 1) {
        // At the last abutment the pier goes before it; the abutment moves one on.
        place = m_nCurrentAP;
        if (!ExchangeCurrentAP(true))
            return false;
        m_nCurrentAP = m_nCurrentAP + 1;
    } else if (!ExchangeCurrentAP(true)) {
        return false;
    }
    std::unique_ptr<CGeneralAPData> pier = MakeSupport(2, 0);
    pier->m_dStation = m_Bridge.AP(place).m_dStation;
    m_Bridge.InsertAP(place, std::move(pier));
    m_nCopySource = -1;  // the list changed: the remembered index may name another support
    FillAPList(place);
    // The pages were saved above: the new pier is loaded without saving them again.
    const int previousKind = m_nCurrentKind;
    m_nCurrentAP = -1;
    SelectAP(-1, place);
    m_nCurrentAP = place;
    UpdateTypeCombo(previousKind);
    UpdateCopyButtons();
    return true;
}

bool CBridgeView::OnDeletePier()
{
    if (m_nCurrentKind != 2 || m_nCurrentAP <= 0 || m_nCurrentAP >= m_Bridge.GetAPCount() - 1)
        return false;
    auto* box = Item<QComboBox>(1230);
    const std::string name = box ? box->currentText().toStdString() : GetAPName(m_nCurrentAP);
    if (PromptMessage(FormatC("确定删除 %s 吗?", name.c_str()), MB_OKCANCEL | MB_ICONINFORMATION, "删除桥墩") != IDOK)
        return false;
    const int index = m_nCurrentAP;
    m_Bridge.RemoveAP(index);
    m_nCopySource = -1;  // the list changed: the remembered index may name another support
    FillAPList(index);
    // The pages of the deleted support are saved nowhere.
    const int previousKind = m_nCurrentKind;
    m_nCurrentAP = -1;
    SelectAP(-1, index);
    m_nCurrentAP = index;
    UpdateTypeCombo(previousKind);
    UpdateCopyButtons();
    return true;
}

bool CBridgeView::ShowSupport(int index)
{
    if (auto* box = Item<QComboBox>(1230))
        box->setCurrentIndex(index);
    OnComboSelChange(1230);
    return m_nCurrentAP == index;
}

void CBridgeView::OnPreviousAP()
{
    if (m_nCurrentAP > 0)
        ShowSupport(m_nCurrentAP - 1);
}

void CBridgeView::OnNextAP()
{
    if (m_nCurrentAP + 1 < m_Bridge.GetAPCount())
        ShowSupport(m_nCurrentAP + 1);
}

void CBridgeView::OnCopyPier()
{
    m_nCopySource = m_nCurrentAP;
    UpdateCopyButtons();
}

bool CBridgeView::OnPastePier()
{
    const bool changed = CopyAP(m_nCopySource, m_nCurrentAP);
    UpdateCopyButtons();
    return changed;
}

bool CBridgeView::CopyAbutment(bool firstToLast)
{
    const int last = m_Bridge.GetAPCount() - 1;
    return firstToLast ? CopyAP(0, last) : CopyAP(last, 0);
}

bool CBridgeView::CopyAP(int source, int target)
{
    const int count = m_Bridge.GetAPCount();
    // A remembered source past the end of the list (or none) copies nothing.
    if (source == target || source < 0 || target < 0 || source >= count || target >= count)
        return false;
    const std::string question = FormatC("确定要把[%d# 桥%s]复制给[%d# 桥%s]吗?", APNumber(source), APWord(source),
        APNumber(target), APWord(target));
    if (PromptMessage(question, MB_OKCANCEL | MB_ICONINFORMATION, "全桥计算") != IDOK)
        return false;
    const int keepSuper = IsDlgButtonChecked(1342);
    const int onlySuper = IsDlgButtonChecked(1343);
    if (keepSuper && onlySuper) {
        theLog.Printf("oh my god it is impossible!\r\n");
        return false;
    }
    // The pages hold the current support's edits: they go into the bridge before it is copied from.
    if (!ExchangeCurrentAP(true))
        return false;
    if (!m_Bridge.SwitchAP(source, target, 3, 0, 1 - 2 * keepSuper, -1, 1 - 2 * onlySuper))
        return false;
    const int previousKind = m_nCurrentKind;
    const int current = m_nCurrentAP;
    m_nCurrentAP = -1;
    SelectAP(-1, current);
    m_nCurrentAP = current;
    UpdateTypeCombo(previousKind);
    UpdateCopyButtons();
    return true;
}

bool CBridgeView::OnAPDataAssist()
{
    // The assistant sees the bridge with what the pages hold.
    if (!ExchangeCurrentAP(true))
        return false;
    bool changed = false;
    TReactionDialogOwner owner;
    owner.bridge = &m_Bridge;
    owner.dataFilePath = m_strPath;
    // After an applied import (on OK and on Cancel alike) the pages show the bridge's reactions.
    owner.reloadPages = [this] { ExchangeCurrentAP(false); };
    owner.setModified = [&changed] { changed = true; };
    CDlgAPDataAssist dlg(owner, this);
    dlg.DoModal(this);
    return changed;
}

// ---------------------------------------------------------------------------------------------
// View operations

bool CBridgeView::ExchangeData(bool save)
{
    if (save)
        return ExchangeCurrentAP(true);
    m_nCopySource = -1;
    GetProjectInfo() = m_Bridge.m_ProjectInfo;  // the titles and labels number by the bridge's code
    FillAPList(0);
    const int previousKind = -1;
    SetupPagesForAP(0);
    m_nCurrentAP = 0;
    ExchangeCurrentAP(false);
    UpdateTypeCombo(previousKind);
    UpdateCopyButtons();
    return true;
}

void CBridgeView::OnFileNew()
{
    CTabsView::OnFileNew();
    m_Bridge = MakeNewProject([] { return CENTbridge(); });
    ExchangeData(false);
    RefreshInfoLabel();
    ReloadCodeLists();
    SetModified(false);
}

void CBridgeView::OnFileOpen()
{
    const bool loaded = OpenAndLoad([this](const std::string& path) {
        // A file that does not load leaves the edited bridge and the pages as they were.
        CENTbridge bridge;
        if (!bridge.LoadFromFile(path))
            return false;
        // A bridge without supports (written elsewhere) has nothing the pages could show.
        if (bridge.GetAPCount() == 0) {
            PromptMessage("数据文件" + path + "中没有墩台，不能打开！", MB_OK | MB_ICONWARNING, "提醒");
            return false;
        }
        m_Bridge = bridge;
        ExchangeData(false);
        return true;
    });
    if (!loaded)
        return;
    RefreshInfoLabel();
    ReloadCodeLists();
    SetModified(false);
}

void CBridgeView::OnFileSave()
{
    SaveAndWrite([this](const std::string& path) {
        // The values the pages hold unshown meet their ranges as the shown ones do; a refusal names
        // the support they belong to.
        const ui::CRefusalSubject named = RefusalsOf(m_nCurrentAP);
        if (!ExchangeData(true) || !CheckHiddenPageValues())
            return false;
        CENTbridge bridge(m_Bridge);
        return bridge.SaveToFile(path);
    });
}

void CBridgeView::ReloadCodeLists()
{
    CTabsView::ReloadCodeLists();
    m_typeCombo.Refill();
}

void CBridgeView::OnCodeChanged()
{
    if (!m_tabs || m_tabs->GetPageCount() != 4) {
        CTabsView::OnCodeChanged();
        return;
    }
    // The pages go into the bridge under the new code (the project information is the view's);
    // a value that is no number keeps them on screen as they are.
    const bool saved = ExchangeCurrentAP(true);
    CTabsView::OnCodeChanged();
    m_typeCombo.Refill();
    if (!saved) {
        RetitlePages();
        return;
    }
    const int current = m_nCurrentAP;
    FillAPList(current);
    SetupPagesForAP(current);
    ExchangeCurrentAP(false);
    UpdateTypeCombo(m_nCurrentKind);
    UpdateCopyButtons();
}

int CBridgeView::QueryBodyPage(int capType) { return m_pTabBody && m_pTabBody->IsCapTypeAllowed(capType) ? 1 : 0; }

void CBridgeView::OnPreview()
{
    if (!ExchangeData(true))
        return;
    m_viewNames = {"布置图", "立面图", "平面图"};
    for (int i = 0; i < m_Bridge.GetAPCount(); ++i)
        m_viewNames.push_back(FormatC("%d#%s", APNumber(i), APWord(i)));
    CTabsView::OnPreview();
}

void CBridgeView::DrawPreview(CPictal* control, int showDimensions, int view)
{
    if (!ExchangeData(true))
        return;
    CENTbridge bridge(m_Bridge);
    DrawWithRoom(control, [&](CPictal* ctl) { bridge.DrawBridge(ctl, view, showDimensions != 0); }, kPreviewRoom);
}

int CBridgeView::OnDataCheck()
{
    const int r = CTabsView::OnDataCheck();
    if (!IsSaved())
        return r;
    CENTbridge bridge;
    if (!bridge.LoadFromFile(m_strPath))
        return r;
    bridge.m_strBasePath = GetResultFileName(-1);
    WriteDataCheckReport(&bridge);
    return r;
}

bool CBridgeView::VisitSupports(const std::function<bool(int index)>& visit)
{
    const int shown = m_nCurrentAP;
    if (!visit(shown))
        return false;
    auto* box = Item<QComboBox>(1230);
    if (!box)
        return true;
    const bool modified = GetActiveDocument()->IsModified();
    bool ok = true;
    for (int i = 0; ok && i < m_Bridge.GetAPCount(); ++i)
        if (i != shown)
            ok = ShowSupport(i) && visit(i);
    if (ok)
        ShowSupport(shown);
    GetActiveDocument()->SetModifiedFlag(modified);
    return ok;
}

bool CBridgeView::CheckValuesForSave()
{
    const ui::CRefusalSubject named = RefusalsOf(m_nCurrentAP);
    return CTabsView::CheckValuesForSave();
}

bool CBridgeView::CheckValuesForCalculation()
{
    // Each support's refusal names it, as the data check lists it: the panel's the support shown.
    {
        const ui::CRefusalSubject named = RefusalsOf(m_nCurrentAP);
        if (!CGeneralView::CheckValuesForCalculation())
            return false;
    }
    return VisitSupports([this](int index) {
               const ui::CRefusalSubject named = RefusalsOf(index);
               return CheckPageValues();
           }) &&
           CheckStationOrder();
}

bool CBridgeView::CheckStationOrder()
{
    // The bridge with the station the panel shows (the pages hold values every save takes).
    if (!ExchangeCurrentAP(true))
        return false;
    std::string why;
    const int index = FindStationOutOfOrder(m_Bridge, why);
    if (index < 0)
        return true;
    if (index != m_nCurrentAP && !ShowSupport(index))
        return false;
    const ui::CRefusalSubject named = RefusalsOf(index);
    ReportBadNumber(1170, why);
    return false;
}

ui::CRefusalSubject CBridgeView::RefusalsOf(int index) const
{
    return ui::CRefusalSubject(index >= 0 && index < m_Bridge.GetAPCount() ? m_Bridge.GetAPSubject(index) : "");
}

std::vector<std::string> CBridgeView::ListValuesOutOfRange()
{
    // The bridge on screen is the saved one (the data check saves first): every support is loaded
    // into the pages in turn, whatever its values, and the one shown before is loaded again.
    std::vector<std::string> messages = CGeneralView::ListValuesOutOfRange();
    const int shown = m_nCurrentAP;
    const bool modified = GetActiveDocument()->IsModified();
    auto load = [this](int index) {
        SetupPagesForAP(index);
        m_nCurrentAP = index;
        ExchangeCurrentAP(false);
    };
    for (int i = 0; i < m_Bridge.GetAPCount(); ++i) {
        if (i != m_nCurrentAP)
            load(i);
        for (const std::string& m : PageValuesOutOfRange())
            messages.push_back(m_Bridge.GetAPSubject(i) + m);
    }
    if (m_nCurrentAP != shown && shown >= 0 && shown < m_Bridge.GetAPCount()) {
        load(shown);
        UpdateTypeCombo(-1);
        UpdateCopyButtons();
    }
    GetActiveDocument()->SetModifiedFlag(modified);
    return messages;
}

int CBridgeView::OnCalculate(int flag) { return CalculateOnWorker(MakeSupportCalcWorker(&CENTbridgeCalcThread), flag); }

std::function<void()> CBridgeView::RecordOwnData()
{
    std::function<void()> bridge = RecordDataObject(m_Bridge);
    return [this, bridge, doubles = m_doubles, ints = m_ints, current = m_nCurrentAP, kind = m_nCurrentKind,
               subtype = m_nCurrentSubtype, bodyKind = m_nBodyKind, bodySubtype = m_nBodySubtype] {
        bridge();
        m_doubles = doubles;
        m_ints = ints;
        m_nCurrentAP = current;
        m_nCurrentKind = kind;
        m_nCurrentSubtype = subtype;
        if (m_nBodyKind != bodyKind || m_nBodySubtype != bodySubtype)
            ExchangeCurrentAP(false);
    };
}
