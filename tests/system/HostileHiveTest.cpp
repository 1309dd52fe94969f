// SPDX-License-Identifier: GPL-3.0-or-later
// Hive files made to hurt: huge, endless, sparse, not hives at all. Each is read in a child process
// whose peak resident memory is measured around the read, besides what the reader says it took.
#include "HiveScanner.h"
#include "LargeHive.h"
#include "ProcessStatus.h"
#include "TempDirectory.h"
#include "system/WineRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using sys::TRegistryText;
using TStatus = TRegistryText::TStatus;

constexpr std::string_view Key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::string_view KeyLine = "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1797903716\n";
constexpr std::uint64_t MiB = 1 << 20;

// What the reader may hold at once: one read, one line at the limit and the odd small buffer.
constexpr std::size_t HeldBound = sys::HiveReadSize + sys::HiveLineLimit + 64 * 1024;
// How much the whole process may grow while reading, allocator and all: a few megabytes.
constexpr long GrowthBoundKiB = 8 * 1024;

struct TPart {
    std::uint64_t Offset;
    std::string Bytes;
};

// A file of the given size with the parts at their offsets; what lies between them is a hole that
// reads as NULs and takes no room on disk.
std::string WriteSparse(const TTempDirectory& dir, const std::vector<TPart>& parts, std::uint64_t size) {
    const std::string path = (dir.Path() / "system.reg").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (const TPart& part : parts) {
        ok = ok && ::pwrite(fd, part.Bytes.data(), part.Bytes.size(), static_cast<off_t>(part.Offset)) ==
                       static_cast<ssize_t>(part.Bytes.size());
    }
    if (fd >= 0) {
        ok = ::close(fd) == 0 && ok;
    }
    return ok ? path : std::string();
}

struct TMeasuredRead {
    TRegistryText Result;
    sys::THiveReadStatistics Statistics;
    long GrowthKiB = -1; // of the peak resident set, over the resident set before the read
};

// Reads the file in a child, so that the peak resident set measured is the read's alone.
TMeasuredRead ReadInChild(const std::string& path, std::string_view name) {
    TMeasuredRead measured;
    int channel[2];
    if (::pipe(channel) != 0) {
        return measured;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear); // resets the peak to what is resident now
            std::fclose(clear);
        }
        const long before = StatusKiB("VmRSS:");
        sys::THiveReadStatistics stats;
        const TRegistryText result = sys::ReadHiveFileText(path, Key, name, &stats);
        const long growth = StatusKiB("VmHWM:") - before;
        std::string report;
        report += std::to_string(static_cast<int>(result.Status)) + "\n" + std::to_string(stats.BytesRead) + "\n" +
                  std::to_string(stats.Reads) + "\n" + std::to_string(stats.PeakHeldBytes) + "\n" +
                  std::to_string(growth) + "\n" + result.Value;
        const bool sent = ::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char chunk[4096];
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
        report.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return measured;
    }
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        const std::size_t end = report.find('\n', at);
        if (end == std::string::npos) {
            return measured;
        }
        fields.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    measured.Result = {static_cast<TStatus>(std::stoi(fields[0])), report.substr(at)};
    measured.Statistics = {std::stoull(fields[1]), std::stoull(fields[2]), std::stoull(fields[3])};
    measured.GrowthKiB = std::stol(fields[4]);
    return measured;
}

struct THostileCase {
    const char* Label;
    // Makes the file in the directory and returns its path and size.
    std::function<std::pair<std::string, std::uint64_t>(const TTempDirectory&)> Make;
    TStatus Status;
    std::string Value;
    std::uint64_t MostBytesRead; // WholeFile: exactly the whole file
};

constexpr std::uint64_t WholeFile = UINT64_MAX;

void PrintTo(const THostileCase& c, std::ostream* out) {
    *out << c.Label;
}

std::pair<std::string, std::uint64_t> Sparse(const TTempDirectory& dir, std::vector<TPart> parts, std::uint64_t size) {
    return {WriteSparse(dir, parts, size), size};
}

std::string Header() {
    return std::string(hivefixture::Header);
}

