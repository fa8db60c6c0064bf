#include "shell/Tabs.h"

#include <QLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>

#include "platform/ui/Command.h"
#include "shell/GeneralDialog.h"
#include "shell/MainFrame.h"

CTabs::CTabs(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setExpanding(false);
    m_bar->setDrawBase(true);
    m_bar->setFont(ui::FormFont());
    m_bar->move(0, 0);
    // A click on a tab selects its page; the tab already selected changes nothing. A page that holds
    // a value that is no number is not left (see eventFilter).
    m_bar->installEventFilter(this);
    connect(m_bar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            ui::RunCommand(m_bar->tabText(index).toStdString(), [&] { SelectPage(index); });
    });
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        if (m_inSelect || index < 0)
            return;
        ui::RunCommand(m_bar->tabText(index).toStdString(), [&] {
            if (index != m_nCurrent && !MayLeaveCurrentPage()) {
                m_inSelect = true;
                m_bar->setCurrentIndex(m_nCurrent);
                m_inSelect = false;
                return;
            }
            SelectPage(index);
        });
    });
}

bool CTabs::MayLeaveCurrentPage()
{
    CGeneralDialog* page = GetPage(m_nCurrent);
    return !page || !page->IsCreated() || page->CheckNumberEdits();
}

bool CTabs::eventFilter(QObject* watched, QEvent* event)
{
    // A click on another tab while the shown page holds a value that is no number: the message once,
    // the focus back in the field, and the page stays.
    if (watched == m_bar && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int index = m_bar->tabAt(me->position().toPoint());
        if (me->button() == Qt::LeftButton && index >= 0 && index != m_nCurrent && !MayLeaveCurrentPage())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

CTabs::~CTabs()
{
    // The pages belong to the view: take them out before the hosts go.
    for (QPointer<CGeneralDialog>& p : m_pages)
        if (p)
            p->setParent(nullptr);
}

bool CTabs::AddPage(const std::string& title, CGeneralDialog* page, int templateId)
{
    m_titles.push_back(title);
    m_pages.push_back(page);
    m_templateIds.push_back(templateId);
    m_hosts.push_back(nullptr);
    m_nPageCount = int(m_pages.size());
    return true;
}

void CTabs::CreatePage(int i)
{
    if (!m_hosts[i]) {
        auto* host = new QScrollArea(this);
        host->setFrameShape(QFrame::NoFrame);
        host->setWidgetResizable(true);
        m_hosts[i] = host;
    }
    CGeneralDialog* page = m_pages[i];
    if (!page)
        return;
    page->SetTemplateIdOfForm(m_templateIds[i]);
    if (!page->IsCreated())
        page->Create(m_hosts[i], true);
    m_hosts[i]->takeWidget();
    m_hosts[i]->setWidget(page);
    page->show();
}

void CTabs::CreatePages()
{
    for (int i = 0; i < m_nPageCount; ++i) {
        CreatePage(i);
        m_bar->insertTab(i, QString::fromStdString(m_titles[i]));
    }
    m_inSelect = true;
    m_bar->setCurrentIndex(m_nCurrent);
    m_inSelect = false;
    LayoutPages(-1);
}

QSize CTabs::PagesSize() const
{
    QSize page;
    for (int i = 0; i < m_nPageCount; ++i)
        if (m_pages[i] && m_pages[i]->IsCreated()) {
            page = page.expandedTo(m_pages[i]->FormSize().expandedTo(m_pages[i]->minimumSize()));
            // What the page's lists hold now (they are filled after the form is made).
            if (QLayout* l = m_pages[i]->layout())
                page = page.expandedTo(l->totalMinimumSize());
        }
    // The hosts sit below the tab bar with a frame of 2 pixels right and 3 below (LayoutPages).
    const int bar = m_bar->sizeHint().height();
    return QSize(page.width() + 2, page.height() + bar + 1 + 3 + 1);
}

QScrollArea* CTabs::Host(int index) const
{
    return (index >= 0 && index < int(m_hosts.size())) ? m_hosts[index] : nullptr;
}

void CTabs::LayoutPages(int index)
{
    m_bar->resize(std::min(width(), std::max(m_bar->sizeHint().width(), 10)), m_bar->sizeHint().height());
    QRect tab0 = m_bar->count() > 0 ? m_bar->tabRect(0) : QRect(0, 0, 0, m_bar->sizeHint().height());
    int x = tab0.left();
    int y = tab0.bottom() + 1 + 1;
    int w = width() - x - 2;
    int h = height() - (tab0.bottom() + 1) - 3;
    for (int i = 0; i < m_nPageCount; ++i) {
        if (index != -1 && i != index)
            continue;
        if (!m_hosts[i])
            continue;
        m_hosts[i]->setGeometry(x, y, std::max(0, w), std::max(0, h));
        m_hosts[i]->raise();
        m_hosts[i]->setVisible(i == m_nCurrent);
    }
}

int CTabs::SelectPage(int index)
{
    if (index < 0 || index >= m_nPageCount)
        return -1;
    if (index == m_nCurrent) {
        if (m_bar->currentIndex() != index) {
            m_inSelect = true;
            m_bar->setCurrentIndex(index);
            m_inSelect = false;
        }
        return index;
    }
    if (m_hosts[m_nCurrent])
        m_hosts[m_nCurrent]->hide();
    int old = m_nCurrent;
    m_nCurrent = index;
    if (m_hosts[index])
        m_hosts[index]->show();
    m_inSelect = true;
    m_bar->setCurrentIndex(index);
    m_inSelect = false;
    m_nPrevious = old;
    // A page that sets its controls up once it is shown may need more room than the window was
    // fitted to: the window fits it then, unless the user has sized the window (a maximised one keeps
    // its size; the page scrolls).
    QTimer::singleShot(0, this, [this, index] {
        QLayout* l = index == m_nCurrent && m_pages[index] ? m_pages[index]->layout() : nullptr;
        if (!l || !m_hosts[index])
            return;
        l->invalidate();  // what the page has shown or hidden meanwhile counts
        if (l->totalMinimumSize().width() > m_hosts[index]->viewport()->width())
            if (CMainFrame* frame = GetMainFrame(); frame && frame->isAncestorOf(this))
                frame->FitToShownPage();
    });
    return old;
}

CGeneralDialog* CTabs::GetPage(int index) const
{
    return (index >= 0 && index < m_nPageCount) ? m_pages[index] : nullptr;
}

std::string CTabs::GetTitle(int index) const
{
    return (index >= 0 && index < m_nPageCount) ? m_titles[index] : std::string();
}

bool CTabs::ReplacePage(int index, const std::string& title, CGeneralDialog* page, int templateId, bool force)
{
    if (index < 0 || index >= m_nPageCount)
        return false;
    m_templateIds[index] = templateId;
    m_titles[index] = title;
    m_inSelect = true;
    if (index < m_bar->count())
        m_bar->removeTab(index);
    m_bar->insertTab(index, QString::fromStdString(title));
    m_bar->setCurrentIndex(m_nCurrent);
    m_inSelect = false;
    if (page != m_pages[index] || force) {
        CGeneralDialog* old = m_pages[index].data();
        if (old && old != page && m_hosts[index] && m_hosts[index]->widget() == old) {
            m_hosts[index]->takeWidget();
            old->hide();
            old->setParent(this);
            old->hide();
        }
        m_pages[index] = page;
        if (page && force && page->IsCreated())
            page->DestroyControls();
        CreatePage(index);
    }
    LayoutPages(index);
    return true;
}

void CTabs::resizeEvent(QResizeEvent*) { LayoutPages(-1); }

bool CTabs::event(QEvent* e)
{
    if (e->type() == ui::CRevealEvent::EventType()) {
        QWidget* control = static_cast<ui::CRevealEvent*>(e)->Control();
        for (int i = 0; control && i < m_nPageCount; ++i)
            if (i != m_nCurrent && m_hosts[i] && m_hosts[i]->isAncestorOf(control)) {
                SelectPage(i);
                break;
            }
        return true;
    }
    return QWidget::event(e);
}
