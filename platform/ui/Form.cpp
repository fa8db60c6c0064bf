#include "platform/ui/Form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/Prompt.h"
#include "platform/ui/Command.h"
#include "platform/ui/GridCtrl.h"
#include "platform/ui/PictureBox.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// A drop-down list that, sized to its contents, is never laid out narrower than its longest item
// (the plain combo box keeps the width its first, empty list gave as its least width).
class CListComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize minimumSizeHint() const override
    {
        return sizeAdjustPolicy() == AdjustToContents ? sizeHint() : QComboBox::minimumSizeHint();
    }
};

// A group box whose frame and caption can go while its controls stay (the dialog templates' group
// boxes are frames drawn around controls, not their parents): without its frame it paints nothing and
// keeps its caption for when the frame comes back.
class CFrameGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    void ShowFrame(bool show)
    {
        if (show == m_frame)
            return;
        m_frame = show;
        if (show) {
            setTitle(m_caption);
        } else {
            m_caption = title();
            setTitle(QString());
        }
        update();
    }
    bool IsFrameShown() const { return m_frame; }
    void SetCaption(const QString& text)
    {
        if (m_frame)
            setTitle(text);
        else
            m_caption = text;
    }
    QString Caption() const { return m_frame ? title() : m_caption; }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (m_frame)
            QGroupBox::paintEvent(e);
    }

private:
    bool m_frame = true;
    QString m_caption;
};

// Texts of the form table are written as in the templates: "\r\n" breaks lines.
QString TemplateText(const std::string& s)
{
    QString t = Q(s);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

// A static text shows "&&" as "&" and drops a single "&" (the mnemonic mark).
QString StaticText(const std::string& s)
{
    QString t = TemplateText(s), out;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&')) {
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += t[i];
    }
    return out;
}

std::map<int, FormDef>& Forms()
{
    static std::map<int, FormDef> forms;
    return forms;
}

std::map<std::string, CustomFactory>& Factories()
{
    static std::map<std::string, CustomFactory> factories;
    return factories;
}

CForm::ModalRunner& Runner()
{
    static CForm::ModalRunner runner;
    return runner;
}

bool HasRect(const CtlDef& d) { return d.w > 0 && d.h > 0; }

bool IsField(Kind k)
{
    return k == Edit || k == Combo || k == List || k == Custom || k == Grid || k == Progress || k == Picture;
}

}  // namespace

void RegisterForm(int templateId, const FormDef& def) { Forms()[templateId] = def; }

const FormDef* FindForm(int templateId)
{
    auto it = Forms().find(templateId);
    return it == Forms().end() ? nullptr : &it->second;
}

void RegisterCustomControl(const std::string& name, CustomFactory factory) { Factories()[name] = std::move(factory); }

QFont FormFont()
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(12);
    return f;
}

DialogUnits FormDialogUnits()
{
    DialogUnits u;
    QFontMetrics m(FormFont());
    // A CJK character is two base units wide; the font's pixel height is one base unit tall.
    int cjk = m.horizontalAdvance(QChar(0x4E2D));
    if (cjk > 0)
        u.baseX = cjk / 2.0;
    u.baseY = FormFont().pixelSize();
    return u;
}

// ---------------------------------------------------------------------------------------------
// Numbers

std::string FormatDouble(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);  // the program runs in the C locale
    return buf;
}

static std::string Trimmed(const std::string& text)
{
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.substr(b, e - b);
}

bool ParseDouble(const std::string& text, double& v)
{
    std::string t = Trimmed(text);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty() || t[0] == '+')
        return false;
    for (char c : t)  // decimal digits, sign, point and exponent only (no inf, nan, hex)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(d))
        return false;
    v = d;
    return true;
}

bool TakeNumber(const std::string& text, const std::string& shown, double& value)
{
    if (text == shown)
        return true;
    return ParseDouble(text, value);
}

