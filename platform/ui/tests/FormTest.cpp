// The form engine: building, routing of notifications by id range, value exchange, the grid.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include "platform/ui/FileDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCtrl.h"
#include "platform/ui/MessageBox.h"

using namespace ui;

namespace {

// The ids are chosen so that each control falls in the range the form routes by: edits at 1100,
// the combo at 1200, the check at 1300, radios at 1400, buttons at 1500, the list at 1900, the
// grid at 800, and 1 and 2 for OK and Cancel. The label at 1000 and the group at 1700 route
// nothing. The two radios open a group, so checking one unchecks the other.
const FormDef kSmall = {"小表", 0, 0, {
    {1700, Group, "参数"},
    {1000, Label, "长度"}, {1100, Edit},
    {1001, Label, "根数"}, {1101, Edit},
    {1600, Label, "类型"}, {1200, Combo},
    {1300, Check, "单向行驶"},
    {1400, Radio, "甲", 0, 0, 0, 0, GroupStart}, {1401, Radio, "乙", 0, 0, 0, 0, SameRow},
    {0, EndGroup},
    {1500, Button, "增加"}, {1501, Button, "删除", 0, 0, 0, 0, SameRow},
    {1900, List, "", 0, 0, 60, 30, NewColumn},
    {800, Grid, "", 0, 0, 100, 60},
    {1, Button, "确定"}, {2, Button, "取消"},
}};

// Each handler call is logged as "kind:id", so a test can compare the exact order of
// notifications. The value fields start at known values that the failure tests expect to see
// unchanged.
struct Recorder : CForm {
    std::vector<std::string> calls;
    double len = 1.5;
    int count = 3, type = 1, check = 1, radio = 1;
    void Log(const char* what, int id) { calls.push_back(std::string(what) + ":" + std::to_string(id)); }
    void OnEditChange(int id) override { Log("edit", id); }
    void OnEditKillFocus(int id) override { Log("kill", id); }
    void OnEditSetFocus(int id) override { Log("focus", id); }
    void OnComboSelChange(int id) override { Log("combo", id); }
    void OnCheckClicked(int id) override { Log("check", id); }
    void OnRadioClicked(int id) override { Log("radio", id); }
    void OnButtonClicked(int id) override { Log("button", id); }
    void OnListSelChange(int id) override { Log("list", id); }
    // Each grid code is collapsed to one of four names: any code other than begin-edit, end-edit
    // and selection-changing is logged as "gridsel". The result pointer is left untouched.
    void OnGridNotify(int id, int code, int row, int col, int* result) override
    {
        Log(code == CGridCtrl::GVN_BEGINLABELEDIT ? "gridbegin"
            : code == CGridCtrl::GVN_ENDLABELEDIT ? "gridend"
            : code == CGridCtrl::GVN_SELCHANGING  ? "gridselchanging"
                                                  : "gridsel",
            id);
    }
    void OnOK() override { Log("ok", 1); }
    void OnCancel() override { Log("cancel", 2); }
    // Binds len to 1100 as a double, count to 1101 as an int, type to the combo's index, check to
    // the check box, and radio to the index of the checked button in the group that starts at
    // 1400. UpdateData(false) writes these members into the controls, and UpdateData(true) reads
    // them back.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1100, len);
        DDX_Text(pDX, 1101, count);
        DDX_CBIndex(pDX, 1200, type);
        DDX_Check(pDX, 1300, check);
        DDX_Radio(pDX, 1400, radio);
    }
};

// The form is built without a parent and is not shown. The combo exists only after Create, so its
// items are added afterwards. calls is then cleared so that nothing done during setup reaches a
// test's expectations.
std::unique_ptr<Recorder> MakeSmall()
{
    auto f = std::make_unique<Recorder>();
    f->Create(kSmall, nullptr, false);
    f->Item<QComboBox>(1200)->addItems({"A", "B", "C"});
    f->calls.clear();
    return f;
}

// Two pages made of their forms side by side in the window, their values shown, the window shown
// and made active.
void ShowSideBySide(QWidget& window, CForm& left, const FormDef& leftForm, CForm& right, const FormDef& rightForm)
{
    // addWidget reparents each form to the window, which then deletes them; this is why the
    // callers allocate both pages with new.
    auto* layout = new QHBoxLayout(&window);
    left.Create(leftForm, &window, true);
    right.Create(rightForm, &window, true);
    layout->addWidget(&left);
    layout->addWidget(&right);
    // Pushing the members into the controls leaves every edit holding a number, so relations read
    // valid values until a test types over one.
    left.UpdateData(false);
    right.UpdateData(false);
    window.show();
    // Focus only moves inside an active window; the focus assertions of the callers depend on
    // this.
    window.activateWindow();
}

}  // namespace

TEST(Form, RoutesNotificationsByIdRange)
{
    auto f = MakeSmall();
    struct Case { int id; Notify code; const char* expect; } cases[] = {
        {1100, Changed, "edit:1100"},   {1101, KillFocus, "kill:1101"}, {1100, SetFocus, "focus:1100"},
        {1200, SelChange, "combo:1200"}, {1300, Clicked, "check:1300"}, {1401, Clicked, "radio:1401"},
        {1501, Clicked, "button:1501"}, {1900, SelChange, "list:1900"}, {1, Clicked, "ok:1"},
        {2, Clicked, "cancel:2"},
        // Outside the ranges, or a code the range does not route: nothing.
        {1000, Clicked, nullptr}, {1200, Changed, nullptr}, {1300, SelChange, nullptr}, {1700, Clicked, nullptr},
    };
    // Clearing per case means only the calls made by this Notify are counted. Exactly one is
    // required where a route exists, and none where it does not.
    for (const Case& c : cases) {
        f->calls.clear();
        f->Notify(c.id, c.code);
        if (c.expect) {
            ASSERT_EQ(f->calls.size(), 1u) << c.id;
            EXPECT_EQ(f->calls[0], c.expect);
        } else {
            EXPECT_TRUE(f->calls.empty()) << c.id;
        }
    }
}

