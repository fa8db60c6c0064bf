#pragma once
// The single-support views: rib, column and wall abutment; column, wall and thin-walled hollow pier.
// Each is a tabbed view with four pages (general data, superstructure, the support's own body page,
// foundation) and the data object of the support's class that New made or Open loaded: Save (also
// Calculate's) and the preview move the pages' values into that object, so that what no page shows
// (the station, a size that no field holds) is written back as it was read. The data check reads
// the file; Calculate saves the data file and hands it to a worker thread, which builds its own
// object from the file (the file is the only hand-over).
//
// A support module adds only what is its own:
//   class CTabXYZ : public CSupportBodyPage {        // the body page with its records and sketches
//       bool ExchangeRecords(bool save) override;      // controls <-> value arrays <-> records
//       void RecordsToData(CGeneralAPData&) const override;   // the page's records into the object
//       void RecordsFromData(const CGeneralAPData&) override; // and back
//       int LargestPileCount() const override;         // CXYZ::kLargestPileCount
//       ... IsCapTypeAllowed, RedrawSketch, Draw*Sketch, OnCodeChanged, the form of its template
//   };
//   class CXYZView : public CSupportView {
//       CXYZView() : CSupportView(kXYZType, std::make_unique<CTabXYZ>()) {}
//       std::unique_ptr<CGeneralAPData> NewData() const override;   // a default object
//       CalcWorker GetCalcWorker() const override;                  // the worker procedure
//   };
// and registers the view for its navigation node (app/ViewTable.cpp).
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "shell/TabsView.h"
#include "shell/pages/TabFoundation.h"
#include "shell/pages/TabGeneral.h"
#include "shell/pages/TabSuperstructure.h"

class CGeneralAPData;
class CPictal;
struct TFoundationBlock;
struct TPileGroup;
struct TProjectInfo;

// The body page of a support: its own records, the exchange with its controls and the live sketch.
class CSupportBodyPage : public CTabBODY {
    Q_OBJECT
public:
    CSupportBodyPage(int templateId, QWidget* parent);
    // The sketch that shows a control's value.
    enum class ESketch { Nothing, Elevation, Plan, Side };
    ~CSupportBodyPage() override;

    // save: the controls into the value arrays and on into the page's records; else the records
    // into the arrays and the controls. False when a control holds no number (nothing is taken).
    virtual bool ExchangeRecords(bool save) = 0;
    // The page's records into the data object (of the page's support class), and back.
    virtual void RecordsToData(CGeneralAPData& data) const = 0;
    virtual void RecordsFromData(const CGeneralAPData& data) = 0;
    // The most piles the support's calculation takes (kLargestPileCount of the page's support
    // class): the foundation page of the support refuses a larger group at Calculate.
    virtual int LargestPileCount() const = 0;

    // While the page is visible, an edit that gains or loses the focus redraws its sketch.
    void OnEditKillFocus(int id) override;
    void OnEditSetFocus(int id) override;
    // The sketch of the edit that last had the focus (at first the one of the first edit, 1100).
    void DrawPageSketch() override;

    CPictal* GetDrawingControl() override { return m_pictal.get(); }
    CPictal* GetPictal() const { return m_pictal.get(); }
    // The foundation page of the view (page 3), or none.
    CTabFoundation* FoundationPage() const;
    // The foundation page's block and piles for a sketch (empty ones without the page).
    const TFoundationBlock& SketchBlock() const;
    const TPileGroup& SketchPiles() const;
    // The skew angle the foundation page last read from the general page (as typed, taken by the
    // sketch's start), which places a cap or footing parallel to the bridge axis and its piles as the
    // calculation does; 90 without the page.
    double SketchSkew() const;

protected:
    // Starts a sketch: the target (the page's own control when none), cleared and set to fit, and
    // the values on screen of this page and of the foundation page taken into their records. The
    // exchange is quiet: a page with a value that is no number keeps its records as they were, so
    // that a sketch never raises the number message (which would move the focus and redraw again).
    // None when there is no control to draw into.
    CPictal* BeginSketch(CPictal* target);
    // Whether a foundation type is a rectangular or an irregular pile cap or footing.
    static bool IsCapOrFootingType(int capType);
    // Whether the sketch that `draw` makes writes its texts readable (kReadableSketchPixels high or
    // more) in the control, which fits the sketch to its window: the sketch is drawn into a
    // recording stand-in and measured. The window is the control's own, or for the page's control
    // the page's drawing area (998); true when there is none to measure.
    bool SketchTextsReadable(CPictal* ctl, const std::function<void(CPictal*)>& draw) const;
    static constexpr double kReadableSketchPixels = 10.5;
    // Draws the sketch (ESketch::Nothing: none) and updates the target (the page's own control when none).
    void RedrawSketchOf(ESketch sketch, CPictal* target);
    // The design code of the owning view's project (the current code without a view).
    int ProjectCode() const;
    // The selection of a combo of the page; -1 without the combo.
    int ComboSelection(int id) const;
    void ShowControls(std::initializer_list<int> ids, bool show);

