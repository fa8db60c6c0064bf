#include "shell/SupportView.h"

#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "drawctl/PictalAbi.h"
#include "model/GeneralAPData.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/FoundationBlock.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "shell/MainFrame.h"
#include "shell/TabsView.h"
#include "shell/dialogs/DlgProject.h"
#include "sketch/DrawingRoom.h"
#include "sketch/Pictal.h"

// ---------------------------------------------------------------------------------------------
// Body page

CSupportBodyPage::CSupportBodyPage(int templateId, QWidget* parent)
    : CTabBODY(templateId, parent), m_pictal(std::make_unique<CPictal>())
{
}

CSupportBodyPage::~CSupportBodyPage() = default;

void CSupportBodyPage::OnEditKillFocus(int id)
{
    if (isVisible() && !m_bSketching)
        RedrawSketch(id, nullptr);
}

void CSupportBodyPage::OnEditSetFocus(int id)
{
    if (isVisible() && !m_bSketching) {
        m_nSketchControl = id;
        RedrawSketch(id, nullptr);
    }
}

void CSupportBodyPage::DrawPageSketch()
{
    if (!m_bSketching)
        RedrawSketch(m_nSketchControl, nullptr);
}

bool RowFitsWithin(double count, double spacing, double size, double length)
{
    // Sizes are typed to a millimetre or so; a row that just touches the ends still fits.
    constexpr double kRounding = 1e-9;
    const double row = count >= 2 ? (count - 1) * spacing + size : size;
    return row <= length + kRounding;
}

ui::FieldRelation MembersApartRelation(int spacingId, int countId, int sizeId)
{
    return {{spacingId, countId, sizeId}, "%2不少于2时，%1必须不小于%3。",
        [](const ui::CForm&, const std::vector<double>& v) { return v[1] < 2 || v[0] >= v[2]; }};
}

ui::FieldRelation MembersWithinRelation(int countId, int spacingId, int sizeId, int lengthId, const std::string& what,
    const std::string& carrier)
{
    return {{countId, spacingId, sizeId, lengthId}, what + "必须位于" + carrier + "之内：(%1−1)×%2+%3不得大于%4。",
        [](const ui::CForm&, const std::vector<double>& v) { return RowFitsWithin(v[0], v[1], v[2], v[3]); }};
}

bool FoundationTop(const ui::CForm& form, ECarrier carrier, double& across, double& along)
{
    const auto* body = dynamic_cast<const CSupportBodyPage*>(&form);
    const CTabFoundation* foundation = body ? body->FoundationPage() : nullptr;
    if (!foundation)
        return false;
    // Sizes that hold no number are told on the foundation page.
    if (foundation->IsCreated() && (!foundation->FieldValue(1101, across) || !foundation->FieldValue(1102, along)))
        return false;
    const TFoundationBlock block = foundation->ShownBlock();
    const int kind = block.GetKind();
    across = block.m_dSize[1];
    along = block.m_dSize[2];
    if (carrier == ECarrier::Cap)
        return kind == TFoundationBlock::RectangularCap && across > 0 && along > 0;
    if (kind != TFoundationBlock::RectangularFooting || !(across > 0 && along > 0))
        return false;
    // The top step: the base less the ledges of the steps under it (an offset given along the skew,
    // negative with the axis-parallel flag, by its length), a pier's ledges alike on both sides.
    auto ledge = [&block](double o) { return block.m_nParallel && o < 0 ? -o : o; };
    for (int i = 0; i + 1 < block.GetLayerCount(); ++i) {
        across -= 2 * ledge(block.Offset(i, 2));
        along -= ledge(block.Offset(i, 0)) + ledge(block.Offset(i, carrier == ECarrier::PierFooting ? 0 : 1));
    }
    // Steps that leave the top no plan are the footing's own fault, told on its page.
    return across > 0 && along > 0;
}

namespace {

ui::FieldRelation RowOnFoundation(int countId, int spacingId, int sizeId, ECarrier carrier, const std::string& message)
{
    return {{countId, spacingId, sizeId}, message,
        [carrier](const ui::CForm& form, const std::vector<double>& v) {
            double across = 0, along = 0;
            return !FoundationTop(form, carrier, across, along) || RowFitsWithin(v[0], v[1], v[2], across);
        }};
}

}  // namespace

