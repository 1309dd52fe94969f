// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SystemFacts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lmd {

// What an information label shows.
enum TInformationKind {
    itCurrentDateTime,
    itMemSize,
    itMemVirtTotal32,
    itMemVirtFree32,
    itComputerName32,
    // The toolkit's own names for the registry kinds, underscore and all.
    itReg_Owner32,   // NOLINT(readability-identifier-naming)
    itReg_Company32, // NOLINT(readability-identifier-naming)
};

// The caption a label of this kind shows when it uses its standard caption.
std::string StandardCaption(TInformationKind kind);

// The settings that shape a value.
struct TValueFormat {
    std::uint64_t Divider = 0; // memory counts are divided by it; 0 counts as 1
    std::string DateTimeFormat = "dddd, dd.mm.yyyy hh:mm";
};

// The value of a kind, read afresh from the facts, in UTF-8.
std::string InformationValue(TInformationKind kind, const sys::ISystemFacts& facts, const TValueFormat& format);

// A memory count divided by the divider (0 counts as 1), remainder dropped, in plain decimal digits.
std::string MemoryFigure(std::uint64_t bytes, std::uint64_t divider);

// Caption, tabs and value, with a colon after the caption (colonAt 0), after the n-th tab (colonAt n,
// just before the value when n exceeds the tabs) or nowhere (colonAt negative).
std::string ComposeInformationText(std::string_view caption, int tabs, int colonAt, std::string_view value);

} // namespace lmd