bool ParseInt(const std::string& text, int& v)
{
    std::string t = Trimmed(text);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    int i = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    if (ec != std::errc() || p != t.data() + t.size())
        return false;
    v = i;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Data exchange

namespace {

// The serial of the number messages shown: a focus-out check that finds a message shown since the
// user left the edit (by an explicit exchange, say) shows none of its own.
unsigned g_numberMessageSerial = 0;
thread_local int t_quietExchanges = 0;
// Set while the engine puts the focus back after a number message: the focus-out this causes is no
// user leaving a field.
bool g_refocusing = false;
// What the refusals shown now are about (CRefusalSubject).
std::string g_refusalSubject;

}  // namespace

const char* NumberMessage(NumberKind kind) { return kind == NumberKind::Int ? "请输入一个整数。" : "请输入一个数字。"; }

void CDataExchange::Fail(int id, NumberKind kind)
{
    m_bFailed = true;
    m_nFailedId = id;
    m_failedKind = kind;
    m_failedMessage = NumberMessage(kind);
}

void CDataExchange::FailRange(int id, std::string message)
{
    m_bFailed = true;
    m_nFailedId = id;
    m_failedKind = NumberKind::Double;
    m_failedMessage = std::move(message);
}

// A bound as the messages write it: whole numbers without a point or an exponent.
static std::string BoundText(double v)
{
    char buf[64];
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string NumberRange::Describe() const
{
    std::string text;
    if (aboveLow || belowHigh)
        text = (aboveLow ? "大于" : "不小于") + BoundText(low) + (belowHigh ? "且小于" : "且不大于") + BoundText(high);
    else
        text = "在" + BoundText(low) + "到" + BoundText(high) + "之间";
    return hasOther ? "为" + BoundText(other) + "或" + text : text;
}

// The int an int edit takes for a number given in another form ("1e2"): false when it is no whole
// number an int holds.
static bool WholeInt(double d, int& v)
{
    if (d != std::floor(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return false;
    v = static_cast<int>(d);
    return true;
}

CQuietExchange::CQuietExchange() { ++t_quietExchanges; }
CQuietExchange::~CQuietExchange() { --t_quietExchanges; }
bool CQuietExchange::Active() { return t_quietExchanges > 0; }

CRefusalSubject::CRefusalSubject(std::string name) : m_previous(std::exchange(g_refusalSubject, std::move(name))) {}
CRefusalSubject::~CRefusalSubject() { g_refusalSubject = std::move(m_previous); }
std::string CRefusalSubject::Named(const std::string& message) { return g_refusalSubject + message; }

static bool Skip(CDataExchange* pDX, int id) { return !pDX || pDX->m_bFailed || !pDX->m_pDlgWnd || !pDX->m_pDlgWnd->GetDlgItem(id); }

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    if (Skip(pDX, id))
        return;
    pDX->m_pDlgWnd->SetNumberKind(id, NumberKind::Double);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, FormatDouble(value));
        return;
    }
    // The range is checked on the number the text shows; a value shown and not edited is taken
    // whole.
    const std::string text = pDX->m_pDlgWnd->GetDlgItemText(id);
    double v = 0;
    if (!ParseDouble(text, v)) {
        pDX->Fail(id, NumberKind::Double);
        return;
    }
    if (std::string message = pDX->m_pDlgWnd->CheckRange(id, v); !message.empty()) {
        pDX->FailRange(id, std::move(message));
        return;
    }
    if (!pDX->m_bValidateOnly)
        TakeNumber(text, FormatDouble(value), value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    if (Skip(pDX, id))
        return;
    pDX->m_pDlgWnd->SetNumberKind(id, NumberKind::Int);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
        return;
    }
    const std::string text = pDX->m_pDlgWnd->GetDlgItemText(id);
    int v = 0;
    double d = 0;
    if (!ParseInt(text, v)) {
        // A number in another form: told with the field's name when it is no whole number of the
        // field's range ("2.5", "1e300"); taken when it is one ("1e2").
        if (!ParseDouble(text, d)) {
            pDX->Fail(id, NumberKind::Int);
            return;
        }
        if (std::string message = pDX->m_pDlgWnd->CheckRange(id, d, NumberKind::Int); !message.empty()) {
            pDX->FailRange(id, std::move(message));
            return;
        }
        if (!WholeInt(d, v)) {  // a field the user cannot mend (hidden or disabled)
            pDX->Fail(id, NumberKind::Int);
            return;
        }
    }
    if (std::string message = pDX->m_pDlgWnd->CheckRange(id, v, NumberKind::Int); !message.empty()) {
        pDX->FailRange(id, std::move(message));
        return;
    }
    if (!pDX->m_bValidateOnly)
        value = v;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    if (Skip(pDX, id))
        return;
    if (pDX->m_bSaveAndValidate) {
        if (!pDX->m_bValidateOnly)
            value = pDX->m_pDlgWnd->GetDlgItemText(id);
    } else {
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    if (Skip(pDX, id) || pDX->m_bValidateOnly)
        return;
    auto* cb = pDX->m_pDlgWnd->Item<QComboBox>(id);
    if (!cb)
        return;
    if (pDX->m_bSaveAndValidate) {
        // A box without a selection could not show the value it was given (its list is shorter, or
        // it has none): the value stays as it was rather than becoming -1.
        if (cb->currentIndex() >= 0)
            index = cb->currentIndex();
    } else {
        QSignalBlocker block(cb);
        cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& state)
{
    if (Skip(pDX, id) || pDX->m_bValidateOnly)
        return;
    if (pDX->m_bSaveAndValidate)
        state = pDX->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        pDX->m_pDlgWnd->CheckDlgButton(id, state);
}

void DDX_Radio(CDataExchange* pDX, int id, int& index)
{
    if (Skip(pDX, id) || pDX->m_bValidateOnly)
        return;
    // The group of id: id and the radios after it up to the next group start.
    std::vector<int> ids;
    for (int next = id; pDX->m_pDlgWnd->Item<QRadioButton>(next); ++next) {
        if (next != id && pDX->m_pDlgWnd->Item<QRadioButton>(next)->property("groupStart").toBool())
            break;
        ids.push_back(next);
    }
    if (pDX->m_bSaveAndValidate) {
        index = -1;
        for (size_t i = 0; i < ids.size(); ++i)
            if (pDX->m_pDlgWnd->IsDlgButtonChecked(ids[i]))
                index = int(i);
    } else {
        for (size_t i = 0; i < ids.size(); ++i)
            pDX->m_pDlgWnd->CheckDlgButton(ids[i], int(i) == index ? 1 : 0);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index)
{
    if (Skip(pDX, id) || pDX->m_bValidateOnly)
        return;
    auto* lb = pDX->m_pDlgWnd->Item<QListWidget>(id);
    if (!lb)
        return;
    if (pDX->m_bSaveAndValidate) {
        index = lb->currentRow();
    } else {
        QSignalBlocker block(lb);
        lb->setCurrentRow(index);
    }
}

// ---------------------------------------------------------------------------------------------
// CForm

CForm::CForm(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId)
{
    m_units = FormDialogUnits();
    setFont(FormFont());
}

CForm::~CForm()
{
    m_destroying = true;
    for (auto& [id, w] : m_items)
        w->removeEventFilter(this);
}

CForm::ModalRunner CForm::SetModalRunner(ModalRunner runner)
{
    ModalRunner old = std::move(Runner());
    Runner() = std::move(runner);
    return old;
}

bool CForm::Create(QWidget* parent, bool embedded)
{
    const FormDef* def = FindForm(m_templateId);
    if (!def)
        return false;
    FormDef copy = *def;  // the registry may grow while this form is built
    return Create(copy, parent, embedded);
}

bool CForm::Create(const FormDef& def, QWidget* parent, bool embedded)
{
    if (m_created)
        return false;
    m_embedded = embedded;
    if (parent != parentWidget() || embedded)
        setParent(parent, embedded ? Qt::Widget : Qt::Dialog);
    if (!embedded) {
        setWindowTitle(Q(def.caption));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    }
    bool exact = !def.controls.empty();
    for (const CtlDef& c : def.controls)
        if (c.kind != EndGroup && !HasRect(c))
            exact = false;
    if (exact)
        BuildExact(def);
    else
        BuildAuto(def);
    m_ranges.clear();
    for (const FieldRange& r : def.ranges)
        m_ranges[r.id] = r;
    m_relations = def.relations;
    // The label right before a field in the table names it.
    m_labelOf.clear();
    for (size_t i = 1; i < def.controls.size(); ++i)
        if (def.controls[i - 1].kind == Label && def.controls[i].kind != Label)
            m_labelOf[def.controls[i].id] = def.controls[i - 1].id;
    m_created = true;
    OnControlsCreated();
    OnInitDialog();
    return true;
}

void CForm::DestroyControls()
{
    if (m_created)
        OnControlsDestroyed();
    for (auto& [id, w] : m_items)
        w->removeEventFilter(this);
    m_items.clear();
    m_defs.clear();
    m_radioGroups.clear();
    m_numberKinds.clear();
    m_ranges.clear();
    m_rangeOverrides.clear();
    m_labelOf.clear();
    m_relations.clear();
    delete layout();
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children)
        if (!w->isWindow())
            delete w;
    const auto groups = findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly);
    for (QButtonGroup* g : groups)
        delete g;
    m_created = false;
}

QWidget* CForm::MakeControl(const CtlDef& d, QWidget* parent)
{
    QWidget* w = CreateControl(d, parent);
    if (!w) {
        switch (d.kind) {
        case Label: {
            auto* l = new QLabel(StaticText(d.text), parent);
            l->setWordWrap(d.text.find('\n') != std::string::npos || HasRect(d));
            if (d.style & Center)
                l->setAlignment(Qt::AlignCenter);
            else if (d.style & Right)
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else
                l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (d.style & Sunken)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
            break;
        }
        case Edit:
            if (d.style & Multiline) {
                auto* e = new QPlainTextEdit(parent);
                e->setTabChangesFocus(true);
                e->setReadOnly(d.style & ReadOnly);
                w = e;
            } else {
                auto* e = new QLineEdit(parent);
                e->setReadOnly(d.style & ReadOnly);
                w = e;
            }
            break;
        case Combo: {
            auto* c = new CListComboBox(parent);
            c->setEditable(d.style & Editable);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(4);
            ChangeByWheelOnlyWhenFocused(c);
            w = c;
            break;
        }
        case Check:
            w = new QCheckBox(TemplateText(d.text), parent);
            break;
        case Radio: {
            auto* r = new QRadioButton(TemplateText(d.text), parent);
            r->setAutoExclusive(false);
            w = r;
            break;
        }
        case Button: {
            auto* b = new QPushButton(TemplateText(d.text), parent);
            b->setAutoDefault(false);
            b->setDefault(d.style & DefaultButton);
            w = b;
            break;
        }
        case Group:
            w = new CFrameGroupBox(StaticText(d.text), parent);
            break;
        case List:
            w = new QListWidget(parent);
            break;
        case Progress: {
            auto* p = new QProgressBar(parent);
            p->setTextVisible(false);
            p->setRange(0, 100);
            p->setValue(0);
            w = p;
            break;
        }
        case Picture:
            w = new CPictureBox(parent);
            break;
        case Tab: {
            auto* t = new QTabBar(parent);
            t->setExpanding(false);
            t->setDrawBase(true);
            w = t;
            break;
        }
        case Grid:
            w = new CGridCtrl(parent);
            break;
        case Custom: {
            auto it = Factories().find(d.text);
            if (it != Factories().end())
                w = it->second(parent, d.id);
            if (!w) {
                auto* f = new QFrame(parent);
                f->setFrameStyle(QFrame::Box | QFrame::Plain);
                f->setAutoFillBackground(true);
                QPalette pal = f->palette();
                pal.setColor(QPalette::Window, Qt::white);
                f->setPalette(pal);
                w = f;
            }
            break;
        }
        case EndGroup:
            return nullptr;
        }
    }
    w->setFont(font());
    w->setProperty("ctlId", d.id);
    if (d.kind == Radio && (d.style & GroupStart))
        w->setProperty("groupStart", true);
    if (d.style & Disabled)
        w->setEnabled(false);
    if (d.id != 0 && d.id != -1)
        m_items[d.id] = w;
    m_defs[d.id] = d;
    Connect(w, d);
    return w;
}

void CForm::Connect(QWidget* w, const CtlDef& d)
{
    const int id = d.id;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textChanged, this, [this, id] { Notify(id, Changed); });
        e->installEventFilter(this);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        connect(pe, &QPlainTextEdit::textChanged, this, [this, id] { Notify(id, Changed); });
        pe->installEventFilter(this);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, id] { Notify(id, SelChange); });
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        connect(b, &QAbstractButton::clicked, this, [this, id, b] {
            // A radio button is checked by its click, and the others of its group are cleared.
            if (auto* r = qobject_cast<QRadioButton*>(b)) {
                r->setChecked(true);
                for (auto& [first, ids] : m_radioGroups)
                    if (std::find(ids.begin(), ids.end(), id) != ids.end())
                        for (int other : ids)
                            if (other != id)
                                CheckDlgButton(other, 0);
            }
            Notify(id, Clicked);
        });
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        connect(l, &QListWidget::itemSelectionChanged, this, [this, id] { Notify(id, SelChange); });
        connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { Notify(id, DblClick); });
    } else if (auto* g = qobject_cast<CGridCtrl*>(w)) {
        g->m_owner = this;
        g->m_id = id;
    }
}