TEST(Form, RealControlsSendTheirNotifications)
{
    auto f = MakeSmall();
    // Setting the text from code still logs "edit:1100"; this matters because SetDlgItemText in
    // later tests reaches the edit-change handler too.
    f->Item<QLineEdit>(1100)->setText("2");       // a changed text, also when set by the program
    f->Item<QPushButton>(1500)->click();
    f->Item<QAbstractButton>(1401)->click();
    EXPECT_EQ(f->calls, (std::vector<std::string>{"edit:1100", "button:1500", "radio:1401"}));
    // Clicking 1401 unchecks 1400, which shows that the radio group excludes within itself.
    EXPECT_EQ(f->IsDlgButtonChecked(1401), 1);
    EXPECT_EQ(f->IsDlgButtonChecked(1400), 0);
    // Selecting from code does not notify, as with the framework's combo box.
    f->calls.clear();
    f->Item<QComboBox>(1200)->setCurrentIndex(2);
    EXPECT_TRUE(f->calls.empty());
}

TEST(Form, ExchangesDoublesIntsAndIndexes)
{
    auto f = MakeSmall();
    // 0.1 + 0.2 is 0.30000000000000004 in binary floating point; printed with 15 significant
    // digits it becomes "0.3", so the tail of the sum never reaches the field.
    f->len = 0.1 + 0.2;
    f->count = -7;
    f->type = 2;
    f->check = 1;
    f->radio = 1;
    ASSERT_TRUE(f->UpdateData(false));
    EXPECT_EQ(f->GetDlgItemText(1100), "0.3");  // 15 significant digits
    EXPECT_EQ(f->GetDlgItemText(1101), "-7");
    EXPECT_EQ(f->Item<QComboBox>(1200)->currentIndex(), 2);
    EXPECT_EQ(f->IsDlgButtonChecked(1401), 1);

    // Surrounding spaces and exponent notation are accepted: " 1.25e3 " is read as 1250.
    f->SetDlgItemText(1100, " 1.25e3 ");
    f->SetDlgItemText(1101, "42");
    f->Item<QComboBox>(1200)->setCurrentIndex(0);
    // With 1400 checked and 1401 unchecked, the radio index read back is 0, the position of the
    // checked button counted from the group's start.
    f->CheckDlgButton(1300, 0);
    f->CheckDlgButton(1400, 1);
    f->CheckDlgButton(1401, 0);
    ASSERT_TRUE(f->UpdateData(true));
    EXPECT_EQ(f->len, 1250.0);
    EXPECT_EQ(f->count, 42);
    EXPECT_EQ(f->type, 0);
    EXPECT_EQ(f->check, 0);
    EXPECT_EQ(f->radio, 0);

    // An index beyond the list leaves the box without selection; reading it back keeps the index
    // (a box that cannot show a value never turns it into -1).
    f->type = 9;
    // Three items (0 to 2) cannot show index 9, so the combo ends with no selection.
    f->UpdateData(false);
    EXPECT_EQ(f->Item<QComboBox>(1200)->currentIndex(), -1);
    f->UpdateData(true);
    EXPECT_EQ(f->type, 9);
    // A selection made then is taken.
    f->Item<QComboBox>(1200)->setCurrentIndex(1);
    f->UpdateData(true);
    EXPECT_EQ(f->type, 1);
}

TEST(Form, TextThatIsNoNumberFailsTheExchange)
{
    // Each message depends on the member's type: an empty double and an empty int get different
    // wording, "2.5" in the int gets the whole-number message, and "1e300" in the int gets the
    // range message of ±1000000000. "nan" is refused even though it parses as a floating-point
    // value.
    struct Case { const char* len; const char* count; const char* message; } cases[] = {
        {"abc", "1", "请输入一个数字。"}, {"", "1", "请输入一个数字。"}, {"1.5x", "1", "请输入一个数字。"},
        {"nan", "1", "请输入一个数字。"}, {"1", "2.5", "根数必须为整数。"}, {"1", "", "请输入一个整数。"},
        {"1", "1e300", "根数必须在-1000000000到1000000000之间。"},
    };
    // A new form per case, so no value or prompt from an earlier case can leak in.
    for (const Case& c : cases) {
        auto f = MakeSmall();
        CRecordingPrompt rec;
        // The scope routes the form's messages into rec, so they are counted instead of shown, and
        // no box waits for a user.
        CScopedPrompt scope(&rec);
        f->len = 8;
        f->count = 8;
        f->type = 2;
        f->SetDlgItemText(1100, c.len);
        f->SetDlgItemText(1101, c.count);
        // The combo is moved away from type's value of 2. If the exchange took the values read
        // before the failing field, type would become 1 and the check below would fail.
        f->Item<QComboBox>(1200)->setCurrentIndex(1);
        EXPECT_FALSE(f->UpdateData(true)) << c.len << "/" << c.count;
        ASSERT_EQ(rec.prompts.size(), 1u);
        EXPECT_EQ(rec.prompts[0].text, c.message);
        // Nothing is taken: neither the values before the failing control nor those after it.
        EXPECT_EQ(f->type, 2);
        EXPECT_EQ(f->len, 8);
        EXPECT_EQ(f->count, 8);
        // Quiet (as from a focus notification): no message, and still nothing taken.
        rec.prompts.clear();
        {
            // While quiet is alive, a failing exchange still returns false but prompts nothing.
            CQuietExchange quiet;
            EXPECT_FALSE(f->UpdateData(true));
        }
        EXPECT_TRUE(rec.prompts.empty());
        EXPECT_EQ(f->len, 8);
    }
}

namespace {

// A form whose focus notifications exchange its values, as the live sketches of the input pages do.
struct SketchingForm : CForm {
    // Unlike Recorder, this form exchanges on every focus change. Leaving a field therefore
    // triggers both the kill-focus exchange on the field left and the set-focus exchange on the
    // field entered.
    double len = 1.5;
    int count = 3, type = 1;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1100, len);
        DDX_Text(pDX, 1101, count);
        DDX_CBIndex(pDX, 1200, type);
    }
    void OnEditKillFocus(int) override { UpdateData(true); }
    void OnEditSetFocus(int) override { UpdateData(true); }
};

// EXPECT is used rather than ASSERT because gtest's fatal assertions can only sit in functions
// that return void.
std::unique_ptr<SketchingForm> ShowSketching()
{
    auto f = std::make_unique<SketchingForm>();
    f->Create(kSmall, nullptr, false);
    f->Item<QComboBox>(1200)->addItems({"A", "B", "C"});
    f->UpdateData(false);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
}

