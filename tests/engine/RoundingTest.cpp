// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineTestSupport.h"
#include "engine/Percentage.h"
#include "engine/Similarity.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cfenv>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

// Every score a sign can reach, each with one answer set that reaches it, found from the weights alone.
std::map<int, engine::TTraitAnswers> ReachableScores(int sign) {
    // Starts from score 0 with nothing ticked and branches on each trait in turn: ticking adds its
    // weight, leaving it unticked subtracts it. With weights 3 and 1 the scores go from {0} to
    // {-3, 3} to {-4, -2, 2, 4}. Equal scores share one entry, so the map grows with the number of
    // distinct scores and not with the 2^n answer sets.
    std::map<int, engine::TTraitAnswers> reached{{0, engine::TTraitAnswers{}}};
    for (int trait = 1; trait <= engine::TraitCount; ++trait) {
        const int weight = enginetest::Weight(trait, sign);
        std::map<int, engine::TTraitAnswers> next;
        for (const auto& [score, answers] : reached) {
            engine::TTraitAnswers ticked = answers;
            ticked[trait - 1] = true;
            // emplace keeps an entry that is already there, so the first answer set found for a
            // score stays as its witness. Any witness will do, because the figure depends on the
            // score alone.
            next.emplace(score + weight, ticked);
            next.emplace(score - weight, answers);
        }
        reached = std::move(next);
    }
    return reached;
}

// The reference evaluation: the quotient first, then times 100, in 64-bit-significand floating point,
// rounded in the default mode (to nearest, ties to even).
int LongDoublePercentage(int score, int maximum) {
    // Both operands are converted before dividing; an integer division would drop the fraction
    // that the rounding depends on.
    const long double quotient = static_cast<long double>(score) / static_cast<long double>(maximum);
    return static_cast<int>(std::nearbyintl(quotient * 100.0L));
}

// Runs the whole calculation, then looks the figure up by sign number instead of by rank. Sign
// counts from 1, the array from 0.
int FigureOfSign(const engine::TTraitAnswers& answers, int sign) {
    return enginetest::FiguresBySign(engine::CalculateSimilarity(answers))[sign - 1];
}

bool IsExactHalf(int score, int maximum) {
    // Twice the percentage is 200 * score / maximum, and the percentage ends in one half exactly
    // when that is an odd integer. For 14 out of 112 it is 25, so 12.5 is a tie; for 28 it is 50,
    // so 25 is not. The test is != 0 rather than == 1 because the remainder of a negative odd
    // number is -1.
    return (200 * score) % maximum == 0 && (200 * score / maximum) % 2 != 0;
}

std::set<int> ExpectedHalves(int sign) {
    // Signs not named here return an empty set, which asserts that none of their reachable scores
    // is a tie. A change of weights that creates or removes a tie therefore has to be reflected
    // here.
    std::set<int> halves;
    if (sign == 5) {
        for (int score : {14, 42, 70, 98}) {
            halves.insert(score);
            halves.insert(-score);
        }
    }
    if (sign == 8) {
        // Steps of 4 from -78 pass through -2 and 2, so the set is symmetric about zero and leaves
        // out 0 itself.
        for (int score = -78; score <= 78; score += 4) {
            halves.insert(score);
        }
    }
    return halves;
}

class RoundingOfSign : public testing::TestWithParam<int> {};

TEST_P(RoundingOfSign, EveryReachableScoreRoundsAsTheLongDoubleEvaluation) {
    // nearbyintl follows the current rounding mode, so the reference is valid only in this one.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    const int sign = GetParam();
    const int maximum = enginetest::SignMaximumOf(sign);
    const auto reachable = ReachableScores(sign);
    // Both extremes must be reachable, and the next two checks show that nothing lies beyond them.
    // Together they hold every percentage within -100 to 100.
    ASSERT_TRUE(reachable.count(maximum) && reachable.count(-maximum));
    EXPECT_EQ(reachable.begin()->first, -maximum);
    EXPECT_EQ(reachable.rbegin()->first, maximum);

    std::set<int> halves;
    for (const auto& [score, answers] : reachable) {
        EXPECT_EQ(FigureOfSign(answers, sign), LongDoublePercentage(score, maximum)) << "score " << score;
        if (IsExactHalf(score, maximum)) {
            halves.insert(score);
        }
    }
    EXPECT_EQ(halves, ExpectedHalves(sign));
}

