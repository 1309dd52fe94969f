// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include "Scaling.h"
#include "Utf16.h"
#include "vcl/backend/FontStandIns.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <tuple>

namespace vcl::win32 {
namespace {

// The resource that holds the stand-in for the titling face.
constexpr const wchar_t* TitlingResource = L"STELVAR_TITLING_FACE";

// What GDI falls back on where a face is missing, by the kind of face the stand-in table gives.
constexpr std::array<std::pair<backend::TFaceKind, BYTE>, 5> Families{{
    {backend::TFaceKind::SansSerif, VARIABLE_PITCH | FF_SWISS},
    {backend::TFaceKind::Serif, VARIABLE_PITCH | FF_ROMAN},
    {backend::TFaceKind::Monospace, FIXED_PITCH | FF_MODERN},
    {backend::TFaceKind::Casual, VARIABLE_PITCH | FF_SCRIPT},
    {backend::TFaceKind::Titling, VARIABLE_PITCH | FF_DECORATIVE},
}};

// The interface texts are Russian; a font of the default character set would, on a system whose
// code page is not Cyrillic, give the ANSI cut of a face such as "MS Sans Serif", which has no Cyrillic
// letters. Both character sets the layouts name therefore ask for the Cyrillic one, which also holds
// every Latin letter the English captions use.
constexpr std::array<std::pair<TFontCharset, BYTE>, 2> Charsets{{
    {TFontCharset::Default, RUSSIAN_CHARSET},
    {TFontCharset::Cyrillic, RUSSIAN_CHARSET},
}};

BYTE PitchAndFamilyOf(const backend::TFontStandIn* standIn) {
    if (!standIn) {
        return DEFAULT_PITCH | FF_DONTCARE;
    }
    const auto found = std::find_if(Families.begin(), Families.end(),
                                    [standIn](const auto& entry) { return entry.first == standIn->Kind; });
    return found == Families.end() ? BYTE(DEFAULT_PITCH | FF_DONTCARE) : found->second;
}

BYTE CharsetOf(TFontCharset charset) {
    const auto found =
        std::find_if(Charsets.begin(), Charsets.end(), [charset](const auto& entry) { return entry.first == charset; });
    return found == Charsets.end() ? BYTE(DEFAULT_CHARSET) : found->second;
}

using TFontKey = std::tuple<std::string, int, bool, TFontCharset>;

std::map<TFontKey, HFONT>& Made() {
    static std::map<TFontKey, HFONT> made;
    return made;
}

HANDLE& PrivateFaces() {
    static HANDLE added = nullptr;
    return added;
}

} // namespace

// Windows has the faces the layouts name but the titling one, whose first stand-in the program
// carries with it.
std::wstring TFonts::FaceFor(const TFont& font) {
    const backend::TFontStandIn* standIn = backend::FindFontStandIn(font.Name);
    if (standIn && standIn->Kind == backend::TFaceKind::Titling && !standIn->Candidates.empty()) {
        return Widen(standIn->Candidates.front());
    }
    return Widen(font.Name);
}

HFONT TFonts::Get(const TFont& font) {
    const TFontKey key{std::string(font.Name), font.Height, font.Bold, font.Charset};
    auto& made = Made();
    if (const auto found = made.find(key); found != made.end()) {
        return found->second;
    }
    LOGFONTW description{};
    // A negative height is the character height, as the layouts give it.
    description.lfHeight = -TScaling::ToDevice(font.Height);
    description.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = CharsetOf(font.Charset);
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = PitchAndFamilyOf(backend::FindFontStandIn(font.Name));
    const std::wstring name = FaceFor(font);
    name.copy(description.lfFaceName, LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&description);
    made.emplace(key, handle);
    return handle;
}

void TFonts::AddPrivateFaces() {
    if (PrivateFaces()) {
        return;
    }
    HMODULE program = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(program, TitlingResource, MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(program, resource) : nullptr;
    void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        return;
    }
    DWORD installed = 0;
    PrivateFaces() = AddFontMemResourceEx(data, SizeofResource(program, resource), nullptr, &installed);
}

void TFonts::RemovePrivateFaces() {
    for (auto& [key, handle] : Made()) {
        DeleteObject(handle);
    }
    Made().clear();
    if (PrivateFaces()) {
        RemoveFontMemResourceEx(PrivateFaces());
        PrivateFaces() = nullptr;
    }
}

COLORREF TFonts::TextColor(const TFont& font) {
    return ToColorRef(font.Color);
}

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color)) {
        return GetSysColor(int(color & 0xFF));
    }
    return COLORREF(color & 0xFFFFFF);
}

} // namespace vcl::win32
