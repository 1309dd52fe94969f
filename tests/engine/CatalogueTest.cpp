// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Catalogue.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::SignCount;
using engine::TraitCount;

// Signs do not cancel here: column 9 gives 148, against 88 from ColumnSum, so its positive weights
// total 118 and its negative ones -30. Both arguments of Weight count from 1, and its at() throws
// on a number outside the table.
int AbsoluteColumnSum(int sign) {
    int sum = 0;
    for (int trait = 1; trait <= TraitCount; ++trait) {
        sum += std::abs(enginetest::Weight(trait, sign));
    }
    return sum;
}

int ColumnSum(int sign) {
    int sum = 0;
    for (int trait = 1; trait <= TraitCount; ++trait) {
        sum += enginetest::Weight(trait, sign);
    }
    return sum;
}

TEST(Catalogue, EveryMaximumIsTheAbsoluteSumOfItsColumn) {
    for (int sign = 1; sign <= SignCount; ++sign) {
        EXPECT_EQ(AbsoluteColumnSum(sign), enginetest::SignMaximumOf(sign)) << engine::SignName(sign);
    }
    // Fixed figures catch a weight and its maximum being changed together, which the loop above
    // would accept.
    EXPECT_EQ(AbsoluteColumnSum(5), 112);
    EXPECT_EQ(AbsoluteColumnSum(9), 148);
}

// Column 12 is checked by itself and left out of the loop, as its -4 would otherwise become the
// lowest sum.
TEST(Catalogue, OnlyPiscesColumnAddsUpToANegativeNumber) {
    EXPECT_EQ(ColumnSum(12), -4);
    // Seeding both ends from column 1 keeps a made-up starting value from passing as a real sum.
    int lowest = ColumnSum(1);
    int highest = lowest;
    for (int sign = 1; sign < 12; ++sign) {
        EXPECT_GT(ColumnSum(sign), 0) << engine::SignName(sign);
        lowest = std::min(lowest, ColumnSum(sign));
        highest = std::max(highest, ColumnSum(sign));
    }
    EXPECT_EQ(lowest, 24);
    EXPECT_EQ(ColumnSum(3), 24);
    EXPECT_EQ(highest, 88);
    EXPECT_EQ(ColumnSum(9), 88);
}

// Both bounds are inclusive. The message gives trait/sign, so a failure names the exact cell.
TEST(Catalogue, WeightsLieWithinTheirRange) {
    for (int trait = 1; trait <= TraitCount; ++trait) {
        for (int sign = 1; sign <= SignCount; ++sign) {
            EXPECT_GE(enginetest::Weight(trait, sign), -8) << trait << "/" << sign;
            EXPECT_LE(enginetest::Weight(trait, sign), 9) << trait << "/" << sign;
        }
    }
}

// A set makes the order in which the expected signs are listed irrelevant.
struct TTouchedSigns {
    int Trait;
    std::set<int> Signs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// otherwise failures show a raw byte dump.
void PrintTo(const TTouchedSigns& touched, std::ostream* out) {
    *out << "trait " << touched.Trait;
}

class CatalogueTrait : public testing::TestWithParam<TTouchedSigns> {};

// A negative weight counts as touching, only zero does not. Comparing whole sets fails on a
// missing sign as well as on an extra one.
TEST_P(CatalogueTrait, TouchesOnlyItsSigns) {
    std::set<int> touched;
    for (int sign = 1; sign <= SignCount; ++sign) {
        if (enginetest::Weight(GetParam().Trait, sign) != 0) {
            touched.insert(sign);
        }
    }
    EXPECT_EQ(touched, GetParam().Signs);
}

// The generated names, Trait26 and Trait21, must be unique within the suite, so a trait can be
// listed only once.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueTrait,
                         testing::Values(TTouchedSigns{26, {3, 9, 11}}, TTouchedSigns{21, {6, 9, 11, 12}}),
                         [](const auto& info) { return "Trait" + std::to_string(info.param.Trait); });

// The ends of each table, where an off-by-one in numbering shows.
struct TNumberedText {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Label;
    // SignName and TraitCaption share this signature, which lets one test body serve both tables.
    std::string_view (*Lookup)(int);
    int Number;
    std::string_view Text;
};

void PrintTo(const TNumberedText& numbered, std::ostream* out) {
    *out << numbered.Label;
}

class CatalogueNumbering : public testing::TestWithParam<TNumberedText> {};

TEST_P(CatalogueNumbering, NumberGivesItsText) {
    EXPECT_EQ(GetParam().Lookup(GetParam().Number), GetParam().Text);
}

// Numbers just outside each table, 0 and 13 for signs, 0 and 28 for traits, must give empty text
// instead of a neighbour's entry or a failure.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueNumbering,
    testing::Values(TNumberedText{"FirstSign", engine::SignName, 1, "Овен"},
                    TNumberedText{"LastSign", engine::SignName, 12, "Рыбы"},
                    TNumberedText{"SignBeforeFirst", engine::SignName, 0, ""},
                    TNumberedText{"SignAfterLast", engine::SignName, 13, ""},
                    TNumberedText{"FirstTrait", engine::TraitCaption, 1, "Новаторство, отсутствие консерватизма"},
                    TNumberedText{"LastTrait", engine::TraitCaption, 27, "Исполнительность, ответственность"},
                    TNumberedText{"TraitBeforeFirst", engine::TraitCaption, 0, ""},
                    TNumberedText{"TraitAfterLast", engine::TraitCaption, 28, ""},
                    TNumberedText{"NegativeTrait", engine::TraitCaption, -1, ""}),
    [](const auto& info) { return std::string(info.param.Label); });

// Weight(27, 12) reads row 26, column 11 counted from 0, so a shifted row or column shows at one
// of these corners.
TEST(Catalogue, TablesCornersHoldTheirValues) {
    EXPECT_EQ(enginetest::Weight(1, 1), 7);
    EXPECT_EQ(enginetest::Weight(27, 12), -4);
    EXPECT_EQ(enginetest::SignMaximumOf(1), 132);
    EXPECT_EQ(enginetest::SignMaximumOf(12), 92);
}

// A set drops repeats, so two signs sharing a name would leave 11 entries. Looking up a sign's
// number by its name relies on this.
TEST(Catalogue, NamesAndCaptionsAreDistinct) {
    std::set<std::string_view> names;
    for (int sign = 1; sign <= SignCount; ++sign) {
        names.insert(engine::SignName(sign));
    }
    EXPECT_EQ(names.size(), 12u);
    std::set<std::string_view> captions;
    for (int trait = 1; trait <= TraitCount; ++trait) {
        captions.insert(engine::TraitCaption(trait));
    }
    EXPECT_EQ(captions.size(), 27u);
}

} // namespace
