// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempDirectory.h"
#include "system/WineRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using sys::TRegistryText;
using TStatus = TRegistryText::TStatus;

// Holds the hive reader to a table of hives, each with the status and text due, then to spellings
// of key lines, hives longer than one read and paths that are no readable file. Table cases run
// both from memory and from a file in reads of several sizes, against the same expectation. Most
// hives are put together from this header, the key's line and the lines under test. The key is
// asked for as SOFTWARE with single backslashes while its line has Software with doubled ones, so
// finding it takes both unescaping and ignoring case.
constexpr std::string_view Header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
constexpr std::string_view KeyLine = "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1797903716\n";
constexpr std::string_view Key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// One row of the table: the whole hive, the value name to ask for and the answer due. Value is
// empty unless Status is Text, but Text with an empty Value is an answer too, as in EmptyString,
// so both have to be compared.
struct THiveCase {
    const char* Label;
    std::string Hive;
    std::string Name;
    TStatus Status;
    std::string Value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// THiveCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const THiveCase& c, std::ostream* out) {
    *out << c.Label;
}

// Puts the lines into the key's section, between two other sections that set RegisteredOwner as
// well. A reader that ignored where the section begins or ends would answer "not this one" or "nor
// this one" instead of the expected text. The lines need no line feed at their end, since one is
// added before the next section.
std::string InKey(std::string_view lines) {
    return std::string(Header) + "[Software\\\\Classes\\\\Other] 1\n\"RegisteredOwner\"=\"not this one\"\n" +
           std::string(KeyLine) + "#time=1d9f2a1b2c3d4e5\n" + std::string(lines) +
           "\n[Software\\\\Wine] 1\n\"RegisteredOwner\"=\"nor this one\"\n";
}

// n bytes of 0x41 written as a hex list, without a trailing comma.
std::string HexRun(std::size_t n) {
    std::string run;
    for (std::size_t i = 0; i < n; ++i) {
        // The comma goes before each byte but the first, so n = 3 gives 41,41,41 and n = 0 an
        // empty string. The caller adds the comma that a continued line needs.
        run += i ? ",41" : "41";
    }
    return run;
}

// The label becomes the last part of the test's name, so labels must be unique and hold only
// letters, digits and underscores.
std::string PrintCase(const testing::TestParamInfo<THiveCase>& info) {
    return info.param.Label;
}

