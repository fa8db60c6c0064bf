// The column pier's drawing preview as the user opens it: the view's preview button, the real
// dialog with the real drawing control, each view of the list, at the first size, at 800 x 600 and
// maximised, for the default pier and a tall one. With TALVOR_SAVE_PNG set to a folder the pictures
// are saved there to be looked at.
#include <functional>
#include <string>

#include "piers/ui/tests/PierUiFixture.h"
#include "shell/dialogs/DlgPictal.h"
#include "testsupport/PreviewCheck.h"

using piertest::PierViewTest;

namespace {

using namespace testsupport;

class PierPreviewTest : public PierViewTest {
protected:
    void SetUp() override
    {
        PierViewTest::SetUp();
        InstallPreviewDialog();
    }
    void TearDown() override
    {
        SetPreviewDialogRunner(nullptr);
        PierViewTest::TearDown();
    }

    void WithPreview(const std::function<void(CDlgPictal&)>& script) { testsupport::WithPreview(*m_view, script); }

    // Every view of the list at the dialog's present size: the side view shows whole inside the
    // frame, with room at its edges, its texts readable; the views the column pier does not draw
    // show an empty paper.
    void CheckViews(CDlgPictal& dlg, const std::string& name)
    {
        TPreviewExpectation expected;
        expected.emptyViews = {1, 2};
        CheckPreviewViews(dlg, *m_view, name, expected);
    }

    // The first size, 800 x 600 and maximised.
    void CheckSizes(const std::string& name)
    {
        WithPreview([&](CDlgPictal& dlg) {
            CheckViews(dlg, name);
            dlg.resize(800, 600);
            Settle();
            CheckViews(dlg, name);
            dlg.showMaximized();
            Settle();
            CheckViews(dlg, name);
            dlg.showNormal();
            dlg.resize(1600, 1000);
            Settle();
            CheckViews(dlg, name);
        });
    }
};

}  // namespace

TEST_F(PierPreviewTest, DefaultPierShowsWholeInEveryViewAndSize)
{
    CheckSizes("default");
}

TEST_F(PierPreviewTest, TallPierShowsWholeInEveryViewAndSize)
{
    // 30 m columns on 40 m piles, typed into the pages.
    Body().SetDlgItemText(1101, "30");
    m_view->m_tabFoundation.SetDlgItemText(1114, "40");
    CheckSizes("tall");
}
