#pragma once
// The form engine: dialogs, pages and form views are declared as a table of controls and built here,
// standing in for dialog templates and the dialog data exchange.
//
// How to declare a form
// ---------------------
//   static const ui::FormDef kForm = {"通用数据", 0, 0, {
//       {1700, ui::Group, "桥面信息"},                         // a framed group; controls follow it
//       {1000, ui::Label, "桥面净宽"}, {1100, ui::Edit},       // a label and its field share a row
//       {1008, ui::Label, "桩基直径"}, {1108, ui::Edit},
//       {1024, ui::Label, "×", 0, 0, 0, 0, ui::SameRow},       // more fields on the same row
//       {1124, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
//       {1300, ui::Check, "单向行驶"},                          // checks and buttons get a row each
//       {0, ui::EndGroup},                                     // (optional) closes the group
//       {998, ui::Custom, "Pictal", 0, 0, 200, 150, ui::NewColumn}, // next column; size in dialog units
//   }};
//   class CMyPage : public ui::CForm { ... };  page.Create(kForm, parentWidget);
//
// Two layouts:
//  - When every control has a rectangle (w and h above 0) the form is laid out exactly: x, y, w, h
//    are dialog units, converted by the form font (one unit is half a CJK character wide and an
//    eighth of the font height tall, so 480 x 400 units are 720 x 600 pixels at 96 dpi).
//  - Otherwise the engine lays the controls out in table order: columns (NewColumn) of blocks; a
//    block is a group box (Group) or loose controls; in a block each row is a label in the first
//    column and its field(s) in the second; a row that starts with a field, check, radio or button
//    spans both (OwnRow makes a field after its label such a row); SameRow puts a control beside the
//    previous one. A drop-down list is never narrower than its longest item. A rectangle's w/h
//    then only give the minimum size (drawing control, grids, lists, multi-line edits).
//
// Control ids route notifications (see CForm's virtual operations): edits 1100-1199 (changed, focus
// gained, focus lost), combos 1200-1299 (selection changed), checks 1300-1399, radios 1400-1499,
// buttons 1500-1599 (clicked), list boxes 1900-1999 (selection changed). Buttons 1 and 2 (IDOK,
// IDCANCEL) call OnOK and OnCancel; Enter and Esc do the same, as in a dialog.
//
// Value exchange works like the framework's: override DoDataExchange and call the DDX_* helpers; a
// double shows with 15 significant digits, and a field whose text still shows the member's value
// gives it back whole (a value of 16 or 17 digits that the user did not edit keeps every bit
// through a save; see TakeNumber). UpdateData(true) first checks every control and takes
// the values only when all of them hold numbers: text that is no number shows "请输入一个数字。"
// (an int edit "请输入一个整数。") once, the control gets the focus (its text selected), nothing is
// taken and UpdateData returns false; a number an int edit cannot hold (2.5, 1e300) is told with
// the field's name, as a value outside its range ("土层总数必须为整数。"). Exchanges run from focus notifications are quiet (see
// CQuietExchange). An edit that DDX_Text binds to a number is also checked when the user leaves
// it: text that is no number shows the same message once and puts the focus back.
//
// A number field shown and enabled must also hold a value of its range (FormDef::ranges, kAnyValue
// for the fields the form declares nothing for); a value outside is refused on the same road, with
// the field's message naming it and what it must be ("墩柱直径必须大于0且不大于10000。"; a count
// takes whole numbers only: "墩柱数必须为整数。"). Before any such message the control is shown
// (RevealControl): a page of a tab control that holds it becomes the page shown.
//   static const ui::FormDef kForm = {"墩身", 0, 0, {...controls...}, {
//       {1100, ui::kSize}, {1102, ui::kCount}, {1112, ui::kAnyValue, "墩身横桥向刚度"},
//   }};
#include <QDialog>
#include <QEvent>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"  // IDOK, IDCANCEL

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QAbstractButton;
class QListWidget;
class QLabel;
class QGroupBox;
class QProgressBar;
class QGridLayout;
class QVBoxLayout;
class QHBoxLayout;

