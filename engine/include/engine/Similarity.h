// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Catalogue.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

using TTraitAnswers = std::array<bool, TraitCount>; // [0] is trait 1; true means ticked

// Name and PercentageText view constant tables that live as long as the program.
struct TSignResult {
    std::string_view Name;
    std::int32_t Percentage;
    std::string_view PercentageText;
};

using TRankedResult = std::array<TSignResult, SignCount>; // [0] is ranked position 1

// The signs ranked by how well the answers fit them, the most similar first.
TRankedResult CalculateSimilarity(const TTraitAnswers& answers);

// The same calculation step by step (Similarity.cpp). CalculateSimilarity takes a faster way to
// exactly these rows.
TRankedResult CalculatePlainly(const TTraitAnswers& answers);

// Ranks rows by their percentages, the highest first, with the one exchange sort that decides the
// order among equal percentages too.
void ExchangeSort(TRankedResult& rows);

} // namespace engine
