/*
 * Builds the control's About dialog: a vertical layout holding one label with the control's name
 * and a short usage text, set in the control's font at nine points.
 */
#include "drawctl/PictalPropPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "drawctl/XShapes.h"

CPictalPropPage::CPictalPropPage(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromUtf8("Pictal 绘图控件 1.0\n"
                                              "左键拖动平移，右键拖出窗口缩放；\n"
                                              "左键双击适合窗口，右键双击居中。"),
                            this);
    QFont font(PictalFontFamily());
    font.setPointSize(9);
    text->setFont(font);
    layout->addWidget(text);
}