namespace ui {

class CGridCtrl;

enum Kind {
    Label,      // static text
    Edit,       // one-line edit
    Combo,      // drop-down list
    Check,      // check box
    Radio,      // radio button; consecutive radios (a picture beside each allowed) are one group unless
                // GroupStart starts another
    Button,     // push button
    Group,      // group box: in the automatic layout, frames the controls that follow it
    EndGroup,   // ends the current group (automatic layout only; creates nothing)
    List,       // list box
    Progress,   // progress bar
    Picture,    // picture (see CPictureBox)
    Tab,        // tab bar (the tab control of tabbed views)
    Grid,       // the grid control (CGridCtrl)
    Custom,     // a control made by a registered factory named by the text (e.g. "Pictal")
};

enum Style : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    ReadOnly = 1u << 2,
    Multiline = 1u << 3,   // edit: several lines
    GroupStart = 1u << 4,  // radio: starts a new group
    Center = 1u << 5,      // label: centred text
    Right = 1u << 6,       // label: right-aligned text
    SameRow = 1u << 7,     // automatic layout: beside the previous control
    NewColumn = 1u << 8,   // automatic layout: starts a new column
    DefaultButton = 1u << 9,
    Sunken = 1u << 10,     // label with a sunken frame
    Editable = 1u << 11,   // combo: the text can be typed (drop-down rather than drop-down list)
    OwnRow = 1u << 12,     // automatic layout: a field on a row of its own below its label, across both
                           // columns (a drop-down list of long items)
};

struct CtlDef {
    CtlDef() = default;
    CtlDef(int id_, Kind kind_, std::string text_ = {}, int x_ = 0, int y_ = 0, int w_ = 0, int h_ = 0, unsigned style_ = 0)
        : id(id_), kind(kind_), text(std::move(text_)), x(x_), y(y_), w(w_), h(h_), style(style_) {}
    int id = 0;
    Kind kind = Label;
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;  // dialog units; w or h 0: no rectangle
    unsigned style = 0;
};

// The values a calculation can use in a number field: from low to high, low itself refused when
// aboveLow; whole numbers only when whole (a count); besides them the one value `other` when
// hasOther (-1 where the record takes it as "not given"). Declared with the form
// (FormDef::ranges); a number field the form declares nothing for takes kAnyValue.
struct NumberRange {
    double low = 0, high = 0;
    bool aboveLow = false;
    bool belowHigh = false;     // high itself refused too
    bool whole = false;         // whole numbers only (a count)
    bool hasOther = false;      // `other` taken besides the range (-1: a value "not rated")
    double other = 0;
    // Between the bounds (or the other value), whole or not.
    bool InBounds(double v) const
    {
        return (hasOther && v == other) || ((aboveLow ? v > low : v >= low) && (belowHigh ? v < high : v <= high));
    }
    bool Holds(double v) const { return InBounds(v) && (!whole || v == std::floor(v)); }
    // What a value must be, as the messages say it ("大于0且不大于10000", "在1到1000之间",
    // "大于0且小于180", "为-1或在0到1000000000之间").
    std::string Describe() const;
};
// The largest magnitude of any number field (what the books' number columns still print), of a
// length, size or thickness, and of a count.
constexpr double kLargestValue = 1e9;
constexpr double kLargestSize = 1e4;
constexpr double kLargestCount = 1000;
constexpr NumberRange kAnyValue{-kLargestValue, kLargestValue, false};       // finite and printable
constexpr NumberRange kPositive{0, kLargestValue, true};                     // above 0
constexpr NumberRange kNonNegative{0, kLargestValue, false};                 // 0 or above
constexpr NumberRange kSize{0, kLargestSize, true};                          // a dimension or thickness: above 0
constexpr NumberRange kSizeOrNone{0, kLargestSize, false};                   // a length that may be 0 (none)
constexpr NumberRange kDistance{-kLargestSize, kLargestSize, false};         // a signed length or offset
constexpr NumberRange kCount{.low = 1, .high = kLargestCount, .whole = true};        // a count of at least one
constexpr NumberRange kCountOrNone{.low = 0, .high = kLargestCount, .whole = true};  // a count where 0 means none
constexpr NumberRange kSkewAngle{.low = 0, .high = 180, .aboveLow = true, .belowHigh = true};  // degrees: above 0, below 180
constexpr NumberRange kNonNegativeOrNotRated{.low = 0, .high = kLargestValue, .hasOther = true, .other = -1};  // 0 or above, or -1: not rated