ui::FieldRelation MembersOnCapRelation(int countId, int spacingId, int sizeId, const std::string& what)
{
    return RowOnFoundation(countId, spacingId, sizeId, ECarrier::Cap,
        what + "必须位于承台之内：(%1−1)×%2+%3不得大于承台长度。");
}

ui::FieldRelation MembersOnFootingRelation(int countId, int spacingId, int sizeId, const std::string& what)
{
    return RowOnFoundation(countId, spacingId, sizeId, ECarrier::Footing,
        what + "必须位于扩大基础的顶层之内：(%1−1)×%2+%3不得大于顶层长度（基础长度减去下面各层两侧的横桥向襟边）。");
}

std::vector<ui::FieldRelation> PierBodyOnFoundationRelations(int acrossId, int alongId)
{
    auto body = [acrossId, alongId](ECarrier carrier, const std::string& message) {
        return ui::FieldRelation{{acrossId, alongId}, message,
            [carrier](const ui::CForm& form, const std::vector<double>& v) {
                double across = 0, along = 0;
                return !FoundationTop(form, carrier, across, along) ||
                       (RowFitsWithin(1, 0, v[0], across) && RowFitsWithin(1, 0, v[1], along));
            }};
    };
    std::vector<ui::FieldRelation> relations = {
        body(ECarrier::Cap, "墩身必须位于承台之内：%1不得大于承台长度，%2不得大于承台宽度。"),
        body(ECarrier::PierFooting, "墩身必须位于扩大基础的顶层之内：%1不得大于顶层长度，%2不得大于顶层宽度"
                                    "（基础长度、宽度减去下面各层两侧的襟边）。")};
    // On an irregular cap or footing, centred on it as the plan draws it.
    for (ui::FieldRelation& r : BodyOnIrregularRelations({acrossId, alongId}, "墩身",
             [](const ui::CForm&, const std::vector<double>& v, const TFoundationBlock&) {
                 return std::vector<TPlanFootprint>{{0, 0, false, v[0], v[1]}};
             }))
        relations.push_back(std::move(r));
    return relations;
}

namespace {

// What the message names as the top of a block of the kind: "承台之内：由…不得超出" and the words
// that follow.
struct TBlockTopWords {
    int kind;
    const char* within;  // "承台", "扩大基础的顶层"
    const char* top;     // what the body may not leave
};

constexpr TBlockTopWords kBlockTops[] = {
    {TFoundationBlock::RectangularCap, "承台", "承台"},
    {TFoundationBlock::IrregularCap, "承台", "按不规则基础尺寸居中于墩台中心的承台"},
    {TFoundationBlock::RectangularFooting, "扩大基础的顶层", "顶层（基础减去下面各层的襟边）"},
    {TFoundationBlock::UFooting, "扩大基础的顶层",
        "顶层（U型基础的前墙基础和两侧的侧墙基础，减去下面各层的襟边）"},
    {TFoundationBlock::LFooting, "扩大基础的顶层",
        "顶层（L型基础的前墙基础和左侧的侧墙基础，减去下面各层的襟边）"},
    {TFoundationBlock::IrregularFooting, "扩大基础的顶层",
        "顶层（按不规则基础尺寸居中于墩台中心的基础减去下面各层的襟边）"},
};

// The foundation page of a body page, with the block it shows at the skew shown, where that block
// keeps a plan for a body to stand on.
const CTabFoundation* ShownBlockOf(const ui::CForm& bodyPage, TFoundationBlock& block, double& skew)
{
    const auto* body = dynamic_cast<const CSupportBodyPage*>(&bodyPage);
    const CTabFoundation* foundation = body ? body->FoundationPage() : nullptr;
    if (!foundation)
        return nullptr;
    block = foundation->ShownBlock();
    skew = foundation->ShownSkew();
    return block.KeepsAPlan(skew) ? foundation : nullptr;
}

// The outline of the block's top layer, less the lean of the bridge axis with `alongSkew`.
std::vector<TLoop> TopOutline(const TFoundationBlock& block, double skew, bool alongSkew)
{
    std::vector<TLoop> outline = block.GetLayerOutline(block.TopLayer(), skew);
    if (alongSkew)
        for (TLoop& loop : outline)
            for (TPoint& p : loop)
                p.x -= p.y * AxisLean(skew);
    return outline;
}

const TBlockTopWords* TopWordsOf(int kind)
{
    for (const TBlockTopWords& words : kBlockTops)
        if (words.kind == kind)
            return &words;
    return nullptr;
}

// The name of the block's edge that a part reaches past.
std::string EdgeName(const TFoundationBlock& block, const TOutlineBreach& at)
{
    const std::string top = block.IsFooting() ? "扩大基础顶层" : "承台";
    if (at.outermost)
        return top + (at.side ? (at.outward < 0 ? "左端" : "右端") : (at.outward < 0 ? "前缘" : "后缘"));
    if (block.GetKind() == TFoundationBlock::UFooting || block.GetKind() == TFoundationBlock::LFooting) {
        // The room between the side-wall footings, behind the front-wall footing.
        if (at.side)
            return at.outward > 0 ? "左侧墙基础内侧" : "右侧墙基础内侧";
        if (at.outward > 0)
            return "前墙基础后缘";
    }
    return top + "轮廓";
}

}  // namespace

