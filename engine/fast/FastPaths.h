// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The faster ways to the plain calculation's result, between which CalculateSimilarity chooses. Each
// gives exactly the rows CalculatePlainly gives, the same views included.

#include "engine/Similarity.h"

namespace engine::fast {

// Scores added from tables of seven answers at a time, figures looked up, the sort done with masks:
// portable C++, for any processor (SimilarityWithTables.cpp).
TRankedResult CalculateWithTables(const TTraitAnswers& answers);

// The same tables with the sort done in rounds in 128-bit registers, using SSE4.1 instructions
// (SimilaritySse41.cpp). ProcessorHasSse41 is false wherever the path is not built, outside x86-64;
// there CalculateWithSse41 takes the table path.
bool ProcessorHasSse41();
TRankedResult CalculateWithSse41(const TTraitAnswers& answers);

} // namespace engine::fast
