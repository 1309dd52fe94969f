// SPDX-License-Identifier: GPL-3.0-or-later

#include "lmd/InformationKinds.h"

#include "system/DateTimeFormat.h"
#include "system/Locale.h"

#include <array>
#include <string>

namespace lmd {

namespace {

struct TKindInfo {
    TInformationKind Kind;
    const char* Caption;
};

// Searched by Kind rather than indexed, so the order of rows is free; a kind without a row gets an
// empty standard caption.
constexpr std::array<TKindInfo, 7> Kinds{{
    {itCurrentDateTime, "Date and time"},
    {itMemSize, "Memory size"},
    {itMemVirtTotal32, "Total virtual memory"},
    {itMemVirtFree32, "Free virtual memory"},
    {itComputerName32, "Computername"},
    {itReg_Owner32, "Registered owner"},
    {itReg_Company32, "Registered company"},
}};

// Reads a value below the CurrentVersion key, whose path depends on whether the facts report the
// NT family, and turns each failure into something a label can show.
std::string RegistryText(const sys::ISystemFacts& facts, std::string_view name) {
    const sys::TRegistryText text = facts.ReadMachineText(sys::CurrentVersionKey(facts.IsNtFamily()), name);
    switch (text.Status) {
    // Only a key that cannot be opened gives the placeholder; an opened key with a missing or
    // non-text value shows as nothing.
    case sys::TRegistryText::TStatus::KeyNotOpened:
        return "(Unknown)";
    case sys::TRegistryText::TStatus::NoValue:
    case sys::TRegistryText::TStatus::NotText:
        return {};
    case sys::TRegistryText::TStatus::Text:
        return text.Value;
    }
    return {};
}

} // namespace

std::string StandardCaption(TInformationKind kind) {
    for (const TKindInfo& info : Kinds) {
        if (info.Kind == kind) {
            return info.Caption;
        }
    }
    return {};
}

// Integer division drops the remainder: 1048575 bytes by 1024 gives "1023". A divider of 0 is
// replaced by 1 before it can divide.
std::string MemoryFigure(std::uint64_t bytes, std::uint64_t divider) {
    return std::to_string(bytes / (divider == 0 ? 1 : divider));
}

// Each call asks the facts again. Only the date kind uses the pattern, and only the memory kinds
// use the divider.
std::string InformationValue(TInformationKind kind, const sys::ISystemFacts& facts, const TValueFormat& format) {
    switch (kind) {
    case itCurrentDateTime:
        return sys::FormatDateTime(format.DateTimeFormat, facts.Now(), sys::UserLocaleTimeInfo());
    case itMemSize:
        return MemoryFigure(facts.PhysicalMemory(), format.Divider);
    case itMemVirtTotal32:
        return MemoryFigure(facts.TotalVirtualMemory(), format.Divider);
    case itMemVirtFree32:
        return MemoryFigure(facts.FreeVirtualMemory(), format.Divider);
    case itComputerName32:
        return facts.ComputerName();
    case itReg_Owner32:
        return RegistryText(facts, "RegisteredOwner");
    case itReg_Company32:
        return RegistryText(facts, "RegisteredOrganization");
    }
    return {};
}

// With two tabs, colonAt 1 gives caption, tab, colon, tab, value. With colonAt 5 no tab matches,
// so the colon follows both tabs.
std::string ComposeInformationText(std::string_view caption, int tabs, int colonAt, std::string_view value) {
    tabs = tabs < 0 ? 0 : tabs;
    std::string text(caption);
    if (colonAt == 0) {
        text += ':';
    }
    for (int tab = 1; tab <= tabs; ++tab) {
        text += '\t';
        if (colonAt == tab) {
            text += ':';
        }
    }
    // Catches places beyond the last tab. Places 0 to tabs were handled above and fail this test,
    // so no second colon appears.
    if (colonAt > tabs && colonAt > 0) {
        text += ':';
    }
    text += value;
    return text;
}

} // namespace lmd
