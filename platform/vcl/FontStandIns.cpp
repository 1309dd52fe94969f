#include "FontStandIns.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <array>

namespace vcl {
namespace {

constexpr std::array<std::string_view, 3> kSansSerif{"Liberation Sans", "Noto Sans", "DejaVu Sans"};
constexpr std::array<std::string_view, 3> kSerif{"Liberation Serif", "Noto Serif", "DejaVu Serif"};
constexpr std::array<std::string_view, 3> kMonospace{"Liberation Mono", "PT Mono", "DejaVu Sans Mono"};
// Of the informal faces Debian ships with Cyrillic, Fantasque Sans Mono's hand-lettered forms come
// closest to the casual look, though its letters are all of one width. Steve is hand lettering too,
// but sets its first line so low that a title one line high shows nothing of it; Comic Neue has no
// Cyrillic.
constexpr std::array<std::string_view, 3> kCasual{"Fantasque Sans Mono", "URW Gothic", "DejaVu Sans"};
// A condensed titling face for the big button captions.
constexpr std::array<std::string_view, 3> kTitling{"Yanone Kaffeesatz", "PT Sans Narrow", "DejaVu Sans Condensed"};

const std::array kStandIns{
    TFontStandIn{"MS Sans Serif", kSansSerif, QFont::SansSerif},
    TFontStandIn{"Times New Roman", kSerif, QFont::Serif},
    TFontStandIn{"Courier New", kMonospace, QFont::TypeWriter},
    TFontStandIn{"Comic Sans MS", kCasual, QFont::Cursive},
    TFontStandIn{"AlternaTitulB&W", kTitling, QFont::Decorative},
};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The database lists a family once per foundry as "Family [foundry]" when several supply it.
bool Installed(const QString& family, QFontDatabase::WritingSystem system) {
    const QStringList families = QFontDatabase::families(system);
    return std::any_of(families.begin(), families.end(), [&](const QString& entry) {
        const qsizetype foundry = entry.indexOf(QLatin1String(" ["));
        return QStringView(entry).left(foundry < 0 ? entry.size() : foundry).compare(family, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

std::span<const TFontStandIn> FontStandIns() {
    return kStandIns;
}

QString ResolveFontFamily(std::string_view name, TFontCharset charset) {
    const QString family = ToQString(name);
    const auto required = charset == TFontCharset::Cyrillic ? QFontDatabase::Cyrillic : QFontDatabase::Any;
    if (Installed(family, required)) {
        return family;
    }
    const auto entry = std::find_if(kStandIns.begin(), kStandIns.end(),
                                    [&](const TFontStandIn& standIn) { return standIn.Name == name; });
    const auto candidates =
        entry != kStandIns.end() ? entry->Candidates : std::span<const std::string_view>(kSansSerif);
    for (std::string_view candidate : candidates) {
        const QString standIn = ToQString(candidate);
        if (Installed(standIn, QFontDatabase::Cyrillic)) {
            return standIn;
        }
    }
    // Nothing of the table is installed: leave the choice to the font matcher, hinted at Cyrillic.
    const QStringList cyrillic = QFontDatabase::families(QFontDatabase::Cyrillic);
    return cyrillic.isEmpty() ? family : cyrillic.front().section(QLatin1String(" ["), 0, 0);
}

} // namespace vcl
