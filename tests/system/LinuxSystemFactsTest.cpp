#include "LinuxSystemFacts.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using TStatus = sys::TRegistryText::TStatus;

TEST(LinuxSystemFactsTest, PhysicalMemoryIsMemTotal) {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    std::uint64_t kib = 0;
    while (meminfo >> label && label != "MemTotal:")
        meminfo.ignore(1 << 12, '\n');
    ASSERT_TRUE(meminfo >> kib);
    EXPECT_EQ(sys::TLinuxSystemFacts().PhysicalMemory(), kib * 1024);
}

TEST(LinuxSystemFactsTest, ComputerNameIsTheHostName) {
    char name[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    EXPECT_EQ(sys::TLinuxSystemFacts().ComputerName(), name);
}

TEST(LinuxSystemFactsTest, NowIsTheLocalTime) {
    ::setenv("TZ", "Asia/Yekaterinburg", 1); // +05:00 all year, so that local and UTC differ
    ::tzset();
    // time() may run on a coarser clock, a tick behind; read the one Now() reads.
    timespec before{}, after{};
    ::clock_gettime(CLOCK_REALTIME, &before);
    const sys::TLocalTime now = sys::TLinuxSystemFacts().Now();
    ::clock_gettime(CLOCK_REALTIME, &after);
    std::tm fields{};
    fields.tm_year = now.Year - 1900;
    fields.tm_mon = now.Month - 1;
    fields.tm_mday = now.Day;
    fields.tm_hour = now.Hour;
    fields.tm_min = now.Minute;
    fields.tm_sec = now.Second;
    fields.tm_isdst = -1;
    const std::time_t read = std::mktime(&fields);
    EXPECT_GE(read, before.tv_sec);
    EXPECT_LE(read, after.tv_sec);
    EXPECT_EQ(now.DayOfWeek, fields.tm_wday);
    EXPECT_GE(now.Millisecond, 0);
    EXPECT_LT(now.Millisecond, 1000);
}

TEST(LinuxSystemFactsTest, VirtualMemoryFigures) {
    const sys::TLinuxSystemFacts facts;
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
    const std::string hive = "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n";
    dir.Write("prefix/system.reg", hive + "\"RegisteredOwner\"=\"From prefix\"\n");
    dir.Write("home/.wine/system.reg", hive + "\"RegisteredOwner\"=\"From home\"\n");
    dir.Write("prefix/user.reg", hive + "\"RegisteredOrganization\"=\"Not the machine hive\"\n");

    const sys::TLinuxSystemFacts facts;
    const std::string_view key = sys::CurrentVersionKey(facts.IsNtFamily());
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Value, "From prefix");
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOrganization").Status, TStatus::NoValue);
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Value, "From home");
    ::setenv("WINEPREFIX", (dir.Path() / "nowhere").c_str(), 1);
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Status, TStatus::KeyNotOpened);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    EXPECT_EQ(facts.ReadMachineText(sys::CurrentVersionKey(false), "RegisteredOwner").Status, TStatus::KeyNotOpened);
}

TEST(LinuxSystemFactsTest, RealFactsAreTheLinuxOnesAndNt) {
    EXPECT_NE(dynamic_cast<const sys::TLinuxSystemFacts*>(&sys::RealSystemFacts()), nullptr);
    EXPECT_TRUE(sys::RealSystemFacts().IsNtFamily());
    EXPECT_EQ(sys::CurrentVersionKey(true), "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    EXPECT_EQ(sys::CurrentVersionKey(false), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
}

} // namespace
