/*
 * Keeps one image and paints it at the widget's origin, or stretched over its whole rectangle;
 * setting an image schedules a repaint, and a null image paints nothing.
 */
#include "platform/ui/PictureBox.h"

#include <QPainter>

namespace ui {

CPictureBox::CPictureBox(QWidget* parent) : QWidget(parent) {}

void CPictureBox::SetImage(const QImage& image)
{
    m_image = image;
    update();
}

QSize CPictureBox::sizeHint() const { return m_image.isNull() ? QSize(16, 16) : m_image.size(); }

void CPictureBox::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    if (m_stretch)
        p.drawImage(rect(), m_image);
    else
        p.drawImage(0, 0, m_image);
}

}  // namespace ui
