/*
 * Each setter records its state and calls Apply, which rebuilds the bound widget's palette and
 * font from that state. Settings made before Attach therefore take effect on Attach.
 */
#include "shell/controls/EditX.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

// COLORREF keeps red in the low byte, then green, then blue.
static QColor ToColor(ui::COLORREF c) { return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255)); }

void CEditX::Attach(QWidget* edit)
{
    m_edit = edit;
    Apply();
}

void CEditX::CreateBrush()
{
    m_hasBrush = true;
    Apply();
}

void CEditX::DeleteBrush()
{
    m_hasBrush = false;
    Apply();
}

void CEditX::SetLogFont(const ui::LogFont& lf)
{
    m_font = lf;
    m_hasFont = true;
    Apply();
}

void CEditX::Apply()
{
    if (!m_edit)
        return;
    // Starting again from the parent's palette each time is what lets DeleteBrush return the edit
    // to its default colours.
    QPalette pal = m_edit->parentWidget() ? m_edit->parentWidget()->palette() : QPalette();
    if (m_hasBrush) {
        pal.setColor(QPalette::Text, ToColor(m_crText));
        pal.setColor(QPalette::Base, ToColor(m_crBackground));
    }
    m_edit->setPalette(pal);
    if (m_hasFont) {
        QFont f(QString::fromStdString(m_font.faceName));
        // A negative height is taken as pixels, while a positive one is scaled by three quarters
        // (16 gives 12) and never goes below 6.
        f.setPixelSize(std::max(6, m_font.height < 0 ? -m_font.height : m_font.height * 3 / 4));
        f.setWeight(m_font.weight >= 900 ? QFont::Black : m_font.weight >= 700 ? QFont::Bold : QFont::Normal);
        f.setItalic(m_font.italic);
        f.setUnderline(m_font.underline);
        m_edit->setFont(f);
    }
    m_edit->update();
}
