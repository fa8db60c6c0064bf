#include "platform/FileIdentity.h"

#include <sys/stat.h>

TFileIdentity FileIdentityOf(const std::string& path)
{
    TFileIdentity id;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.mtimeSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    id.mtimeNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return id;
}
