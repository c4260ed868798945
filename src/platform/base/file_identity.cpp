/*
 * Fills a FileIdentity from fstat on the handle open in a QFileDevice, and leaves it default and
 * not Known when there is no open handle or fstat fails.
 */
#include "platform/base/file_identity.h"

#include <sys/stat.h>

namespace vesdra {

FileIdentity IdentityOf(const QFileDevice& f)
{
    FileIdentity id;
    struct stat st {
    };
    if (!f.isOpen() || f.handle() < 0 || ::fstat(f.handle(), &st) != 0)
        return id;
    const auto ns = [](const timespec& t) {
        // Seconds and nanoseconds become one count: 2 s and 500 ns give 2000000500.
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
    };
    id.Known = true;
    id.Device = static_cast<std::uint64_t>(st.st_dev);
    id.Inode = static_cast<std::uint64_t>(st.st_ino);
    id.Size = static_cast<std::int64_t>(st.st_size);
    id.Modified = ns(st.st_mtim);
    id.Changed = ns(st.st_ctim);
    return id;
}

} // namespace vesdra