void CForm::TrackRadioGroup(const CtlDef& d, Kind& prevKind, int& lastRadioGroup)
{
    if (d.kind == Radio) {
        if (prevKind != Radio || (d.style & GroupStart))
            lastRadioGroup = d.id;
        m_radioGroups[lastRadioGroup].push_back(d.id);
    }
    // A picture beside a radio belongs to it and does not end the group.
    if (!(d.kind == Picture && prevKind == Radio))
        prevKind = d.kind;
}

void CForm::BuildExact(const FormDef& def)
{
    QWidget* parent = this;
    int lastRadioGroup = 0;
    Kind prevKind = Label;
    for (const CtlDef& d : def.controls) {
        if (d.kind == EndGroup)
            continue;
        QWidget* w = MakeControl(d, parent);
        if (!w)
            continue;
        int h = m_units.Y(d.h);
        if (d.kind == Combo)  // the template gives the drop-down height
            h = std::min(h, std::max(w->sizeHint().height(), m_units.Y(12)));
        w->setGeometry(m_units.X(d.x), m_units.Y(d.y), m_units.X(d.w), h);
        if (d.kind == Group)
            w->lower();
        TrackRadioGroup(d, prevKind, lastRadioGroup);
        w->setVisible(!(d.style & Hidden));
    }
    int cx = def.cx > 0 ? m_units.X(def.cx) : 0, cy = def.cy > 0 ? m_units.Y(def.cy) : 0;
    if (cx <= 0 || cy <= 0) {
        QRect r;
        for (auto& [id, w] : m_items)
            r |= w->geometry();
        cx = cx > 0 ? cx : r.right() + m_units.X(7);
        cy = cy > 0 ? cy : r.bottom() + m_units.Y(7);
    }
    resize(cx, cy);
    setMinimumSize(cx, cy);
    m_formSize = QSize(cx, cy);
}

