#pragma once
// Pile-group analysis by the m-method: the cap of a pile group under a vertical force and, in each
// plan direction, a horizontal force and a moment at the pile tops. It gives the cap's movement,
// the forces at every pile head, the pile's displacement and rotation at the scour line and, on
// request, the moment, displacement, soil pressure and shear along the pile.
//
// Direction 1 is the load along the bridge (lever arms y), direction 0 the load across (lever arms x).
// Results travel in a CResult: ints[0] is the status, the doubles follow a fixed layout.
#include <cstdint>
#include <vector>

#include "model/ValueRecord.h"
#include "model/piles/MMethod.h"
#include "model/records/PileGroup.h"
#include "model/records/Soil.h"

class CPilesCaculate {
public:
    CPilesCaculate();
    virtual ~CPilesCaculate();

    // Copies the group and the soil and every pile position.
    void SetData(TPileGroup group, CSoil soil);

    // The full analysis: direction 1 takes M1 and H1, direction 0 M2 and H2. A step above 2^-32 also
    // asks for the forces along the pile at that depth step (at least 0.01). Status -1 when either
    // direction cannot be analysed.
    CResult Calculate(double N, double M1, double H1, double M2, double H2, double step);

    // The points along the pile that Calculate gives each curve at `step` (at least 0.01): those of
    // the free length above the scour line and those below it down to where the soil still bears the
    // pile (α h at most 4), the more of the two directions; 0 without a step, or for a group that
    // Calculate cannot analyse or whose step it refuses.
    int GetDepthPointCount(double step);

    virtual CResult CalculateAlongDepth(double Pmax, double Pmin, double Mtop, double Htop, double x0, double phi0,
        double M0, double P0, double H0, double alpha, double dz);
    virtual CResult CalculateDirection(double N, double M, double H, int direction);
    virtual CResult CalculateDirectionReserved(double N, double M, double H, int direction);
    virtual CResult CalculateReserved(double N, double M1, double H1, double M2, double H2, double step,
        double reserved1, double reserved2, int reserved3);
    // The pile's bending rigidity is E I divided by this.
    virtual double GetStiffnessDivisor() const { return 1.0; }

    // The pile type, but 2 (end-bearing) when the piles are socketed into rock.
    int GetEffectivePileType() const;
    // Share of the pile-head axial force left at depth z below the scour line.
    double GetAxialForceFactor(double z) const;
    // The calculated width b1 of the direction; sets the direction's working values and group mode.
    // -1.0 when the group cannot be analysed in that direction.
    double GetCalculatedWidth(int direction);
    // The smallest distance between two pile positions (0 with fewer than two piles).
    double GetMinPileSpacing() const;

    int GetGroupMode() const { return m_nMode; }
    const TPileGroup& GetPileGroup() const { return m_PileGroup; }
    const CSoil& GetSoil() const { return m_Soil; }

    // Status of a rigid-cap system that has no unique solution.
    static constexpr int kSingularStatus = -2;

private:
    struct TConstants;
    void ComputeConstants(TConstants& k, int direction);

    TPileGroup m_PileGroup;
    CSoil m_Soil;
    std::vector<CCoord> m_Coords;
    int32_t m_nCount = 0;
    // Working values of the last GetCalculatedWidth.
    double m_dNPar = 0.0;
    double m_dSPar = 0.0;
    double m_dNAcross = 0.0;
    double m_dSAcross = 0.0;
    double m_dB1 = 0.0;
    int32_t m_nMode = 0;
};
