// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Catalogue.h"

namespace engine {

namespace {
constexpr bool IsSign(int sign) {
    return sign >= 1 && sign <= SignCount;
}
constexpr bool IsTrait(int trait) {
    return trait >= 1 && trait <= TraitCount;
}
} // namespace

// Numbers start at 1, so sign 1 reads entry 0; 0 or SignCount + 1 fails the check and gives an
// empty view instead of reading outside the array.
std::string_view SignName(int sign) {
    return IsSign(sign) ? SignCatalogue[sign - 1] : std::string_view{};
}

std::string_view TraitCaption(int trait) {
    return IsTrait(trait) ? TraitCatalogue[trait - 1] : std::string_view{};
}

} // namespace engine