    std::unique_ptr<CPictal> m_pictal;

private:
    bool m_bSketching = false;  // a focus change while a sketch is drawn redraws nothing
    int m_nSketchControl = 1100;
};

// The pages of a support and the project information they go with (the view's, or the whole-bridge
// view's for its current support).
// The relations of a row of members side by side across the bridge (columns, ribs), declared by a
// body page beside its ranges: `count` members of `size` at `spacing` from centre to centre.
// Two or more members never stand on or in one another: the spacing is not less than the size.
ui::FieldRelation MembersApartRelation(int spacingId, int countId, int sizeId);
// The row lies within what carries it or what it carries (a cap beam): (count - 1) x spacing + size
// is not more than the length; `what` names the members and `carrier` the block ("墩柱", "墩帽").
ui::FieldRelation MembersWithinRelation(int countId, int spacingId, int sizeId, int lengthId, const std::string& what,
    const std::string& carrier);
// The top of the foundation under the body as the foundation page holds it (its combos and edits as
// typed once it is made): the extents across and along the bridge of a rectangular cap, or of the top
// step of a rectangular spread footing (the base less the ledges of the steps under it; a pier's
// ledges along the bridge alike on both sides). False for another foundation, and where the page
// holds no number, or where the steps leave the top no plan (the footing's own fault, told on its page).
enum class ECarrier { Cap, Footing, PierFooting };
bool FoundationTop(const ui::CForm& bodyPage, ECarrier carrier, double& across, double& along);
// The row stands on the foundation page's rectangular cap: (count - 1) x spacing + size is not more
// than 承台长度 (the piles under a tie beam follow the columns; the other foundations are not looked
// at here); on a rectangular spread footing, not more than the length of its top step.
ui::FieldRelation MembersOnCapRelation(int countId, int spacingId, int sizeId, const std::string& what);
ui::FieldRelation MembersOnFootingRelation(int countId, int spacingId, int sizeId, const std::string& what);
// A pier's body (wall, hollow shaft), centred on its foundation, stands within a rectangular cap or
// within the top step of a rectangular footing, its size across (acrossId) and along (alongId) the
// bridge at its foot not more than the cap's or the step's; on an irregular cap or footing, the
// rectangle of those sizes within its outline (BodyOnIrregularRelations).
std::vector<ui::FieldRelation> PierBodyOnFoundationRelations(int acrossId, int alongId);
// What a body stands on the foundation with, in plan (x across, y along the bridge, metres, about
// the support's centre), made of the values of a relation's fields on the body page and of the cap or
// footing as the foundation page shows it (CTabFoundation::ShownBlock).
using BodyFootprint = std::function<std::vector<TPlanFootprint>(
    const ui::CForm& bodyPage, const std::vector<double>& values, const TFoundationBlock& block)>;
// The body's footprint stands whole within an irregular cap, and within the top layer of an irregular
// spread footing, where the calculation takes them and the plan draws them
// (TFoundationBlock::GetIrregularOutline, leaning with the skew as typed when parallel to the bridge
// axis), as the piles on the cap are checked. The messages name the fields `ids` in their order (the
// first is shown at Calculate) and the body `what` ("墩柱"). With `alongSkew` the footprint is given as
// the body stands with the bridge axis, its edges along leaning with the skew as the wall abutment's
// walls are drawn on every foundation: across less the lean of the axis (x - y AxisLean(skew), the
// lean the wall abutment's drawing takes too), where the body is a rectangle; the outline is taken so
// too.
std::vector<ui::FieldRelation> BodyOnIrregularRelations(
    const std::vector<int>& ids, const std::string& what, BodyFootprint footprint, bool alongSkew = false);
// The same on the blocks of the kinds given (TFoundationBlock::Kind: a rectangular or irregular cap,
// a rectangular, U, L or irregular footing), each within the outline of the block's top layer as its
// plan draws it (TFoundationBlock::GetLayerOutline): a rectangular block's set back by the ledges
// under it, a U or L footing's front-wall and side-wall footings and not the room between them.
// Where a body's parts leave the top layer of the block the foundation page shows, as
// BodyOnBlockRelations takes them (with `alongSkew` the parts and the outline alike less the lean
// of the bridge axis): the block, the skew, and for each part each edge it reaches past
// (FootprintBreaches, in the block's own axes), named as the messages name it ("承台右端",
// "扩大基础顶层后缘", a U or L footing's "左侧墙基础内侧" and "前墙基础后缘").
struct TBlockBreach {
    size_t part = 0;
    TOutlineBreach at;
    std::string edge;
};
struct TBlockFit {
    TFoundationBlock block;
    double skew = 90;
    const CTabFoundation* foundation = nullptr;
    std::string within;  // what the body stands within: "承台", "扩大基础的顶层"
    std::vector<TBlockBreach> breaches;
    // Whether the bridge axis is skewed: a body leaning with it leans on the block.
    bool Skewed() const;
};
// None where the body page has no foundation page or the block keeps no plan.
std::optional<TBlockFit> FitOnBlock(
    const ui::CForm& bodyPage, const std::vector<double>& values, const BodyFootprint& footprint, bool alongSkew);
