// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegistryNames.h"

#include <algorithm>

namespace sys {
namespace {

// Compares registry names and key paths for equality and order, always through the one ASCII fold,
// so that both agree on which names are the same. Ordering keys also drops their outer backslashes
// first; equality does not.
char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool FoldedLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // As unsigned bytes, those from 0x80 up sort after ASCII whether or not the platform's
        // char is signed.
        return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
    });
}

} // namespace

bool RegistryNamesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// The result is a view into the caller's text; a key of backslashes alone becomes empty.
std::string_view NormalisedKeyPath(std::string_view key) {
    while (!key.empty() && key.front() == '\\') {
        key.remove_prefix(1);
    }
    while (!key.empty() && key.back() == '\\') {
        key.remove_suffix(1);
    }
    return key;
}

bool TRegistryNameLess::operator()(std::string_view a, std::string_view b) const {
    return FoldedLess(a, b);
}

bool TRegistryKeyLess::operator()(std::string_view a, std::string_view b) const {
    return FoldedLess(NormalisedKeyPath(a), NormalisedKeyPath(b));
}

} // namespace sys