// The name a label gives its field in the messages ("墩 柱 数：" names "墩柱数"; "该项数值" for none),
// and the message of a value outside the range ("墩柱数必须在1到1000之间。").
std::string FieldName(const std::string& label);
std::string RangeMessage(const std::string& name, const NumberRange& range);
// What is said of value v in a field of the range: nothing when the range holds it; a fraction
// between the bounds of a count "墩柱数必须为整数。"; else the range's message.
std::string ValueMessage(const std::string& name, const NumberRange& range, double v);

// The range of number field id. The name the messages give it: the text of the label right before
// it in the table (as the label shows it then) unless name is given; "%1" in a given name stands
// for the label's ("%1根数" names the field "As根数" while its label shows "As", "As1根数" while it
// shows "As1").
struct FieldRange {
    int id = 0;
    NumberRange range;
    std::string name = {};
};

class CForm;

// A rule between number fields that no structure can break (a cover less than the depth it lies
// in, piles that do not overlap). holds gets the values of the fields ids in their order (and the
// form, for what the fields do not hold: a page's list of piles). The message names the fields:
// %1, %2, ... stand for the names of ids[0], ids[1], ... as the range messages give them.
// A relation is looked at only when every one of its fields is shown and holds a number of its
// range (else the field's own message tells); it is checked at Calculate and listed by the data
// check, never where a value is typed, so no page holds the user while he mends the other field.
// A drop-down list among the fields gives the index of its item chosen (a choice that the values
// or the structure do not allow); describe, when given, words the message in place of message.
// "%0" in the message stands for what `figure` gives for the form: a bound that the structure the
// form is on sets (the most piles its calculation takes) rather than the form itself.
// `breach`, when given, words a relation that holds does not hold from the values: what it says
// (%1, %2, ... as in the message) and the field that takes the focus, on this form or another
// page (where a greyed field is typed elsewhere, that field); nothing gives the message and the
// first typed field as without it.
struct RelationBreach {
    std::string message;
    const CForm* form = nullptr;  // the form of the field to focus; nullptr: the relation's own
    int id = 0;                   // the field to focus; 0: the relation's first typed field
};
struct FieldRelation {
    std::vector<int> ids;
    std::string message;
    std::function<bool(const CForm& form, const std::vector<double>& values)> holds;
    std::function<std::string(const CForm& form)> describe = {};
    std::function<std::string(const CForm& form)> figure = {};
    std::function<std::optional<RelationBreach>(const CForm& form, const std::vector<double>& values)> breach = {};
};

struct FormDef {
    std::string caption;
    int cx = 0, cy = 0;  // size in dialog units (0: from the layout)
    std::vector<CtlDef> controls;
    // The ranges of the number fields (the others take kAnyValue). A range holds while its field is
    // shown and enabled: a value outside it is refused as text that is no number is, with the
    // field's message ("橡胶总厚度必须大于0且不大于10000。").
    std::vector<FieldRange> ranges = {};
    // The relations between the number fields (see FieldRelation).
    std::vector<FieldRelation> relations = {};
};

// Shows a control that a message is about to name: every widget that holds it gets a CRevealEvent
// (from the innermost out), so that a container showing one of its pages at a time (the tab control
// of the tabbed views) shows the page that holds it; then every scroll area that holds it scrolls
// it into view.
class CRevealEvent : public QEvent {
public:
    explicit CRevealEvent(QWidget* control) : QEvent(EventType()), m_control(control) {}
    static QEvent::Type EventType();
    QWidget* Control() const { return m_control; }

private:
    QWidget* m_control;
};
void RevealControl(QWidget* control);

