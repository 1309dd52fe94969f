#include "Fonts.h"

#include "Scaling.h"
#include "Utf16.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <tuple>

namespace vcl::win32 {
namespace {

struct TFace {
    std::string_view Name;       // as the layouts name it
    std::wstring_view AskedFace; // as GDI is asked for it
    BYTE PitchAndFamily;         // what GDI falls back on where the face is missing
};

// The resource that holds the stand-in for the titling face, and the family name inside it.
constexpr const wchar_t* TitlingResource = L"STELVAR_TITLING_FACE";

const std::array Faces{
    TFace{"MS Sans Serif", L"MS Sans Serif", VARIABLE_PITCH | FF_SWISS},
    TFace{"Times New Roman", L"Times New Roman", VARIABLE_PITCH | FF_ROMAN},
    TFace{"Courier New", L"Courier New", FIXED_PITCH | FF_MODERN},
    TFace{"Comic Sans MS", L"Comic Sans MS", VARIABLE_PITCH | FF_SCRIPT},
    TFace{"AlternaTitulB&W", L"Yanone Kaffeesatz", VARIABLE_PITCH | FF_DECORATIVE},
};

// The interface texts are Russian; a font of the default character set would, on a system whose
// code page is not Cyrillic, give the ANSI cut of a face such as "MS Sans Serif", which has no Cyrillic
// letters. Both character sets the layouts name therefore ask for the Cyrillic one, which also holds
// every Latin letter the English captions use.
constexpr std::array<std::pair<TFontCharset, BYTE>, 2> Charsets{{
    {TFontCharset::Default, RUSSIAN_CHARSET},
    {TFontCharset::Cyrillic, RUSSIAN_CHARSET},
}};

const TFace* FindFace(std::string_view name) {
    const auto found = std::find_if(Faces.begin(), Faces.end(), [name](const TFace& face) { return face.Name == name; });
    return found == Faces.end() ? nullptr : &*found;
}

BYTE CharsetOf(TFontCharset charset) {
    const auto found = std::find_if(Charsets.begin(), Charsets.end(),
                                    [charset](const auto& entry) { return entry.first == charset; });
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

std::wstring TFonts::FaceFor(const TFont& font) {
    const TFace* face = FindFace(font.Name);
    return face ? std::wstring(face->AskedFace) : Widen(font.Name);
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
    const TFace* face = FindFace(font.Name);
    description.lfPitchAndFamily = face ? face->PitchAndFamily : BYTE(DEFAULT_PITCH | FF_DONTCARE);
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