// Types text into the edit as a user does (clicked, all selected, typed over).
void TypeInto(QLineEdit* edit, const QString& text)
{
    // The click gives the edit focus, and selecting everything then deleting it empties the field.
    // The typed keys therefore replace the old text and arrive as a user's input with its change
    // notifications.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace

TEST(Form, LeavingAFieldThatHoldsNoNumberSaysSoOnceAndPutsTheFocusBack)
{
    // other is the field clicked to leave by mouse; in each case it is the second number edit, so
    // the focus moves between 1100 and 1101.
    struct Case { int id, other; const char* text; const char* message; } cases[] = {
        {1100, 1101, "abc", "请输入一个数字。"},
        {1100, 1101, "", "请输入一个数字。"},
        {1101, 1100, "2.5", "根数必须为整数。"},
    };
    for (const Case& c : cases)
        for (bool byTab : {true, false}) {
            auto f = ShowSketching();
            CRecordingPrompt rec;
            rec.showBriefly = true;  // the box takes the focus and gives it back, as for a user
            CScopedPrompt scope(&rec);
            auto* edit = f->Item<QLineEdit>(c.id);
            TypeInto(edit, QString::fromUtf8(c.text));
            // Tab moves along the tab order, while the click puts the focus straight onto the
            // other edit; both must lead to the same single message.
            if (byTab)
                QTest::keyClick(edit, Qt::Key_Tab);
            else
                QTest::mouseClick(f->GetDlgItem(c.other), Qt::LeftButton);
            // The wait lets the queued focus changes, the briefly shown box and the focus's return
            // finish before counting.
            QTest::qWait(300);
            const std::string what = std::string(c.text) + (byTab ? " Tab" : " click");
            // Exactly one prompt, even though both the kill-focus and the set-focus handlers ran a
            // failing UpdateData(true).
            ASSERT_EQ(rec.prompts.size(), 1u) << what;
            EXPECT_EQ(rec.prompts[0].text, c.message) << what;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000)) << what;
            // The whole text is selected again, so the user can type over the bad value at once.
            EXPECT_EQ(edit->selectedText(), edit->text()) << what;
            EXPECT_EQ(f->len, 1.5) << what;
            EXPECT_EQ(f->count, 3) << what;
            // Leaving with a number is silent and the value is taken.
            TypeInto(edit, QStringLiteral("7"));
            QTest::keyClick(edit, Qt::Key_Tab);
            QTest::qWait(50);
            EXPECT_EQ(rec.prompts.size(), 1u) << what;
            EXPECT_TRUE(f->UpdateData(true));
            EXPECT_EQ(c.id == 1100 ? f->len : double(f->count), 7.0) << what;
        }
}

