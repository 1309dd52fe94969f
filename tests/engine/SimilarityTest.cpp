// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Similarity.h"
#include "EngineTestSupport.h"
#include "fast/FastPaths.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using enginetest::Complement;
using enginetest::Rows;
using enginetest::Ticked;
using TRanking = std::vector<std::pair<std::string, int>>;

// Label becomes part of the test's name, so it may hold only letters, digits and underscores.
// Expected lists the rows from the highest rank down, with equal figures in the exact order the
// sort must leave.
struct TRankingCase {
    const char* Label;
    engine::TTraitAnswers Answers;
    TRanking Expected;
};

void PrintTo(const TRankingCase& rankingCase, std::ostream* out) {
    *out << rankingCase.Label;
}

// Copies each name into a string, so comparisons of rankings go by letters and not by where the
// name is stored. The percentage text is left out and has to be checked separately.
TRanking RankingOf(const engine::TRankedResult& result) {
    TRanking ranking;
    for (const engine::TSignResult& row : result) {
        ranking.emplace_back(std::string(row.Name), row.Percentage);
    }
    return ranking;
}

engine::TTraitAnswers Everything() {
    return Complement(Ticked({}));
}

// The first two cases have opposite answers and opposite figures, but not simply reversed ties:
// Овен and Стрелец change places between them, while Весы stays ahead of Козерог in both. Keep the
// order of equal figures exactly as listed when editing; it is part of what is tested.
const TRankingCase RankingCases[] = {
    {"NothingTicked",
     Ticked({}),
     {{"Рыбы", 4},
      {"Весы", -41},
      {"Козерог", -41},
      {"Близнецы", -46},
      {"Дева", -47},
      {"Телец", -51},
      {"Рак", -56},
      {"Овен", -59},
      {"Стрелец", -59},
      {"Водолей", -66},
      {"Лев", -68},
      {"Скорпион", -98}}},
    {"EverythingTicked",
     Everything(),
     {{"Скорпион", 98},
      {"Лев", 68},
      {"Водолей", 66},
      {"Стрелец", 59},
      {"Овен", 59},
      {"Рак", 56},
      {"Телец", 51},
      {"Дева", 47},
      {"Близнецы", 46},
      {"Весы", 41},
      {"Козерог", 41},
      {"Рыбы", -4}}},
    {"OnlyTrait1",
     Ticked({1}),
     {{"Рыбы", 2},
      {"Близнецы", -27},
      {"Дева", -39},
      {"Весы", -41},
      {"Овен", -48},
      {"Стрелец", -53},
      {"Козерог", -54},
      {"Водолей", -58},
      {"Телец", -58},
      {"Лев", -62},
      {"Рак", -74},
      {"Скорпион", -90}}},
    {"OnlyTrait7",
     Ticked({7}),
     {{"Рыбы", -9},
      {"Весы", -29},
      {"Козерог", -29},
      {"Рак", -33},
      {"Близнецы", -46},
      {"Дева", -47},
      {"Овен", -48},
      {"Стрелец", -50},
      {"Телец", -51},
      {"Лев", -55},
      {"Водолей", -56},
      {"Скорпион", -82}}},
    {"Traits1And3And7",
     Ticked({1, 3, 7}),
     {{"Рыбы", -17},
      {"Близнецы", -27},
      {"Овен", -27},
      {"Козерог", -29},
      {"Стрелец", -34},
      {"Весы", -35},
      {"Лев", -38},
      {"Водолей", -39},
      {"Дева", -39},
      {"Телец", -46},
      {"Рак", -52},
      {"Скорпион", -58}}},
    {"EveryTraitForPisces",
     Ticked({8, 12, 13, 14, 16, 17, 20, 22, 23, 25}),
     {{"Рыбы", 100},
      {"Весы", 59},
      {"Рак", 26},
      {"Телец", -4},
      {"Дева", -24},
      {"Водолей", -31},
      {"Близнецы", -35},
      {"Козерог", -51},
      {"Скорпион", -52},
      {"Стрелец", -55},
      {"Лев", -55},
      {"Овен", -70}}},
};

