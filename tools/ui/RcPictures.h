#pragma once
// The pictures of the reinforced-concrete calculator's pages, drawn by the program: the force
// symbols (ids 521-527 on the general page, 528-534 on the design and check pages), the section
// types (535-540) and each section with its bars under each force (541 + 7 x section + force),
// labelled like the dimension fields the pages show for them.
#include <QImage>

enum : int {
    IDB_RC_FORCE_SMALL = 521,
    IDB_RC_FORCE = 528,
    IDB_RC_SECTION_TYPE = 535,
    IDB_RC_SECTION_BARS = 541,
};

QImage RcPicture(int id);