TEST(Form, OkWithAFieldThatHoldsNoNumberSaysSoOnceAndStaysOpen)
{
    for (bool byKey : {false, true}) {
        auto f = ShowSketching();
        CRecordingPrompt rec;
        rec.showBriefly = true;
        CScopedPrompt scope(&rec);
        auto* edit = f->Item<QLineEdit>(1100);
        TypeInto(edit, QStringLiteral("x1"));
        // Return in the edit and a click on OK are two paths to the same outcome: one message, the
        // form still open, and no OK result.
        if (byKey)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(f->GetDlgItem(IDOK), Qt::LeftButton);
        QTest::qWait(300);
        ASSERT_EQ(rec.prompts.size(), 1u) << byKey;
        EXPECT_EQ(rec.prompts[0].text, "请输入一个数字。");
        EXPECT_TRUE(f->isVisible());
        // GetEndResult is only compared against IDOK, since its value while the form stays open is
        // not pinned down here.
        EXPECT_NE(f->GetEndResult(), IDOK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
        EXPECT_EQ(f->len, 1.5);
    }
}

TEST(Form, AValueOutsideItsDeclaredRangeIsRefusedWithTheFieldsNameWhileTheFieldIsShown)
{
    FormDef def = kSmall;
    // 1100 gets no name, so its messages take the text of its label at 1000. 1101 is given a name,
    // which replaces its label's text.
    def.ranges = {{1100, kSize}, {1101, kCount, "桩根数"}};
    // The size range excludes its low end and includes its high one: 0 and 10000.5 are refused,
    // while 1e-9 and 10000 are taken. The count takes 1 and 1000 and refuses 0.
    struct Case { int id; const char* text; const char* message; } cases[] = {
        {1100, "0", "长度必须大于0且不大于10000。"},       // named by its label
        {1100, "10000.5", "长度必须大于0且不大于10000。"},
        {1101, "0", "桩根数必须在1到1000之间。"},          // named by its declaration
        {1100, "1e-9", nullptr}, {1100, "10000", nullptr}, {1101, "1", nullptr}, {1101, "1000", nullptr},
    };
    for (const Case& c : cases) {
        Recorder f;
        f.Create(def, nullptr, false);
        // This fills both edits with valid numbers, so only the field a case edits can fail.
        f.UpdateData(false);
        CRecordingPrompt rec;
        CScopedPrompt scope(&rec);
        f.SetDlgItemText(c.id, c.text);
        if (!c.message) {
            EXPECT_TRUE(f.UpdateData(true)) << c.text;
            EXPECT_TRUE(rec.prompts.empty()) << c.text;
            // The member is compared with the text as std::stod parses it, so "1e-9" must be taken
            // exactly.
            EXPECT_EQ(c.id == 1100 ? f.len : double(f.count), std::stod(c.text)) << c.text;
            continue;
        }
        EXPECT_FALSE(f.UpdateData(true)) << c.text;
        ASSERT_EQ(rec.prompts.size(), 1u) << c.text;
        EXPECT_EQ(rec.prompts[0].text, c.message);
        EXPECT_EQ(f.len, 1.5);
        EXPECT_EQ(f.count, 3);
        // ValuesOutOfRange returns the same message as a list rather than a prompt, and
        // CheckNumberEdits also reports the failure.
        EXPECT_EQ(f.ValuesOutOfRange(), std::vector<std::string>{c.message});
        EXPECT_FALSE(f.CheckNumberEdits());
        // Hidden, the field holds no user's value: nothing is said and the value is taken.
        f.ShowControl(c.id, false);
        rec.prompts.clear();
        EXPECT_TRUE(f.UpdateData(true)) << c.text;
        EXPECT_TRUE(rec.prompts.empty());
        EXPECT_TRUE(f.ValuesOutOfRange().empty());
    }
    // A field the form declares nothing for takes what the books can print.
    Recorder f;
    f.Create(kSmall, nullptr, false);
    f.UpdateData(false);
    CRecordingPrompt rec;
    CScopedPrompt scope(&rec);
    // With no declared range the default limits are ±1000000000: 1e300 is refused, and -1e9 sits
    // on the inclusive low end, so it is taken.
    f.SetDlgItemText(1100, "1e300");
    EXPECT_FALSE(f.UpdateData(true));
    ASSERT_EQ(rec.prompts.size(), 1u);
    EXPECT_EQ(rec.prompts[0].text, "长度必须在-1000000000到1000000000之间。");
    f.SetDlgItemText(1100, "-1e9");
    EXPECT_TRUE(f.UpdateData(true));
}

TEST(Form, RangesWithAnOpenTopOrANotRatedValueSayWhatTheyTake)
{
    // kSkewAngle excludes both ends: 0 and 180 are refused, 179.99 is held. kNonNegativeOrNotRated
    // holds -1 as its one extra value but refuses -5, -0.5 and 2e9. The last range excludes only
    // its top. Describe is checked only where a text is given.
    struct Case { NumberRange range; double value; bool holds; const char* says; } cases[] = {
        {kSkewAngle, 0, false, "大于0且小于180"},     {kSkewAngle, 180, false, "大于0且小于180"},
        {kSkewAngle, 90, true, nullptr},              {kSkewAngle, 179.99, true, nullptr},
        {kNonNegativeOrNotRated, -1, true, "为-1或在0到1000000000之间"},
        {kNonNegativeOrNotRated, -5, false, nullptr}, {kNonNegativeOrNotRated, -0.5, false, nullptr},
        {kNonNegativeOrNotRated, 0, true, nullptr},   {kNonNegativeOrNotRated, 2e9, false, nullptr},
        {NumberRange{.low = 0, .high = 90, .belowHigh = true}, 90, false, "不小于0且小于90"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.range.Holds(c.value), c.holds) << c.value;
        if (c.says)
            EXPECT_EQ(c.range.Describe(), c.says) << c.value;
    }
}

TEST(Form, ARelationBrokenByTheFieldsIsNamedAndTheFirstFieldShownTakesTheFocusButEachValueIsTaken)
{
    FormDef def = kSmall;
    def.ranges = {{1100, kSize}, {1101, kCount, "桩根数"}};
    // The relation's values arrive in the order of its ids: v[0] is the length and v[1] the count.
    // It holds when the count is below 2 or the length is at least 2. In the message, %1 and %2
    // become the names of those fields, the label for 1100 and the declared name for 1101.
    def.relations = {
        {{1100, 1101}, "%2不少于2时，%1必须不小于2。",
            [](const CForm&, const std::vector<double>& v) { return v[1] < 2 || v[0] >= 2; }},
    };
    // With "1.5" and "3" the count is at least 2 and the length below 2, so the relation breaks.
    // "0" in the length and "x" in the count fail their own fields first, so the relation is not
    // reported.
    struct Case { const char* len; const char* count; bool broken; } cases[] = {
        {"1.5", "3", true}, {"2", "3", false}, {"1.5", "1", false},
        {"0", "3", false},     // the length's own range tells first: the relation is not looked at
        {"1.5", "x", false},   // a count that is no number: the same
    };
    const std::string message = "桩根数不少于2时，长度必须不小于2。";
    for (const Case& c : cases) {
        auto f = std::make_unique<Recorder>();
        f->Create(def, nullptr, false);
        f->UpdateData(false);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        CRecordingPrompt rec;
        rec.showBriefly = true;
        CScopedPrompt scope(&rec);
        f->SetDlgItemText(1100, c.len);
        f->SetDlgItemText(1101, c.count);
        // FindBrokenRelation returns the id of the field that should take the focus and the worded
        // message through these two out-parameters.
        int id = 0;
        std::string said;
        EXPECT_EQ(f->FindBrokenRelation(id, said), c.broken) << c.len << " " << c.count;
        EXPECT_EQ(f->BrokenRelations(), c.broken ? std::vector<std::string>{message} : std::vector<std::string>{});
        // Across the three checks a broken relation produces one message in total, which is why
        // prompts is compared against a single entry below.
        EXPECT_EQ(f->CheckRelations(), !c.broken);
        if (!c.broken) {
            EXPECT_TRUE(rec.prompts.empty());
            continue;
        }
        EXPECT_EQ(id, 1100);
        EXPECT_EQ(said, message);
        ASSERT_EQ(rec.prompts.size(), 1u);
        EXPECT_EQ(rec.prompts[0].text, message);
        QWidget* first = f->GetDlgItem(1100);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }, 5000));
        // Each value lies in its range: the form takes both (the relation waits for Calculate).
        rec.prompts.clear();
        // UpdateData does not check relations: both values are within their ranges, so the
        // exchange succeeds silently even with the relation broken.
        EXPECT_TRUE(f->UpdateData(true));
        EXPECT_TRUE(f->CheckNumberEdits());
        EXPECT_TRUE(rec.prompts.empty());
        EXPECT_EQ(f->len, 1.5);
        // The first field disabled, the other one takes the focus; both hidden, nothing is said.
        f->EnableControl(1100, false);
        EXPECT_TRUE(f->FindBrokenRelation(id, said));
        EXPECT_EQ(id, 1101);
        // Now 1100 is disabled and 1101 hidden, so no field can take the focus and the relation is
        // no longer reported at all.
        f->ShowControl(1101, false);
        EXPECT_FALSE(f->FindBrokenRelation(id, said));
        EXPECT_TRUE(f->BrokenRelations().empty());
    }
}

