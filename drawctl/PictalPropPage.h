#pragma once
// The control's property page: the control has no settings, so the page only tells what it is.
#include <QDialog>

class CPictalPropPage : public QDialog {
    Q_OBJECT
public:
    explicit CPictalPropPage(QWidget* parent = nullptr);
};
