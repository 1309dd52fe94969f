#pragma once

#include "Catalogue.h"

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

TRankedResult CalculateSimilarity(const TTraitAnswers& answers);

} // namespace engine