// The height of a one-line field of the automatic layout: as in the templates (14 units), so that long
// pages stay compact, and never less than the font needs.
static int OneLineHeight(const QWidget& form, const DialogUnits& units)
{
    return std::max(units.Y(14), QFontMetrics(form.font()).height() + 6);
}

void CForm::BuildAuto(const FormDef& def)
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(m_units.X(7), m_units.Y(7), m_units.X(7), m_units.Y(7));
    top->setSpacing(m_units.X(7));
    QVBoxLayout* column = nullptr;
    bool columnGrows = false;  // the column holds a drawing or a tab control that takes the room left
    QWidget* blockParent = this;
    QGridLayout* grid = nullptr;
    int row = 0;
    QHBoxLayout* rowBox = nullptr;
    bool rowHasLabelOnly = false;
    std::vector<QHBoxLayout*> boxes;
    int lastRadioGroup = 0;
    Kind prevKind = Label;
    std::vector<QPushButton*> okCancel;

    auto newColumn = [&] {
        if (column && !columnGrows)
            column->addStretch(1);
        columnGrows = false;
        column = new QVBoxLayout;
        column->setSpacing(m_units.Y(4));
        top->addLayout(column, 0);
        grid = nullptr;
        blockParent = this;
    };
    auto newGrid = [&](QWidget* owner) {
        grid = new QGridLayout;
        grid->setHorizontalSpacing(m_units.X(4));
        grid->setVerticalSpacing(m_units.Y(2));
        grid->setColumnStretch(1, 1);
        row = 0;
        rowBox = nullptr;
        return grid;
    };
    newColumn();

    for (const CtlDef& d : def.controls) {
        if (d.kind == EndGroup) {
            grid = nullptr;
            blockParent = this;
            continue;
        }
        if ((d.style & NewColumn) && column)
            newColumn();
        // OK and Cancel go to a button row at the bottom right.
        if (d.kind == Button && (d.id == 1 || d.id == 2)) {
            auto* b = static_cast<QPushButton*>(MakeControl(d, this));
            if (d.id == 1)
                b->setDefault(true);
            b->setVisible(!(d.style & Hidden));
            okCancel.push_back(b);
            continue;
        }
        if (d.kind == Group) {
            auto* gb = static_cast<QGroupBox*>(MakeControl(d, this));
            gb->setVisible(!(d.style & Hidden));
            column->addWidget(gb);
            gb->setLayout(newGrid(gb));
            blockParent = gb;
            prevKind = Group;
            continue;
        }
        if (!grid) {
            column->addLayout(newGrid(this));
            blockParent = this;
        }
        QWidget* w = MakeControl(d, blockParent);
        if (!w)
            continue;
        if (HasRect(d))
            w->setMinimumSize(m_units.X(d.w), m_units.Y(d.h));
        if (d.kind == Edit && !(d.style & Multiline))
            w->setMinimumWidth(m_units.X(40));
        if (d.kind == Edit || d.kind == Combo)
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A laid-out drop-down list is as wide as its longest item, so that no choice shows cut (a
        // template's rectangle keeps its width: the combo would grow over its neighbours).
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // One-line fields as tall as in the templates (14 units), so that long pages stay compact.
        if ((d.kind == Edit && !(d.style & Multiline)) || d.kind == Combo)
            w->setFixedHeight(OneLineHeight(*this, m_units));
        if (d.kind == Edit && (d.style & Multiline))
            w->setFixedHeight(HasRect(d) ? m_units.Y(d.h) : m_units.Y(36));
        // A push button as wide as its text (at least 20 units; "<" or "+" need no more).
        if (d.kind == Button && !HasRect(d)) {
            int text = QFontMetrics(font()).horizontalAdvance(StaticText(d.text));
            w->setMinimumWidth(std::max(m_units.X(20), text + m_units.X(8)));
            w->setMaximumWidth(std::max(m_units.X(20), text + m_units.X(8)));
        }
        TrackRadioGroup(d, prevKind, lastRadioGroup);
        if ((d.style & SameRow) && rowBox) {
            rowBox->addWidget(w);
            if (IsField(d.kind))
                rowHasLabelOnly = false;
        } else if (rowHasLabelOnly && rowBox && IsField(d.kind) && !(d.style & OwnRow)) {
            rowBox->addWidget(w);  // the field of the label before it
            rowHasLabelOnly = false;
            // A label beside a tall field stands at its top.
            if (w->minimumHeight() > m_units.Y(20))
                if (QLayoutItem* li = grid->itemAtPosition(row - 1, 0))
                    li->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else if (d.kind == Label) {
            grid->addWidget(w, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
            rowBox = new QHBoxLayout;
            rowBox->setSpacing(m_units.X(3));
            boxes.push_back(rowBox);
            grid->addLayout(rowBox, row, 1);
            ++row;
            rowHasLabelOnly = true;
        } else {
            rowBox = new QHBoxLayout;
            rowBox->setSpacing(m_units.X(3));
            boxes.push_back(rowBox);
            rowBox->addWidget(w);
            grid->addLayout(rowBox, row, 0, 1, 2);
            ++row;
            rowHasLabelOnly = false;
        }
        w->setVisible(!(d.style & Hidden));
        // A drawing (or a tab control) takes the room the form is given beyond its own size: its
        // row, its block, its column.
        if (d.kind == Custom || d.kind == Tab) {
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            grid->setRowStretch(row - 1, 1);
            if (blockParent != this)
                column->setStretchFactor(blockParent, 1);
            else
                column->setStretchFactor(grid, 1);
            top->setStretchFactor(column, 1);
            columnGrows = true;
        }
    }
    if (column && !columnGrows)
        column->addStretch(1);
    // A row without a widening field keeps its controls at the left.
    for (QHBoxLayout* box : boxes) {
        bool widening = false;
        for (int i = 0; i < box->count(); ++i)
            if (QWidget* w = box->itemAt(i)->widget())
                if (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
                    widening = true;
        if (!widening)
            box->addStretch(1);
    }
    if (!okCancel.empty()) {
        auto* outer = new QVBoxLayout;
        outer->setContentsMargins(0, 0, 0, 0);
        // Move the columns into the outer layout above the button row.
        auto* cols = new QHBoxLayout;
        while (top->count() > 0) {
            const int stretch = top->stretch(0);
            QLayoutItem* it = top->takeAt(0);
            cols->addItem(it);
            cols->setStretch(cols->count() - 1, stretch);
        }
        cols->setSpacing(top->spacing());
        outer->addLayout(cols, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (QPushButton* b : okCancel) {
            b->setMinimumWidth(m_units.X(50));
            buttons->addWidget(b);
        }
        outer->addLayout(buttons);
        top->addLayout(outer);
    }
    QSize hint = top->sizeHint();
    if (def.cx > 0 && def.cy > 0)
        hint = QSize(std::max(m_units.X(def.cx), hint.width()), std::max(m_units.Y(def.cy), hint.height()));
    resize(hint);
    m_formSize = hint;
}

int CForm::DoModal(QWidget* parent)
{
    if (m_created)
        DestroyControls();
    m_result = IDCANCEL;
    if (!Create(parent, false)) {
        FormDef empty;
        Create(empty, parent, false);
    }
    int r;
    if (Runner()) {
        r = Runner()(*this);
    } else {
        setModal(true);
        m_modalLoop = true;
        exec();
        m_modalLoop = false;
        r = m_result;
    }
    DestroyControls();
    return r;
}

void CForm::EndDialog(int result)
{
    m_result = result;
    if (m_modalLoop)
        QDialog::done(result);
    else if (!m_embedded)
        hide();
}

void CForm::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CForm::OnCancel() { EndDialog(IDCANCEL); }

void CForm::accept() { OnOK(); }
void CForm::reject() { OnCancel(); }

void CForm::closeEvent(QCloseEvent* e)
{
    if (m_embedded || !isVisible()) {
        e->accept();
        return;
    }
    e->ignore();
    OnCancel();
}

void CForm::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        OnCancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* f = focusWidget();
        if (auto* b = qobject_cast<QPushButton*>(f)) {
            b->click();
            return;
        }
        for (auto& [id, w] : m_items)
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault() && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        OnOK();
        return;
    }
    default:
        QWidget::keyPressEvent(e);
    }
}

bool CForm::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_destroying && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto* fe = static_cast<QFocusEvent*>(event);
        if (fe->reason() != Qt::PopupFocusReason) {
            QVariant id = watched->property("ctlId");
            if (id.isValid()) {
                Notify(id.toInt(), event->type() == QEvent::FocusIn ? SetFocus : KillFocus);
                // The user left a number edit (by Tab, Shift+Tab, a click or a shortcut; not because
                // another window or a message box came up, nor because the engine moved the focus).
                const Qt::FocusReason r = fe->reason();
                if (event->type() == QEvent::FocusOut && !g_refocusing &&
                    (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
                     r == Qt::ShortcutFocusReason))
                    PostLeftEditCheck(qobject_cast<QWidget*>(watched), id.toInt());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

NumberKind CForm::GetNumberKind(int id) const
{
    auto it = m_numberKinds.find(id);
    return it == m_numberKinds.end() ? NumberKind::None : it->second;
}

void CForm::SetNumberKind(int id, NumberKind kind) { m_numberKinds[id] = kind; }

void CForm::SetRange(int id, const NumberRange& range) { m_rangeOverrides[id] = range; }
void CForm::ResetRange(int id) { m_rangeOverrides.erase(id); }

const NumberRange& CForm::GetRange(int id) const
{
    if (auto o = m_rangeOverrides.find(id); o != m_rangeOverrides.end())
        return o->second;
    auto it = m_ranges.find(id);
    return it == m_ranges.end() ? kAnyValue : it->second.range;
}

std::string FieldName(const std::string& label)
{
    // Without the spacing between its characters ("墩 柱 数"), a single space before a letter
    // ("竖直轴向力 Nz"), without line breaks and a closing colon.
    std::string out;
    for (size_t i = 0; i < label.size();) {
        if (!std::isspace(static_cast<unsigned char>(label[i]))) {
            out += label[i++];
            continue;
        }
        while (i < label.size() && std::isspace(static_cast<unsigned char>(label[i])))
            ++i;
        const bool wide = !out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) && i < label.size() &&
                          (static_cast<unsigned char>(label[i]) & 0x80);
        if (!out.empty() && i < label.size() && !wide)
            out += ' ';
    }
    for (const char* colon : {":", "："})
        if (out.size() >= std::strlen(colon) && out.compare(out.size() - std::strlen(colon), std::string::npos, colon) == 0)
            out.erase(out.size() - std::strlen(colon));
    return out.empty() ? "该项数值" : out;
}

std::string RangeMessage(const std::string& name, const NumberRange& range)
{
    return name + "必须" + range.Describe() + "。";
}

std::string ValueMessage(const std::string& name, const NumberRange& range, double v)
{
    if (range.Holds(v))
        return {};
    if (range.whole && range.InBounds(v))
        return name + "必须为整数。";
    return RangeMessage(name, range);
}

QEvent::Type CRevealEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void RevealControl(QWidget* control)
{
    if (!control)
        return;
    std::vector<QPointer<QWidget>> holders;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        holders.emplace_back(p);
    QPointer<QWidget> target(control);
    for (const QPointer<QWidget>& p : holders) {
        if (!target)
            return;
        if (p) {
            CRevealEvent e(target);
            QCoreApplication::sendEvent(p, &e);
        }
    }
    for (const QPointer<QWidget>& p : holders)
        if (auto* area = qobject_cast<QScrollArea*>(p.data()); area && target && area->widget() &&
                                                               area->widget()->isAncestorOf(target))
            area->ensureWidgetVisible(target);
}

void CForm::SetFieldName(int id, const std::string& name)
{
    if (name.empty())
        m_nameOverrides.erase(id);
    else
        m_nameOverrides[id] = name;
}

std::string CForm::GetFieldName(int id) const
{
    if (auto o = m_nameOverrides.find(id); o != m_nameOverrides.end())
        return o->second;
    auto label = m_labelOf.find(id);
    const std::string shown = FieldName(label == m_labelOf.end() ? std::string() : GetDlgItemText(label->second));
    if (auto it = m_ranges.find(id); it != m_ranges.end() && !it->second.name.empty()) {
        std::string name = it->second.name;
        if (const size_t at = name.find("%1"); at != std::string::npos)
            name.replace(at, 2, shown);
        return name;
    }
    return shown;
}

std::string CForm::CheckRange(int id, double v, NumberKind kind) const
{
    NumberRange range = GetRange(id);
    if (kind == NumberKind::Int)
        range.whole = true;
    if (range.Holds(v))
        return {};
    // Only where the user can mend the value: shown, enabled and not read-only.
    QWidget* w = GetDlgItem(id);
    if (!w || !w->isVisibleTo(const_cast<CForm*>(this)) || !w->isEnabled())
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
        return {};
    return ValueMessage(GetFieldName(id), range, v);
}

std::string CForm::NumberEditMessage(int id) const
{
    const NumberKind kind = GetNumberKind(id);
    if (kind == NumberKind::None)
        return {};
    const std::string text = GetDlgItemText(id);
    double d = 0;
    int i = 0;
    if (kind == NumberKind::Int && ParseInt(text, i))
        return CheckRange(id, i, kind);
    if (!ParseDouble(text, d))
        return NumberMessage(kind);
    if (std::string message = CheckRange(id, d, kind); !message.empty() || kind != NumberKind::Int)
        return message;
    return WholeInt(d, i) ? std::string() : NumberMessage(kind);  // (a field the user cannot mend)
}

bool CForm::FindBadNumberEdit(int& id, std::string& message) const
{
    for (const auto& [edit, kind] : m_numberKinds) {
        QWidget* w = GetDlgItem(edit);
        if (!w || kind == NumberKind::None || !w->isVisibleTo(const_cast<CForm*>(this)) || !w->isEnabled())
            continue;
        if (std::string m = NumberEditMessage(edit); !m.empty()) {
            id = edit;
            message = std::move(m);
            return true;
        }
    }
    return false;
}

std::vector<std::string> CForm::ValuesOutOfRange() const
{
    std::vector<std::string> messages;
    for (const auto& [id, kind] : m_numberKinds) {
        const std::string m = NumberEditMessage(id);
        if (!m.empty() && m != NumberMessage(kind))
            messages.push_back(m);
    }
    return messages;
}

bool CForm::FieldValue(int id, double& value) const
{
    QWidget* w = GetDlgItem(id);
    const NumberKind kind = GetNumberKind(id);
    if (!w || kind == NumberKind::None || !w->isVisibleTo(const_cast<CForm*>(this)))
        return false;
    const std::string text = GetDlgItemText(id);
    int i = 0;
    if (kind == NumberKind::Int ? !ParseInt(text, i) : !ParseDouble(text, value))
        return false;
    if (kind == NumberKind::Int)
        value = i;
    return GetRange(id).Holds(value);
}

// The form and field where the user types the value of field id of form: a greyed field that
// follows another page's field gives that one; else the field itself, or no form when the user cannot
// type it (greyed or read-only without a source).
static const CForm* TypingForm(const CForm& form, int id, int& typedId)
{
    typedId = id;
    QWidget* w = form.GetDlgItem(id);
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    if (w && w->isEnabled() && !(edit && edit->isReadOnly()))
        return &form;
    int source = 0;
    if (const CForm* other = form.TypedFieldOf(id, source); other && other != &form && other->GetDlgItem(source)) {
        typedId = source;
        return other;
    }
    return nullptr;
}

// The text m of relation r with its fields' names in place of %1, %2, ...: the name of the field
// where the user types each value; its figure for the form in place of %0.
static std::string RelationText(const CForm& form, const FieldRelation& r, const std::string& m)
{
    std::string out;
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i] == '%' && i + 1 < m.size() && m[i + 1] == '0' && r.figure) {
            out += r.figure(form);
            ++i;
        } else if (m[i] == '%' && i + 1 < m.size() && m[i + 1] >= '1' && m[i + 1] <= '9' &&
            size_t(m[i + 1] - '1') < r.ids.size()) {
            int typedId = 0;
            const CForm* typing = TypingForm(form, r.ids[size_t(m[i + 1] - '1')], typedId);
            out += (typing ? *typing : form).GetFieldName(typedId);
            ++i;
        } else {
            out += m[i];
        }
    }
    return out;
}