// What the skew and the axis-parallel tick do to a body `body` ("侧墙") that leans with the bridge
// axis on the block: nothing square; else "斜交角度为75°，未勾选“承台轴线与桥梁轴线平行”：侧墙顺桥梁轴线斜置，
// 承台不随之斜置", or with the tick "…已勾选…：承台与侧墙一同顺桥梁轴线斜置".
std::string LeanWords(const TBlockFit& fit, const std::string& body);
// The words and the field of a broken relation of BodyOnBlockRelations, from where the parts leave
// the block (there is at least one breach); none: the relation's own message.
using BodyBreachWords = std::function<std::optional<ui::RelationBreach>(
    const ui::CForm& bodyPage, const std::vector<double>& values, const TBlockFit& fit)>;
std::vector<ui::FieldRelation> BodyOnBlockRelations(const std::vector<int>& ids, const std::string& what,
    BodyFootprint footprint, const std::vector<int>& kinds, bool alongSkew, BodyBreachWords words = {});
// A row across the bridge of `count` members at `spacing` about the axis, each round (diameter
// `across`) or a rectangle `across` wide and `along` long, their centres `y` along. A row of more
// members than a plan draws gives its two ends only.
std::vector<TPlanFootprint> RowFootprints(double count, double spacing, bool round, double across, double along,
    double y);
// Whether a row of `count` members of `size` at `spacing` fits a length (a little rounding allowed).
bool RowFitsWithin(double count, double spacing, double size, double length);

struct TSupportPages {
    TProjectInfo* info = nullptr;
    CTabGeneral* general = nullptr;
    CTabSuperstructure* superstructure = nullptr;
    CSupportBodyPage* body = nullptr;
    CTabFoundation* foundation = nullptr;
    int foundationLayoutLock = 0;  // what the foundation page's lock becomes when the pages are loaded
};

// Moves a support between its data object and its pages. toData: each page's controls into its
// records (direct: the page's ExchangeRecords, else its ExchangeData), the project information
// stamped and copied, then the records into the object; false, and the object untouched, when a
// page holds a value that is no number. Else the object's records into the pages' records, the
// foundation page's layout lock set, then into the controls.
bool ExchangeSupportWithTabs(CGeneralAPData& data, const TSupportPages& pages, bool toData, bool direct);

// The values that tell one support view from another.
struct TSupportType {
    const char* typeName;      // "柱式桥墩": tree node, file dialogs, titles, result names
    const char* filter;        // "*.prp"
    const char* helpPage;      // "柱式桥墩计算.htm"
    const char* bodyTitle;     // the tab title of the body page ("墩身数据", "台身数据")
    int kind;                  // 1 abutment, 2 pier
    int foundationLayoutLock;  // the foundation page's layout lock (only the column abutment sets it)
    int startCapType = -1;     // the foundation page's type when the view opens (-1: the page's own)
};

class CSupportView : public CTabsView {
    Q_OBJECT
public:
    CSupportView(const TSupportType& type, std::unique_ptr<CSupportBodyPage> body);
    ~CSupportView() override;

    // A default data object of the support's class.
    virtual std::unique_ptr<CGeneralAPData> NewData() const = 0;
    // The procedure the worker thread runs (it must end with the done notice; the framework sends
    // it when the procedure throws).
    virtual CalcWorker GetCalcWorker() const = 0;

    void OnInitialUpdate() override;
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnFileSave() override;
    int OnDataCheck() override;
    int OnCalculate(int flag) override;
    int QueryBodyPage(int capType) override;
    int GetStructureKind() const override { return m_type.kind; }
    void DrawPreview(CPictal* control, int showDimensions, int view) override;
    std::function<void()> RecordOwnData() override;

    // ExchangeSupportWithTabs with the view's project information and its four pages.
    TSupportPages GetSupportPages();
    bool ExchangeWithTabs(CGeneralAPData& data, bool toData, bool direct);
    // The pages into the object, then the object into the file (written beside and renamed).
    bool SaveFromTabs(CGeneralAPData& data, const std::string& path);
    // The file into the object (nothing is read for a path holding "*"), then the object into the
    // pages; a file that does not load leaves the pages as they were.
    bool LoadIntoTabs(CGeneralAPData& data, const std::string& path);

    const TSupportType& GetSupportType() const { return m_type; }
    CSupportBodyPage& GetBodyPage() const { return *m_pTabBody; }

    CTabGeneral m_tabGeneral;
    CTabSuperstructure m_tabSuperstructure;
    std::unique_ptr<CSupportBodyPage> m_pTabBody;
    CTabFoundation m_tabFoundation;

private:
    TSupportType m_type;
    std::unique_ptr<CGeneralAPData> m_pData;  // the project on the pages, as New made or Open loaded it
};
