// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinuxLocalTime.h"
#include "PlatformSystemFacts.h"
#include "TempDirectory.h"
#include "system/WineRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TStatus = sys::TRegistryText::TStatus;

// The loop reads one label per line and drops the rest of that line. If the label never turns up,
// the stream ends in a failed state and the read of the figure below fails the test.
TEST(LinuxSystemFactsTest, PhysicalMemoryIsMemTotal) {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    std::uint64_t kib = 0;
    while (meminfo >> label && label != "MemTotal:") {
        // Skips the value and unit, so that the next word extracted is a label again.
        meminfo.ignore(1 << 12, '\n');
    }
    ASSERT_TRUE(meminfo >> kib);
    // The kernel's figure is in units of 1024 bytes, while PhysicalMemory() tells bytes.
    EXPECT_EQ(sys::TPlatformSystemFacts().PhysicalMemory(), kib * 1024);
}

TEST(LinuxSystemFactsTest, ComputerNameIsTheHostName) {
    // One byte more than the longest host name, and zeroed, so that the text is terminated even at
    // full length.
    char name[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(name, sizeof name), 0);
    EXPECT_EQ(sys::TPlatformSystemFacts().ComputerName(), name);
}

// In a UTS namespace of its own (in a user namespace, unless the test may make one without), a
// child sets host names up to the longest Linux allows and reads them back.
TEST(LinuxSystemFactsTest, HostNamesUpToTheLongestAreShownWhole) {
    // The parts come to 8 + (64 - 10) + 2 = 64 characters. The "64" at the very end shows in the
    // comparison whether the last characters were cut off.
    const std::string longest = "stelvar-" + std::string(HOST_NAME_MAX - 10, 'n') + "64";
    ASSERT_EQ(longest.size(), 64u);
    // The child's names come back through this pipe, because its exit status has room for no more
    // than a small number.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        // A new user namespace gives the child the privilege to set names in the UTS namespace
        // made with it. Where user namespaces are refused, a privileged process can still make the
        // UTS namespace alone. Either way the rename stays inside the child's namespace and the
        // machine keeps its name. Status 77 tells the parent to skip.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWUTS) != 0 && ::unshare(CLONE_NEWUTS) != 0) {
            ::_exit(77);
        }
        std::string shown;
        // One character, one short of the limit, and the limit itself: a buffer without room for
        // the terminator would show only at the last.
        for (const std::string& name : {std::string("a"), longest.substr(0, 63), longest}) {
            // sethostname takes a length, so the name needs no terminator.
            if (::sethostname(name.data(), name.size()) != 0) {
                ::_exit(77);
            }
            // A newline closes each name, so that a shortened one cannot run into the next and go
            // unnoticed.
            shown += sys::TPlatformSystemFacts().ComputerName() + "\n";
        }
        ::_exit(::write(channel[1], shown.data(), shown.size()) == static_cast<ssize_t>(shown.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string shown;
    char chunk[512];
    // Reads until end of file, which comes only once every write end is closed; that is why the
    // parent closed its own copy first.
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
        shown.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    // Collects the child before any verdict, so that neither a skip nor a failed expectation
    // leaves a zombie behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Must come before the check for 0, or a machine that forbids namespaces would count as a
    // failure.
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no UTS namespace can be made here";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(shown, "a\n" + longest.substr(0, 63) + "\n" + longest + "\n");
}

TEST(LinuxSystemFactsTest, NowIsTheLocalTime) {
    ::setenv("TZ", "Asia/Yekaterinburg", 1); // +05:00 all year, so that local and UTC differ
    ::tzset();
    // time() may run on a coarser clock, a tick behind; read the one Now() reads.
    timespec before{}, after{};
    ::clock_gettime(CLOCK_REALTIME, &before);
    // Taken between two readings of the same clock, so its whole second can be neither before the
    // first nor after the second, even when a second turns over in between.
    const sys::TLocalTime now = sys::TPlatformSystemFacts().Now();
    ::clock_gettime(CLOCK_REALTIME, &after);
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, while TLocalTime holds the calendar
    // numbers.
    fields.tm_year = now.Year - 1900;
    fields.tm_mon = now.Month - 1;
    fields.tm_mday = now.Day;
    fields.tm_hour = now.Hour;
    fields.tm_min = now.Minute;
    fields.tm_sec = now.Second;
    // Negative leaves it to mktime to find out whether daylight saving time applies.
    fields.tm_isdst = -1;
    // mktime reads the fields in the zone set above, so fields told in UTC would come out five
    // hours off and miss the bounds below. It also fills in tm_wday from the date, whatever was
    // there before.
    const std::time_t read = std::mktime(&fields);
    EXPECT_GE(read, before.tv_sec);
    EXPECT_LE(read, after.tv_sec);
    // The weekday worked out by mktime, with Sunday as 0, is a check independent of the one Now()
    // gave.
    EXPECT_EQ(now.DayOfWeek, fields.tm_wday);
    EXPECT_GE(now.Millisecond, 0);
    EXPECT_LT(now.Millisecond, 1000);
}

// A moment given as seconds since the epoch plus nanoseconds, and what LocalTimeAt must make of
// it. Year is compared only when Valid is true, so the refused moments carry 0 there.
struct TMomentCase {
    const char* Label;
    std::int64_t Seconds;
    long Nanoseconds;
    bool Valid;
    int Year;
};

// In UTC. The last moment whose year fits an int is the last second of year INT_MAX; glibc still
// converts the years after it up to INT_MAX + 1900 and fails only then.
TEST(LinuxSystemFactsTest, LocalTimeOfMomentsNearAndFarOut) {
    // The refused moments fall into three kinds: a year too large for an int though glibc still
    // converts it, seconds glibc cannot convert at all, and nanoseconds outside 0 to 999999999.
    // One day before the epoch is 31 December 1969, so negative seconds as such are valid.
    const TMomentCase cases[] = {
        {"ordinary", 1766412309, 250000000, true, 2025},
        {"epoch", 0, 0, true, 1970},
        {"before the epoch", -86400, 0, true, 1969},
        {"last second of year INT_MAX", 67767976233532799, 0, true, INT_MAX},
        {"first second after it", 67767976233532800, 0, false, 0},
        {"last year glibc converts", 67768036191676799, 0, false, 0},
        {"beyond glibc", 67768036191676800, 0, false, 0},
        {"largest", INT64_MAX, 0, false, 0},
        {"smallest", INT64_MIN, 0, false, 0},
        {"nanoseconds too many", 0, 1000000000, false, 0},
        {"nanoseconds negative", 0, -1, false, 0},
    };
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    for (const TMomentCase& c : cases) {
        const sys::TLocalTime time = sys::LocalTimeAt(c.Seconds, c.Nanoseconds);
        EXPECT_EQ(time.Valid, c.Valid) << c.Label;
        if (c.Valid) {
            EXPECT_EQ(time.Year, c.Year) << c.Label;
        }
    }
    // This moment is Monday 22 December 2025, 14:05:09 UTC; 250000000 nanoseconds are 250
    // milliseconds.
    const sys::TLocalTime ordinary = sys::LocalTimeAt(1766412309, 250000000);
    EXPECT_EQ(ordinary.Month, 12);
    EXPECT_EQ(ordinary.Day, 22);
    EXPECT_EQ(ordinary.Hour, 14);
    EXPECT_EQ(ordinary.Minute, 5);
    EXPECT_EQ(ordinary.Second, 9);
    EXPECT_EQ(ordinary.DayOfWeek, 1);
    EXPECT_EQ(ordinary.Millisecond, 250);
    // At the last valid second the other fields must still be right, not only the year: 31
    // December, second 59.
    const sys::TLocalTime last = sys::LocalTimeAt(67767976233532799, 0);
    EXPECT_EQ(last.Month, 12);
    EXPECT_EQ(last.Day, 31);
    EXPECT_EQ(last.Second, 59);
}

// Zone is a string of its own because some cases build it from the temporary directory's path.
// Hour doubles as the child's expected exit status, so it has to stay below 100, the status for a
// wrong answer.
struct TZoneCase {
    const char* Label;
    std::string Zone;
    const char* ZoneDirectory; // TZDIR, or none
    int Hour;                  // at 14:05 UTC
};

// A TZ that names a FIFO, a device or a directory counts as unset and the time is told in UTC: the C
// library would block opening the FIFO. Each case runs in a child, so that a clock that does block
// fails the case rather than the whole test program.
TEST(LinuxSystemFactsTest, TimeZoneThatIsNoFileIsUtc) {
    TTempDirectory directory;
    ASSERT_FALSE(directory.Path().empty());
    const std::string fifo = (directory.Path() / "zone").string();
    // Nothing ever writes to this FIFO, so opening it for reading in the ordinary way would wait
    // for ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first five must give 14, the UTC hour. The last two show that real settings still work:
    // Yekaterinburg is five hours ahead, 14 + 5 = 19, and in a POSIX rule the sign is reversed, so
    // "XYZ-3" lies three hours east of UTC, 14 + 3 = 17.
    const TZoneCase cases[] = {
        {"a FIFO", fifo, nullptr, 14},
        {"a FIFO after a colon", ":" + fifo, nullptr, 14},
        {"a FIFO under TZDIR", "zone", directory.Path().c_str(), 14},
        {"a device", "/dev/null", nullptr, 14},
        {"a directory", directory.Path().string(), nullptr, 14},
        {"a zone file", "Asia/Yekaterinburg", nullptr, 19},
        {"a rule, not a file", "XYZ-3", nullptr, 17},
    };
    for (const TZoneCase& c : cases) {
        // TZ, TZDIR and the alarm are set in the child alone, so no case carries over into the
        // next.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            ::setenv("TZ", c.Zone.c_str(), 1);
            // Left alone in the other cases, so that "Asia/Yekaterinburg" is looked up in the
            // usual place.
            if (c.ZoneDirectory) {
                ::setenv("TZDIR", c.ZoneDirectory, 1);
            }
            // Every zone tried is a whole number of hours from UTC and none reaches midnight, so
            // minute 5 and Monday hold for all; the hour alone tells them apart.
            const sys::TLocalTime time = sys::LocalTimeAt(1766412309, 0);
            ::_exit(time.Valid && time.Minute == 5 && time.DayOfWeek == 1 ? time.Hour : 100);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The alarm's signal ends a blocked child, which then has not exited normally.
        ASSERT_TRUE(WIFEXITED(status)) << c.Label << ": the clock blocked or crashed";
        EXPECT_EQ(WEXITSTATUS(status), c.Hour) << c.Label;
    }
}

// Told in UTC without the C library, the fields are the ones gmtime_r gives, as far as its years go.
TEST(LinuxSystemFactsTest, UtcForATimeZoneThatIsNoFileIsGmtime) {
    // Chosen for the calendar's edges: the epoch and the second before it, 29 February and 1 March
    // 2000, the start of 2100, which is no leap year, both sides of the start of year 1, the end
    // of 9999, the last second of year INT_MAX and the earliest second whose year fits tm_year.
    const std::int64_t moments[] = {0,
                                    -1,
                                    -86400,
                                    951782400,
                                    951868800,
                                    4102444800,
                                    1766412309,
                                    -62135596800,
                                    -62135596801,
                                    253402300799,
                                    67767976233532799,
                                    -67768040609740800,
                                    123456789012345};
    // Worked out in the parent, before the child points TZ at a device, so the reference does not
    // depend on the setting being tested.
    std::vector<std::pair<std::int64_t, std::tm>> expected;
    for (const std::int64_t moment : moments) {
        const std::time_t t = static_cast<std::time_t>(moment);
        std::tm fields{};
        ASSERT_NE(::gmtime_r(&t, &fields), nullptr) << moment;
        expected.emplace_back(moment, fields);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        ::setenv("TZ", "/dev/null", 1);
        // The count becomes the exit status; with 13 moments it stays well within the 8 bits a
        // status has.
        int wrong = 0;
        for (const auto& [moment, fields] : expected) {
            const sys::TLocalTime time = sys::LocalTimeAt(moment, 0);
            // tm_year + 1900 must fit an int. The sum below is reached only when this holds, so it
            // cannot overflow.
            const bool valid = fields.tm_year <= INT_MAX - 1900;
            const bool same =
                time.Valid == valid &&
                (!valid || (time.Year == fields.tm_year + 1900 && time.Month == fields.tm_mon + 1 &&
                            time.Day == fields.tm_mday && time.Hour == fields.tm_hour && time.Minute == fields.tm_min &&
                            time.Second == fields.tm_sec && time.DayOfWeek == fields.tm_wday));
            wrong += same ? 0 : 1;
        }
        ::_exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "moments told otherwise than gmtime_r tells them";
}

TEST(LinuxSystemFactsTest, VirtualMemoryFigures) {
    // Free must be strictly less than the total, since a running process has at least its own code
    // and stack mapped.
    const sys::TPlatformSystemFacts facts;
    EXPECT_GT(facts.FreeVirtualMemory(), 0u);
    EXPECT_LT(facts.FreeVirtualMemory(), facts.TotalVirtualMemory());
}

// The registry is the Wine prefix's machine hive: $WINEPREFIX, or ~/.wine when that is not set.
TEST(LinuxSystemFactsTest, RegistryIsTheWinePrefixMachineHive) {
    const TTempDirectory dir;
    const std::string prefix = (dir.Path() / "prefix").string();
    const std::string home = (dir.Path() / "home").string();
    std::filesystem::create_directories(prefix);
    std::filesystem::create_directories(home + "/.wine");
    // In the file itself the backslashes between key names are doubled. The key is spelt
    // "Software" here, while CurrentVersionKey() says "SOFTWARE", so the reads below also need a
    // lookup that ignores case.
    const std::string hive = "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n";
    dir.Write("prefix/system.reg", hive + "\"RegisteredOwner\"=\"From prefix\"\n");
    dir.Write("home/.wine/system.reg", hive + "\"RegisteredOwner\"=\"From home\"\n");
    // Carries a value that system.reg lacks, under the same key. Finding it would mean that the
    // user's hive was read too.
    dir.Write("prefix/user.reg", hive + "\"RegisteredOrganization\"=\"Not the machine hive\"\n");

    // The same object answers while the variables change, so the prefix must be looked up at each
    // read and not once at construction.
    const sys::TPlatformSystemFacts facts;
    const std::string_view key = sys::CurrentVersionKey(facts.IsNtFamily());
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Value, "From prefix");
    // The key is there and only the value is missing, which is told apart from KeyNotOpened.
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOrganization").Status, TStatus::NoValue);
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Value, "From home");
    ::setenv("WINEPREFIX", (dir.Path() / "nowhere").c_str(), 1);
    // A prefix that is set but does not exist hides ~/.wine, although HOME still points to one
    // with an owner in it.
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Status, TStatus::KeyNotOpened);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    // The hive holds only the "Windows NT" key, so the path for the other Windows family finds
    // nothing to open.
    EXPECT_EQ(facts.ReadMachineText(sys::CurrentVersionKey(false), "RegisteredOwner").Status, TStatus::KeyNotOpened);
}