// A field greyed on one page because it follows a field the user types on another: a relation names
// that field, and that field takes the focus; greyed without such a field, it takes none.
TEST(Form, ARelationNamesAndFocusesTheFieldWhereAGreyedValueIsTyped)
{
    // The follower reports that its 1101 follows 1101 of source, and follows nothing for any other
    // id. typedId is set even when nullptr is returned.
    struct Follower : Recorder {
        const CForm* source = nullptr;
        const CForm* TypedFieldOf(int id, int& typedId) const override
        {
            typedId = 1101;
            return id == 1101 ? source : nullptr;
        }
    };
    // controls[3] is the label 1001, so the typed page names its count field differently; the
    // message must use that page's name.
    FormDef body = kSmall;
    body.controls[3] = {1001, Label, "柱身个数"};
    FormDef def = kSmall;
    // Here v[0] is the count (1101) and v[1] the length (1100), following the order of the ids in
    // the relation.
    def.relations = {{{1101, 1100}, "%1不少于2时，%2必须不小于2。",
        [](const CForm&, const std::vector<double>& v) { return v[0] < 2 || v[1] >= 2; }}};
    QWidget window;
    auto* typed = new Recorder;
    auto* follower = new Follower;
    ShowSideBySide(window, *typed, body, *follower, def);
    follower->source = typed;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    CRecordingPrompt rec;
    rec.showBriefly = true;
    CScopedPrompt scope(&rec);
    // The count still holds 3 from ShowSideBySide, so a length of 1.5 breaks the relation. Both
    // fields are then greyed, which leaves only the typed page's field to name and to focus.
    follower->SetDlgItemText(1100, "1.5");
    follower->EnableControl(1101, false);
    follower->EnableControl(1100, false);
    const std::string message = "柱身个数不少于2时，长度必须不小于2。";
    EXPECT_EQ(follower->BrokenRelations(), std::vector<std::string>{message});
    EXPECT_FALSE(follower->CheckRelations());
    ASSERT_EQ(rec.prompts.size(), 1u);
    EXPECT_EQ(rec.prompts[0].text, message);
    QWidget* count = typed->GetDlgItem(1101);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == count; }, 5000));
    // Without a field that it follows, a greyed relation is nobody's to mend.
    follower->source = nullptr;
    EXPECT_TRUE(follower->BrokenRelations().empty());
}

// A relation whose breach words what it says from the values (naming its fields as its message
// does) and names the field that decides it, here on another page: that field takes the focus, and
// the data check lists the same words. A breach that words nothing leaves the relation's own message
// and its first field.
TEST(Form, ARelationsBreachSaysByHowMuchAndFocusesTheFieldItNamesOnAnotherPage)
{
    FormDef def = kSmall;
    const CForm* other = nullptr;
    bool worded = true;
    // The two empty arguments leave the optional message function and the slot after it unset. The
    // last lambda words a breach from the values and names the field and form that decide it;
    // returning nullopt falls back to the relation's own message and first field.
    def.relations = {{{1100, 1101}, "%1不得大于%2。",
        [](const CForm&, const std::vector<double>& v) { return v[0] <= v[1]; }, {}, {},
        [&](const CForm&, const std::vector<double>& v) -> std::optional<RelationBreach> {
            if (!worded)
                return std::nullopt;
            // With the length at 4.5 and the count at 3, the excess is 1.5, printed through
            // FormatDouble; %1 and %2 still become the field names.
            return RelationBreach{"%1超出%2" + FormatDouble(v[0] - v[1]) + "。", other, 1101};
        }}};
    QWidget window;
    auto* page = new Recorder;
    auto* second = new Recorder;
    ShowSideBySide(window, *page, def, *second, kSmall);
    // other is set only after both pages exist; the lambda reads it by reference when the relation
    // is checked, not when it is declared.
    other = second;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    CRecordingPrompt rec;
    rec.showBriefly = true;
    CScopedPrompt scope(&rec);
    page->SetDlgItemText(1100, "4.5");
    const std::string message = "长度超出根数1.5。";
    int id = 0;
    std::string said;
    ASSERT_TRUE(page->FindBrokenRelation(id, said));
    EXPECT_EQ(said, message);
    EXPECT_EQ(id, 1101);
    EXPECT_EQ(page->BrokenRelations(), std::vector<std::string>{message});
    EXPECT_FALSE(page->CheckRelations());
    ASSERT_EQ(rec.prompts.size(), 1u);
    EXPECT_EQ(rec.prompts[0].text, message);
    QWidget* decides = second->GetDlgItem(1101);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == decides; }, 5000));

    // With worded false the breach returns nullopt, so the relation's own message is used and the
    // focus goes to its first field, 1100.
    worded = false;
    ASSERT_TRUE(page->FindBrokenRelation(id, said));
    EXPECT_EQ(said, "长度不得大于根数。");
    EXPECT_EQ(id, 1100);
    // At 3 the length equals the count, so v[0] <= v[1] holds and the relation is no longer
    // listed.
    page->SetDlgItemText(1100, "3");
    EXPECT_TRUE(page->BrokenRelations().empty());
}

// A relation may name a drop-down list: it gets the index chosen, words its own message, and the
// list takes the focus; a hidden list is not looked at.
TEST(Form, ARelationOfADropDownListGetsTheChoiceAndSaysItsOwnMessage)
{
    FormDef def = kSmall;
    // The empty message is replaced by the function, which reads the combo's current text. A combo
    // contributes its selected index as its value, so v[0] is 2 when "C" is chosen.
    def.relations = {
        {{1200, 1100}, "",
            [](const CForm&, const std::vector<double>& v) { return v[0] != 2 || v[1] >= 2; },
            [](const CForm& f) { return "类型" + f.GetDlgItemText(1200) + "不适合此长度!"; }},
    };
    Recorder f;
    f.Create(def, nullptr, false);
    f.Item<QComboBox>(1200)->addItems({"A", "B", "C"});
    f.UpdateData(false);
    f.SetDlgItemText(1100, "1.5");
    int id = 0;
    std::string said;
    // Index 1 always satisfies the relation. Index 2 with a length of 1.5 breaks it, and the combo
    // itself takes the focus.
    f.Item<QComboBox>(1200)->setCurrentIndex(1);
    EXPECT_FALSE(f.FindBrokenRelation(id, said));
    f.Item<QComboBox>(1200)->setCurrentIndex(2);
    ASSERT_TRUE(f.FindBrokenRelation(id, said));
    EXPECT_EQ(id, 1200);
    EXPECT_EQ(said, "类型C不适合此长度!");
    EXPECT_EQ(f.BrokenRelations(), std::vector<std::string>{said});
    f.ShowControl(1200, false);
    EXPECT_FALSE(f.FindBrokenRelation(id, said));
}