class SimilarityRanking : public testing::TestWithParam<TRankingCase> {};

TEST_P(SimilarityRanking, RanksAsExpected) {
    const engine::TRankedResult result = engine::CalculateSimilarity(GetParam().Answers);
    EXPECT_EQ(RankingOf(result), GetParam().Expected);
    // The ranking compared above carries no texts, so each row's text is checked against its own
    // figure here.
    for (const engine::TSignResult& row : result) {
        EXPECT_EQ(row.PercentageText, std::to_string(row.Percentage)) << row.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Similarity, SimilarityRanking, testing::ValuesIn(RankingCases),
                         [](const auto& info) { return std::string(info.param.Label); });

TRanking StableSorted(TRanking ranking) {
    // The strict comparison treats equal figures as equivalent, so they keep the order they came
    // in.
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranking;
}

// The expected orders among equal figures are ones that only the exact exchange sort leaves: a stable
// sort of the catalogue order, forwards or backwards, gets some of them wrong.
TEST(Similarity, TieOrderIsNotAStableSortsOrder) {
    // Each counter needs just one case whose order the stable sort misses. The first two cases
    // already ensure that: they list Овен and Стрелец, tied in both, in opposite orders, and a
    // single starting order can reproduce only one of them.
    int forwardsMismatches = 0;
    int backwardsMismatches = 0;
    for (const TRankingCase& rankingCase : RankingCases) {
        TRanking byCatalogue;
        for (int sign = 1; sign <= engine::SignCount; ++sign) {
            const auto& expected = rankingCase.Expected;
            // Rebuilds the catalogue order from the expected rows, so the stable sort starts with
            // the same figures and only the order of ties can differ.
            const auto found = std::find_if(expected.begin(), expected.end(),
                                            [&](const auto& row) { return row.first == engine::SignName(sign); });
            ASSERT_NE(found, expected.end()) << rankingCase.Label;
            byCatalogue.push_back(*found);
        }
        forwardsMismatches += StableSorted(byCatalogue) != rankingCase.Expected;
        // The reversed iterators build a copy in backwards catalogue order. The comparison adds 1
        // for a mismatch and 0 for a match.
        backwardsMismatches += StableSorted(TRanking(byCatalogue.rbegin(), byCatalogue.rend())) != rankingCase.Expected;
    }
    EXPECT_GT(forwardsMismatches, 0);
    EXPECT_GT(backwardsMismatches, 0);
}

TEST(Similarity, TicksOfTheComplementNegateEveryFigure) {
    enginetest::TAnswerGenerator generator(20240611u);
    for (int round = 0; round < 3000; ++round) {
        const engine::TTraitAnswers answers = generator.Next();
        const auto figures = enginetest::FiguresBySign(engine::CalculateSimilarity(answers));
        const auto opposite = enginetest::FiguresBySign(engine::CalculateSimilarity(Complement(answers)));
        for (int sign = 0; sign < engine::SignCount; ++sign) {
            ASSERT_EQ(opposite[sign], -figures[sign]) << "round " << round << ", " << engine::SignName(sign + 1);
        }
    }
}

TEST(Similarity, EveryResultRanksEachSignOnceInDescendingOrder) {
    enginetest::TAnswerGenerator generator(7u);
    for (int round = 0; round < 3000; ++round) {
        const engine::TRankedResult result = engine::CalculateSimilarity(generator.Next());
        // Collects sign numbers across the ranking; a sign that appeared twice would leave fewer
        // than twelve in the set. 0 is excluded separately below because it would otherwise count
        // as one of the twelve.
        std::set<int> signs;
        for (std::size_t position = 0; position < result.size(); ++position) {
            const engine::TSignResult& row = result[position];
            signs.insert(enginetest::SignNumberOf(row.Name));
            ASSERT_GE(row.Percentage, -100) << "round " << round;
            ASSERT_LE(row.Percentage, 100) << "round " << round;
            ASSERT_EQ(row.PercentageText, std::to_string(row.Percentage)) << "round " << round;
            // The first row has no predecessor, and position is unsigned, so position - 1 would
            // wrap round to a huge index.
            if (position > 0) {
                ASSERT_LE(row.Percentage, result[position - 1].Percentage) << "round " << round;
            }
        }
        ASSERT_EQ(signs.size(), 12u) << "round " << round;
        ASSERT_EQ(signs.count(0), 0u) << "round " << round;
    }
}

// The procedure written out step by step, from the catalogue's access functions alone: sum the weights
// (an unticked trait subtracts), form the quotient and then the product in 64-bit-significand floating
// point rounded to nearest-even, exchange-sort, write the digits. It shares no code with the engine
// beyond the catalogue, and every way of calculating, the plain one included, must agree with it.
TRanking ProcedureWrittenOut(const engine::TTraitAnswers& answers) {
    TRanking rows;
    for (int sign = 1; sign <= engine::SignCount; ++sign) {
        int score = 0;
        for (int trait = 1; trait <= engine::TraitCount; ++trait) {
            // Traits and signs are numbered from 1 in the catalogue functions, while the answers
            // are indexed from 0.
            score += answers[trait - 1] ? enginetest::Weight(trait, sign) : -enginetest::Weight(trait, sign);
        }
        // The quotient is formed first and multiplied afterwards. Both steps round, so multiplying
        // first could land on the other side of a tie.
        const long double figure =
            static_cast<long double>(score) / static_cast<long double>(enginetest::SignMaximumOf(sign)) * 100.0L;
        rows.emplace_back(std::string(engine::SignName(sign)), static_cast<int>(std::nearbyintl(figure)));
    }
    // Each pass carries the lowest remaining figure to row i, then the next pass leaves that row
    // alone.
    for (int i = engine::SignCount; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            // Equal rows are exchanged too, and this >= decides the order of ties. Rows A, B, C
            // all at 1 end as C, B, A. With C at 0 instead, the first pass gives B, A, C and the
            // second swaps back to A, B, C. The order of ties thus depends on the other figures as
            // well, and a plain > would change it.
            if (rows[j].second >= rows[j - 1].second) {
                std::swap(rows[j], rows[j - 1]);
            }
        }
    }
    return rows;
}

