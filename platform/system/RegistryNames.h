// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace sys {

// Registry key and value names compare without regard to case. Only ASCII letters are folded: the
// names this program reads are ASCII, and a wrong fold of other letters would be worse than none.
bool RegistryNamesEqual(std::string_view a, std::string_view b);

// "\\SOFTWARE\\X\\" and "SOFTWARE\\X" name the same key.
std::string_view NormalisedKeyPath(std::string_view key);

struct TRegistryNameLess {
    using is_transparent = void; // NOLINT(readability-identifier-naming): the name the standard library looks for
    bool operator()(std::string_view a, std::string_view b) const;
};

struct TRegistryKeyLess {
    using is_transparent = void; // NOLINT(readability-identifier-naming): the name the standard library looks for
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace sys
