#include "Ranking.h"

namespace engine {

// A row as one integer, the figure in the low byte and the sign above it, so that an exchange moves one
// value. Each comparison's outcome is as good as random, so the exchange is done with an all-ones or
// all-zeros mask rather than a branch that would be mispredicted half the time.
TSignOrder ExchangeSortOrder(const TFigureLanes& figures) {
    std::array<std::uint32_t, SignCount> rows{};
    for (int sign = 0; sign < SignCount; ++sign) {
        rows[sign] = static_cast<std::uint32_t>(sign) << 8 | static_cast<std::uint8_t>(figures[sign]);
    }
    const auto figureOf = [](std::uint32_t row) { return static_cast<std::int8_t>(row & 0xFFu); };
#pragma GCC unroll 12
    for (int i = SignCount; i >= 2; --i) {
#pragma GCC unroll 12
        for (int j = 1; j <= i - 1; ++j) {
            const std::uint32_t atJ = rows[j - 1];
            const std::uint32_t atNext = rows[j];
            const std::uint32_t exchange = 0u - static_cast<std::uint32_t>(figureOf(atNext) >= figureOf(atJ));
            const std::uint32_t difference = (atJ ^ atNext) & exchange;
            rows[j - 1] = atJ ^ difference;
            rows[j] = atNext ^ difference;
        }
    }
    TSignOrder order{};
    for (int position = 0; position < SignCount; ++position) {
        order[position] = static_cast<std::uint8_t>(rows[position] >> 8);
    }
    return order;
}

} // namespace engine
