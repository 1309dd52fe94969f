// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TControl.h"

#include <string>
#include <string_view>

namespace vcl {

namespace backend {
class ITextControl;
}

// What the labels share: a caption with accelerator marks ('&' underlines the next character, "&&"
// draws one '&'), drawn as the text flow of each kind lays it out. The handle asks for the text it
// draws at every paint, so a label that composes its text shows it afresh each time.
class TTextControl : public TControl {
public:
    const std::string& Caption() const { return caption_; }
    // Taken by value: a caption of any length, such as a name pasted whole, is moved in, not copied.
    void SetCaption(std::string caption);

    // What is drawn at the next paint: the caption, unless a control composes its own (the lmd labels
    // may; TStaticText and TLabel do not).
    virtual std::string DisplayText() const { return caption_; }
    // The text as a listener is to hear it, still with its accelerator marks.
    virtual std::string SpokenText() const { return DisplayText(); }

    // The size the caption covers, laid out as it is drawn but unwrapped.
    TSize CaptionExtent() const;

protected:
    using TControl::TControl;
    backend::ITextControl& TextHandle() const;
    // The drawn text has changed although the caption has not: repaints, and tells assistive technology.
    void TextChanged();

private:
    std::string caption_;
};

} // namespace vcl
