/*
 * Sorts a ranking in place, largest figure first, each pass sinking the smallest remaining figure
 * to the end.
 */
#include "Ranking.h"

#include <utility>

namespace engine {

void ExchangeSort(TRanking& ranking) {
    for (int i = SignCount; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            // When all figures are equal, the passes leave the signs in reverse order.
            if (ranking.Figures[j] >= ranking.Figures[j - 1]) {
                std::swap(ranking.Figures[j], ranking.Figures[j - 1]);
                std::swap(ranking.Signs[j], ranking.Signs[j - 1]);
            }
        }
    }
}

} // namespace engine
