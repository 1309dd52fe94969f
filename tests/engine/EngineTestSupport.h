// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Catalogue.h"
#include "engine/Similarity.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace enginetest {

// The catalogue's tables by the numbers it counts with, from 1.
inline int Weight(int trait, int sign) {
    return engine::WeightTable.at(std::size_t(trait - 1)).at(std::size_t(sign - 1));
}
inline int SignMaximumOf(int sign) {
    return engine::SignMaximum.at(std::size_t(sign - 1));
}

inline engine::TTraitAnswers Ticked(std::initializer_list<int> traits) {
    engine::TTraitAnswers answers{};
    for (int trait : traits) {
        answers.at(trait - 1) = true;
    }
    return answers;
}

inline engine::TTraitAnswers Complement(const engine::TTraitAnswers& answers) {
    engine::TTraitAnswers complement{};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        complement[i] = !answers[i];
    }
    return complement;
}

// Answer sets in a repeatable order, so a failure names the same set on every run.
class TAnswerGenerator {
public:
    explicit TAnswerGenerator(std::uint32_t start) : engine_(start) {}
    engine::TTraitAnswers Next() {
        const std::uint32_t bits = engine_();
        engine::TTraitAnswers answers{};
        for (int i = 0; i < engine::TraitCount; ++i) {
            answers[i] = ((bits >> i) & 1u) != 0;
        }
        return answers;
    }

private:
    std::mt19937 engine_;
};

using TRow = std::tuple<std::string, std::int32_t, std::string>;

inline std::vector<TRow> Rows(const engine::TRankedResult& result) {
    std::vector<TRow> rows;
    for (const engine::TSignResult& row : result) {
        rows.emplace_back(std::string(row.Name), row.Percentage, std::string(row.PercentageText));
    }
    return rows;
}

// 1-based sign number of a name, 0 if the name is not a sign's.
inline int SignNumberOf(std::string_view name) {
    for (int sign = 1; sign <= engine::SignCount; ++sign) {
        if (engine::SignName(sign) == name) {
            return sign;
        }
    }
    return 0;
}

// Figures indexed by sign number - 1; a sign missing from the result keeps the marker 1000.
inline std::array<std::int32_t, engine::SignCount> FiguresBySign(const engine::TRankedResult& result) {
    std::array<std::int32_t, engine::SignCount> figures{};
    figures.fill(1000);
    for (const engine::TSignResult& row : result) {
        const int sign = SignNumberOf(row.Name);
        if (sign != 0) {
            figures[sign - 1] = row.Percentage;
        }
    }
    return figures;
}

} // namespace enginetest
