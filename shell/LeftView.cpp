#include "shell/LeftView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>

#include "platform/ui/Command.h"
#include "shell/MainFrame.h"
#include "shell/controls/TransparentImageStatic.h"

CLeftView::CLeftView(CMainFrame* frame, QWidget* parent) : QTreeWidget(parent), m_frame(frame)
{
    header()->hide();
    setFont(frame ? frame->font() : font());
    setMinimumWidth(0);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { ActivateSelection(); });
    // The focus gone from the tree to another part of its window (e.g. back to a field that holds no
    // number, with the message that the click selecting another item called up): the current item
    // is the open view's node again. A message box or another window taking the focus changes
    // nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && !isAncestorOf(now) && now->window() == window())
            ShowCurrentNode();
    });
}

void CLeftView::OnInitialUpdate() { BuildTree(); }

void CLeftView::BuildTree()
{
    clear();
    // Images: the strip cut into 16-pixel images with silver as the mask colour, the root icon
    // appended, then the unused images removed.
    QImage strip = LoadBitmapResource(IDB_TREE);
    std::vector<QIcon> images;
    for (int x = 0; x + 16 <= strip.width(); x += 16) {
        QImage img = strip.copy(x, 0, 16, strip.height()).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int i = 0; i < img.width(); ++i)
                if ((line[i] & 0xFFFFFF) == 0xC0C0C0)
                    line[i] = 0;
        }
        images.push_back(QIcon(QPixmap::fromImage(img)));
    }
    images.push_back(QIcon(QPixmap::fromImage(LoadBitmapResource(IDI_TREE_ROOT))));
    for (int i : {21, 20, 19, 17, 13, 12, 11, 7})
        if (i < int(images.size()))
            images.erase(images.begin() + i);
    auto image = [&](int i) { return i >= 0 && i < int(images.size()) ? images[i] : QIcon(); };

    setRootIsDecorated(true);
    setItemsExpandable(true);
    auto* root = new QTreeWidgetItem(this, {QString::fromUtf8("桥梁下部综合分析计算")});
    root->setData(0, Qt::UserRole, 0);
    root->setIcon(0, image(int(images.size()) - 1));
    const char* groups[] = {"全桥计算", "单个墩台计算", "实用计算工具"};
    QTreeWidgetItem* groupItems[3];
    for (int g = 0; g < 3; ++g) {
        groupItems[g] = new QTreeWidgetItem(root, {QString::fromUtf8(groups[g])});
        groupItems[g]->setData(0, Qt::UserRole, 10 * (g + 1));
        groupItems[g]->setIcon(0, image(g + 1));
    }
    std::vector<const CMainFrame::TNameIDTree*> supports, tools;
    if (m_frame)
        for (const auto& n : m_frame->m_nodes) {
            if (!n.shown)
                continue;
            if (n.group == 2)
                supports.push_back(&n);
            else if (n.group == 3)
                tools.push_back(&n);
        }
    root->setExpanded(true);
    for (size_t i = 0; i < supports.size(); ++i) {
        auto* it = new QTreeWidgetItem(groupItems[1], {QString::fromStdString(supports[i]->name)});
        it->setData(0, Qt::UserRole, int(21 + i));
        it->setIcon(0, image(int(4 + i)));
    }
    for (size_t i = 0; i < tools.size(); ++i) {
        auto* it = new QTreeWidgetItem(groupItems[2], {QString::fromStdString(tools[i]->name)});
        it->setData(0, Qt::UserRole, int(31 + i));
        it->setIcon(0, image(int(4 + supports.size() + i)));
    }
    for (auto* g : groupItems)
        g->setExpanded(true);
    // The tree never gets narrower than its labels: the window shrinks the work view instead.
    setMinimumWidth(LabelWidth());
}

int CLeftView::LabelWidth() const
{
    // The widest item with its indentation and icon, and the frame.
    return sizeHintForColumn(0) + 2 * frameWidth();
}

QTreeWidgetItem* CLeftView::FindItemByText(const QString& text) const
{
    if (topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* root = topLevelItem(0);
    for (int g = 0; g < root->childCount(); ++g) {
        QTreeWidgetItem* group = root->child(g);
        if (group->text(0) == text)
            return group;
        for (int l = 0; l < group->childCount(); ++l)
            if (group->child(l)->text(0) == text)
                return group->child(l);
    }
    return nullptr;
}

void CLeftView::ActivateSelection()
{
    QTreeWidgetItem* item = currentItem();
    if (!item || !m_frame)
        return;
    const CMainFrame::TNameIDTree* node = m_frame->FindNodeByName(item->text(0).toStdString());
    if (!node)
        return;  // the root and the group items without a node
    if (node->enabled && node->id == m_nCurrentId)
        return;
    ui::RunCommand(node->name, [&] { SwitchTo(node->id); });
}

bool CLeftView::SwitchTo(int nodeId)
{
    const bool switched = m_frame && m_frame->OnSwitchStructure(nodeId);
    if (switched)
        m_nCurrentId = nodeId;
    ShowCurrentNode();
    return switched;
}

void CLeftView::ShowCurrentNode()
{
    const CMainFrame::TNameIDTree* node = m_frame ? m_frame->FindNode(m_nCurrentId) : nullptr;
    // The blank view's node has no item: then no item is current.
    setCurrentItem(node ? FindItemByText(QString::fromStdString(node->name)) : nullptr);
}

void CLeftView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        ActivateSelection();
    QTreeWidget::keyPressEvent(e);
}

void CLeftView::resizeEvent(QResizeEvent* e) { QTreeWidget::resizeEvent(e); }
