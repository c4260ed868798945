#pragma once
#include <QFileDevice>
#include <cstdint>

namespace vesdra {

// What tells a file on disk from another, and one state of it from a later
// one: the device and inode it lives at, its size and the times of its last
// change of contents and of status, in nanoseconds. A write, a truncation
// and a replacement by rename each change one of them; a program can set
// the time of a file's contents back, not that of its status.
struct FileIdentity {
    bool Known{false};
    std::uint64_t Device{0};
    std::uint64_t Inode{0};
    std::int64_t Size{0};
    std::int64_t Modified{0};
    std::int64_t Changed{0};

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file open in `f` now; not Known when the file is not
// open or cannot be asked.
[[nodiscard]] FileIdentity IdentityOf(const QFileDevice& f);

} // namespace vesdra