// Dialog-unit conversion of the form font.
struct DialogUnits {
    double baseX = 6, baseY = 12;
    int X(int du) const { return int(du * baseX / 4 + 0.5); }
    int Y(int du) const { return int(du * baseY / 8 + 0.5); }
};
// The font of every form (a CJK sans font, 12 pixels at 96 dpi) and its dialog units.
QFont FormFont();
DialogUnits FormDialogUnits();

// A factory for Custom controls, by the name in the control's text.
using CustomFactory = std::function<QWidget*(QWidget* parent, int id)>;
void RegisterCustomControl(const std::string& name, CustomFactory factory);

// Notification codes handed to CForm::OnNotify.
enum Notify { Clicked, Changed, SelChange, SetFocus, KillFocus, DblClick };

// Forms registered by template id (the stand-in for dialog resources). Register from the .cpp that
// defines the page or dialog:  static const ui::FormRegistration reg(306, kForm);
void RegisterForm(int templateId, const FormDef& def);
const FormDef* FindForm(int templateId);
struct FormRegistration {
    FormRegistration(int templateId, const FormDef& def) { RegisterForm(templateId, def); }
};

class CForm;

// The number an edit holds, as DDX_Text binds it.
enum class NumberKind { None, Double, Int };
// The message for text that is no number of the kind ("请输入一个数字。", "请输入一个整数。").
const char* NumberMessage(NumberKind kind);

// The framework's data-exchange context.
class CDataExchange {
public:
    CDataExchange(CForm* form, bool save) : m_pDlgWnd(form), m_bSaveAndValidate(save) {}
    CForm* m_pDlgWnd;
    bool m_bSaveAndValidate;
    // Checking only (UpdateData's first pass): the DDX_* helpers read and parse, but assign nothing.
    bool m_bValidateOnly = false;
    bool m_bFailed = false;
    int m_nFailedId = 0;
    NumberKind m_failedKind = NumberKind::None;
    std::string m_failedMessage;  // what UpdateData says of the failed control
    // Marks the exchange as failed at control id (text that is no number of the kind); nothing
    // further is exchanged. UpdateData reports it.
    void Fail(int id, NumberKind kind = NumberKind::Double);
    // The same for a number outside the control's range (its message).
    void FailRange(int id, std::string message);
};

// While an object of this class lives (on the user-interface thread), exchanges are quiet: a value
// that is no number fails UpdateData(true) without a message and without moving the focus, and
// nothing is taken. The engine runs every focus notification (SetFocus, KillFocus) in such a scope,
// so a sketch drawn from the values on screen never raises the number message; the user hears of the
// value when leaving the field, or from the next explicit exchange (Save, Calculate, OK).
class CQuietExchange {
public:
    CQuietExchange();
    ~CQuietExchange();
    CQuietExchange(const CQuietExchange&) = delete;
    CQuietExchange& operator=(const CQuietExchange&) = delete;
    static bool Active();
};

// Names whose values the checks run while it lives look at: every refusal a form shows meanwhile (a
// value out of its range, a broken relation, a cell) starts with `name` ("[0#桥台]"), as a data
// check lists the values of one of several supports shown in turn on the same pages. The innermost
// one names them.
class CRefusalSubject {
public:
    explicit CRefusalSubject(std::string name);
    ~CRefusalSubject();
    CRefusalSubject(const CRefusalSubject&) = delete;
    CRefusalSubject& operator=(const CRefusalSubject&) = delete;
    // The message as a refusal shows it now.
    static std::string Named(const std::string& message);

private:
    std::string m_previous;
};

