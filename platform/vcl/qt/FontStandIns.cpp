// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontStandIns.h"

#include "Utf8Text.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace vcl::qt {
namespace {

// What the font database said, kept until it changes: each window asks for its fonts over and over,
// and every question would otherwise copy and search the whole list of families.
struct TFamilyCache {
    QHash<int, QStringList> Families;                 // by writing system
    QHash<std::pair<QString, int>, QString> Resolved; // by name and character set
    bool Watching = false;
};

TFamilyCache& Cache() {
    static TFamilyCache cache;
    if (!cache.Watching && qGuiApp) {
        cache.Watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            Cache().Families.clear();
            Cache().Resolved.clear();
        });
        QObject::connect(qGuiApp, &QObject::destroyed, [] { Cache() = TFamilyCache{}; });
    }
    return cache;
}

const QStringList& Families(QFontDatabase::WritingSystem system) {
    TFamilyCache& cache = Cache();
    const auto found = cache.Families.constFind(int(system));
    if (found != cache.Families.cend()) {
        return *found;
    }
    return *cache.Families.insert(int(system), QFontDatabase::families(system));
}

// The database lists a family once per foundry as "Family [foundry]" when several supply it.
bool Installed(const QString& family, QFontDatabase::WritingSystem system) {
    const QStringList& families = Families(system);
    return std::any_of(families.begin(), families.end(), [&](const QString& entry) {
        const qsizetype foundry = entry.indexOf(QLatin1String(" ["));
        return QStringView(entry).left(foundry < 0 ? entry.size() : foundry).compare(family, Qt::CaseInsensitive) == 0;
    });
}

QString ResolveUncached(std::string_view name, TFontCharset charset) {
    const QString family = FromUtf8(name);
    const auto required = charset == TFontCharset::Cyrillic ? QFontDatabase::Cyrillic : QFontDatabase::Any;
    if (Installed(family, required)) {
        return family;
    }
    const backend::TFontStandIn* entry = backend::FindFontStandIn(name);
    const auto candidates = entry ? entry->Candidates : backend::DefaultStandIns();
    for (std::string_view candidate : candidates) {
        const QString standIn = FromUtf8(candidate);
        if (Installed(standIn, QFontDatabase::Cyrillic)) {
            return standIn;
        }
    }
    // Nothing of the table is installed: leave the choice to the font matcher, hinted at Cyrillic.
    const QStringList& cyrillic = Families(QFontDatabase::Cyrillic);
    return cyrillic.isEmpty() ? family : cyrillic.front().section(QLatin1String(" ["), 0, 0);
}

} // namespace

QString ResolveFontFamily(std::string_view name, TFontCharset charset) {
    TFamilyCache& cache = Cache();
    const std::pair<QString, int> key(FromUtf8(name), int(charset));
    const auto found = cache.Resolved.constFind(key);
    if (found != cache.Resolved.cend()) {
        return *found;
    }
    const QString resolved = ResolveUncached(name, charset);
    Cache().Resolved.insert(key, resolved);
    return resolved;
}

} // namespace vcl::qt
