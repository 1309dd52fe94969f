// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TTextControl.h"

namespace vcl {

// The alignments keep the names the layouts know them by.
enum class TAlignment { taLeftJustify, taCenter }; // NOLINT(readability-identifier-naming)

// Static text: no border, never takes the focus, wraps at word boundaries within its width, breaks
// at CR LF, cuts off what does not fit the height, on the window's button colour. It shows its caption
// as it is, which is why it is final: its backend draws the caption it holds, however long, without
// asking for it anew at every paint.
class TStaticText final : public TTextControl {
public:
    TStaticText(TForm& form, std::string name);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    // Sized to its text (width and height follow the caption, nothing wraps) or fixed at its bounds.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // The control this text names to assistive technology (an edit box's prompt); none by default.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);

private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = false;
    TControl* focusControl_ = nullptr;
};

} // namespace vcl
