#pragma once
// A picture control that shows a bitmap of the program's resources with one key colour transparent
// (the logo of the input views and the about box, the splash picture). The bitmap is drawn at the
// control's top-left corner; the key-colour pixels and the rest of the control show what lies below.
#include <QImage>

#include "platform/ui/GridCtrl.h"  // COLORREF

namespace ui {
class CPictureBox;
}

// Bitmap ids of the program's pictures.
enum : int {
    IDB_LOGO = 512,     // logo of the input views and the about box (21 x 21 units)
    IDB_TREE = 513,     // tree images, 16 pixels each
    IDB_SPLASH = 515,   // start-up picture
    IDI_TREE_ROOT = 514,
};

// The image of a bitmap id from the program's resources (null when there is none).
QImage LoadBitmapResource(int id);

class CTransparentImageStatic {
public:
    void Attach(ui::CPictureBox* box);
    ui::CPictureBox* GetBox() const { return m_box; }
    ui::COLORREF m_crKey = 0xFF00FF;  // magenta
    bool m_bTransparent = true;
    void SetBitmapId(int id);
    // Loads the pending bitmap (if any) and shows it.
    void ReloadBitmap();
    int LoadCount() const { return m_loads; }
    // The image as shown: the bitmap with the key colour made transparent.
    QImage ShownImage() const;

private:
    ui::CPictureBox* m_box = nullptr;
    int m_pendingId = 0;
    QImage m_bitmap;
    int m_loads = 0;
};