TEST(Form, ACountTakesWholeNumbersOfItsRangeOnlyAndARangeMayTakeOneValueBesides)
{
    // 1100 binds a double, 1101 an int.
    const NumberRange capacity{.low = 0.01, .high = kLargestValue, .hasOther = true, .other = -1};
    struct Case { FieldRange range; const char* text; const char* message; } cases[] = {
        {{1100, kCountOrNone, "设计车道数"}, "1.5", "设计车道数必须为整数。"},
        {{1100, kCountOrNone, "设计车道数"}, "-1", "设计车道数必须在0到1000之间。"},
        {{1100, kCountOrNone, "设计车道数"}, "1e300", "设计车道数必须在0到1000之间。"},
        {{1100, kCountOrNone, "设计车道数"}, "0", nullptr},
        {{1100, kCountOrNone, "设计车道数"}, "3.0", nullptr},
        {{1101, kCount, "桩根数"}, "2.5", "桩根数必须为整数。"},
        {{1101, kCount, "桩根数"}, "0.5", "桩根数必须在1到1000之间。"},
        {{1101, kCount, "桩根数"}, "1e300", "桩根数必须在1到1000之间。"},
        {{1101, kCount, "桩根数"}, "1e2", nullptr},
        {{1100, capacity, "竖向承载力"}, "0", "竖向承载力必须为-1或在0.01到1000000000之间。"},
        {{1100, capacity, "竖向承载力"}, "-2", "竖向承载力必须为-1或在0.01到1000000000之间。"},
        {{1100, capacity, "竖向承载力"}, "-1", nullptr},
        {{1100, capacity, "竖向承载力"}, "0.01", nullptr},
    };
    for (const Case& c : cases) {
        const int id = c.range.id;
        FormDef def = kSmall;
        def.ranges = {c.range};
        Recorder f;
        f.Create(def, nullptr, false);
        f.UpdateData(false);
        CRecordingPrompt rec;
        CScopedPrompt scope(&rec);
        f.SetDlgItemText(id, c.text);
        // Recorded before the exchange, so a failing case can show that the member kept its old
        // value.
        const double taken = id == 1100 ? f.len : double(f.count);
        if (!c.message) {
            EXPECT_TRUE(f.UpdateData(true)) << c.text;
            EXPECT_TRUE(rec.prompts.empty()) << c.text;
            EXPECT_EQ(id == 1100 ? f.len : double(f.count), std::stod(c.text)) << c.text;
            EXPECT_TRUE(f.ValuesOutOfRange().empty()) << c.text;
            continue;
        }
        EXPECT_FALSE(f.UpdateData(true)) << c.text;
        ASSERT_EQ(rec.prompts.size(), 1u) << c.text;
        EXPECT_EQ(rec.prompts[0].text, c.message);
        EXPECT_EQ(id == 1100 ? f.len : double(f.count), taken) << c.text;  // nothing taken
        // The data check lists it; Calculate's check refuses it with the same message.
        EXPECT_EQ(f.ValuesOutOfRange(), std::vector<std::string>{c.message});
        rec.prompts.clear();
        // CheckNumberEdits prompts the same text that ValuesOutOfRange lists, once.
        EXPECT_FALSE(f.CheckNumberEdits());
        ASSERT_EQ(rec.prompts.size(), 1u) << c.text;
        EXPECT_EQ(rec.prompts[0].text, c.message);
    }
}

TEST(Form, LeavingAFieldWithAValueOutsideItsRangeSaysSoOnceAndPutsTheFocusBack)
{
    auto f = std::make_unique<SketchingForm>();
    FormDef def = kSmall;
    // Only the length gets a range; -2 is refused because the size range takes values above 0
    // only.
    def.ranges = {{1100, kSize}};
    f->Create(def, nullptr, false);
    f->UpdateData(false);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    CRecordingPrompt rec;
    rec.showBriefly = true;
    CScopedPrompt scope(&rec);
    auto* edit = f->Item<QLineEdit>(1100);
    TypeInto(edit, QStringLiteral("-2"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(300);
    ASSERT_EQ(rec.prompts.size(), 1u);
    EXPECT_EQ(rec.prompts[0].text, "长度必须大于0且不大于10000。");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
    EXPECT_EQ(edit->selectedText(), edit->text());
    // A value within the range leaves the field without a new prompt.
    TypeInto(edit, QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_EQ(rec.prompts.size(), 1u);
}

TEST(Form, TheWheelChangesAComboOnlyOnceItHasTheFocus)
{
    QScrollArea area;
    auto* f = new Recorder;
    // The form is handed to the scroll area, which owns and deletes it.
    f->Create(kSmall, nullptr, true);
    auto* combo = f->Item<QComboBox>(1200);
    combo->addItems({"HRB335", "KL400", "HRB400"});
    combo->setCurrentIndex(0);
    area.setWidget(f);
    // Half the form's height makes the page scrollable, so an unhandled wheel has somewhere to go.
    area.resize(f->width() + 30, f->height() / 2);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    auto wheel = [](QWidget* w) {
        const QPointF at(5, 5);
        // One notch downward (-120) at a point inside the widget.
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);  // as from the window system: it may travel to the parents
        QApplication::instance()->notify(w, &e);
    };
    // StrongFocus, not WheelFocus, so a wheel over an unfocused combo neither takes the focus nor
    // changes its choice.
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    wheel(combo);
    wheel(combo);
    // Two notches left the choice at 0 and scrolled the area instead.
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_GT(area.verticalScrollBar()->value(), 0);  // the page scrolled instead
    // Two Tabs from 1100 pass 1101 and land on the combo, following the tab order of the
    // definition.
    f->GetDlgItem(1100)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->GetDlgItem(1100), Qt::Key_Tab);
    QTest::keyClick(f->GetDlgItem(1101), Qt::Key_Tab);
    ASSERT_TRUE(combo->hasFocus());
    // With the focus on it, one notch moves the choice from 0 to 1.
    wheel(combo);
    EXPECT_EQ(combo->currentIndex(), 1);

    // The grid's combo cells behave the same.
    auto* g = f->Item<CGridCtrl>(800);
    g->SetRowCount(2);
    g->SetColumnCount(2);
    g->SetCellCombo(1, 1, {"HRB335", "KL400"});
    ASSERT_TRUE(g->EditCell(1, 1));
    // m_editor is the widget the grid opened for editing; for a combo cell it must be a QComboBox.
    auto* cell = qobject_cast<QComboBox*>(g->m_editor);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->focusPolicy(), Qt::StrongFocus);

    // The drop-down shows its longest option whole even in a column narrower than it; sized to its
    // contents, a column of combo cells is as wide as the drop-down.
    g->setColumnWidth(1, 20);
    g->EndEditing();
    ASSERT_TRUE(g->EditCell(1, 1));
    cell = qobject_cast<QComboBox*>(g->m_editor);
    ASSERT_NE(cell, nullptr);
    EXPECT_GE(cell->width(), cell->sizeHint().width());
    g->EndEditing();
    g->SetItemText(1, 1, "KL400");
    g->AutoSizeColumns();
    // Once the cell holds "KL400", AutoSizeColumns widens the column to at least the drop-down's
    // width.
    EXPECT_GE(g->columnWidth(1), cell->sizeHint().width());
}

