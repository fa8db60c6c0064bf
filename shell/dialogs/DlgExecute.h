#pragma once
// The progress window of a running calculation: a caption the worker changes by phase, an overall
// bar and a step bar (0 to 99) each with a text line above, and "隐藏", which hides the window while
// the calculation goes on. It is the calculation data objects' progress sink: every call from a
// worker thread waits until the user-interface thread has handled it.
#include "model/ProgressSink.h"
#include "platform/ui/Form.h"

class CDlgExecute : public ui::CForm, public IProgressSink {
    Q_OBJECT
public:
    enum { IDD = 408 };
    explicit CDlgExecute(QWidget* parent = nullptr);
    // Makes the window, hidden.
    void CreateModeless();

    void SetCaption(const std::string& text) override;
    void SetStartSpan(double start, double span) override;
    double GetStart() const override;
    double GetSpan() const override;
    void SetOverallPos(int pos) override;
    void OffsetOverallPos(int delta) override;
    void SetStepPos(int pos) override;
    void OffsetStepPos(int delta) override;
    void SetOverallText(const std::string& text) override;
    void SetStepText(const std::string& text) override;
    void Repaint() override;

    int GetOverallPos() const;
    int GetStepPos() const;

protected:
    void OnInitDialog() override;
    void OnButtonClicked(int id) override;
    void OnOK() override {}
    void OnCancel() override { hide(); }

private:
    double m_dSpan = 0;
    double m_dStart = 0;
};