// Makes a combo box (or spin box) change by the mouse wheel only while it has the focus: it takes the
// focus by click or Tab, and a wheel turned over it unfocused scrolls what holds it. The engine
// applies it to every combo box of a form and to the grid's combo cells.
void ChangeByWheelOnlyWhenFocused(QWidget* w);

void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// The selected index of a combo box. A box that shows no selection (the index it was given lies
// outside its list) leaves the index as it is when saving.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_Check(CDataExchange* pDX, int id, int& state);
// The radio group starting at id: the index of the checked radio (-1 none).
void DDX_Radio(CDataExchange* pDX, int id, int& index);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);

// Text of a double as the exchange shows it ("%.15g", C locale) and its parse (whole text must be a
// finite number, blanks around allowed).
std::string FormatDouble(double v);
bool ParseDouble(const std::string& text, double& v);
bool ParseInt(const std::string& text, int& v);
// Takes the number of a field or cell into value, which holds the value stored for it and shown as
// `shown`: while text is still `shown`, value stays as it is, to the last bit (a value shown with
// fewer digits than it has and not edited is written back as it was read); other text is read as a
// number. False, value unchanged, when that text is no number.
bool TakeNumber(const std::string& text, const std::string& shown, double& value);

// The base of every dialog, page and form view.
class CForm : public QDialog {
    Q_OBJECT
public:
    // templateId names the registered form that Create and DoModal build.
    explicit CForm(int templateId = 0, QWidget* parent = nullptr);
    ~CForm() override;

    // Builds the controls of def. Embedded, the form is a plain child widget of parent (a page or a
    // form view); else a dialog window with the caption. Calls OnInitDialog at the end. Returns
    // false when the form is already built.
    bool Create(const FormDef& def, QWidget* parent, bool embedded);
    // The same with the registered form of the template id (false when none is registered).
    bool Create(QWidget* parent, bool embedded);
    // Removes the controls again (the window of a modal dialog after it ended).
    void DestroyControls();
    bool IsCreated() const { return m_created; }
    int GetTemplateIdOfForm() const { return m_templateId; }
    void SetTemplateIdOfForm(int id) { m_templateId = id; }

    // Runs the form as a modal dialog: builds it, runs it, removes its controls; returns the end code
    // (IDOK, IDCANCEL, ...). Tests install a runner that answers instead of showing a window.
    int DoModal(QWidget* parent = nullptr);
    void EndDialog(int result);
    int GetEndResult() const { return m_result; }
    using ModalRunner = std::function<int(CForm& form)>;
    // Installs a runner used by DoModal instead of the event loop (nullptr: the real dialog);
    // returns the previous one.
    static ModalRunner SetModalRunner(ModalRunner runner);

    // Controls by id.
    QWidget* GetDlgItem(int id) const;
    // The name of the command that control `id` gives (a button's text, a field's name as its
    // messages give it, else the form's title), for the message of a command that failed.
    std::string CommandName(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    std::vector<int> ControlIds() const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    // The number in edit id taken into value, the value stored for it, as the exchange takes it
    // (TakeNumber with the value shown as FormatDouble shows it): value stays whole while the edit
    // shows it unedited. False, value unchanged, when the text is no number.
    bool GetDlgItemDouble(int id, double& value) const;
    void ShowControl(int id, bool show);
    // A group box of the automatic layout holds its controls: hiding it hides them too. This shows
    // or hides only its frame and caption, its controls staying as they are.
    void ShowGroupFrame(int id, bool show);
    bool IsGroupFrameShown(int id) const;
    void EnableControl(int id, bool enable);
    bool IsControlVisible(int id) const;  // its own visibility flag (not the parents')
    bool IsControlEnabled(int id) const;
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int state);
    // Moves/sizes a control by dialog units (exact layout) or sets its minimum size (automatic).
    void SetControlSize(int id, int w, int h);
    void SetCaption(const std::string& text);
    std::string GetCaptionText() const;
    void FocusControl(int id);
    const DialogUnits& Units() const { return m_units; }
    // The size the form was designed for (its dialog-unit size, or its layout's size).
    QSize FormSize() const { return m_formSize; }