namespace {

// A relation broken by the values on screen: what is said, and the field that takes the focus on
// the form `at` (this one, or the page where the user types a greyed field's value or the one its
// breach names).
struct TBrokenRelation {
    std::string message;
    const CForm* at = nullptr;
    int focus = 0;
};

}  // namespace

// Whether relation r is broken by the values on screen, and what is said of it where.
static bool RelationBroken(const CForm& form, const FieldRelation& r, TBrokenRelation& broken)
{
    std::vector<double> values(r.ids.size(), 0.0);
    broken = {};
    for (size_t k = 0; k < r.ids.size(); ++k) {
        QWidget* w = form.GetDlgItem(r.ids[k]);
        if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            // A drop-down list shown with an item chosen: the item's index.
            if (!box->isVisibleTo(const_cast<CForm*>(&form)) || box->currentIndex() < 0)
                return false;
            values[k] = box->currentIndex();
        } else if (!form.FieldValue(r.ids[k], values[k])) {
            return false;
        }
        int typedId = 0;
        if (const CForm* typing = TypingForm(form, r.ids[k], typedId); !broken.focus && typing) {
            broken.focus = typedId;
            broken.at = typing;
        }
    }
    // A relation the user cannot mend is not his to hear of here.
    if (broken.focus == 0 || !r.holds || r.holds(form, values))
        return false;
    const std::optional<RelationBreach> breach = r.breach ? r.breach(form, values) : std::nullopt;
    if (!breach) {
        broken.message = r.describe ? r.describe(form) : RelationText(form, r, r.message);
        return true;
    }
    broken.message = RelationText(form, r, breach->message);
    int typedId = 0;
    if (const CForm* typing = breach->id ? TypingForm(breach->form ? *breach->form : form, breach->id, typedId) : nullptr) {
        broken.focus = typedId;
        broken.at = typing;
    }
    return true;
}

