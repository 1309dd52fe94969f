// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the fuzzer's starting inputs through the reader built with the normal compiler: each must
// be read without fault, the same from memory as from a file, with answers that keep their promises.
#include "system/WineRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using TStatus = sys::TRegistryText::TStatus;

// Lists the regular files of the corpus directory, whose paths serve twice: as parameters of the
// replay test, one test per file, and as a count that guards against an empty corpus. Each replay
// takes the answer from memory as its yardstick and holds the file reader to it for several read
// sizes.
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(STELVAR_HIVE_CORPUS_DIR)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // A directory is walked in no set order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

class HiveCorpusTest : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(HiveCorpusTest, ReadsConsistently) {
    std::ifstream in(GetParam(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string hive = content.str();
    // The empty name asks for the key's default value, the one a hive writes as @.
    for (const char* name : {"RegisteredOwner", "RegisteredOrganization", "CurrentBuild", ""}) {
        const auto key = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
        const sys::TRegistryText fromMemory = sys::ReadHiveText(hive, key, name);
        for (const std::vector<std::size_t>& sizes : std::vector<std::vector<std::size_t>>{{}, {1}, {3, 17, 2}}) {
            const sys::TRegistryText fromFile = sys::ReadHiveFileText(GetParam().string(), key, name, nullptr, sizes);
            EXPECT_EQ(fromMemory.Status, fromFile.Status) << name << " in reads of " << testing::PrintToString(sizes);
            EXPECT_EQ(fromMemory.Value, fromFile.Value) << name << " in reads of " << testing::PrintToString(sizes);
        }
        EXPECT_EQ(fromMemory.Value.find('\0'), std::string::npos) << name;
        if (fromMemory.Status != TStatus::Text) {
            EXPECT_TRUE(fromMemory.Value.empty()) << name;
        }
    }
}

TEST(HiveCorpusFilesTest, CorpusIsThere) {
    EXPECT_GE(CorpusFiles().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HiveCorpusTest, testing::ValuesIn(CorpusFiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                             // Other characters become underscores because GoogleTest takes only
                             // letters, digits and underscores here. The names must also stay
                             // unique: a-b.reg and a_b.reg would both give a_b.
                             std::string name = info.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

} // namespace
