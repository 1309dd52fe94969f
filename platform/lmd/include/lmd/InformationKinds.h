#pragma once

#include "system/SystemFacts.h"

#include <QString>

#include <cstdint>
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
QString StandardCaption(TInformationKind kind);

// The settings that shape a value.
struct TValueFormat {
    std::uint64_t Divider = 0; // memory counts are divided by it; 0 counts as 1
    QString DateTimeFormat = QStringLiteral("dddd, dd.mm.yyyy hh:mm");
};

// The value of a kind, read afresh from the facts.
QString InformationValue(TInformationKind kind, const sys::ISystemFacts& facts, const TValueFormat& format);

// A memory count divided by the divider (0 counts as 1), remainder dropped, in plain decimal digits.
QString MemoryFigure(std::uint64_t bytes, std::uint64_t divider);

// Caption, tabs and value, with a colon after the caption (colonAt 0), after the n-th tab (colonAt n,
// just before the value when n exceeds the tabs) or nowhere (colonAt negative).
QString ComposeInformationText(const QString& caption, int tabs, int colonAt, const QString& value);

} // namespace lmd