// Raw strings hold the hive's own escapes: \x takes at most four hex digits, so \x00410 is U+0041
// and then a 0, which reads as A0. The lengths of the limit cases count the whole line: the quoted
// name takes 17 bytes, the equals sign 1 and the value's quotes 2, 20 in all. HiveLineLimit - 20
// letters thus fill the line exactly, and HiveLineLimit - 19 make it one byte too long. A carriage
// return before the line feed does not count towards the limit.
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
    {"UnterminatedStringThenWhole", InKey("\"RegisteredOwner\"=\"broken\n\"RegisteredOwner\"=\"whole\""),
     "RegisteredOwner", TStatus::Text, "whole"},
    {"MalformedValueHoldsNoText", InKey("\"RegisteredOwner\"=str(zz):\"x\""), "RegisteredOwner", TStatus::NotText, ""},
    {"DwordWithoutDigitsHoldsNoText", InKey("\"RegisteredOwner\"=dword:"), "RegisteredOwner", TStatus::NotText, ""},
    {"UnknownDataHoldsNoText", InKey("\"RegisteredOwner\"=garbage"), "RegisteredOwner", TStatus::NotText, ""},
    {"NameWithoutEqualsSetsNothing", InKey("\"RegisteredOwner\"=\"x\"\n\"RegisteredOwner\"\n\"RegisteredOwner\" \"y\""),
     "RegisteredOwner", TStatus::Text, "x"},
    {"LaterLineReplacesEarlier", InKey("\"RegisteredOwner\"=\"first\"\n\"registeredowner\"=\"second\""),
     "RegisteredOwner", TStatus::Text, "second"},
    {"LaterMalformedLineReplacesText", InKey("\"RegisteredOwner\"=\"first\"\n\"RegisteredOwner\"=\"broken"),
     "RegisteredOwner", TStatus::NotText, ""},
    {"LaterNumberReplacesText", InKey("\"RegisteredOwner\"=\"first\"\n\"RegisteredOwner\"=dword:00000001"),
     "RegisteredOwner", TStatus::NotText, ""},
    {"UnterminatedKeyLineIsPassedOver",
     std::string(Header) + "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"CommentsInsideKey", InKey(";\"RegisteredOwner\"=\"commented\"\n#\"RegisteredOwner\"=\"also\""), "RegisteredOwner",
     TStatus::NoValue, ""},
    {"Garbage",
     std::string(Header) + "\x01\xff\xfe[[[\"\"\"=\\\\\\\n\0\0\0\n"s + std::string(KeyLine) +
         "\x80\x81\n\"RegisteredOwner\"=\"\\",
     "RegisteredOwner", TStatus::NotText, ""},
    {"HexTextEndingInAComma", InKey("\"RegisteredOwner\"=hex(1):41,00, 42,00,"), "RegisteredOwner", TStatus::Text,
     "AB"},
    {"HiveEndsInsideHexText", std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=hex(1):41,00,42,00,\\",
     "RegisteredOwner", TStatus::NotText, ""},
    {"HiveEndsInsideHexTextAfterItsLineFeed",
     std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=hex(1):41,00,42,00,\\\n", "RegisteredOwner",
     TStatus::NotText, ""},
    {"BrokenContinuationHoldsNoText", InKey("\"RegisteredOwner\"=hex(1):41,00,\\\n  zz,00"), "RegisteredOwner",
     TStatus::NotText, ""},
    // The line after a continued hex list belongs to the list, whatever it holds.
    {"ContinuationTakesTheNextLine",
     InKey("\"RegisteredOwner\"=\"kept\"\n\"Other\"=hex:00,\\\n\"RegisteredOwner\"=\"swallowed\""), "RegisteredOwner",
     TStatus::Text, "kept"},
    {"ContinuationTakesAKeyLine",
     std::string(Header) + std::string(KeyLine) +
         "\"Other\"=hex:00,\\\n[Software\\\\Other] 1\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::Text, "x"},
    // Every section of a key counts, in order, as Wine merges them.
    {"SplitKeyKeepsValuesOfBoth",
     std::string(Header) + std::string(KeyLine) + "\"RegisteredOrganization\"=\"Org\"\n[Software\\\\Other] 1\n" +
         "\"RegisteredOwner\"=\"not this one\"\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"Second\"\n",
     "RegisteredOwner", TStatus::Text, "Second"},
    {"SplitKeyFirstSectionsValueStays",
     std::string(Header) + std::string(KeyLine) + "\"RegisteredOrganization\"=\"Org\"\n[Software\\\\Other] 1\n" +
         "[software\\\\microsoft\\\\windows nt\\\\currentversion] 1\n\"RegisteredOwner\"=\"Second\"\n",
     "RegisteredOrganization", TStatus::Text, "Org"},
    {"SplitKeyLaterSectionReplaces",
     std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=\"First\"\n[Software\\\\Other] 1\n" +
         std::string(KeyLine) + "\"RegisteredOwner\"=hex:00\n",
     "RegisteredOwner", TStatus::NotText, ""},
    {"SubkeyIsAnotherKey",
     std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n" +
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Fonts] 1\n\"RegisteredOwner\"=\"font\"\n",
     "RegisteredOwner", TStatus::Text, "x"},
    {"LeadingBackslashesInKeyLine",
     std::string(Header) + "[\\\\Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::Text, "x"},
    {"KeyLineMustBeginTheLine", std::string(Header) + " " + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"SignatureMustBeginTheFile", " " + std::string(Header) + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"SignatureCutShort", "WINE REGISTRY Vers", "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"KeyLineRightAfterSignature", "WINE REGISTRY Version 2\n" + std::string(KeyLine) + "\"RegisteredOwner\"=\"x\"",
     "RegisteredOwner", TStatus::Text, "x"},
    // Lines up to the limit are read; a longer one is passed over and reading goes on after it.
    {"LineAtTheLimitIsRead", InKey("\"RegisteredOwner\"=\"" + std::string(sys::HiveLineLimit - 20, 'a') + "\""),
     "RegisteredOwner", TStatus::Text, std::string(sys::HiveLineLimit - 20, 'a')},
    {"LineAtTheLimitBeforeCrLfIsRead",
     InKey("\"RegisteredOwner\"=\"" + std::string(sys::HiveLineLimit - 20, 'a') + "\"\r"), "RegisteredOwner",
     TStatus::Text, std::string(sys::HiveLineLimit - 20, 'a')},
    {"OverlongValueLineKeepsWhatWasThere",
     InKey("\"RegisteredOwner\"=\"kept\"\n\"RegisteredOwner\"=\"" + std::string(sys::HiveLineLimit - 19, 'a') + "\""),
     "RegisteredOwner", TStatus::Text, "kept"},
    {"OverlongCommentBeforeTheKey",
     std::string(Header) + ";" + std::string(sys::HiveLineLimit + 10, 'c') + "\n" + std::string(KeyLine) +
         "\"RegisteredOwner\"=\"after\"\n",
     "RegisteredOwner", TStatus::Text, "after"},
    {"OverlongKeyLineLikeTheKeyIsAnother",
     std::string(Header) + std::string(KeyLine).substr(0, KeyLine.size() - 1) + std::string(sys::HiveLineLimit, ' ') +
         "\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::KeyNotOpened, ""},
    {"OverlongKeyLineEndsTheKey",
     std::string(Header) + std::string(KeyLine) + "[" + std::string(sys::HiveLineLimit + 1, 'k') +
         "]\n\"RegisteredOwner\"=\"x\"\n",
     "RegisteredOwner", TStatus::NoValue, ""},
    {"OverlongLineAtTheEnd",
     InKey("\"RegisteredOwner\"=\"kept\"") + "\"RegisteredOwner\"=\"" + std::string(sys::HiveLineLimit, 'z'),
     "RegisteredOwner", TStatus::Text, "kept"},
    {"OverlongContinuationLineKeepsWhatWasThere",
     InKey("\"RegisteredOwner\"=\"kept\"\n\"RegisteredOwner\"=hex(1):41,00,\\\n  " +
           std::string(sys::HiveLineLimit, '0') + ",\\\n  42,00\n\"RegisteredOrganization\"=\"Org\""),
     "RegisteredOwner", TStatus::Text, "kept"},
    {"ValueTooLongOverContinuationsKeepsWhatWasThere",
     InKey("\"RegisteredOwner\"=\"kept\"\n\"RegisteredOwner\"=hex(1):" +
           [] {
               std::string lines;
               // Runs until the listed bytes alone exceed HiveValueLimit, whatever its value: a
               // limit of 128 would give i = 0, 1 and 2, hence 192 bytes. The bound is <= so that
               // a limit divisible by 64 is passed and not just met.
               for (std::size_t i = 0; i * 64 <= sys::HiveValueLimit; ++i) {
                   // The comma and backslash at the end of the line carry the list on to the next
                   // one, so the value grows over many lines of 64 bytes each.
                   lines += HexRun(64) + ",\\\n  ";
               }
               // The last line has no backslash, so the list is properly ended and only its length
               // can be the reason for keeping the earlier value.
               return lines + "41,00";
           }()),
     "RegisteredOwner", TStatus::Text, "kept"},
};

// Holds no state of its own; it lets the two tests below share the table, so a new row is checked
// from memory and from a file without further code.
class HiveReaderTest : public testing::TestWithParam<THiveCase> {};

// Checks the parsing with no file involved. When a case fails here too, the fault lies in reading
// the text; when it fails only in the test below, it lies in how the file's pieces are joined.
TEST_P(HiveReaderTest, ReadsFromMemory) {
    const TRegistryText result = sys::ReadHiveText(GetParam().Hive, Key, GetParam().Name);
    EXPECT_EQ(result.Status, GetParam().Status);
    EXPECT_EQ(result.Value, GetParam().Value);
}

// The same whatever the reads: the reader's own, one byte at a time, sizes that put line ends and
// the signature's end at every place within a read, and reads larger than a line may be.
TEST_P(HiveReaderTest, ReadsFromFileInReadsOfAnySize) {
    const TTempDirectory dir;
    const std::string path = dir.Write("system.reg", GetParam().Hive);
    // The empty list leaves the sizes to the reader, and the byte counts checked below depend on
    // telling that pattern and the single-byte one from the rest.
    const std::vector<std::vector<std::size_t>> patterns = {
        {}, {1}, {2, 3, 5, 7, 11, 13}, {4093, 1, 64}, {sys::HiveLineLimit + 3}, {sys::MaxHiveReadSize}};
    for (const std::vector<std::size_t>& sizes : patterns) {
        // The exact byte count for hives without the signature is checked only with single-byte
        // reads. The cases it concerns are all far shorter than this bound, so none of them is
        // skipped.
        if (sizes == std::vector<std::size_t>{1} && GetParam().Hive.size() > 100000) {
            continue; // a read per byte of a large hive proves nothing more and takes long
        }
        // A new object for each pattern, so that BytesRead tells of one reading only.
        sys::THiveReadStatistics stats;
        const TRegistryText result = sys::ReadHiveFileText(path, Key, GetParam().Name, &stats, sizes);
        const std::string reads = "reads of " + testing::PrintToString(sizes);
        EXPECT_EQ(result.Status, GetParam().Status) << reads;
        EXPECT_EQ(result.Value, GetParam().Value) << reads;
        // A hive is read to its end, since a later section may still set the value; anything else
        // is given up at its first byte that differs from the signature.
        const std::string_view hive = GetParam().Hive;
        // The first line of Header without its line feed, so a hive with CR LF line ends begins
        // with it as well.
        constexpr std::string_view Signature = "WINE REGISTRY Version 2";
        if (hive.starts_with(Signature)) {
            // Holds for hives without the key too: only the end of the file shows that no later
            // section names it.
            EXPECT_EQ(stats.BytesRead, hive.size()) << reads;
        } else if (sizes == std::vector<std::size_t>{1}) {
            // With one byte per read the reader can stop exactly at the first wrong byte, which is
            // itself read, hence the + 1. NotAHive differs at offset 0 and costs 1 byte.
            // SignatureCutShort matches in all its 18 bytes, so the sum is 19 and the minimum
            // brings it back to 18; for EmptyFile it brings 1 down to 0. The four-iterator form of
            // mismatch stops at the end of the shorter range.
            const auto differs = std::mismatch(hive.begin(), hive.end(), Signature.begin(), Signature.end()).first;
            EXPECT_EQ(stats.BytesRead, std::min<std::size_t>(hive.size(), differs - hive.begin() + 1)) << reads;
        } else if (sizes.empty()) {
            // The reader's own reads cannot stop in mid-read, so the bound is one full read and
            // not the exact byte.
            EXPECT_LE(stats.BytesRead, sys::HiveReadSize) << reads;
        }
    }
}

// Each row gives two tests, named like Hives/HiveReaderTest.ReadsFromMemory/PlainString, so a
// single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Hives, HiveReaderTest, testing::ValuesIn(HiveCases), PrintCase);

// Key lines are first told apart by their plain spelling; written any other way, they are read in
// full. Each line names the key asked for or not, from memory and from a file read a byte at a time.
TEST(HiveKeyLineTest, SpellingsOfKeyNames) {
    struct TKeyCase {
        const char* Key;
        const char* Line;
        bool Names;
    };
    // The bar cases guard a cheap way of ignoring case: a backslash is 0x5C and a bar 0x7C, which
    // differ only in the bit 0x20 that also parts A from a. In \x20z the escape ends at z, no hex
    // digit, and gives a space. \x5c gives a backslash that separates like a written one, while
    // four backslashes give two and name another key. One backslash at either end is dropped, so
    // an empty key is met by a lone one. Case is ignored for ASCII letters only: ü does not match
    // Ü.
    const TKeyCase cases[] = {
        {"A|B", "[a|b]", true},
        {"A|B", R"([a\\b])", false},
        {"|B", R"([\\|b])", true},
        {"A", "[\x01]", false},
        {"A", "[]", false},
        {"", "[]", true},
        {"", R"([\\])", true},
        {"A Z", R"([a\x20z])", true},
        {"A B", R"([a\x20b])", false}, // \x takes up to four hex digits: U+020B
        {"SOFTWARE\\Microsoft", R"([Software\x5cMicrosoft])", true},
        {"SOFTWARE\\Microsoft", R"([Software\\\\Microsoft])", false},
        {"SOFTWARE\\Microsoft", R"([Software\\Microsoft\\])", true},
        {"SOFTWARE\\Microsoft", R"([Software\\Micro)", false},
        {"SOFTWARE\\Microsoft", R"([Software\\Microsofty])", false},
        {"SOFTWARE\\Microsoft", R"([Software\\Microsoft\\x])", false},
        {"SOFTWARE\\Microsoft", R"([Software\\Micrösoft])", false},
        {"Schlüssel", "[schlüssel]", true},
        {"Schlüssel", "[SCHLÜSSEL]", false},
    };
    const TTempDirectory dir;
    // No read holds more than one byte of the key line, so a spelling has to be recognised from
    // pieces.
    const std::vector<std::size_t> byteReads = {1};
    for (const TKeyCase& c : cases) {
        // Every hive sets V under its one key line, so the status alone tells whether the line was
        // taken for the key: Text if it was, KeyNotOpened if not.
        const std::string hive = std::string(Header) + c.Line + " 1\n\"V\"=\"x\"\n";
        const TStatus expected = c.Names ? TStatus::Text : TStatus::KeyNotOpened;
        EXPECT_EQ(sys::ReadHiveText(hive, c.Key, "V").Status, expected) << c.Key << " " << c.Line;
        EXPECT_EQ(sys::ReadHiveFileText(dir.Write("system.reg", hive), c.Key, "V", nullptr, byteReads).Status, expected)
            << c.Key << " " << c.Line;
    }
}

// A hive larger than one read, with the key line split across two reads and the value at the end.
TEST(HiveFileTest, FindsKeyBeyondFirstChunkAndAcrossAReadBoundary) {
    // The offset at which the key line starts. The line is 61 bytes long: from 65526 its first 10
    // bytes come before the boundary at 65536, which then falls between two backslashes of one
    // escape. 65543 puts the whole line just after that boundary, and 131071 leaves only the
    // opening bracket before the next one.
    for (std::size_t split : {65536u - 10, 65536u + 7, 2 * 65536u - 1}) {
        std::string hive(Header);
        std::string filler = "[Software\\\\Filler] 1\n\"V\"=\"" + std::string(50, 'x') + "\"\n";
        // The strict comparison leaves the hive shorter than split, so the subtraction below
        // cannot wrap round, and the line feeds then bring the key line to the exact offset.
        while (hive.size() + filler.size() < split) {
            hive += filler;
        }
        hive.append(split - hive.size(), '\n');
        // The value is longer than 65536 bytes, so its line crosses a boundary as well, and it
        // ends with the file and not with a line feed.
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
    // Opening a FIFO for reading normally blocks until someone opens it for writing, which nobody
    // does here; a reader that waited would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The content is a valid hive with the key in it, so a reader that got at it would answer
    // NoValue; KeyNotOpened shows that it was not read.
    const std::string unreadable = dir.Write("unreadable.reg", std::string(Header) + std::string(KeyLine));
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    // Root may read a file whatever its mode, so the unreadable file proves something only for
    // other users.
    const bool isRoot = ::geteuid() == 0;

    // On Linux a directory can be opened for reading and only the read fails, so this path checks
    // more than a failed open.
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
    // Without write permission, opening the file for writing would fail for any user but root.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Taken after the file is written and its mode set, so that only the two readings lie between
    // the states compared.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_EQ(sys::ReadHiveFileText(path, Key, "RegisteredOwner").Value, "x");
    // A name that is not there takes the other way out of the reader, which must leave the file
    // alone too.
    EXPECT_EQ(sys::ReadHiveFileText(path, Key, "Absent").Status, TStatus::NoValue);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    // The modification time is compared to the nanosecond, as a rewrite within the same second
    // would pass otherwise. The access time is left out because reading may change it.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // A default-made iterator marks the end of the walk, so this counts the entries: the hive must
    // be the only one, with no lock or temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
