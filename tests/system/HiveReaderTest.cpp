#include "TempDirectory.h"
#include "WineRegistry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using sys::TRegistryText;
using TStatus = TRegistryText::TStatus;

constexpr std::string_view Header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
constexpr std::string_view KeyLine = "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1797903716\n";
constexpr std::string_view Key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

struct THiveCase {
    const char* Label;
    std::string Hive;
    std::string Name;
    TStatus Status;
    std::string Value;
};

void PrintTo(const THiveCase& c, std::ostream* out) {
    *out << c.Label;
}

std::string InKey(std::string_view lines) {
    return std::string(Header) + "[Software\\\\Classes\\\\Other] 1\n\"RegisteredOwner\"=\"not this one\"\n" +
           std::string(KeyLine) + "#time=1d9f2a1b2c3d4e5\n" + std::string(lines) +
           "\n[Software\\\\Wine] 1\n\"RegisteredOwner\"=\"nor this one\"\n";
}

std::string PrintCase(const testing::TestParamInfo<THiveCase>& info) {
    return info.param.Label;
}

const THiveCase HiveCases[] = {
    {"EmptyFile", "", "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"NotAHive", "REGEDIT4\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n", "RegisteredOwner",
     TStatus::KeyNotOpened, ""},
    {"NoKey", std::string(Header) + "[Software\\\\Wine] 1\n\"RegisteredOwner\"=\"x\"\n", "RegisteredOwner",
     TStatus::KeyNotOpened, ""},
    {"KeyWithoutValue", InKey("\"CurrentBuild\"=\"19045\""), "RegisteredOwner", TStatus::NoValue, ""},
    {"EmptyKeyAtEnd", std::string(Header) + std::string(KeyLine), "RegisteredOwner", TStatus::NoValue, ""},
    {"PlainString", InKey("\"RegisteredOwner\"=\"Ann Smith\""), "RegisteredOwner", TStatus::Text, "Ann Smith"},
    {"EmptyString", InKey("\"RegisteredOrganization\"=\"\""), "RegisteredOrganization", TStatus::Text, ""},
    {"ExpandableUnexpanded", InKey("\"RegisteredOwner\"=str(2):\"%USERNAME%\\\\x\""), "RegisteredOwner", TStatus::Text,
     "%USERNAME%\\x"},
    {"Escapes", InKey(R"("RegisteredOwner"="a\"b\\c\td\ne\rf\x41\101")"), "RegisteredOwner", TStatus::Text,
     "a\"b\\c\td\ne\rfAA"},
    {"CyrillicThroughHexEscapes", InKey(R"("RegisteredOwner"="\x418\x432\x430\x43d & Co")"), "RegisteredOwner",
     TStatus::Text, "Иван & Co"},
    {"HexEscapeStopsAfterFourDigits", InKey(R"("RegisteredOwner"="\x00410")"), "RegisteredOwner", TStatus::Text, "A0"},
    {"SurrogatePair", InKey(R"("RegisteredOwner"="\xd83d\xde00!")"), "RegisteredOwner", TStatus::Text,
     "\xF0\x9F\x98\x80!"},
    {"LoneSurrogate", InKey(R"("RegisteredOwner"="\xd83d!")"), "RegisteredOwner", TStatus::Text, "\xEF\xBF\xBD!"},
    {"RawUtf8", InKey("\"RegisteredOwner\"=\"Ольга\""), "RegisteredOwner", TStatus::Text, "Ольга"},
    {"UpToFirstNul", InKey(R"("RegisteredOwner"="shown\0hidden")"), "RegisteredOwner", TStatus::Text, "shown"},
    {"CrLfLineEnds",
     "WINE REGISTRY Version 2\r\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\r\n"
     "\"RegisteredOwner\"=\"Ann\"\r\n\"RegisteredOrganization\"=\"Org\"\r\n",
     "RegisteredOwner", TStatus::Text, "Ann"},
    {"KeyCaseInsensitive",
     std::string(Header) + "[software\\\\MICROSOFT\\\\windows nt\\\\currentVERSION] 1\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::Text, "x"},
    {"ValueNameCaseInsensitive", InKey("\"registeredowner\"=\"x\""), "RegisteredOwner", TStatus::Text, "x"},
    {"KeyWithTrailingBackslash",
     std::string(Header) + "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\] 1\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::Text, "x"},
    {"LongerKeyIsAnother",
     std::string(Header) +
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Fonts] 1\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"EscapedKeyName",
     std::string(Header) + "[Software\\\\Microsoft\\\\Windows\\x20NT\\\\CurrentVersion] 1\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::Text, "x"},
    {"DwordNotText", InKey("\"RegisteredOwner\"=dword:0000000a"), "RegisteredOwner", TStatus::NotText, ""},
    {"BinaryNotText", InKey("\"RegisteredOwner\"=hex:41,00,42,00"), "RegisteredOwner", TStatus::NotText, ""},
    {"MultiStringNotText", InKey(R"("RegisteredOwner"=str(7):"a\0b\0")"), "RegisteredOwner", TStatus::NotText, ""},
    {"QwordNotText", InKey("\"RegisteredOwner\"=hex(b):01,00,00,00,00,00,00,00"), "RegisteredOwner", TStatus::NotText,
     ""},
    {"TextWrittenAsHexWithContinuations",
     InKey("\"RegisteredOwner\"=hex(2):49,00,67,00,\\\n  6e,00,61,00,\\\n  74,00,00,00,41,00"), "RegisteredOwner",
     TStatus::Text, "Ignat"},
    {"BinaryContinuationNotMistakenForValues",
     InKey("\"DigitalProductId\"=hex:a4,00,00,00,\\\n  22,00\n\"RegisteredOwner\"=\"after\""), "RegisteredOwner",
     TStatus::Text, "after"},
    {"DefaultValue", InKey("@=\"default\"\n\"RegisteredOwner\"=\"x\""), "", TStatus::Text, "default"},
    {"UnterminatedStringIsPassedOver", InKey("\"RegisteredOwner\"=\"broken\n\"RegisteredOwner\"=\"whole\""),
     "RegisteredOwner", TStatus::Text, "whole"},
    {"MalformedValueOnlyGivesNoValue", InKey("\"RegisteredOwner\"=str(zz):\"x\"\n\"RegisteredOwner\"=dword:"),
     "RegisteredOwner", TStatus::NoValue, ""},
    {"UnterminatedKeyLineIsPassedOver",
     std::string(Header) + "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"CommentsInsideKey", InKey(";\"RegisteredOwner\"=\"commented\"\n#\"RegisteredOwner\"=\"also\""), "RegisteredOwner",
     TStatus::NoValue, ""},
    {"Garbage",
     std::string(Header) + "\x01\xff\xfe[[[\"\"\"=\\\\\\\n\0\0\0\n"s + std::string(KeyLine) +
         "\x80\x81\n\"RegisteredOwner\"=\"\\",
     "RegisteredOwner", TStatus::NoValue, ""},
    {"TruncatedInsideHexText", std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=hex(1):41,00,42,00,\\",
     "RegisteredOwner", TStatus::Text, "AB"},
};

class HiveReaderTest : public testing::TestWithParam<THiveCase> {};

TEST_P(HiveReaderTest, ReadsFromMemory) {
    const TRegistryText result = sys::ReadHiveText(GetParam().Hive, Key, GetParam().Name);
    EXPECT_EQ(result.Status, GetParam().Status);
    EXPECT_EQ(result.Value, GetParam().Value);
}

TEST_P(HiveReaderTest, ReadsFromFile) {
    const TTempDirectory dir;
    const TRegistryText result = sys::ReadHiveFileText(dir.Write("system.reg", GetParam().Hive), Key, GetParam().Name);
    EXPECT_EQ(result.Status, GetParam().Status);
    EXPECT_EQ(result.Value, GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Hives, HiveReaderTest, testing::ValuesIn(HiveCases), PrintCase);

// A hive larger than one read, with the key line split across two reads and the value at the end.
TEST(HiveFileTest, FindsKeyBeyondFirstChunkAndAcrossAReadBoundary) {
    for (std::size_t split : {65536u - 10, 65536u + 7, 2 * 65536u - 1}) {
        std::string hive(Header);
        std::string filler = "[Software\\\\Filler] 1\n\"V\"=\"" + std::string(50, 'x') + "\"\n";
        while (hive.size() + filler.size() < split)
            hive += filler;
        hive.append(split - hive.size(), '\n');
        hive += std::string(KeyLine) + "\"RegisteredOwner\"=\"" + std::string(70000, 'o') + "\"";
        const TTempDirectory dir;
        const TRegistryText result = sys::ReadHiveFileText(dir.Write("system.reg", hive), Key, "RegisteredOwner");
        EXPECT_EQ(result.Status, TStatus::Text) << split;
        EXPECT_EQ(result.Value, std::string(70000, 'o')) << split;
    }
}

TEST(HiveFileTest, WhatIsNotAReadableFileCannotBeOpened) {
    const TTempDirectory dir;
    const std::string fifo = (dir.Path() / "fifo.reg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = dir.Write("unreadable.reg", std::string(Header) + std::string(KeyLine));
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    const bool isRoot = ::geteuid() == 0;

    for (const std::string& path : {std::string(), (dir.Path() / "missing.reg").string(), dir.Path().string(), fifo}) {
        const TRegistryText result = sys::ReadHiveFileText(path, Key, "RegisteredOwner");
        EXPECT_EQ(result.Status, TStatus::KeyNotOpened) << path;
    }
    if (!isRoot) {
        EXPECT_EQ(sys::ReadHiveFileText(unreadable, Key, "RegisteredOwner").Status, TStatus::KeyNotOpened);
    }
}

TEST(HiveFileTest, ReadingLeavesTheFileUntouched) {
    const TTempDirectory dir;
    const std::string hive = std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n";
    const std::string path = dir.Write("system.reg", hive);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_EQ(sys::ReadHiveFileText(path, Key, "RegisteredOwner").Value, "x");
    EXPECT_EQ(sys::ReadHiveFileText(path, Key, "Absent").Status, TStatus::NoValue);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