TEST(Form, ExactLayoutConvertsDialogUnits)
{
    // Given sizes are in dialog units: the form is 200 by 100, and each control has x, y, width
    // and height.
    const FormDef def = {"进度", 200, 100, {
        {1000, Label, "总体", 7, 7, 186, 8},
        {4000, Progress, "", 7, 19, 186, 16},
        {1500, Button, "隐藏", 143, 79, 50, 14},
    }};
    CForm f;
    f.Create(def, nullptr, false);
    DialogUnits u = f.Units();
    EXPECT_EQ(f.width(), u.X(200));
    EXPECT_EQ(f.height(), u.Y(100));
    EXPECT_EQ(f.GetDlgItem(1500)->geometry(), QRect(u.X(143), u.Y(79), u.X(50), u.Y(14)));
    // Here 480 units give 720 pixels and 400 give 600, which is 1.5 pixels per unit in both
    // directions for this form's font.
    EXPECT_EQ(u.X(480), 720);
    EXPECT_EQ(u.Y(400), 600);
}

TEST(Form, AutomaticLayoutKeepsControlsApart)
{
    auto f = MakeSmall();
    f->show();
    QApplication::processEvents();
    // Every label lies left of its field and no two visible controls of the group overlap.
    for (int id : {1000, 1001, 1600})
        EXPECT_LT(f->GetDlgItem(id)->geometry().right(), f->GetDlgItem(id + (id == 1600 ? -400 : 100))->geometry().left());
    std::vector<int> ids = {1100, 1101, 1200, 1300, 1400, 1401};
    // Every pair of fields, the check and the two radios is tested, so an overlap anywhere in the
    // group fails.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_FALSE(f->GetDlgItem(ids[i])->geometry().intersects(f->GetDlgItem(ids[j])->geometry())) << ids[i] << " " << ids[j];
}

// A drop-down list filled after the form is made shows its longest item whole at the form's least
// size, beside its label or on a row of its own below it; a field given its size in dialog units
// keeps the height of the fields around it.
TEST(Form, ListsShowTheirLongestItemAndSizedFieldsKeepTheirRowHeight)
{
    const FormDef def = {"风荷载", 0, 0, {
        {1700, Group, "参数"},
        {1000, Label, "设计基本风速V10(m/s)"}, {1100, Edit},
        {1001, Label, "桩基直径"}, {1101, Edit},
        {1600, Label, "环境类别"}, {1200, Combo},
        {1601, Label, "地表粗糙度类别"}, {1201, Combo, "", 0, 0, 0, 0, OwnRow},
        {0, EndGroup},
    }};
    CForm f;
    f.Create(def, nullptr, false);
    const QString longest = QString::fromUtf8("C类地表:树木及底层建筑物密集地区、中高层建筑物稀少地区、平缓的丘陵地");
    for (int id : {1200, 1201}) {
        auto* c = f.Item<QComboBox>(id);
        c->addItem(QString::fromUtf8("A类地表:海面、海岸、开阔水面"));
        c->addItem(longest);
    }
    // 80 by 14 dialog units; at 1.5 pixels per unit the width becomes 120 pixels, while the height
    // is to follow the neighbouring edit.
    f.SetControlSize(1101, 80, 14);
    f.show();
    // The least size the layout offers, where the lists are tightest.
    f.resize(f.minimumSizeHint());
    QApplication::processEvents();
    for (int id : {1200, 1201}) {
        SCOPED_TRACE(id);
        auto* c = f.Item<QComboBox>(id);
        QStyleOptionComboBox option;
        option.initFrom(c);
        // The text area inside the combo's frame, not the whole widget, must hold the longest
        // item.
        const QRect text = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
        EXPECT_GE(text.width(), c->fontMetrics().horizontalAdvance(longest));
    }
    // Beside its label, or below it from the label's left edge.
    EXPECT_GT(f.GetDlgItem(1200)->x(), f.GetDlgItem(1600)->geometry().right());
    // OwnRow puts 1201 below its label and aligned with the label's left edge.
    EXPECT_GT(f.GetDlgItem(1201)->y(), f.GetDlgItem(1601)->geometry().bottom());
    EXPECT_EQ(f.GetDlgItem(1201)->x(), f.GetDlgItem(1601)->x());
    // The sized field: 120 pixels wide, as tall as the others and at the left of its row.
    EXPECT_EQ(f.GetDlgItem(1101)->size(), QSize(120, f.GetDlgItem(1100)->height()));
    EXPECT_EQ(f.GetDlgItem(1101)->x(), f.GetDlgItem(1100)->x());
}