    // The framework's UpdateData: runs DoDataExchange; false when a value failed. Saving checks every
    // control first (ValidateData) and assigns only when all hold numbers.
    bool UpdateData(bool save = true);
    // Checks the values on screen as UpdateData(true) would take them, taking nothing: false when one
    // is no number; unless quiet (CQuietExchange), its message is shown once and the control focused.
    bool ValidateData();
    // Checks the edits that DDX_Text has bound to numbers and the grids' number cells that the user
    // can mend (shown and enabled), taking nothing: false when one holds no number; unless quiet,
    // its message is shown once and the edit or cell focused. (A page that may not be left while
    // such a field is on it.)
    bool CheckNumberEdits();
    // Checks the number cells of grid gridId (CGridCtrl::SetNumberColumns) as ValidateData does,
    // taking nothing: false when one holds no number; unless quiet, its message is shown once and
    // the cell becomes current with the focus.
    bool CheckNumberCells(int gridId);
    // Ends the running in-place edits of the form's grids, their texts taken into the cells without
    // the number message (the check of an explicit exchange that follows tells).
    void EndGridEdits();
    // The number kind DDX_Text bound to an edit (None: not a number edit, or not yet exchanged).
    NumberKind GetNumberKind(int id) const;
    void SetNumberKind(int id, NumberKind kind);
    // The declared range of a number field (kAnyValue when none) and the name its messages give it.
    const NumberRange& GetRange(int id) const;
    // A field that holds another kind of value for a while (a page that reuses it) takes that
    // value's range until ResetRange gives it back the declared one.
    void SetRange(int id, const NumberRange& range);
    void ResetRange(int id);
    std::string GetFieldName(int id) const;
    // A field whose label names two fields for a while (one caption over a row of two sizes) takes
    // this name in its messages until it is set empty again.
    void SetFieldName(int id, const std::string& name);
    // What is said of value v in number field id: nothing when its range holds it or the field is
    // hidden or disabled (the range holds only where the user can mend the value), else the
    // field's message. An int edit (kind Int) takes whole numbers only, whatever its range.
    std::string CheckRange(int id, double v, NumberKind kind = NumberKind::Double) const;
    // What is said of the text of number edit id: nothing when it holds a number of its kind and
    // range (or the edit is no number edit), else the message.
    std::string NumberEditMessage(int id) const;
    // The messages of the number fields whose values lie outside their ranges (text that is no
    // number aside), in the order of their ids. A data check lists them.
    std::vector<std::string> ValuesOutOfRange() const;
    // The first number edit shown and enabled whose text is no number or a value outside its range,
    // and its message; false when there is none.
    bool FindBadNumberEdit(int& id, std::string& message) const;
    // The number in field id when it is shown and holds a number of its kind and range.
    bool FieldValue(int id, double& value) const;
    // The first relation of the form (FormDef::relations) that its fields' values break: the field
    // that takes the focus (the first of its fields the user types: shown and enabled, or typed on
    // another page, see TypedFieldOf) and the message; false when there is none.
    bool FindBrokenRelation(int& id, std::string& message) const;
    // The messages of every relation broken, in the order the form declares them. A data check lists them.
    std::vector<std::string> BrokenRelations() const;
    // Checks the relations: false when one is broken; unless quiet, its message is shown once and
    // its field focused with its text selected. (Calculate runs it after the values' own checks.)
    bool CheckRelations();
    // Where the user types the value that field id only shows greyed here (a field that follows a
    // field of another page): that form, with the field's id there in typedId; nullptr when the
    // value is typed in field id itself. A relation names such a field by the other field's name
    // and takes the focus there; one whose fields are all greyed without such a source is not
    // looked at. Base: none.
    virtual const CForm* TypedFieldOf(int id, int& typedId) const { return nullptr; }