std::optional<TBlockFit> FitOnBlock(
    const ui::CForm& bodyPage, const std::vector<double>& values, const BodyFootprint& footprint, bool alongSkew)
{
    TBlockFit fit;
    fit.foundation = ShownBlockOf(bodyPage, fit.block, fit.skew);
    const TBlockTopWords* words = TopWordsOf(fit.block.GetKind());
    if (!fit.foundation || !words)
        return std::nullopt;
    fit.within = words->within;
    const std::vector<TLoop> outline = TopOutline(fit.block, fit.skew, alongSkew);
    // The block's own axes, in which its rectangular, U or L outline is square: leaning with the
    // bridge axis when parallel to it.
    const double lean = AxisLean(fit.skew);
    const double own = (alongSkew ? lean : 0.0) - (fit.block.m_nParallel ? lean : 0.0);
    const std::vector<TPlanFootprint> parts = footprint(bodyPage, values, fit.block);
    for (size_t k = 0; k < parts.size(); ++k)
        for (const TOutlineBreach& at : FootprintBreaches(parts[k], outline, own))
            fit.breaches.push_back({k, at, EdgeName(fit.block, at)});
    return fit;
}

bool TBlockFit::Skewed() const { return std::fabs(AxisLean(skew)) > kZeroTolerance; }

std::string LeanWords(const TBlockFit& fit, const std::string& body)
{
    if (!fit.Skewed())
        return {};
    const bool footing = fit.block.IsFooting();
    const std::string block = footing ? "扩大基础" : "承台";
    const std::string tick = std::string(footing ? "基础" : "承台") + "轴线与桥梁轴线平行";
    const std::string skew = "斜交角度为" + FormatTrimmed(fit.skew) + "°，";
    if (fit.block.m_nParallel)
        return skew + "已勾选“" + tick + "”：" + block + "与" + body + "一同顺桥梁轴线斜置";
    return skew + "未勾选“" + tick + "”：" + body + "顺桥梁轴线斜置，" + block + "不随之斜置";
}

std::vector<ui::FieldRelation> BodyOnBlockRelations(const std::vector<int>& ids, const std::string& what,
    BodyFootprint footprint, const std::vector<int>& kinds, bool alongSkew, BodyBreachWords words)
{
    std::string fields;
    for (size_t k = 0; k < ids.size(); ++k)
        fields += (k ? "、%" : "%") + std::to_string(k + 1);
    const std::string by = "由" + fields + "定出的" + what + "不得超出";
    std::vector<ui::FieldRelation> relations;
    for (const TBlockTopWords& top : kBlockTops) {
        if (std::find(kinds.begin(), kinds.end(), top.kind) == kinds.end())
            continue;
        ui::FieldRelation relation{ids, what + "必须位于" + top.within + "之内：" + by + top.top + "。",
            [kind = top.kind, footprint, alongSkew](const ui::CForm& form, const std::vector<double>& v) {
                TFoundationBlock block;
                double skew = 90;
                if (!ShownBlockOf(form, block, skew) || block.GetKind() != kind)
                    return true;
                return FootprintsWithinOutline(footprint(form, v, block), TopOutline(block, skew, alongSkew));
            }};
        if (words)
            relation.breach = [footprint, alongSkew, words](const ui::CForm& form, const std::vector<double>& v) {
                const std::optional<TBlockFit> fit = FitOnBlock(form, v, footprint, alongSkew);
                return fit && !fit->breaches.empty() ? words(form, v, *fit) : std::nullopt;
            };
        relations.push_back(std::move(relation));
    }
    return relations;
}

