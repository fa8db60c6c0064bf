#pragma once
// What a support knows of the superstructure it carries: the deck cross-section, skew, spans and
// slope, the load classes, the horizontal-force data and the loads handed to the support (bearing
// reactions per bearing row, longitudinal horizontal forces, transverse actions).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"

class CUnicodeTextFile;

struct TSuperstructure {
    TSuperstructure();

    void SetDeckData(double clearWidth, double leftRailing, double rightRailing, double leftSpan, double rightSpan,
                     double skew, double slope, double reserved, int oneWay, int loadClass, int militaryClass,
                     int specialClass);
    void GetDeckData(double& clearWidth, double& leftRailing, double& rightRailing, double& leftSpan,
                     double& rightSpan, double& skew, double& slope, double& reserved, int& oneWay, int& loadClass,
                     int& militaryClass, int& specialClass) const;
    void SetHorizontalForceData(double lanes, double brakingColumns, double brakingForce, double temperatureChange,
                                double expansion);
    void GetHorizontalForceData(double& lanes, double& brakingColumns, double& brakingForce,
                                double& temperatureChange, double& expansion) const;
    void SetShrinkageDrop(double v) { m_dShrinkageDrop = v; }
    double GetShrinkageDrop() const { return m_dShrinkageDrop; }
    void SetDeckWidthOverride(int flag, double width);
    void GetDeckWidthOverride(int& flag, double& width) const;

    // The override width when its flag is set, else the clear width.
    double GetDeckWidth() const;
    // Deck width plus both railings.
    double GetTotalWidth() const;
    // Mode 1: |change| + |shrinkage drop|; else max(|change| - |shrinkage drop|, 0).
    double GetTemperatureChange(int mode) const;
    // Deck data, horizontal-force data and shrinkage drop of the other record (the loads stay).
    void CopyGeneralFrom(const TSuperstructure& other);
    // Two-rows flag, the three load arrays, the further value and the deck-width override.
    void CopyLoadsFrom(const TSuperstructure& other);
    // Live-load reactions of simply supported beams (a negative span says so).
    bool UsesSimpleSpanReactions() const;
    // Reaction `index` of the bearing row (> 0 front, < 0 back, 0 both) under the current design
    // code. std::invalid_argument for an index outside the array.
    double GetBearingLoad(int index, int row) const;

    // Whether design code `codeIndex` has military and special load classes (the Algerian rules
    // alone): its pages show them and its listings and books name them, in the words of its lists
    // 30 and 31.
    static bool HasMilitaryAndSpecialClasses(int codeIndex);

    // Kind 1 abutment, 2 pier, 3 whole bridge.
    void WriteText(std::string& text, CUnicodeTextFile* file, int kind) const;
    void WriteLoadText(std::string& text, CUnicodeTextFile* file, int kind) const;

    int32_t m_nRowState = 0;
    double m_dLeftSpan = 0;
    double m_dRightSpan = 0;
    double m_dClearWidth = 11.5;
    double m_dLeftRailing = 0.75;
    double m_dRightRailing = 0.75;
    double m_dSkew = 90;
    double m_dSlope = 0;
    double m_dReserved = 0;
    int32_t m_nOneWay = 1;
    int32_t m_nLoadClass = 0;
    int32_t m_nMilitaryClass = 1;
    int32_t m_nSpecialClass = 0;
    double m_dTemperatureChange = 30;
    double m_dShrinkageDrop = 20;
    double m_dBrakingForce = 0;
    double m_dLanes = 2;
    double m_dBrakingColumns = 2;
    double m_dExpansion = 0.00001;
    int32_t m_nOverrideFlag = 0;
    double m_dOverrideWidth = 11.5;
    int32_t m_nTwoRows = 0;
    // 13 values per bearing row (values 0-11 reactions named by list 25, value 12 the bearing line's
    // distance from the support axis); front row first.
    std::vector<double> m_Reactions;
    // Named by list 26: braking (vehicle), braking (B load), temperature, seismic (-1 not given).
    std::vector<double> m_HorizontalForces;
    // Named by list 27: torque, centrifugal, wind, seismic transverse (-1 not given).
    std::vector<double> m_TransverseActions;
    double m_dFurtherValue = -1;
};

// The names of the twelve bearing reactions of a row (values 0-11) under design code 0 or 1, as the
// superstructure page and the reaction-force file show them; empty for any other code.
const std::vector<std::string>& ReactionLoadLabels(int code);

// n + 24 doubles and 10 ints, no strings (n the number of reactions).
CArchive& operator<<(CArchive& ar, const TSuperstructure& s);
// Also the older layouts of 9 and 8 ints and of n + 23, 22, 21 and 19 doubles.
CArchive& operator>>(CArchive& ar, TSuperstructure& s);