    // Delivers a notification as a control would (also used by tests).
    void Notify(int id, Notify code);

protected:
    virtual void DoDataExchange(CDataExchange* pDX) {}
    // Called when the controls exist, before OnInitDialog (bind control objects here), and when
    // they are removed again.
    virtual void OnControlsCreated() {}
    virtual void OnControlsDestroyed() {}
    virtual void OnInitDialog() {}
    virtual void OnOK();       // base: UpdateData, close with IDOK
    virtual void OnCancel();   // base: close with IDCANCEL
    // Makes the widget for a control; nullptr lets the engine make its standard one.
    virtual QWidget* CreateControl(const CtlDef& def, QWidget* parent) { return nullptr; }
    // Every notification first arrives here; the base routes by id range to the operations below.
    virtual void OnNotify(int id, ui::Notify code);
    // The operations the notifications are routed to (each with the control id); base: nothing.
    virtual void OnEditChange(int id) {}
    virtual void OnEditKillFocus(int id) {}
    virtual void OnEditSetFocus(int id) {}
    virtual void OnComboSelChange(int id) {}
    virtual void OnCheckClicked(int id) {}
    virtual void OnRadioClicked(int id) {}
    virtual void OnButtonClicked(int id) {}
    virtual void OnListSelChange(int id) {}
    virtual void OnListDblClick(int id) {}
    // Grid notifications (code: CGridCtrl::GVN_*); set *result non-zero to refuse.
    virtual void OnGridNotify(int id, int code, int row, int col, int* result) {}

    // Shows control id (RevealControl) and the message (a number message or a range's, as a page
    // words it) once, then puts the focus back into it.
    void ReportBadNumber(int id, const std::string& message);
    // Shows the grid (RevealControl) and the message once, then makes the cell current with the focus.
    void ReportCell(CGridCtrl* grid, int row, int col, const std::string& message);

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CGridCtrl;
    QWidget* MakeControl(const CtlDef& def, QWidget* parent);
    void Connect(QWidget* w, const CtlDef& def);
    void BuildExact(const FormDef& def);
    void BuildAuto(const FormDef& def);
    // The check of an edit the user left: posted to the next turn of the event loop.
    void PostLeftEditCheck(QWidget* edit, int id);
    void CheckLeftEdit(QWidget* edit, int id, unsigned serial);
    // Puts a radio into the group of the radios before it, or starts a group (a radio with
    // GroupStart, or one after any control but a radio or the picture beside one); prevKind becomes
    // the kind of d, except for such a picture.
    void TrackRadioGroup(const CtlDef& d, Kind& prevKind, int& lastRadioGroup);
    // The check of a grid cell whose in-place edit left text that is no number: posted like the
    // check of a left edit; the message once, and the cell current with the focus.
    void PostLeftCellCheck(CGridCtrl* grid, int row, int col);
    void ReportNotANumberCell(CGridCtrl* grid, int row, int col);

    int m_templateId = 0;
    bool m_created = false;
    bool m_embedded = false;
    bool m_modalLoop = false;
    int m_result = 0;
    DialogUnits m_units;
    QSize m_formSize;
    std::map<int, QWidget*> m_items;
    std::map<int, CtlDef> m_defs;
    std::map<int, std::vector<int>> m_radioGroups;  // first id -> ids of the group
    std::map<int, NumberKind> m_numberKinds;        // edit id -> what DDX_Text binds it to
    std::map<int, FieldRange> m_ranges;             // number field id -> its declared range
    std::map<int, NumberRange> m_rangeOverrides;    // number field id -> the range it takes for a while
    std::map<int, std::string> m_nameOverrides;     // number field id -> the name it takes for a while
    std::map<int, int> m_labelOf;                   // field id -> the label right before it
    std::vector<FieldRelation> m_relations;         // the form's relations
    bool m_leftEditCheckPending = false;
    bool m_destroying = false;
};

// Runs fn on the user-interface thread and waits for it (directly when already there).
void SendToUiThread(const std::function<void()>& fn);
// Runs fn later on the user-interface thread without waiting.
void PostToUiThread(const std::function<void()>& fn);

}  // namespace ui

