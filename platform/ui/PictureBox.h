#pragma once
// The picture control of the forms: shows an image at its top-left corner (the rest of the control
// shows its parent's background), optionally stretched to the control.
#include <QImage>
#include <QWidget>

namespace ui {

class CPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit CPictureBox(QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }
    bool HasImage() const { return !m_image.isNull(); }
    void SetStretch(bool stretch) { m_stretch = stretch; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_image;
    bool m_stretch = false;
};

}  // namespace ui
