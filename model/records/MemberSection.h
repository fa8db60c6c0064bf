#pragma once
// The member-section record that the body records fill with the properties of their members
// (GetSectionProperties): thirteen doubles in this order.

struct TMemberSection {
    double m_dUnitWeight = 0;      // kN/m3
    double m_dHeight = 0;          // m
    double m_dEffectiveHeight = 0; // m
    double m_dWidth = 0;           // width B, m
    double m_dThickness = 0;       // thickness T, m
    double m_dModulus = 0;         // elastic modulus E, kPa
    double m_dInertiaAcross = 0;   // second moment about the axis across the bridge (bending along it)
    double m_dInertiaAlong = 0;    // second moment about the axis along the bridge (bending across it)
    double m_dMass = 0;
    double m_dVolume = 0;          // m3
    double m_dReserved1 = 0;       // always 0
    double m_dReserved2 = 0;       // always 0
    double m_dRigidity = 0;        // E times the second moment for bending across the bridge
};