TEST(Form, AGroupWithoutItsFrameKeepsItsControlsAndCaption)
{
    auto f = MakeSmall();
    f->show();
    QApplication::processEvents();
    // Only the frame goes: the group widget and its controls stay visible.
    f->ShowGroupFrame(1700, false);
    EXPECT_FALSE(f->IsGroupFrameShown(1700));
    for (int id : {1700, 1100, 1101, 1200, 1300})
        EXPECT_TRUE(f->GetDlgItem(id)->isVisible()) << id;
    // The caption waits for the frame, also when it is changed meanwhile.
    EXPECT_EQ(f->GetDlgItemText(1700), "参数");
    f->SetDlgItemText(1700, "支座");
    EXPECT_EQ(f->GetDlgItemText(1700), "支座");
    f->ShowGroupFrame(1700, true);
    EXPECT_TRUE(f->IsGroupFrameShown(1700));
    EXPECT_EQ(f->GetDlgItemText(1700), "支座");
    // Hiding the group itself still hides what it holds.
    f->ShowControl(1700, false);
    EXPECT_FALSE(f->GetDlgItem(1100)->isVisible());
}

TEST(Form, ADrawingTakesTheRoomTheFormIsGiven)
{
    const FormDef def = {"草图", 0, 0, {
        {1700, Group, "尺寸"},
        {1000, Label, "长度"}, {1100, Edit},
        {0, EndGroup},
        {1701, Group, "示意图", 0, 0, 0, 0, NewColumn},
        {998, Custom, "Drawing", 0, 0, 100, 80},
        {0, EndGroup},
    }};
    CForm f;
    f.Create(def, nullptr, false);
    f.show();
    QApplication::processEvents();
    const QSize drawing = f.GetDlgItem(998)->size();
    const QSize edit = f.GetDlgItem(1100)->size();
    // The form grows by 200 by 150 pixels; the drawing must take at least 150 of each, while the
    // edit's height stays the same.
    f.resize(f.size() + QSize(200, 150));
    QApplication::processEvents();
    EXPECT_GE(f.GetDlgItem(998)->width(), drawing.width() + 150);
    EXPECT_GE(f.GetDlgItem(998)->height(), drawing.height() + 150);
    EXPECT_EQ(f.GetDlgItem(1100)->height(), edit.height());
}

TEST(Grid, CellsFixedCellsAndEditing)
{
    auto f = MakeSmall();
    auto* g = f->Item<CGridCtrl>(800);
    ASSERT_NE(g, nullptr);
    g->SetRowCount(4);
    g->SetColumnCount(3);
    // Row 0 and column 0 become fixed, so cells in them are not editable.
    g->SetFixedRowCount(1);
    g->SetFixedColumnCount(1);
    g->SetItemText(0, 1, "名称");
    // The format flags are stored and returned unchanged as one unsigned value.
    g->SetItemFormat(2, 2, DT_RIGHT | DT_VCENTER);
    g->SetItemState(3, 2, CGridCtrl::GVIS_READONLY);
    g->SetItemBkColour(1, 0, RGB(0, 255, 255));
    EXPECT_EQ(g->GetItemText(0, 1), "名称");
    EXPECT_EQ(g->GetItemFormat(2, 2), unsigned(DT_RIGHT | DT_VCENTER));
    EXPECT_EQ(g->GetItemBkColour(1, 0), RGB(0, 255, 255));
    EXPECT_FALSE(g->IsCellEditable(0, 1));  // fixed row
    EXPECT_FALSE(g->IsCellEditable(1, 0));  // fixed column
    EXPECT_FALSE(g->IsCellEditable(3, 2));  // read-only
    EXPECT_TRUE(g->IsCellEditable(2, 2));
    f->show();
    f->calls.clear();
    EXPECT_TRUE(g->EditCell(2, 2));
    g->EndEditing();
    // A single EditCell first changes the selection (selchanging, then sel) and then starts
    // editing; EndEditing adds the end-edit notification.
    EXPECT_EQ(f->calls, (std::vector<std::string>{"gridselchanging:800", "gridsel:800", "gridbegin:800", "gridend:800"}));
    // With the grid not editable, even an editable cell refuses to open.
    g->SetEditable(false);
    EXPECT_FALSE(g->EditCell(2, 1));
    // Deleting one of the four rows leaves three.
    EXPECT_TRUE(g->DeleteRow(1));
    EXPECT_EQ(g->GetRowCount(), 3);
}

TEST(Form, ModalRunnerAnswersInsteadOfTheDialog)
{
    RegisterForm(9001, kSmall);
    Recorder f;
    f.SetTemplateIdOfForm(9001);
    // The runner replaces the modal loop: it sees the built window and its return value becomes
    // DoModal's result. The old runner is returned so it can be restored.
    auto old = CForm::SetModalRunner([](CForm& form) {
        EXPECT_NE(form.GetDlgItem(1100), nullptr);
        return int(IDOK);
    });
    EXPECT_EQ(f.DoModal(), IDOK);
    // The controls exist only while the dialog runs; afterwards GetDlgItem finds nothing.
    EXPECT_EQ(f.GetDlgItem(1100), nullptr);  // the window is gone after the dialog
    // EXPECT failures do not return early, so the old runner is always restored for later tests.
    CForm::SetModalRunner(old);
}

TEST(FileDialog, SavingTheNameFollowsTheChosenFilterAndTheFilterIsReported)
{
    const QString dir = QDir::tempPath();
    std::string path;
    int chosen = 0;
    FileDialogRequest request;
    request.open = false;
    request.defaultExt = "*.txt";
    request.initialPath = (dir + QStringLiteral("/报告.txt")).toStdString();
    // Description and pattern alternate, separated by "|"; the trailing "|" closes the list.
    request.filter = "文本(空格)(*.txt)|*.txt|文本(逗号)(*.csv)|*.csv|";
    request.chosenFilter = &chosen;
    std::string shown;
    // RunFileDialog blocks in the dialog's own loop, so this callback runs once that loop is
    // processing events and the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // The lookups depend on the dialog being a QFileDialog with child widgets of these object
        // names; if either is absent, the ASSERTs end the callback.
        auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(name, nullptr);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);  // the user picks the second filter
        shown = name->text().toStdString();
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(RunFileDialog(request, path));
    EXPECT_EQ(shown, "报告.csv");
    EXPECT_EQ(path, (dir + QStringLiteral("/报告.csv")).toStdString());
    // The second filter is reported as 2, counting from 1, and the saved name took its extension.
    EXPECT_EQ(chosen, 2);
}