bool CForm::FindBrokenRelation(int& id, std::string& message) const
{
    TBrokenRelation broken;
    for (const FieldRelation& r : m_relations)
        if (RelationBroken(*this, r, broken)) {
            id = broken.focus;
            message = broken.message;
            return true;
        }
    return false;
}

std::vector<std::string> CForm::BrokenRelations() const
{
    std::vector<std::string> messages;
    TBrokenRelation broken;
    for (const FieldRelation& r : m_relations)
        if (RelationBroken(*this, r, broken))
            messages.push_back(broken.message);
    return messages;
}

bool CForm::CheckRelations()
{
    for (const FieldRelation& r : m_relations) {
        TBrokenRelation broken;
        if (!RelationBroken(*this, r, broken))
            continue;
        if (!CQuietExchange::Active())
            const_cast<CForm*>(broken.at)->ReportBadNumber(broken.focus, broken.message);
        return false;
    }
    return true;
}

bool CForm::CheckNumberEdits()
{
    int id = 0;
    std::string message;
    if (FindBadNumberEdit(id, message)) {
        if (!CQuietExchange::Active())
            ReportBadNumber(id, message);
        return false;
    }
    // The number cells of the form's grids that the user can mend, as its edits.
    for (const auto& [id, w] : m_items)
        if (qobject_cast<CGridCtrl*>(w) && w->isVisibleTo(this) && w->isEnabled() && !CheckNumberCells(id))
            return false;
    return true;
}

