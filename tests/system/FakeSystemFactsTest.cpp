// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeSystemFacts.h"

#include <gtest/gtest.h>

namespace {

using TStatus = sys::TRegistryText::TStatus;

// Key and value names match whatever their case, and a leading backslash on the key is ignored. A
// key that is absent, a value that is absent and a value that is not text each give a status of
// their own.
TEST(FakeSystemFactsTest, RegistryAnswersLikeTheRealOne) {
    sys::FakeSystemFacts facts;
    const std::string_view key = sys::CurrentVersionKey(true);
    EXPECT_EQ(facts.ReadMachineText(key, "RegisteredOwner").Status, TStatus::KeyNotOpened);

    facts.SetText("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner", "Ann & Co");
    facts.Registry["SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"]["Binary"] = {TStatus::NotText, {}};
    for (std::string_view asked : {key, std::string_view("\\software\\microsoft\\windows nt\\currentversion")}) {
        EXPECT_EQ(facts.ReadMachineText(asked, "registeredowner").Value, "Ann & Co");
        EXPECT_EQ(facts.ReadMachineText(asked, "RegisteredOrganization").Status, TStatus::NoValue);
        EXPECT_EQ(facts.ReadMachineText(asked, "Binary").Status, TStatus::NotText);
    }
    EXPECT_EQ(facts.ReadMachineText(sys::CurrentVersionKey(false), "RegisteredOwner").Status, TStatus::KeyNotOpened);
    // Failed reads count too: one before the key exists, three for each of the two spellings, and
    // one for the other key make 8.
    EXPECT_EQ(facts.RegistryReads, 8);
}

TEST(FakeSystemFactsTest, CountsEveryRead) {
    sys::FakeSystemFacts facts;
    // More than 32 bits can hold: cut to 32 bits, it would come back as 705032704.
    facts.Physical = 5000000000;
    facts.Name.clear();
    EXPECT_EQ(facts.PhysicalMemory(), 5000000000u);
    facts.TotalVirtualMemory();
    facts.FreeVirtualMemory();
    EXPECT_EQ(facts.ComputerName(), "");
    facts.Now();
    // The three memory queries share one counter.
    EXPECT_EQ(facts.MemoryReads, 3);
    EXPECT_EQ(facts.NameReads, 1);
    EXPECT_EQ(facts.TimeReads, 1);
}

} // namespace
