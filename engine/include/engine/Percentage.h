// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::int32_t LowestPercentage = -100;
inline constexpr std::int32_t HighestPercentage = 100;

// 100 * score / maximum rounded to the nearest integer, an exact half going to the even neighbour.
// Done in integers: the floor quotient and its remainder decide, so no floating-point evaluation
// can turn 57.5 into 57. The maximum must be positive.
constexpr std::int32_t RoundedPercentage(std::int32_t score, std::int32_t maximum) {
    const std::int32_t scaled = 100 * score;
    std::int32_t quotient = scaled / maximum;
    std::int32_t remainder = scaled % maximum;
    if (remainder < 0) { // division truncates towards zero; step down to the floor
        remainder += maximum;
        --quotient;
    }
    const bool roundUp = 2 * remainder > maximum || (2 * remainder == maximum && quotient % 2 != 0);
    return roundUp ? quotient + 1 : quotient;
}

namespace detail {

// Every text "-100" … "100" laid out once, so that handing one out allocates nothing.
struct TPercentageTexts {
    static constexpr int Count = HighestPercentage - LowestPercentage + 1;
    static constexpr int Width = 4;
    std::array<char, Count * Width> Characters{};
    std::array<std::uint8_t, Count> Lengths{};

    constexpr TPercentageTexts() {
        for (int index = 0; index < Count; ++index) {
            const int value = index + LowestPercentage;
            int magnitude = value < 0 ? -value : value;
            char digits[3]{};
            int digitCount = 0;
            do {
                digits[digitCount++] = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            char* out = &Characters[index * Width];
            int length = 0;
            if (value < 0) {
                out[length++] = '-';
            }
            while (digitCount > 0) {
                out[length++] = digits[--digitCount];
            }
            Lengths[index] = static_cast<std::uint8_t>(length);
        }
    }
};

inline constexpr TPercentageTexts PercentageTexts{};

} // namespace detail

// The plain decimal text of a percentage from -100 to 100 ("-58", "0", "100"); empty outside that range.
constexpr std::string_view PercentageText(std::int32_t percentage) {
    if (percentage < LowestPercentage || percentage > HighestPercentage) {
        return {};
    }
    const int index = percentage - LowestPercentage;
    return {&detail::PercentageTexts.Characters[index * detail::TPercentageTexts::Width],
            detail::PercentageTexts.Lengths[index]};
}

} // namespace engine
