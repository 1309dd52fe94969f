// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string_view>

namespace vcl::backend {

// The kind of face a family is, for a backend whose font matcher takes a hint.
enum class TFaceKind { SansSerif, Serif, Monospace, Casual, Titling };

// A family that layouts name and the installed faces that take its place, best first. Every
// stand-in covers Cyrillic, since the program's texts are Russian whatever character set a font names.
struct TFontStandIn {
    std::string_view Name;
    std::span<const std::string_view> Candidates;
    TFaceKind Kind;
};

std::span<const TFontStandIn> FontStandIns();

// The stand-ins for a family that layouts name; none for a family the table does not know.
const TFontStandIn* FindFontStandIn(std::string_view name);

// The stand-ins taken for a family that the table does not know.
std::span<const std::string_view> DefaultStandIns();

} // namespace vcl::backend
