#pragma once
// The first page "通用数据" of every support view and of the whole-bridge view: deck cross-section,
// skew, spans and slope, load classes, horizontal-force data and seismic parameters, with a live
// sketch of the deck cross-section and its design vehicles. It edits a superstructure record and a
// seismic record of its own, which the view moves to and from its data object.
#include <memory>
#include <string>

#include "model/records/Seismic.h"
#include "model/records/Superstructure.h"
#include "shell/TabBODY.h"

class CPictal;

class CTabGeneral : public CTabBODY {
    Q_OBJECT
public:
    enum { IDD = 306 };
    explicit CTabGeneral(QWidget* parent = nullptr);
    ~CTabGeneral() override;

    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "通用数据"; }

    bool ExchangeData(bool save) override;
    void OnCodeChanged() override;
    bool ExchangeRecords(bool save);
    void UpdateSpanControls();
    void UpdateSketch(int controlId);
    void DrawDeckSketch();
    void DrawPageSketch() override { UpdateSketch(0); }
    void CheckCodeMinimum();
    void OnVaryingCheck();

    // The drawing control of the page (control 998); a test may attach a recording control.
    CPictal* GetPictal() const { return m_pictal.get(); }
    CPictal* GetDrawingControl() override;

    TSuperstructure m_Superstructure;
    TSeismic m_Seismic;
    // While 0, the next change notification of edit 1111 is swallowed once (then it is set to 1).
    unsigned char m_bSkipNextChange = 1;
    // The peak acceleration the record keeps while "动峰值加速度" is cleared (the field then shows
    // 0.00 greyed): the stored one, or the one the field held when the box was cleared.
    double m_dKeptAcceleration = 0;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnEditChange(int id) override;
    void OnEditKillFocus(int id) override;
    void OnEditSetFocus(int id) override;
    void OnComboSelChange(int id) override;
    void OnCheckClicked(int id) override;

private:
    int ProjectCode() const;
    int ViewKind() const;
    std::unique_ptr<CPictal> m_pictal;
};