// Each way of calculating, and the one that CalculateSimilarity chooses on this processor.
struct TCalculationPath {
    const char* Label;
    engine::TRankedResult (*Calculate)(const engine::TTraitAnswers&);
    // Has to be asked before Calculate is called; a path may need instructions that the processor
    // lacks.
    bool (*Available)();
};

void PrintTo(const TCalculationPath& path, std::ostream* out) {
    *out << path.Label;
}

// Gives the paths without processor requirements the same kind of check as the others, so the
// tests need no special case for them.
bool Always() {
    return true;
}

const TCalculationPath PlainPath{"Plain", engine::CalculatePlainly, Always};
const TCalculationPath ChosenPath{"Chosen", engine::CalculateSimilarity, Always};
const TCalculationPath TablesPath{"Tables", engine::fast::CalculateWithTables, Always};
// Used without an architecture guard, so both functions must exist in every build; whether the
// path can run is decided only when the test runs.
const TCalculationPath Sse41Path{"Sse41", engine::fast::CalculateWithSse41, engine::fast::ProcessorHasSse41};

class SimilarityPath : public testing::TestWithParam<TCalculationPath> {};

TEST_P(SimilarityPath, AgreesWithTheProcedureWrittenOut) {
    const TCalculationPath& path = GetParam();
    if (!path.Available()) {
        GTEST_SKIP() << "this processor cannot take this path";
    }
    // Every path draws from the same seed, so a round number in a failure can be compared between
    // paths.
    enginetest::TAnswerGenerator generator(31337u);
    for (int round = 0; round < 200000; ++round) {
        const engine::TTraitAnswers answers = generator.Next();
        const engine::TRankedResult result = path.Calculate(answers);
        ASSERT_EQ(RankingOf(result), ProcedureWrittenOut(answers)) << "round " << round;
        for (const engine::TSignResult& row : result) {
            // RankingOf drops the texts, so they need this check of their own.
            ASSERT_EQ(row.PercentageText, std::to_string(row.Percentage)) << "round " << round;
        }
    }
}

