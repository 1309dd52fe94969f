// SPDX-License-Identifier: GPL-3.0-or-later

#include "fast/PackedRanking.h"

namespace engine::fast {

void ExchangeSort(TPackedRanking& ranking) {
    // Whether two figures are exchanged is as good as random, so the exchange is made with an all-ones or
    // all-zeros mask rather than a branch that would be mispredicted half the time.
#pragma GCC unroll 12
    for (int i = SignCount; i >= 2; --i) {
#pragma GCC unroll 12
        for (int j = 1; j <= i - 1; ++j) {
            const std::uint32_t upper = ranking[j - 1];
            const std::uint32_t lower = ranking[j];
            const std::uint32_t exchange = 0u - static_cast<std::uint32_t>(FigureAt(lower) >= FigureAt(upper));
            const std::uint32_t difference = (upper ^ lower) & exchange;
            ranking[j - 1] = upper ^ difference;
            ranking[j] = lower ^ difference;
        }
    }
}

} // namespace engine::fast
