/*
 * Holds a bitmap loaded from resources by id and pushes it to the bound picture box. When
 * transparency is on, the key-colour pixels become fully transparent.
 */
#include "shell/controls/TransparentImageStatic.h"


#include "platform/ui/PictureBox.h"

void CTransparentImageStatic::Attach(ui::CPictureBox* box)
{
    m_box = box;
    if (!m_bitmap.isNull() && m_box)
        m_box->SetImage(ShownImage());
}

void CTransparentImageStatic::SetBitmapId(int id)
{
    m_pendingId = id;
    ReloadBitmap();
}

void CTransparentImageStatic::ReloadBitmap()
{
    // Without a pending id nothing reloads, so a repeated call leaves both the image and the load
    // count unchanged.
    if (m_pendingId == 0)
        return;
    m_bitmap = LoadBitmapResource(m_pendingId);  // the old image is released here
    m_pendingId = 0;
    ++m_loads;
    if (m_box)
        m_box->SetImage(ShownImage());
}

QImage CTransparentImageStatic::ShownImage() const
{
    if (m_bitmap.isNull() || !m_bTransparent)
        return m_bitmap;
    QImage img = m_bitmap.convertToFormat(QImage::Format_ARGB32);
    // The key comes from a COLORREF with red in the low byte; the comparison ignores alpha, and
    // matching pixels become transparent black.
    const QRgb key = qRgb(int(m_crKey & 255), int((m_crKey >> 8) & 255), int((m_crKey >> 16) & 255));
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    return img;
}