// Restores the environment variables and working directory that a test changes.
class TEnvironmentGuard {
public:
    TEnvironmentGuard() : directory_(std::filesystem::current_path()) {
        for (const char* name : {"WINEPREFIX", "HOME"}) {
            if (const char* value = std::getenv(name)) {
                // Copied into a string, because the text getenv points to may not outlast the next
                // setenv.
                saved_.emplace_back(name, value);
            } else {
                // Unset is kept apart from empty, so that the destructor removes the variable
                // instead of setting it to "".
                saved_.emplace_back(name, std::nullopt);
            }
        }
    }
    ~TEnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
        std::filesystem::current_path(directory_);
    }

private:
    std::filesystem::path directory_;
    // The names point to string literals, which live as long as the program, so only the values
    // need storage.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// An empty string and nullptr are different cases: the first sets the variable to nothing, the
// second removes it.
struct TPrefixCase {
    const char* Label;
    const char* Prefix; // nullptr: WINEPREFIX not set
    const char* Home;   // nullptr: HOME not set
    bool Found;
};

// A relative prefix or home would name a hive in whatever directory the program was started from;
// Wine refuses such a prefix, and there is no registry then. Here the working directory holds a
// hive at every relative path tried.
TEST(LinuxSystemFactsTest, RelativePrefixOrHomeHasNoRegistry) {
    const TTempDirectory dir;
    const std::string hive = "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n"
                             "\"RegisteredOwner\"=\"Found\"\n";
    std::filesystem::create_directories(dir.Path() / "prefix");
    std::filesystem::create_directories(dir.Path() / ".wine");
    std::filesystem::create_directories(dir.Path() / "home/.wine");
    // One hive for each wrong turn: "prefix" and "./prefix" would reach the first, an empty prefix
    // the second, an empty home the third and "home" the last. Without them a missing file could
    // pass for a refusal.
    dir.Write("prefix/system.reg", hive);
    dir.Write("system.reg", hive);
    dir.Write(".wine/system.reg", hive);
    dir.Write("home/.wine/system.reg", hive);
    const std::string absolutePrefix = (dir.Path() / "prefix").string();
    const std::string slashedPrefix = absolutePrefix + "/";
    const std::string absoluteHome = (dir.Path() / "home").string();

    // Declared after dir and so destroyed before it: the working directory is left before it is
    // removed.
    const TEnvironmentGuard guard;
    std::filesystem::current_path(dir.Path());
    // The refused prefixes come with an absolute home that has a hive, so they also show that a
    // bad prefix does not fall back to HOME.
    const TPrefixCase cases[] = {
        {"absolute prefix", absolutePrefix.c_str(), nullptr, true},
        {"absolute prefix with trailing slash", slashedPrefix.c_str(), nullptr, true},
        {"relative prefix", "prefix", absoluteHome.c_str(), false},
        {"dot-relative prefix", "./prefix", absoluteHome.c_str(), false},
        {"empty prefix", "", absoluteHome.c_str(), false},
        {"absolute home", nullptr, absoluteHome.c_str(), true},
        {"relative home", nullptr, "home", false},
        {"empty home", nullptr, "", false},
    };
    const sys::TPlatformSystemFacts facts;
    for (const TPrefixCase& c : cases) {
        c.Prefix ? ::setenv("WINEPREFIX", c.Prefix, 1) : ::unsetenv("WINEPREFIX");
        c.Home ? ::setenv("HOME", c.Home, 1) : ::unsetenv("HOME");
        const sys::TRegistryText owner = facts.ReadMachineText(sys::CurrentVersionKey(true), "RegisteredOwner");
        EXPECT_EQ(owner.Status, c.Found ? TStatus::Text : TStatus::KeyNotOpened) << c.Label;
        EXPECT_EQ(owner.Value, c.Found ? "Found" : "") << c.Label;
        // The refusal has to happen when the path is made; a path that merely failed to open would
        // give the same status above.
        if (!c.Found) {
            EXPECT_EQ(sys::WineMachineHivePath(), "") << c.Label;
        }
    }
}

TEST(LinuxSystemFactsTest, RealFactsAreTheLinuxOnesAndNt) {
    // The cast gives nullptr if RealSystemFacts() returns another implementation of the interface.
    EXPECT_NE(dynamic_cast<const sys::TPlatformSystemFacts*>(&sys::RealSystemFacts()), nullptr);
    EXPECT_TRUE(sys::RealSystemFacts().IsNtFamily());
    EXPECT_EQ(sys::CurrentVersionKey(true), "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    EXPECT_EQ(sys::CurrentVersionKey(false), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
}

} // namespace
