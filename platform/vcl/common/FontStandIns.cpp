// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/backend/FontStandIns.h"

#include <algorithm>
#include <array>

namespace vcl::backend {
namespace {

constexpr std::array<std::string_view, 3> SansSerif{"Liberation Sans", "Noto Sans", "DejaVu Sans"};
constexpr std::array<std::string_view, 3> Serif{"Liberation Serif", "Noto Serif", "DejaVu Serif"};
constexpr std::array<std::string_view, 3> Monospace{"Liberation Mono", "PT Mono", "DejaVu Sans Mono"};
// Of the informal faces Debian ships with Cyrillic, Fantasque Sans Mono's hand-lettered forms come
// closest to the casual look, though its letters are all of one width. Steve is hand lettering too,
// but sets its first line so low that a title one line high shows nothing of it; Comic Neue has no
// Cyrillic.
constexpr std::array<std::string_view, 3> Casual{"Fantasque Sans Mono", "URW Gothic", "DejaVu Sans"};
// A condensed titling face for the big button captions.
constexpr std::array<std::string_view, 3> Titling{"Yanone Kaffeesatz", "PT Sans Narrow", "DejaVu Sans Condensed"};

constexpr std::array StandIns{
    TFontStandIn{"MS Sans Serif", SansSerif, TFaceKind::SansSerif},
    TFontStandIn{"Times New Roman", Serif, TFaceKind::Serif},
    TFontStandIn{"Courier New", Monospace, TFaceKind::Monospace},
    TFontStandIn{"Comic Sans MS", Casual, TFaceKind::Casual},
    TFontStandIn{"AlternaTitulB&W", Titling, TFaceKind::Titling},
};

} // namespace

std::span<const TFontStandIn> FontStandIns() {
    return StandIns;
}

const TFontStandIn* FindFontStandIn(std::string_view name) {
    const auto entry = std::find_if(StandIns.begin(), StandIns.end(),
                                    [&](const TFontStandIn& standIn) { return standIn.Name == name; });
    return entry != StandIns.end() ? &*entry : nullptr;
}

std::span<const std::string_view> DefaultStandIns() {
    return SansSerif;
}

} // namespace vcl::backend