std::vector<ui::FieldRelation> BodyOnIrregularRelations(
    const std::vector<int>& ids, const std::string& what, BodyFootprint footprint, bool alongSkew)
{
    return BodyOnBlockRelations(
        ids, what, std::move(footprint), {TFoundationBlock::IrregularCap, TFoundationBlock::IrregularFooting}, alongSkew);
}

std::vector<TPlanFootprint> RowFootprints(double count, double spacing, bool round, double across, double along,
    double y)
{
    // As many as the column and rib plans draw at most; more only come from a damaged value.
    constexpr double kMostDrawn = 1000;
    if (!(count >= 1))
        return {};
    const double n = std::floor(count);
    auto member = [&](double i) { return TPlanFootprint{(i - (n - 1) / 2) * spacing, y, round, across, along}; };
    if (n > kMostDrawn)
        return {member(0), member(n - 1)};
    std::vector<TPlanFootprint> row;
    for (double i = 0; i < n; ++i)
        row.push_back(member(i));
    return row;
}

CTabFoundation* CSupportBodyPage::FoundationPage() const { return dynamic_cast<CTabFoundation*>(GetPage(3)); }

CPictal* CSupportBodyPage::BeginSketch(CPictal* target)
{
    CPictal* ctl = target ? target : m_pictal.get();
    if (!ctl || !ctl->IsValid())
        return nullptr;
    m_bSketching = true;
    ClearDrawing(ctl);
    ctl->SetAutoFit(true);
    ui::CQuietExchange quiet;  // a page with a value that is no number keeps its records
    ExchangeRecords(true);
    if (CTabFoundation* f = FoundationPage())
        f->ExchangeRecords(true);
    m_bSketching = false;
    return ctl;
}

bool CSupportBodyPage::SketchTextsReadable(CPictal* ctl, const std::function<void(CPictal*)>& draw) const
{
    const QWidget* window = ctl ? static_cast<const QWidget*>(ctl->GetWindow()) : nullptr;
    if (!window && ctl && ctl == m_pictal.get())
        window = GetDlgItem(998);
    if (!window)
        return true;
    auto* recorder = new CPictalRecorder;
    CPictal measure(recorder);
    recorder->Release();
    draw(&measure);
    const TSketchBox extent = RecordedExtent(recorder->Calls());
    double least = 0;
    for (const TPictalCall& c : recorder->Calls()) {
        // The height of a text, a title and a dimension's text, where it is shown.
        const size_t at = c.id == DISPID_PICTAL_XDIMENSION                                 ? 6
                          : c.id == DISPID_PICTAL_XTEXT || c.id == DISPID_PICTAL_XTITLE ? 3
                                                                                        : 0;
        if (at && c.args.size() > at && c.args.back().ToInt() != 0) {
            const double h = std::fabs(c.args[at].ToDouble());
            least = least > 0 ? std::min(least, h) : h;
        }
    }
    if (!(least > 0) || extent.IsEmpty())
        return true;
    // The control fits the extent to its window less 5 pixels at each edge.
    const double fit = std::min((window->width() - 10.0) / (extent.right - extent.left),
        (window->height() - 10.0) / (extent.top - extent.bottom));
    return least * fit >= kReadableSketchPixels;
}

const TFoundationBlock& CSupportBodyPage::SketchBlock() const
{
    static const TFoundationBlock none;
    const CTabFoundation* foundation = FoundationPage();
    return foundation ? foundation->m_Block : none;
}

const TPileGroup& CSupportBodyPage::SketchPiles() const
{
    static const TPileGroup none;
    const CTabFoundation* foundation = FoundationPage();
    return foundation ? foundation->m_Piles : none;
}

double CSupportBodyPage::SketchSkew() const
{
    const CTabFoundation* foundation = FoundationPage();
    const double skew = foundation ? foundation->m_dSkew : 90.0;
    return skew > 0 && skew < 180 ? skew : 90.0;
}

bool CSupportBodyPage::IsCapOrFootingType(int capType)
{
    switch (capType) {
    case TFoundationBlock::RectangularCap:
    case TFoundationBlock::IrregularCap:
    case TFoundationBlock::RectangularFooting:
    case TFoundationBlock::IrregularFooting:
        return true;
    default:
        return false;
    }
}

void CSupportBodyPage::RedrawSketchOf(ESketch sketch, CPictal* target)
{
    switch (sketch) {
    case ESketch::Elevation: DrawElevationSketch(target); break;
    case ESketch::Side: DrawSideSketch(target); break;
    case ESketch::Plan: DrawPlanSketch(target); break;
    case ESketch::Nothing: break;
    }
    UpdateDrawing(target ? target : m_pictal.get());
}