const THostileCase HostileCases[] = {
    // The value's line never ends: only the first HiveLineLimit bytes of it are ever held.
    {"EndlessValueLine",
     [](const TTempDirectory& dir) {
         return Sparse(dir, {{0, Header() + std::string(KeyLine) + "\"RegisteredOwner\"=\""}}, 256 * MiB);
     },
     TStatus::NoValue, "", WholeFile},
    // A gigabyte with a valid header and the value at its start, 8 B on disk: too long to be a hive.
    {"SparseGigabyte",
     [](const TTempDirectory& dir) {
         return Sparse(dir, {{0, Header() + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n"}}, 1024 * MiB);
     },
     TStatus::KeyNotOpened, "", 0},
    // An endless pseudo-file that calls itself a regular file of no size.
    {"PagemapLink",
     [](const TTempDirectory& dir) {
         const std::string path = (dir.Path() / "system.reg").string();
         return std::pair{::symlink("/proc/self/pagemap", path.c_str()) == 0 ? path : std::string(), std::uint64_t{0}};
     },
     TStatus::KeyNotOpened, "", sys::HiveReadSize},
    // 200 MB that would have the value, but without the signature: given up after one read.
    {"HeaderlessFile",
     [](const TTempDirectory& dir) {
         return Sparse(dir, {{0, "REGEDIT4\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n"}}, 200 * MiB);
     },
     TStatus::KeyNotOpened, "", sys::HiveReadSize},
    // A 300 MB comment before the key is passed over, and the key after it is found.
    {"LongCommentBeforeTheKey",
     [](const TTempDirectory& dir) {
         const std::string tail = "\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"after\"\n";
         return Sparse(dir, {{0, Header() + ";"}, {300 * MiB, tail}}, 300 * MiB + tail.size());
     },
     TStatus::Text, "after", WholeFile},
    // The same with a 300 MB line that begins like the key's own line, so that its start is kept
    // until it is known to be too long.
    {"LongLineLikeTheKeyBeforeTheKey",
     [](const TTempDirectory& dir) {
         const std::string tail = "\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"after\"\n";
         return Sparse(dir,
                       {{0, Header() + "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] "}, {300 * MiB, tail}},
                       300 * MiB + tail.size());
     },
     TStatus::Text, "after", WholeFile},
    // The key in two sections, far apart.
    {"SplitKey",
     [](const TTempDirectory& dir) {
         const std::string first = Header() + std::string(KeyLine) + "\"RegisteredOwner\"=\"first\"\n\"Other\"=\"o\"\n";
         const std::string second = "\n[Software\\\\Wine] 1\n\"RegisteredOwner\"=\"not this\"\n" +
                                    std::string(KeyLine) + "\"RegisteredOwner\"=\"second\"\n";
         return Sparse(dir, {{0, first}, {64 * MiB, second}}, 64 * MiB + second.size());
     },
     TStatus::Text, "second", WholeFile},
    // 400 MB of other keys, the key last.
    {"LargeHiveKeyLast",
     [](const TTempDirectory& dir) {
         const std::string path = (dir.Path() / "system.reg").string();
         const std::uint64_t size = hivefixture::WriteLargeHive(
             path, 400 * MiB, std::string(KeyLine) + "\"RegisteredOwner\"=\"Игнат Звягин\"\n");
         return std::pair{size ? path : std::string(), size};
     },
     TStatus::Text, "Игнат Звягин", WholeFile},
};

class HostileHiveTest : public testing::TestWithParam<THostileCase> {};

TEST_P(HostileHiveTest, ReadsInBoundedMemoryAndBytes) {
    const TTempDirectory dir;
    const auto [path, size] = GetParam().Make(dir);
    ASSERT_FALSE(path.empty()) << "could not make the file";
    const TMeasuredRead read = ReadInChild(path, "RegisteredOwner");
    ASSERT_GE(read.GrowthKiB, 0) << "the reading child failed";
    std::printf("%s: %llu of %llu bytes read in %llu reads, at most %zu bytes held, peak resident set %ld KiB more\n",
                GetParam().Label, static_cast<unsigned long long>(read.Statistics.BytesRead),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(read.Statistics.Reads),
                read.Statistics.PeakHeldBytes, read.GrowthKiB);
    EXPECT_EQ(read.Result.Status, GetParam().Status);
    EXPECT_EQ(read.Result.Value, GetParam().Value);
    if (GetParam().MostBytesRead == WholeFile) {
        EXPECT_EQ(read.Statistics.BytesRead, size);
    } else {
        EXPECT_LE(read.Statistics.BytesRead, GetParam().MostBytesRead);
    }
    EXPECT_LE(read.Statistics.PeakHeldBytes, HeldBound);
    EXPECT_LE(read.GrowthKiB, GrowthBoundKiB);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileHiveTest, testing::ValuesIn(HostileCases),
                         [](const testing::TestParamInfo<THostileCase>& info) { return info.param.Label; });

// A source that never ends, fed piece by piece, is given up once it passes the limit, even with the
// key and value at its very start.
TEST(HiveScannerTest, EndlessInputIsGivenUpAtTheLimit) {
    sys::THiveScanner scanner(Key, "RegisteredOwner");
    ASSERT_TRUE(scanner.Feed(Header() + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n\"Endless\"=\""));
    const std::string piece(MiB, 'e');
    std::uint64_t pieces = 0;
    while (scanner.Feed(piece) && pieces < 2 * sys::HiveByteLimit / MiB) {
        ++pieces;
    }
    EXPECT_EQ(pieces, sys::HiveByteLimit / MiB - 1);
    EXPECT_GT(scanner.BytesTaken(), sys::HiveByteLimit);
    EXPECT_LE(scanner.BytesTaken(), sys::HiveByteLimit + MiB);
    EXPECT_LE(scanner.PeakHeldBytes(), sys::HiveLineLimit + 64 * 1024);
    EXPECT_FALSE(scanner.Feed("\n"));
    EXPECT_EQ(scanner.Finish().Status, TStatus::KeyNotOpened);
}

// Up to the limit, the same input is read whole and answers.
TEST(HiveScannerTest, InputUpToTheLimitIsRead) {
    sys::THiveScanner scanner(Key, "RegisteredOwner");
    const std::string start = Header() + ";";
    const std::string end = "\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n";
    ASSERT_TRUE(scanner.Feed(start));
    const std::string piece(MiB, 'c');
    std::uint64_t fed = start.size();
    bool taken = true;
    while (taken && fed + piece.size() + end.size() <= sys::HiveByteLimit) {
        taken = scanner.Feed(piece);
        fed += piece.size();
    }
    ASSERT_TRUE(taken);
    ASSERT_TRUE(scanner.Feed(std::string(sys::HiveByteLimit - fed - end.size(), 'c')));
    ASSERT_TRUE(scanner.Feed(end));
    EXPECT_EQ(scanner.BytesTaken(), sys::HiveByteLimit);
    const TRegistryText result = scanner.Finish();
    EXPECT_EQ(result.Status, TStatus::Text);
    EXPECT_EQ(result.Value, "x");
}

} // namespace
