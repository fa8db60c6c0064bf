#pragma once
// The support data base shared by the six support types, and the result envelopes that the
// calculation service returns for a support.
#include <cstdint>
#include <vector>

#include "platform/Archive.h"

// A force vector: N, Mx, Qx, My, Qy and a sixth component (the hollow pier's behaviour factor).
// Archive form: an int count, then that many values.
template <typename T = double>
class TTForce {
public:
    TTForce() : m_Value(6, T(0)) {}
    virtual ~TTForce() = default;
    TTForce(const TTForce&) = default;
    TTForce& operator=(const TTForce&) = default;

    T& operator[](size_t i) { return m_Value[i]; }
    const T& operator[](size_t i) const { return m_Value[i]; }
    size_t size() const { return m_Value.size(); }

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(m_Value.size());
            for (const T& v : m_Value)
                ar << static_cast<double>(v);
        } else {
            int32_t n = 0;
            ar >> n;
            if (n < 0)
                throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
            ar.CheckCount(static_cast<uint64_t>(n), sizeof(double));
            m_Value.assign(static_cast<size_t>(n), T(0));
            for (T& v : m_Value) {
                double d = 0;
                ar >> d;
                v = static_cast<T>(d);
            }
        }
    }

    std::vector<T> m_Value;
};

// The envelope of one load case: the maximum vector, then the minimum vector.
template <typename F = TTForce<>>
class TTMaxMin {
public:
    void Serialize(CArchive& ar)
    {
        m_Max.Serialize(ar);
        m_Min.Serialize(ar);
    }

    F m_Max;
    F m_Min;
};

// The envelopes of one load combination, one pair per combination group.
// Archive form: an int count, then each pair (maximum, then minimum).
template <typename M = TTMaxMin<>>
class TTCombo {
public:
    M& operator[](size_t i) { return m_Items[i]; }
    const M& operator[](size_t i) const { return m_Items[i]; }
    size_t size() const { return m_Items.size(); }

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(m_Items.size());
            for (M& m : m_Items)
                m.Serialize(ar);
        } else {
            int32_t n = 0;
            ar >> n;
            if (n < 0)
                throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
            // Each pair holds at least its two counts.
            ar.CheckCount(static_cast<uint64_t>(n), 2 * sizeof(int32_t));
            m_Items.assign(static_cast<size_t>(n), M());
            for (M& m : m_Items)
                m.Serialize(ar);
        }
    }

    std::vector<M> m_Items;
};