void CForm::PostLeftEditCheck(QWidget* edit, int id)
{
    if (!edit || m_leftEditCheckPending || NumberEditMessage(id).empty())
        return;
    // Not while another modal window (a message box) is up: the user did not leave for a field.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != edit->window())
        return;
    m_leftEditCheckPending = true;
    QTimer::singleShot(0, this, [this, e = QPointer<QWidget>(edit), id, serial = g_numberMessageSerial] {
        CheckLeftEdit(e, id, serial);
    });
}

void CForm::CheckLeftEdit(QWidget* edit, int id, unsigned serial)
{
    m_leftEditCheckPending = false;
    if (!edit || m_destroying || !m_created || GetDlgItem(id) != edit)
        return;
    // Told already (an explicit exchange showed the message), back in the field, or the field gone
    // from view (its page switched away, its dialog closed): nothing to say.
    if (serial != g_numberMessageSerial || edit->hasFocus() || !edit->isVisible() || !edit->isEnabled())
        return;
    if (QApplication::activePopupWidget()) {
        // A drop-down list the user opened: the message waits until it is closed.
        m_leftEditCheckPending = true;
        QTimer::singleShot(50, this, [this, e = QPointer<QWidget>(edit), id, serial] { CheckLeftEdit(e, id, serial); });
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != edit->window())
        return;
    const std::string message = NumberEditMessage(id);
    if (message.empty())
        return;
    ReportBadNumber(id, message);
}

void CForm::PostLeftCellCheck(CGridCtrl* grid, int row, int col)
{
    if (m_destroying || !m_created)
        return;
    QTimer::singleShot(0, this, [this, g = QPointer<CGridCtrl>(grid), row, col, serial = g_numberMessageSerial] {
        // Told already (an explicit exchange showed the message), the grid gone or hidden, another
        // modal window up, or the cell mended meanwhile: nothing to say.
        if (!g || m_destroying || !m_created || serial != g_numberMessageSerial || !g->isVisible())
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != g->window())
            return;
        if (g->HoldsNoNumber(row, col))
            ReportNotANumberCell(g, row, col);
    });
}

void CForm::ReportNotANumberCell(CGridCtrl* grid, int row, int col)
{
    ReportCell(grid, row, col, grid->CellMessage(row, col));
}

void CForm::ReportCell(CGridCtrl* grid, int row, int col, const std::string& message)
{
    ++g_numberMessageSerial;
    QPointer<CGridCtrl> g(grid);
    RevealControl(grid);
    PromptMessage(CRefusalSubject::Named(message), MB_OK | MB_ICONWARNING);
    if (!g)
        return;
    g_refocusing = true;
    g->setCurrentCell(row, col);
    g->setFocus(Qt::OtherFocusReason);
    g_refocusing = false;
}

void CForm::ReportBadNumber(int id, const std::string& message)
{
    ++g_numberMessageSerial;
    QPointer<CForm> self(this);
    RevealControl(GetDlgItem(id));
    if (!self)
        return;
    PromptMessage(CRefusalSubject::Named(message), MB_OK | MB_ICONWARNING);
    if (!self)
        return;
    g_refocusing = true;
    FocusControl(id);
    g_refocusing = false;
}

void CForm::Notify(int id, ui::Notify code)
{
    if (m_destroying)
        return;
    RunCommand(CommandName(id), [&] {
        if (code == SetFocus || code == KillFocus) {
            // A field gaining or losing the focus never raises the number message (sketches exchange).
            CQuietExchange quiet;
            OnNotify(id, code);
            return;
        }
        if ((id == IDOK || id == IDCANCEL) && code == Clicked) {
            if (id == IDOK)
                OnOK();
            else
                OnCancel();
            return;
        }
        OnNotify(id, code);
    });
}

std::string CForm::CommandName(int id) const
{
    if (auto* b = Item<QAbstractButton>(id); b && !b->text().isEmpty())
        return S(b->text().remove(QLatin1Char('&')));
    // A field: the name its messages give it.
    const auto range = m_ranges.find(id);
    if (m_labelOf.count(id) || (range != m_ranges.end() && !range->second.name.empty()))
        return GetFieldName(id);
    const std::string title = S(windowTitle());
    return title.empty() ? std::string("界面操作") : title;
}

void CForm::OnNotify(int id, ui::Notify code)
{
    if (id >= 1100 && id <= 1199) {
        if (code == Changed)
            OnEditChange(id);
        else if (code == KillFocus)
            OnEditKillFocus(id);
        else if (code == SetFocus)
            OnEditSetFocus(id);
    } else if (id >= 1200 && id <= 1299) {
        if (code == SelChange)
            OnComboSelChange(id);
    } else if (id >= 1300 && id <= 1399) {
        if (code == Clicked)
            OnCheckClicked(id);
    } else if (id >= 1400 && id <= 1499) {
        if (code == Clicked)
            OnRadioClicked(id);
    } else if (id >= 1500 && id <= 1599) {
        if (code == Clicked)
            OnButtonClicked(id);
    } else if (id >= 1900 && id <= 1999) {
        if (code == SelChange)
            OnListSelChange(id);
        else if (code == DblClick)
            OnListDblClick(id);
    }
}

