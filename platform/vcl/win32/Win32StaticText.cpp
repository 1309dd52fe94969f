// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32StaticText.h"

#include "TextMeasure.h"
#include "Utf16.h"
#include "vcl/TStaticText.h"
#include "vcl/backend/Accelerator.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vcl::win32 {
namespace {

constexpr std::array<std::pair<TAlignment, DWORD>, 2> AlignmentStyles{{
    {TAlignment::taLeftJustify, SS_LEFT},
    {TAlignment::taCenter, SS_CENTER},
}};

DWORD StyleFor(TAlignment alignment, bool autoSize) {
    if (autoSize) {
        return SS_LEFTNOWORDWRAP; // sized to its text, nothing wraps
    }
    const auto found = std::find_if(AlignmentStyles.begin(), AlignmentStyles.end(),
                                    [alignment](const auto& entry) { return entry.first == alignment; });
    return found == AlignmentStyles.end() ? DWORD(SS_LEFT) : found->second;
}

wchar_t Upper(wchar_t character) {
    CharUpperBuffW(&character, 1);
    return character;
}

} // namespace

TWin32StaticText::TWin32StaticText(TStaticText& facade)
    : TControlHandle(facade, {L"STATIC", WS_CLIPSIBLINGS | SS_LEFT}), facade_(facade) {}

void TWin32StaticText::CaptionChanged() {
    ApplyText(Widen(facade_.DisplayText()));
    if (autoSize_) {
        FitToCaption();
    }
}

void TWin32StaticText::TextChanged() {
    ApplyText(Widen(facade_.DisplayText()));
}

TSize TWin32StaticText::CaptionExtent() const {
    return MeasureText(Widen(facade_.DisplayText()), FontHandle(), DT_LEFT | DT_EXPANDTABS);
}

void TWin32StaticText::SetAlignment(TAlignment alignment) {
    SetStyleBits(SS_TYPEMASK, StyleFor(alignment, autoSize_));
    Repaint();
}

void TWin32StaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    SetAlignment(facade_.Alignment());
    if (autoSize_) {
        FitToCaption();
    }
}

// Assistive technology names an edit box after the static text above it in the stacking, as the
// layouts place a prompt after its box.
void TWin32StaticText::SetFocusControl(backend::IControl* control) {
    focusControl_ = dynamic_cast<TChildWindow*>(control);
}

TChildWindow* TWin32StaticText::AcceleratorTarget(wchar_t key) const {
    if (!focusControl_ || !IsShown() || !IsWindowEnabled(Window())) {
        return nullptr;
    }
    const std::wstring caption = Widen(facade_.DisplayText());
    const char32_t marked = backend::AcceleratorKey(std::wstring_view(caption));
    if (marked == 0 || marked > 0xFFFF) {
        return nullptr;
    }
    return Upper(wchar_t(marked)) == Upper(key) ? focusControl_ : nullptr;
}

void TWin32StaticText::SetFont(const TFont& font) {
    ApplyFont(font);
    if (autoSize_) {
        FitToCaption();
    }
}

// Wine's STATIC control lays a text out a few pixels wider than DrawText measures it and would cut
// off its last character; the width of a space more keeps it in and shows only background.
void TWin32StaticText::FitToCaption() {
    const TRect bounds = LayoutBounds();
    const TSize extent = CaptionExtent();
    const TSize space = MeasureText(L" ", FontHandle(), DT_LEFT | DT_SINGLELINE);
    MoveTo({bounds.Left, bounds.Top, extent.Width + space.Width, extent.Height});
}

} // namespace vcl::win32
