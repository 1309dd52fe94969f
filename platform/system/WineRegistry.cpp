#include "WineRegistry.h"

#include "HiveScanner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : m_fd(fd) {}
    ~TFileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string WineMachineHivePath() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return std::string(prefix) + "/system.reg";
    std::string home = HomeDirectory();
    return home.empty() ? std::string() : home + "/.wine/system.reg";
}

TRegistryText ReadHiveText(std::string_view hive, std::string_view key, std::string_view name) {
    THiveScanner scanner(key, name);
    while (!hive.empty()) {
        const auto end = hive.find('\n');
        if (!scanner.Feed(hive.substr(0, end)))
            break;
        hive.remove_prefix(end == std::string_view::npos ? hive.size() : end + 1);
    }
    return scanner.Result();
}

TRegistryText ReadHiveFileText(const std::string& path, std::string_view key, std::string_view name) {
    if (path.empty())
        return {};
    // Non-blocking, so that a FIFO planted in place of the hive cannot stall a paint.
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};

    THiveScanner scanner(key, name);
    constexpr std::size_t ChunkSize = 64 * 1024;
    std::string buffer;
    std::size_t lineStart = 0;
    for (;;) {
        // Keep the unfinished line, then append the next chunk after it.
        buffer.erase(0, lineStart);
        lineStart = 0;
        const std::size_t kept = buffer.size();
        buffer.resize(kept + ChunkSize);
        ssize_t got = ::read(file.Get(), buffer.data() + kept, ChunkSize);
        while (got < 0 && errno == EINTR)
            got = ::read(file.Get(), buffer.data() + kept, ChunkSize);
        if (got < 0)
            return {};
        buffer.resize(kept + static_cast<std::size_t>(got));
        if (got == 0) {
            if (!buffer.empty())
                scanner.Feed(buffer);
            return scanner.Result();
        }
        std::size_t scanFrom = kept;
        for (;;) {
            const void* found = std::memchr(buffer.data() + scanFrom, '\n', buffer.size() - scanFrom);
            if (!found)
                break;
            const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data());
            if (!scanner.Feed(std::string_view(buffer).substr(lineStart, end - lineStart)))
                return scanner.Result();
            lineStart = scanFrom = end + 1;
        }
    }
}

} // namespace sys
