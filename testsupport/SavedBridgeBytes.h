#pragma once
// A saved bridge's bytes, the time of its saving (which every save writes anew) set aside, its
// supports' too: what two saves of the same bridge write alike.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/ENTbridge.h"
#include "platform/Archive.h"

namespace testsupport {

inline std::vector<uint8_t> SavedBridgeBytes(const std::string& path)
{
    CENTbridge bridge;
    EXPECT_TRUE(bridge.LoadFromFile(path));
    bridge.m_ProjectInfo.m_tModified = CTime(0);
    for (int i = 0; i < bridge.GetAPCount(); ++i)
        bridge.AP(i).m_ProjectInfo.m_tModified = CTime(0);
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        bridge.Serialize(ar);
    }
    return mem.Data();
}

}  // namespace testsupport