bool CForm::UpdateData(bool save)
{
    if (save && !ValidateData())
        return false;  // nothing taken
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

bool CForm::ValidateData()
{
    CDataExchange dx(this, true);
    dx.m_bValidateOnly = true;
    DoDataExchange(&dx);
    if (dx.m_bFailed) {
        if (!CQuietExchange::Active())
            ReportBadNumber(dx.m_nFailedId, dx.m_failedMessage);
        return false;
    }
    // The number cells of the form's grids, as its number edits.
    for (const auto& [id, w] : m_items)
        if (qobject_cast<CGridCtrl*>(w) && !CheckNumberCells(id))
            return false;
    return true;
}

void CForm::EndGridEdits()
{
    CQuietExchange quiet;  // a cell left with no number is told once, by the check that follows
    for (const auto& [id, w] : m_items)
        if (auto* grid = qobject_cast<CGridCtrl*>(w))
            grid->EndEditing();
}

bool CForm::CheckNumberCells(int gridId)
{
    auto* grid = Item<CGridCtrl>(gridId);
    int row = 0, col = 0;
    if (!grid || !grid->FindNotANumber(row, col))
        return true;
    if (!CQuietExchange::Active())
        ReportNotANumberCell(grid, row, col);
    return false;
}

QWidget* CForm::GetDlgItem(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

std::vector<int> CForm::ControlIds() const
{
    std::vector<int> ids;
    for (auto& [id, w] : m_items)
        ids.push_back(id);
    return ids;
}

void CForm::SetDlgItemText(int id, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(Q(text));
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->setPlainText(TemplateText(text));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(StaticText(text));
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(TemplateText(text));
    else if (auto* fg = dynamic_cast<CFrameGroupBox*>(w))
        fg->SetCaption(StaticText(text));
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(StaticText(text));
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(Q(text));
        else
            c->setCurrentIndex(c->findText(Q(text)));
    }
}

bool CForm::GetDlgItemDouble(int id, double& value) const
{
    return TakeNumber(GetDlgItemText(id), FormatDouble(value), value);
}

std::string CForm::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return S(e->text());
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = pe->toPlainText();
        t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        return S(t);
    }
    if (auto* l = qobject_cast<QLabel*>(w))
        return S(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return S(b->text());
    if (auto* fg = dynamic_cast<CFrameGroupBox*>(w))
        return S(fg->Caption());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return S(g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return S(c->currentText());
    return {};
}

void CForm::ShowControl(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

void CForm::ShowGroupFrame(int id, bool show)
{
    if (auto* g = dynamic_cast<CFrameGroupBox*>(GetDlgItem(id)))
        g->ShowFrame(show);
}

bool CForm::IsGroupFrameShown(int id) const
{
    auto* g = dynamic_cast<CFrameGroupBox*>(GetDlgItem(id));
    return g && g->IsFrameShown();
}

void CForm::EnableControl(int id, bool enable)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

bool CForm::IsControlVisible(int id) const
{
    QWidget* w = GetDlgItem(id);
    return w && !w->isHidden();
}

bool CForm::IsControlEnabled(int id) const
{
    QWidget* w = GetDlgItem(id);
    return w && w->isEnabled();
}

int CForm::IsDlgButtonChecked(int id) const
{
    if (auto* c = Item<QCheckBox>(id))
        return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* b = Item<QAbstractButton>(id))
        return b->isChecked() ? 1 : 0;
    return 0;
}

void CForm::CheckDlgButton(int id, int state)
{
    if (auto* c = Item<QCheckBox>(id)) {
        if (state == 2)
            c->setTristate(true);
        c->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* b = Item<QAbstractButton>(id)) {
        b->setChecked(state != 0);
    }
}

// Puts a widget at the left of the room its row in the layout gives it; false when the layout does
// not hold it.
static bool AlignLeftIn(QLayout* layout, QWidget* w)
{
    if (!layout)
        return false;
    if (layout->indexOf(w) >= 0)
        return layout->setAlignment(w, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < layout->count(); ++i)
        if (AlignLeftIn(layout->itemAt(i)->layout(), w))
            return true;
    return false;
}

void CForm::SetControlSize(int id, int w, int h)
{
    QWidget* c = GetDlgItem(id);
    if (!c)
        return;
    auto it = m_defs.find(id);
    if (it != m_defs.end() && HasRect(it->second) && !layout())
        c->resize(m_units.X(w), m_units.Y(h));
    else {
        // A one-line field keeps the height of the fields around it.
        const bool oneLine = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c);
        c->setFixedSize(m_units.X(w),
            oneLine ? OneLineHeight(*this, m_units) : std::max(m_units.Y(h), c->sizeHint().height()));
        AlignLeftIn(c->parentWidget() ? c->parentWidget()->layout() : nullptr, c);
    }
}

void CForm::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }
std::string CForm::GetCaptionText() const { return S(windowTitle()); }

void CForm::FocusControl(int id)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// ---------------------------------------------------------------------------------------------
// The mouse wheel

namespace {

// Turns a wheel over an unfocused box into a wheel over what holds it (the scroll area scrolls).
class CWheelGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            if (auto* w = qobject_cast<QWidget*>(watched); w && !w->hasFocus()) {
                event->ignore();  // the application passes an ignored wheel on to the parent
                return true;
            }
        return false;
    }
};

}  // namespace

void ChangeByWheelOnlyWhenFocused(QWidget* w)
{
    if (!w)
        return;
    static QPointer<CWheelGuard> guard;
    if (!guard)
        guard = new CWheelGuard(QCoreApplication::instance());
    w->setFocusPolicy(Qt::StrongFocus);
    w->removeEventFilter(guard);
    w->installEventFilter(guard);
}

// ---------------------------------------------------------------------------------------------

void SendToUiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

void PostToUiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, fn, Qt::QueuedConnection);
}

}  // namespace ui