// testing::Range excludes its end, hence the + 1 to include the last sign.
INSTANTIATE_TEST_SUITE_P(Rounding, RoundingOfSign, testing::Range(1, engine::SignCount + 1),
                         [](const auto& info) { return "Sign" + std::to_string(info.param); });

struct THalfCase {
    int Sign;
    int Score;
    int Percentage;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// THalfCase.
void PrintTo(const THalfCase& halfCase, std::ostream* out) {
    *out << "sign " << halfCase.Sign << ", score " << halfCase.Score << " -> " << halfCase.Percentage;
}

class RoundingOfHalves : public testing::TestWithParam<THalfCase> {};

TEST_P(RoundingOfHalves, GoesToTheEvenNeighbour) {
    const auto& [sign, score, percentage] = GetParam();
    const auto reachable = ReachableScores(sign);
    const auto witness = reachable.find(score);
    // Has to be an ASSERT: the next line dereferences the iterator.
    ASSERT_NE(witness, reachable.end()) << "score " << score << " is not reachable";
    // Checks the tie twice: through the whole calculation with an answer set that reaches the
    // score, then in the rounding function alone. A failure of only the first points away from the
    // rounding.
    EXPECT_EQ(FigureOfSign(witness->second, sign), percentage);
    EXPECT_EQ(engine::RoundedPercentage(score, enginetest::SignMaximumOf(sign)), percentage);
}

// The cases mix ties that go down with ties that go up: 14 gives 12.5 and rounds to 12, 42 gives
// 37.5 and rounds to 38. Rounding halves always up, always down or always away from zero would
// each fail some of them.
INSTANTIATE_TEST_SUITE_P(Rounding, RoundingOfHalves,
                         testing::Values(THalfCase{5, 14, 12}, THalfCase{5, 42, 38}, THalfCase{5, 70, 62},
                                         THalfCase{5, 98, 88}, THalfCase{5, -14, -12}, THalfCase{5, -70, -62},
                                         THalfCase{5, -98, -88}, THalfCase{8, 2, 2}, THalfCase{8, 6, 8},
                                         THalfCase{8, 10, 12}, THalfCase{8, 46, 58}, THalfCase{8, -46, -58},
                                         THalfCase{8, -66, -82}, THalfCase{8, -2, -2}, THalfCase{8, 78, 98}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so the sign of the score
                             // is spelled out.
                             const int score = info.param.Score;
                             return "Sign" + std::to_string(info.param.Sign) + (score < 0 ? "Minus" : "Plus") +
                                    std::to_string(std::abs(score));
                         });

// Nearest integer by exact distance |100 * score - n * maximum|, a tie going to the even n. This holds
// for any divisor, where the floating-point reference above holds only for the reachable scores.
int NearestByDistance(int score, int maximum) {
    // -101 lies outside the searched range, and a negative distance means that no candidate has
    // been taken yet.
    int best = -101;
    long bestDistance = -1;
    for (int n = -100; n <= 100; ++n) {
        const long distance = std::labs(100L * score - static_cast<long>(n) * maximum);
        // For 14/112, n = 12 and n = 13 are both 56 away; 13 is odd, so 12 stays. For 42/112, 37
        // and 38 are both 56 away, and the even 38 replaces 37. Two neighbours can tie, and
        // exactly one of them is even, so the result is unique.
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && n % 2 == 0)) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

TEST(Rounding, RoundedPercentageIsTheNearestIntegerForAnyDivisor) {
    // The divisors include 3 and 7, which never give a tie, and 200, where every odd score does:
    // 1/200 is 0.5 percent. Scores stay within the divisor, which keeps the answer inside the
    // range that NearestByDistance searches.
    for (int maximum : {1, 2, 3, 4, 7, 8, 40, 112, 148, 200, 1000}) {
        for (int score = -maximum; score <= maximum; ++score) {
            ASSERT_EQ(engine::RoundedPercentage(score, maximum), NearestByDistance(score, maximum))
                << score << "/" << maximum;
        }
    }
}

TEST(PercentageText, IsThePlainDecimalForEveryFigure) {
    for (int percentage = -100; percentage <= 100; ++percentage) {
        ASSERT_EQ(engine::PercentageText(percentage), std::to_string(percentage));
    }
    // The first figures outside the range on either side give an empty text.
    EXPECT_EQ(engine::PercentageText(-101), "");
    EXPECT_EQ(engine::PercentageText(101), "");
}

} // namespace
