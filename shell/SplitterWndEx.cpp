/*
 * Holds one draggable flag for each kind of bar. SetLockMode sets both flags from a mode, then
 * enables or disables the existing handles by whichever flag suits the orientation.
 */
#include "shell/SplitterWndEx.h"

CSplitterWndEx::CSplitterWndEx(Qt::Orientation o, QWidget* parent) : QSplitter(o, parent)
{
    setChildrenCollapsible(true);
}

bool CSplitterWndEx::IsBarDraggable() const
{
    // A horizontal splitter has bars between columns; a vertical one between rows.
    return orientation() == Qt::Horizontal ? m_columnBarsDraggable : m_rowBarsDraggable;
}

void CSplitterWndEx::SetLockMode(int mode)
{
    // Mode 1 leaves column bars draggable and locks row bars; mode 3 leaves both draggable.
    m_columnBarsDraggable = mode != 0 && mode != 2;
    m_rowBarsDraggable = mode != 0 && mode != 1;
    const bool on = IsBarDraggable();
    // QSplitter never shows handle 0, so the loop starts at 1.
    for (int i = 1; i < count(); ++i)
        if (QSplitterHandle* h = handle(i))
            h->setEnabled(on);
}
