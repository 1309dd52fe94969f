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

constexpr std::array<TKindInfo, 7> Kinds{{
    {itCurrentDateTime, "Date and time"},
    {itMemSize, "Memory size"},
    {itMemVirtTotal32, "Total virtual memory"},
    {itMemVirtFree32, "Free virtual memory"},
    {itComputerName32, "Computername"},
    {itReg_Owner32, "Registered owner"},
    {itReg_Company32, "Registered company"},
}};

QString RegistryText(const sys::ISystemFacts& facts, std::string_view name) {
    const sys::TRegistryText text = facts.ReadMachineText(sys::CurrentVersionKey(facts.IsNtFamily()), name);
    switch (text.Status) {
    case sys::TRegistryText::TStatus::KeyNotOpened:
        return QStringLiteral("(Unknown)");
    case sys::TRegistryText::TStatus::NoValue:
    case sys::TRegistryText::TStatus::NotText:
        return {};
    case sys::TRegistryText::TStatus::Text:
        return QString::fromStdString(text.Value);
    }
    return {};
}

} // namespace

QString StandardCaption(TInformationKind kind) {
    for (const TKindInfo& info : Kinds) {
        if (info.Kind == kind) {
            return QString::fromLatin1(info.Caption);
        }
    }
    return {};
}

QString MemoryFigure(std::uint64_t bytes, std::uint64_t divider) {
    return QString::fromStdString(std::to_string(bytes / (divider == 0 ? 1 : divider)));
}

QString InformationValue(TInformationKind kind, const sys::ISystemFacts& facts, const TValueFormat& format) {
    switch (kind) {
    case itCurrentDateTime:
        return QString::fromStdString(
            sys::FormatDateTime(format.DateTimeFormat.toStdString(), facts.Now(), sys::UserLocaleTimeInfo()));
    case itMemSize:
        return MemoryFigure(facts.PhysicalMemory(), format.Divider);
    case itMemVirtTotal32:
        return MemoryFigure(facts.TotalVirtualMemory(), format.Divider);
    case itMemVirtFree32:
        return MemoryFigure(facts.FreeVirtualMemory(), format.Divider);
    case itComputerName32:
        return QString::fromStdString(facts.ComputerName());
    case itReg_Owner32:
        return RegistryText(facts, "RegisteredOwner");
    case itReg_Company32:
        return RegistryText(facts, "RegisteredOrganization");
    }
    return {};
}

QString ComposeInformationText(const QString& caption, int tabs, int colonAt, const QString& value) {
    tabs = tabs < 0 ? 0 : tabs;
    QString text = caption;
    if (colonAt == 0) {
        text += QLatin1Char(':');
    }
    for (int tab = 1; tab <= tabs; ++tab) {
        text += QLatin1Char('\t');
        if (colonAt == tab) {
            text += QLatin1Char(':');
        }
    }
    if (colonAt > tabs && colonAt > 0) {
        text += QLatin1Char(':');
    }
    return text + value;
}

} // namespace lmd
