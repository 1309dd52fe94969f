// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/WineRegistry.h"

#include "HiveScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {

// Finds the Wine prefix's machine hive and reads single values from it. WineMachineHivePath builds
// the path from the environment or the home directory; ReadHiveFileText then feeds the file piece
// by piece to a THiveScanner, while ReadHiveText feeds it a whole hive in one go. In both, the
// answer comes from Finish once feeding is over.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME")) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        // pw_dir points into buffer, so it is copied into the returned string before buffer is
        // destroyed.
        return found->pw_dir;
    }
    return {};
}

// Closes the descriptor on every way out of ReadHiveFileText; a negative one, from a failed open,
// is left alone.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string WineMachineHivePath() {
    // Wine will not run with a prefix or a home that is not an absolute path, so then there is no
    // registry; a relative path must not be read against whatever directory the program runs in.
    if (const char* prefix = std::getenv("WINEPREFIX")) {
        // A WINEPREFIX that is set but empty also gives no path; the home directory is tried only
        // when the variable is absent.
        return prefix[0] == '/' ? std::string(prefix) + "/system.reg" : std::string();
    }
    const std::string home = HomeDirectory();
    return home.starts_with('/') ? home + "/.wine/system.reg" : std::string();
}

TRegistryText ReadHiveText(std::string_view hive, std::string_view key, std::string_view name,
                           THiveReadStatistics* statistics) {
    THiveScanner scanner(key, name);
    scanner.Feed(hive);
    TRegistryText result = scanner.Finish();
    if (statistics) {
        *statistics = {scanner.BytesTaken(), 0, scanner.PeakHeldBytes()};
    }
    return result;
}

TRegistryText ReadHiveFileText(const std::string& path, std::string_view key, std::string_view name,
                               THiveReadStatistics* statistics, std::span<const std::size_t> readSizes) {
    if (statistics) {
        *statistics = {};
    }
    if (path.empty()) {
        return {};
    }
    // Non-blocking, so that a FIFO planted in place of the hive cannot stall a paint.
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    // The checks look at the open descriptor, not the path, so they hold for the very file that is
    // read even if the path is replaced meanwhile.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > HiveByteLimit) {
        return {};
    }
    ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    std::size_t bufferSize = HiveReadSize;
    if (!readSizes.empty()) {
        // With sizes 0, 10 and 4000000 the buffer gets 1048576 bytes, and the reads below ask for
        // 1, 10 and 1048576 in turn. The lower bound matters because a read of 0 bytes would look
        // like the end of the file.
        bufferSize = std::clamp<std::size_t>(*std::max_element(readSizes.begin(), readSizes.end()), 1, MaxHiveReadSize);
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);

    THiveScanner scanner(key, name);
    THiveReadStatistics counts;
    bool failed = false;
    for (std::size_t n = 0;; ++n) {
        const std::size_t ask =
            readSizes.empty() ? bufferSize : std::clamp<std::size_t>(readSizes[n % readSizes.size()], 1, bufferSize);
        ssize_t got = ::read(file.Get(), buffer.get(), ask);
        while (got < 0 && errno == EINTR) {
            got = ::read(file.Get(), buffer.get(), ask);
        }
        ++counts.Reads;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        // A false return from Feed ends the reading early; Finish is still asked for the result.
        if (!scanner.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(got)))) {
            break;
        }
    }
    // After a read error whatever the scanner has gathered is dropped, and the default result,
    // KeyNotOpened, is returned.
    TRegistryText result = failed ? TRegistryText{} : scanner.Finish();
    counts.BytesRead = scanner.BytesTaken();
    counts.PeakHeldBytes = bufferSize + scanner.PeakHeldBytes();
    if (statistics) {
        *statistics = counts;
    }
    return result;
}

} // namespace sys
