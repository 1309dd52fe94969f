// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr int SignCount = 12;
inline constexpr int TraitCount = 27;

// The names' characters belong to one object of the program rather than to string literals: where
// the linker does not merge equal literals (on Windows), every source file that reads the catalogue
// would otherwise hold views of copies of its own, and a result's names would not be the catalogue's.
// clang-format off
inline constexpr char SignNameCharacters[SignCount][24]{
    "Овен", "Телец", "Близнецы", "Рак", "Лев", "Дева",
    "Весы", "Скорпион", "Стрелец", "Козерог", "Водолей", "Рыбы",
};
// Index [k - 1] is sign k; the order is also the row order of a result before ranking.
inline constexpr std::array<std::string_view, SignCount> SignCatalogue{
    SignNameCharacters[0], SignNameCharacters[1], SignNameCharacters[2], SignNameCharacters[3],
    SignNameCharacters[4], SignNameCharacters[5], SignNameCharacters[6], SignNameCharacters[7],
    SignNameCharacters[8], SignNameCharacters[9], SignNameCharacters[10], SignNameCharacters[11],
};
// clang-format on

// Index [t - 1] is trait t, asked by the check box LMDCheckBox<t>.
inline constexpr std::array<std::string_view, TraitCount> TraitCatalogue{
    "Новаторство, отсутствие консерватизма",
    "Стремление побеждать, честолюбие",
    "Смелость",
    "Склонность рисковать",
    "Импульсивность, вспыльчивость",
    "Склонность к лидерству",
    "Эгоистичность",
    "Медлительность",
    "Жадность, скупость",
    "Практичность",
    "Упрямство",
    "Стремление быть в стороне",
    "Скрытность",
    "Ветреность",
    "Оптимистичность",
    "Обидчивость",
    "Лень",
    "Честность",
    "Деспотичность, властность",
    "Артистизм",
    "Мелочность",
    "Эксцентричность",
    "Интеллектуальность, любознательность",
    "Азартность",
    "Застенчивость",
    "Любовь к путешествиям, перемене мест",
    "Исполнительность, ответственность",
};

// WeightTable[t - 1][k - 1]: how strongly trait t speaks for (positive) or against (negative) sign k.
// clang-format off
inline constexpr std::array<std::array<std::int8_t, SignCount>, TraitCount> WeightTable{{
    //  1   2   3   4   5   6   7   8   9  10  11  12
    {  7, -3,  5, -5,  3,  3,  0,  3,  5, -5,  4, -1}, // 1
    {  7,  0,  0,  0,  7,  0,  0,  3,  7,  3,  5,  0}, // 2
    {  7,  5,  0,  0,  7,  0, -2,  7,  7,  5,  4, -3}, // 3
    {  8,  0,  0,  0,  8, -2, -2,  8,  9, -3,  5,  0}, // 4
    {  7,  7,  3,  5,  7,  5,  3,  7,  7,  3,  5, -4}, // 5
    {  7, -4,  0,  0,  5,  0, -2,  5,  7,  5,  4, -6}, // 6
    {  7,  0,  0,  6,  7,  0,  4,  6,  7,  5,  5, -6}, // 7
    { -6,  5,  0,  0, -4,  0,  7,  0, -5,  0,  0,  3}, // 8
    { -5,  5,  0,  0, -5,  3,  0,  0, -7,  5, -5, -5}, // 9
    {  0,  7,  0,  0,  0,  7,  0,  0,  3,  7,  0, -5}, // 10
    {  5,  8,  0,  4,  5,  4,  0,  5,  5,  6,  5, -2}, // 11
    { -5,  5, -3,  4, -3,  2,  5, -1, -5, -2, -4,  5}, // 12
    { -8,  2, -5,  4, -6,  3,  5,  5, -8,  5, -1,  2}, // 13
    {  3, -5,  7, -2,  2, -4,  5,  3,  3, -4,  2,  3}, // 14
    {  8, -1,  5, -2,  8, -2, -3,  1,  8, -2,  5, -4}, // 15
    {  3,  3,  0,  7,  5,  3,  0,  5,  3,  0,  0,  3}, // 16
    {  0,  4,  0,  4,  0, -5,  5,  0,  4, -3,  0,  7}, // 17
    {  7, -2, -3, -3,  7, -2, -5,  4,  7,  3,  5, -2}, // 18
    {  6,  2,  0,  3,  6,  0,  4,  3,  6,  4,  4, -3}, // 19
    {  3,  0,  0,  5,  7,  3,  7,  3,  3,  0,  3,  7}, // 20
    {  0,  0,  0,  0,  0,  7,  0,  0, -5,  0, -7, -3}, // 21
    {  3,  0,  0,  0,  6,  3,  3,  3,  3,  0,  7,  3}, // 22
    {  3,  0,  7,  0,  0,  4,  0,  0,  5,  0,  5,  4}, // 23
    {  7, -5,  4,  0,  4, -5,  0,  4,  7, -5,  4,  0}, // 24
    { -3,  5, -3,  0,  0,  0, -3,  0,  0,  0,  5,  7}, // 25
    {  0,  0,  7,  0,  0,  0,  0,  0,  9,  0,  5,  0}, // 26
    {  7,  3,  0,  0,  0,  9, -3,  4,  3,  7,  0, -4}, // 27
}};

// SignMaximum[k - 1]: the largest score sign k can reach, the divisor of its percentage.
inline constexpr std::array<std::int32_t, SignCount> SignMaximum{
    132, 81, 52, 54, 112, 76, 68, 80, 148, 82, 99, 92,
};
// clang-format on

namespace detail {
constexpr bool EveryMaximumIsItsColumnsAbsoluteSum() {
    for (int k = 0; k < SignCount; ++k) {
        std::int32_t sum = 0;
        for (const auto& row : WeightTable) {
            sum += row[k] < 0 ? -row[k] : row[k];
        }
        if (sum != SignMaximum[k]) {
            return false;
        }
    }
    return true;
}
} // namespace detail

static_assert(detail::EveryMaximumIsItsColumnsAbsoluteSum(),
              "a sign's maximum must equal the sum of the absolute weights in its column");

// Access by number, 1-based as the catalogue counts. A number outside the catalogue yields an empty
// text or 0 rather than reading past a table.
std::string_view SignName(int sign);
std::string_view TraitCaption(int trait);

} // namespace engine