int CSupportBodyPage::ProjectCode() const
{
    if (CTabsView* view = GetOwnerView())
        return view->GetProjectInfo().m_nCodeIndex;
    return g_nCurrentCode;
}

int CSupportBodyPage::ComboSelection(int id) const
{
    auto* box = Item<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

void CSupportBodyPage::ShowControls(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        ShowControl(id, show);
}

// ---------------------------------------------------------------------------------------------
// View

CSupportView::CSupportView(const TSupportType& type, std::unique_ptr<CSupportBodyPage> body)
    : CTabsView(CTabsView::IDD), m_pTabBody(std::move(body)), m_type(type)
{
    m_tabGeneral.m_nSpanMode = type.kind;
    m_tabSuperstructure.m_nSpanMode = type.kind;
    m_pTabBody->m_nSpanMode = type.kind;
    m_tabFoundation.m_nSpanMode = type.kind;
}

// A calculation that still runs is waited for before the pages go (the worker never touches them,
// but its notices reach this view).
CSupportView::~CSupportView() { WaitForWorker(); }

void CSupportView::OnInitialUpdate()
{
    m_pData = NewData();  // what the pages' commands record until New makes the project
    CTabsView::OnInitialUpdate();
    SetFileType(m_type.typeName, m_type.filter, m_type.helpPage);
    m_tabFoundation.m_nLayoutLock = m_type.foundationLayoutLock;
    if (m_type.startCapType >= 0)
        m_tabFoundation.SetCapType(m_type.startCapType);
    m_tabSuperstructure.SetStructureKind(m_type.kind);
    m_tabs->AddPage("通用数据", &m_tabGeneral, CTabGeneral::IDD);
    m_tabs->AddPage("上部数据", &m_tabSuperstructure, CTabSuperstructure::IDD);
    m_tabs->AddPage(m_type.bodyTitle, m_pTabBody.get(), m_pTabBody->GetTemplateId());
    m_tabs->AddPage("基础数据", &m_tabFoundation, CTabFoundation::IDD);
    m_tabs->CreatePages();
    OnFileNew();
}

namespace {

// One page's exchange in the direction asked; a page without a window keeps its records, which are
// then what it holds.
bool ExchangePage(const TSupportPages& pages, CTabBODY* page, bool save, bool direct)
{
    bool done;
    if (!direct)
        done = page->ExchangeData(save);
    else if (page == pages.general)
        done = pages.general->ExchangeRecords(save);
    else if (page == pages.superstructure)
        done = pages.superstructure->ExchangeRecords(save);
    else if (page == pages.foundation)
        done = pages.foundation->ExchangeRecords(save);
    else
        done = pages.body->ExchangeRecords(save);
    return done || !page->IsCreated();
}

}  // namespace

bool ExchangeSupportWithTabs(CGeneralAPData& data, const TSupportPages& pages, bool toData, bool direct)
{
    CTabBODY* const order[] = {pages.general, pages.superstructure, pages.body, pages.foundation};
    if (toData) {
        // Every page first: a value that is no number leaves the object as it was (its message is
        // shown once, for the first such value).
        for (CTabBODY* page : order)
            if (!ExchangePage(pages, page, true, direct))
                return false;
        data.m_ProjectInfo = *pages.info;
        data.m_Seismic = pages.general->m_Seismic;
        data.m_Superstructure.CopyGeneralFrom(pages.general->m_Superstructure);
        data.m_Bearings = pages.superstructure->m_Bearings;
        data.m_Superstructure.CopyLoadsFrom(pages.superstructure->m_Superstructure);
        pages.body->RecordsToData(data);
        data.m_Foundation = pages.foundation->m_Block;
        data.m_PileGroup = pages.foundation->m_Piles;
        data.m_Soil = pages.foundation->m_Soil;
        return true;
    }

    *pages.info = data.m_ProjectInfo;
    // The pages take the project's design code before its values, whatever code they showed.
    if (CTabsView* view = pages.general->GetOwnerView())
        view->FollowProjectCode();
    pages.general->m_Seismic = data.m_Seismic;
    pages.general->m_Superstructure.CopyGeneralFrom(data.m_Superstructure);
    pages.superstructure->m_Bearings = data.m_Bearings;
    pages.superstructure->m_Superstructure.CopyLoadsFrom(data.m_Superstructure);
    pages.body->RecordsFromData(data);
    pages.foundation->m_Block = data.m_Foundation;
    pages.foundation->m_Piles = data.m_PileGroup;
    pages.foundation->m_Soil = data.m_Soil;
    pages.foundation->m_nLayoutLock = pages.foundationLayoutLock;
    bool ok = true;
    for (CTabBODY* page : order)
        ok = ExchangePage(pages, page, false, direct) && ok;
    return ok;
}

TSupportPages CSupportView::GetSupportPages()
{
    TSupportPages pages;
    pages.info = &GetProjectInfo();
    pages.general = &m_tabGeneral;
    pages.superstructure = &m_tabSuperstructure;
    pages.body = m_pTabBody.get();
    pages.foundation = &m_tabFoundation;
    pages.foundationLayoutLock = m_type.foundationLayoutLock;
    return pages;
}

bool CSupportView::ExchangeWithTabs(CGeneralAPData& data, bool toData, bool direct)
{
    return ExchangeSupportWithTabs(data, GetSupportPages(), toData, direct);
}

bool CSupportView::SaveFromTabs(CGeneralAPData& data, const std::string& path)
{
    // The values the pages hold unshown meet their ranges as the shown ones do.
    if (!ExchangeWithTabs(data, true, false) || !CheckHiddenPageValues())
        return false;
    return data.SaveToFile(path);
}

bool CSupportView::LoadIntoTabs(CGeneralAPData& data, const std::string& path)
{
    if (!data.LoadFromFile(path))
        return false;  // the file's message was shown; the pages keep what they show
    ExchangeWithTabs(data, false, false);
    // The page on screen shows the sketch of what was loaded (the others draw theirs when shown).
    for (CTabBODY* page : {static_cast<CTabBODY*>(&m_tabGeneral), static_cast<CTabBODY*>(&m_tabSuperstructure),
             static_cast<CTabBODY*>(m_pTabBody.get()), static_cast<CTabBODY*>(&m_tabFoundation)})
        if (page->IsCreated() && page->isVisible())
            page->DrawPageSketch();
    return true;
}

void CSupportView::OnFileNew()
{
    CTabsView::OnFileNew();
    m_pData = MakeNewProject([this] { return NewData(); });
    LoadIntoTabs(*m_pData, m_strPath);  // the path is the filter: the defaults reach the pages
    RefreshInfoLabel();
    ReloadCodeLists();
    SetModified(false);
}

void CSupportView::OnFileOpen()
{
    const bool loaded = OpenAndLoad([this](const std::string& path) {
        // A fresh object: what an older file does not hold is the default, not the last project's.
        std::unique_ptr<CGeneralAPData> data = NewData();
        if (!LoadIntoTabs(*data, path))
            return false;
        m_pData = std::move(data);
        return true;
    });
    if (!loaded)
        return;
    RefreshInfoLabel();
    ReloadCodeLists();
    SetModified(false);
}

void CSupportView::OnFileSave()
{
    SaveAndWrite([this](const std::string& path) { return SaveFromTabs(*m_pData, path); });
}

std::function<void()> CSupportView::RecordOwnData()
{
    // Open replaces the object: what was recorded goes back into the one the view then holds.
    return RecordDataObject([this]() -> CGeneralData& { return *m_pData; });
}

void CSupportView::DrawPreview(CPictal* control, int showDimensions, int view)
{
    CGeneralAPData* data = m_pData.get();
    if (!ExchangeWithTabs(*data, true, false))
        return;
    DrawWithRoom(control, [&](CPictal* ctl) {
        ClearDrawing(ctl);
        data->DrawViews(ctl, showDimensions != 0, view);
    }, kPreviewRoom);
}

int CSupportView::OnDataCheck()
{
    const int r = CTabsView::OnDataCheck();
    if (!IsSaved())
        return r;
    std::unique_ptr<CGeneralAPData> data = NewData();
    if (!data->LoadFromFile(m_strPath))
        return r;
    data->m_strBasePath = GetResultFileName(-1);
    WriteDataCheckReport(data.get());
    return r;
}

int CSupportView::OnCalculate(int flag) { return CalculateOnWorker(GetCalcWorker(), flag); }

int CSupportView::QueryBodyPage(int capType) { return m_pTabBody->IsCapTypeAllowed(capType) ? 1 : 0; }
