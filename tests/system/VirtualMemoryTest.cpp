// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualMemory.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for this, while Clang answers through __has_feature. That test sits in an
// #if of its own because a compiler without __has_feature could not parse it on the same line.
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// Maps is text in the form of /proc/self/maps, Limit the address at which counting stops, and
// Mapped the bytes expected below it.
struct TMapsCase {
    const char* Label;
    const char* Maps;
    std::uint64_t Limit;
    std::uint64_t Mapped;
};

void PrintTo(const TMapsCase& c, std::ostream* out) {
    *out << c.Label;
}

class MappedBytesTest : public testing::TestWithParam<TMapsCase> {};

TEST_P(MappedBytesTest, CountsRangesBelowLimit) {
    EXPECT_EQ(sys::MappedBytesBelow(GetParam().Maps, GetParam().Limit), GetParam().Mapped);
}

// Ends are exclusive: 00400000-00452000 is 0x52000 bytes. In ClippedAtLimit, f000-12000 counts
// only up to 0x10000, which is 0x1000, and the range above counts nothing. The vsyscall page lies
// below the limit given and must still be left out. Among the malformed lines, one range runs
// backwards and one has no end, so only 1000-2000 counts.
INSTANTIATE_TEST_SUITE_P(
    Maps, MappedBytesTest,
    testing::Values(
        TMapsCase{"Empty", "", 1u << 30, 0},
        TMapsCase{"TwoRanges",
                  "00400000-00452000 r-xp 00000000 08:02 173521 /usr/bin/x\n"
                  "7ffd0000-7ffd2000 rw-p 00000000 00:00 0 [stack]\n",
                  0xffffffffull, 0x52000 + 0x2000},
        TMapsCase{"ReservationCounted", "10000-20000 ---p 00000000 00:00 0\n", 1u << 30, 0x10000},
        TMapsCase{"VsyscallNotCounted",
                  "10000-11000 rw-p 00000000 00:00 0\nffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0 "
                  "[vsyscall]\n",
                  ~0ull, 0x1000},
        TMapsCase{"ClippedAtLimit", "f000-12000 rw-p 0 0 0\n20000-30000 rw-p 0 0 0", 0x10000, 0x1000},
        TMapsCase{"MalformedLinesIgnored", "garbage\n5000-4000 rw-p\n-\n1000-2000 rw-p\n3000\n", 1u << 30, 0x1000}),
    [](const testing::TestParamInfo<TMapsCase>& info) { return info.param.Label; });

TEST(VirtualMemoryTest, TotalIsTheArchitecturesUserAddressSpace) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
    // A limit set from outside would be the total instead of the architecture's size.
    if (limit.rlim_cur != RLIM_INFINITY) {
        GTEST_SKIP() << "RLIMIT_AS is set for the tests";
    }
#if defined(__x86_64__)
    // 128 TiB, the lower half of a 48-bit address space, less its last page of 4096 bytes.
    EXPECT_EQ(sys::UserAddressSpaceSize(), (std::uint64_t{1} << 47) - 4096);
#else
    EXPECT_GT(sys::UserAddressSpaceSize(), 0u);
#endif
}

// The limit is set in a child so that the test process keeps its own address space.
TEST(VirtualMemoryTest, SmallerRlimitAsIsTheTotal) {
    if (UnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory, far beyond any address-space limit, "
                        "and cannot allocate under one";
    }
    // 3 GiB, which leaves room for the 1 GiB mapping below beside what the process already has.
    constexpr std::uint64_t Limit = std::uint64_t{3} << 30;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Soft and hard limit alike. Each way to fail has an exit status of its own, from 1 to 4,
        // which the parent's last check shows.
        rlimit limit{Limit, Limit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            ::_exit(2);
        }
        if (sys::UserAddressSpaceSize() != Limit) {
            ::_exit(1);
        }
        // Mappings count against the limit wherever they lie, even far above it.
        const std::uint64_t before = sys::FreeAddressSpace();
        constexpr std::uint64_t Size = std::uint64_t{1} << 30;
        // PROT_NONE and MAP_NORESERVE take address space without using memory, and the limit
        // counts address space.
        void* reserved = ::mmap(nullptr, Size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED) {
            ::_exit(3);
        }
        const std::uint64_t during = sys::FreeAddressSpace();
        // Free space must have dropped by 1 GiB, or by up to 16 MiB less. Size is added to one
        // side rather than subtracted from the other, because an unsigned difference could wrap
        // round.
        const bool shrank = during + Size <= before + (std::uint64_t{16} << 20) && during + Size >= before;
        ::_exit(before < Limit && shrank ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(VirtualMemoryTest, FreeShrinksByWhatIsReserved) {
    constexpr std::uint64_t Size = std::uint64_t{1} << 30;
    constexpr std::uint64_t Slack = std::uint64_t{16} << 20; // what the test's own allocations may map meanwhile
    const std::uint64_t before = sys::FreeAddressSpace();
    EXPECT_LT(before, sys::UserAddressSpaceSize());
    void* reserved = ::mmap(nullptr, Size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    const std::uint64_t during = sys::FreeAddressSpace();
    ::munmap(reserved, Size);
    const std::uint64_t after = sys::FreeAddressSpace();
    // The first two bounds hold the drop to 1 GiB give or take 16 MiB; the third requires that
    // munmap gave the space back.
    EXPECT_LE(during + Size, before + Slack);
    EXPECT_GE(during + Size + Slack, before);
    EXPECT_GE(after + Slack, during + Size);
}

} // namespace
