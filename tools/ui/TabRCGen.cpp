/*
 * Builds the general page: force-type and section-type radios, each beside a clickable picture,
 * and combos for the environment class, the safety class and three materials. m_ints holds the
 * selections (0 force, 1 section, 2-6 combo indexes) and m_nOptions the stored copy that
 * ExchangeSelections moves them to and from. A type change first runs ApplyExclusions, which keeps
 * pure bending and a circular section apart, then passes both types to the design and check pages.
 * A change of the environment combo, or a load, reports the environment index through
 * m_onEnvironment.
 */
#include "tools/ui/TabRCGen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>

#include "model/codes/CodeContent.h"
#include "platform/ui/PictureBox.h"
#include "tools/Trccalc.h"
#include "tools/ui/RcPictures.h"
#include "tools/ui/TabRCSection.h"

namespace {

const ui::FormDef kGeneralForm = {"一般", 0, 0, {
    {1700, ui::Group, "受力类型"},
    {1400, ui::Radio, "轴心受压", 0, 0, 0, 0, ui::GroupStart}, {1800, ui::Picture, "", 0, 0, 60, 16, ui::SameRow},
    {1401, ui::Radio, "轴心受拉"}, {1801, ui::Picture, "", 0, 0, 60, 16, ui::SameRow},
    {1402, ui::Radio, "纯弯"}, {1802, ui::Picture, "", 0, 0, 60, 16, ui::SameRow},
    {1403, ui::Radio, "偏心受弯"}, {1803, ui::Picture, "", 0, 0, 60, 16, ui::SameRow},
    {1404, ui::Radio, "双向偏心受弯", 0, 0, 0, 0, ui::Disabled}, {1804, ui::Picture, "", 0, 0, 60, 16, ui::SameRow | ui::Disabled},
    {1405, ui::Radio, "剪切扭转", 0, 0, 0, 0, ui::Disabled}, {1805, ui::Picture, "", 0, 0, 60, 16, ui::SameRow | ui::Disabled},
    {1406, ui::Radio, "综合受力", 0, 0, 0, 0, ui::Disabled}, {1806, ui::Picture, "", 0, 0, 60, 16, ui::SameRow | ui::Disabled},
    {0, ui::EndGroup},
    {1600, ui::Label, "环境类别"}, {1200, ui::Combo},
    {1601, ui::Label, "安全等级"}, {1201, ui::Combo},
    {1701, ui::Group, "截面类型", 0, 0, 0, 0, ui::NewColumn},
    {1407, ui::Radio, "", 0, 0, 0, 0, ui::GroupStart}, {1807, ui::Picture, "", 0, 0, 40, 59, ui::SameRow},
    {1408, ui::Radio, "", 0, 0, 0, 0, ui::SameRow}, {1808, ui::Picture, "", 0, 0, 40, 59, ui::SameRow},
    {1409, ui::Radio, "", 0, 0, 0, 0, ui::SameRow}, {1809, ui::Picture, "", 0, 0, 40, 59, ui::SameRow},
    {1410, ui::Radio, "", 0, 0, 0, 0, ui::Disabled}, {1810, ui::Picture, "", 0, 0, 40, 59, ui::SameRow | ui::Disabled},
    {1411, ui::Radio, "", 0, 0, 0, 0, ui::SameRow}, {1811, ui::Picture, "", 0, 0, 40, 59, ui::SameRow},
    {1412, ui::Radio, "", 0, 0, 0, 0, ui::SameRow | ui::Disabled}, {1812, ui::Picture, "", 0, 0, 40, 59, ui::SameRow | ui::Disabled},
    {0, ui::EndGroup},
    {1702, ui::Group, "材料"},
    {1602, ui::Label, "混凝土"}, {1202, ui::Combo},
    {1603, ui::Label, "主筋"}, {1203, ui::Combo},
    {1604, ui::Label, "箍筋"}, {1204, ui::Combo},
    {0, ui::EndGroup},
}};
const ui::FormRegistration s_generalForm(CTabRCGen::IDD, kGeneralForm);

// Each picture id is 400 above its radio's: pictures 1800-1806 belong to the force radios and
// 1807-1812 to the section radios.
constexpr int kForceRadio = 1400, kSectionRadio = 1407, kPicture = 1800;

}  // namespace

CTabRCGen::CTabRCGen(QWidget* parent) : CGeneralDialog(IDD, parent)
{
    // Seven selections: force, section, then the five combos 1200-1204.
    m_ints.assign(7, 0);
    m_combos.resize(5);
}

void CTabRCGen::OnControlsCreated()
{
    CGeneralDialog::OnControlsCreated();
    for (int k = 0; k < 13; ++k) {
        auto* box = Item<ui::CPictureBox>(kPicture + k);
        if (!box)
            continue;
        // The first seven pictures are force images and the rest section images; pixels of grey
        // (192,192,192) become transparent.
        QImage img = RcPicture(k < 7 ? IDB_RC_FORCE_SMALL + k : IDB_RC_SECTION_TYPE + (k - 7));
        img = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(192, 192, 192))
                    img.setPixel(x, y, qRgba(0, 0, 0, 0));
        box->SetImage(img);
        // The filter turns a click on the picture into a click on its radio.
        box->installEventFilter(this);
    }
}

void CTabRCGen::OnInitDialog() { OnCodeChanged(); }

