/*
 * Fills one abutment's general data and its accessory records with fixed starting values, each
 * record set in place through its own setters. The superstructure's reaction list is rebuilt here
 * rather than edited.
 */
#include "abutments/Abutment.h"

#include "model/ProjectInfo.h"

void SetAbutmentDefaults(CGeneralAPData& a, CSoil& backfill, TFoundationBlock& capBeam, TBackWall& backWall,
    TWingWall& wingWalls, TStopperBlock& stoppers, TApproachSlab& slab, TConeSlope& cone)
{
    a.m_ProjectInfo.m_nCodeIndex = 0;
    a.m_ProjectInfo.m_Standards = {0, 1, 2, 3};

    // Superstructure: deck, horizontal forces and the loads of the one bearing row.
    a.m_Superstructure.SetDeckData(11.5, 0.75, 0.75, 30, -1, 90, 0, 0, 1, 0, 0, 0);
    a.m_Superstructure.SetHorizontalForceData(2, 2, 0, 30, 0.00001);
    a.m_Superstructure.SetShrinkageDrop(20);
    std::vector<double>& loads = a.m_Superstructure.m_Reactions;
    // assign replaces the whole list with 13 zeros, so any earlier length or contents are dropped,
    // and entries 6 to 10, which are not set below, stay 0.
    loads.assign(13, 0.0);
    loads[0] = 3000;
    loads[1] = 3000;
    loads[2] = 100;
    loads[3] = -100;
    loads[4] = 600;
    loads[5] = -100;
    loads[11] = 0.25;
    loads[12] = 0.6;

    backfill.m_dUnitWeight = 20;
    backfill.m_dFrictionAngle = 30;

    a.m_Bearings.SetRow1(8, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 70);
    a.m_Bearings.SetRow1Types(0, 0);
    a.m_Bearings.SetRow1SecondModulus(0.9);

    capBeam.SetKind(TFoundationBlock::CapBeam);
    capBeam.SetSizes(1.5, 13, 1.6, 1.5, 0, 0, 0);
    backWall.SetValues(1.95, 13, 0.7, 0.7, 0.3, 0.3, 0.4, 0.4, 1.2);
    wingWalls.SetValues(3.65, 0.3, 4.2, 0.75, 2.9, 0.2, 0, 0, 0.2, 0);
    stoppers.SetValues(1, 1.2, 0.9, 0.3, 0.9, 0.3, 0, 0, 0, 0, 0, 0);
    slab.SetValues(0.36, 11.5, 8, 8);
    cone.SetValues(1.5, 0, 0, 0.75);
    a.m_Soil.SetPileSoil(20, 30, 45, 20000, 20000);
}
