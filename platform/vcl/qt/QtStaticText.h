// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QtTextControl.h"
#include "vcl/TStaticText.h"

namespace vcl::qt {

// A static text's widget: wraps at word boundaries within its width, breaks at CR LF, cuts off what
// does not fit the height, and draws '&' as an accelerator mark, on the window's button colour. With a
// focus control, Alt and the marked character move the focus there.
// An auto-sized text takes its size once its window is readied or shown, or once it is asked where
// it lies, whichever comes first: a window sets most captions after making its controls, so a text
// of a window not yet shown is not laid out for captions nobody sees (at first, the control's name).
class TQtStaticText : public TQtTextControl, public TWidgetHandle<backend::IStaticText> {
    Q_OBJECT
public:
    TQtStaticText(QWidget* parent, TStaticText& facade);

    QWidget& Widget() override { return *this; }
    void CaptionChanged() override { TakeCaption(); }
    void TextChanged() override { ShowChangedText(); }
    TSize CaptionExtent() const override { return FromQSize(UnwrappedExtent()); }

    void SetAutoSize(bool autoSize) override;
    // Held as QLabel's alignment, which the text is drawn in.
    void SetAlignment(TAlignment alignment) override;
    void SetFocusControl(backend::IControl* control) override;
    TRect Bounds() const override;

    QSize sizeHint() const override;

protected:
    void AfterCaptionChange() override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void AdjustSize();
    void UpdateAcceleratorKey();

    bool autoSize_ = false;
    // QLabel takes the first mark for its buddy's shortcut, the text underlines the last: where they
    // differ, the label holds a shortcut of its own for the underlined character and ignores QLabel's.
    int acceleratorShortcut_ = 0;
    bool sizePending_ = false;
};

} // namespace vcl::qt