bool CTabRCGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < 13; ++k)
            if (watched == GetDlgItem(kPicture + k)) {
                // A click on a picture is a click on its radio (which clears the others of its group).
                const int radio = kPicture + k - 400;
                if (auto* button = Item<QAbstractButton>(radio); button && IsControlEnabled(radio) && IsControlVisible(radio))
                    button->click();
                return true;
            }
    }
    return CGeneralDialog::eventFilter(watched, event);
}

void CTabRCGen::DoDataExchange(ui::CDataExchange* pDX)
{
    ui::DDX_Radio(pDX, kForceRadio, m_ints[0]);
    ui::DDX_Radio(pDX, kSectionRadio, m_ints[1]);
    // On save, a combo with no items is skipped so its stored index is kept; on load every combo
    // is set.
    for (int k = 0; k < 5; ++k)
        if (m_combos[static_cast<size_t>(k)].GetCount() > 0 || !pDX->m_bSaveAndValidate)
            ui::DDX_CBIndex(pDX, 1200 + k, m_ints[static_cast<size_t>(k) + 2]);
}

void CTabRCGen::ExchangeSelections(bool save)
{
    if (save) {
        if (IsCreated())
            UpdateData(true);
        for (int k = 0; k < 7; ++k)
            if (m_ints[static_cast<size_t>(k)] >= 0 || k < 2)
                m_nOptions[k] = std::max(0, m_ints[static_cast<size_t>(k)]);
        return;
    }
    for (int k = 0; k < 7; ++k)
        m_ints[static_cast<size_t>(k)] = m_nOptions[k];
    if (IsCreated())
        UpdateData(false);
}

bool CTabRCGen::ExchangeData(bool save)
{
    if (save) {
        ExchangeSelections(true);
        return true;
    }
    // m_bLoading stops OnComboSelChange from reporting the environment while indexes are set, and
    // the callback then runs once at the end. The combo lists are filled before the indexes so
    // each index has an item to select.
    m_bLoading = true;
    OnCodeChanged();
    ExchangeSelections(false);
    ApplyExclusions();
    SendTypes(true);
    m_bLoading = false;
    if (IsCreated() && m_onEnvironment)
        m_onEnvironment(m_nOptions[2]);
    return true;
}

void CTabRCGen::OnCodeChanged()
{
    if (!IsCreated())
        return;
    const int code = m_codeIndex ? m_codeIndex() : 0;
    if (code == 0 || code == 2) {
        ShowControl(1601, true);
        ShowControl(1201, true);
        SetDlgItemText(1600, "环境类别");
        SetDlgItemText(1601, "安全等级");
        m_combos[0].SetList(29);
        m_combos[1].SetList(30);
    } else if (code == 1) {
        ShowControl(1601, false);
        ShowControl(1201, false);
        SetDlgItemText(1600, "桥梁等级");
        m_combos[0].SetList(29);
    }
    m_combos[2].SetList(3);
    m_combos[3].SetList(4);
    m_combos[4].SetList(4);
}

void CTabRCGen::ApplyExclusions()
{
    int& force = m_ints[0];
    int& section = m_ints[1];
    // Pure bending on a circular section is not offered: the section falls back to rectangular and
    // is stored at once.
    if (force == rcc::PureBending && section == rcc::Circular) {
        section = rcc::Rectangular;
        m_nOptions[1] = section;
        if (IsCreated())
            UpdateData(false);
    }
    if (!IsCreated())
        return;
    // While one of the pair is selected, the radio and the picture of the other are hidden.
    ShowControl(kPicture + 7 + rcc::Circular, force != rcc::PureBending);
    ShowControl(kSectionRadio + rcc::Circular, force != rcc::PureBending);
    ShowControl(kPicture + rcc::PureBending, section != rcc::Circular);
    ShowControl(kForceRadio + rcc::PureBending, section != rcc::Circular);
}

void CTabRCGen::SendTypes(bool forceChanged)
{
    for (CTabRCSection* page : {m_pDesign, m_pCheck}) {
        if (!page)
            continue;
        if (forceChanged)
            page->OnForceTypeChanged(m_ints[0], m_ints[1]);
        else
            page->OnSectionTypeChanged(m_ints[0], m_ints[1]);
    }
}

void CTabRCGen::OnForceTypeClicked()
{
    // The exclusions run before the pair is stored, so a corrected section is what gets stored and
    // sent.
    UpdateData(true);
    ApplyExclusions();
    m_nOptions[0] = m_ints[0];
    m_nOptions[1] = m_ints[1];
    SendTypes(true);
}

void CTabRCGen::OnSectionTypeClicked()
{
    UpdateData(true);
    ApplyExclusions();
    m_nOptions[0] = m_ints[0];
    m_nOptions[1] = m_ints[1];
    SendTypes(false);
}

void CTabRCGen::OnRadioClicked(int id)
{
    // Radios 1400-1406 are force types and 1407-1412 are section types.
    if (id >= kForceRadio && id < kSectionRadio)
        OnForceTypeClicked();
    else if (id >= kSectionRadio && id <= 1412)
        OnSectionTypeClicked();
    CGeneralDialog::OnRadioClicked(id);
}

void CTabRCGen::OnComboSelChange(int id)
{
    // While loading, ExchangeData reports the environment itself.
    if (id == 1200 && !m_bLoading && m_onEnvironment)
        m_onEnvironment(m_combos[0].GetCurSel());
    CGeneralDialog::OnComboSelChange(id);
}