TEST_P(SimilarityPath, RanksTheTieAndHalfCases) {
    const TCalculationPath& path = GetParam();
    if (!path.Available()) {
        GTEST_SKIP() << "this processor cannot take this path";
    }
    // Random answers need not hit particular ties, so the fixed cases are run through each path as
    // well, not just through the chosen one.
    for (const TRankingCase& rankingCase : RankingCases) {
        EXPECT_EQ(RankingOf(path.Calculate(rankingCase.Answers)), rankingCase.Expected) << rankingCase.Label;
    }
}

INSTANTIATE_TEST_SUITE_P(Similarity, SimilarityPath, testing::Values(PlainPath, ChosenPath, TablesPath, Sse41Path),
                         [](const auto& info) { return std::string(info.param.Label); });

// The faster ways hand out exactly the plain calculation's rows: the same figures, and names and texts
// that are the same views of the same constant tables, so a caller may keep them.
class SimilarityFastPath : public testing::TestWithParam<TCalculationPath> {};

TEST_P(SimilarityFastPath, GivesThePlainCalculationsRows) {
    const TCalculationPath& path = GetParam();
    if (!path.Available()) {
        GTEST_SKIP() << "this processor cannot take this path";
    }
    enginetest::TAnswerGenerator generator(8191u);
    for (int round = 0; round < 200000; ++round) {
        const engine::TTraitAnswers answers = generator.Next();
        const engine::TRankedResult expected = engine::CalculatePlainly(answers);
        const engine::TRankedResult actual = path.Calculate(answers);
        for (int position = 0; position < engine::SignCount; ++position) {
            const engine::TSignResult& want = expected[position];
            const engine::TSignResult& got = actual[position];
            ASSERT_EQ(got.Percentage, want.Percentage) << "round " << round << ", position " << position + 1;
            // Pointers are compared, not letters: a path that built its own copy of a name or text
            // would fail even with equal characters. The size check completes it, since two views
            // can start at the same place and end differently.
            ASSERT_EQ(got.Name.data(), want.Name.data()) << "round " << round << ", position " << position + 1;
            ASSERT_EQ(got.Name.size(), want.Name.size()) << "round " << round << ", position " << position + 1;
            ASSERT_EQ(got.PercentageText.data(), want.PercentageText.data()) << "round " << round;
            ASSERT_EQ(got.PercentageText.size(), want.PercentageText.size()) << "round " << round;
        }
    }
}

// PlainPath is left out because it supplies the expected rows and would only be compared with
// itself.
INSTANTIATE_TEST_SUITE_P(Similarity, SimilarityFastPath, testing::Values(ChosenPath, TablesPath, Sse41Path),
                         [](const auto& info) { return std::string(info.param.Label); });

// Nothing survives from one call to the next: interleaving other answers changes no result.
TEST(Similarity, ACallDependsOnlyOnItsAnswers) {
    const std::vector<engine::TTraitAnswers> sets = {Ticked({1, 3, 7}), Ticked({}), Everything(), Ticked({26}),
                                                     Ticked({8, 12, 13, 14, 16, 17, 20, 22, 23, 25})};
    std::vector<std::vector<enginetest::TRow>> first;
    for (const engine::TTraitAnswers& answers : sets) {
        first.push_back(Rows(engine::CalculateSimilarity(answers)));
    }
    // The second pass repeats each set after all the others have run. The two calls in a row then
    // cover a result left behind by the same answers.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(Rows(engine::CalculateSimilarity(sets[i])), first[i]) << "again, set " << i;
        EXPECT_EQ(Rows(engine::CalculateSimilarity(sets[i])), first[i]) << "twice in a row, set " << i;
    }
    // The test reads i before the decrement, so the body sees the last index down to 0 and the
    // unsigned counter never wraps inside it.
    for (std::size_t i = sets.size(); i-- > 0;) {
        EXPECT_EQ(Rows(engine::CalculateSimilarity(sets[i])), first[i]) << "in reverse order, set " << i;
    }
}

} // namespace
