// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleText.h"
#include "TextDrawing.h"
#include "WidgetHandle.h"
#include "vcl/TTextControl.h"

#include <QLabel>

namespace vcl::qt {

// What the labels' widgets share: a QLabel that draws its facade's text itself, with accelerator
// marks, in the text flow the control chooses and in the horizontal alignment QLabel holds; a changed
// caption is repainted and told to assistive technology. QLabel's own text is the facade's caption.
class TQtTextControl : public QLabel, public TShownText {
    Q_OBJECT
public:
    TTextControl& Facade() const { return facade_; }

    QString ShownText() const override;
    QString SpokenText() const override;

protected:
    // An opaque control fills its rectangle with the window's button colour before drawing; a
    // transparent one leaves what lies below it.
    enum class TBackground { Opaque, Transparent };
    TQtTextControl(TTextControl& facade, TTextFlow flow, TBackground background);

    void SetWordWrap(bool wrap);
    // The size the caption covers, laid out as the control draws it but unwrapped.
    QSize UnwrappedExtent() const;
    // Takes the facade's caption, repaints and tells assistive technology.
    void TakeCaption();
    // Repaints the text the facade composes (a live value) and tells assistive technology, once the
    // control is shown if it is hidden now.
    void ShowChangedText();
    // After a new caption, before it is painted.
    virtual void AfterCaptionChange() {}
    // Whether the facade composes the text it shows (DisplayText, SpokenText), asked afresh at each
    // paint and each question; otherwise the caption held here is drawn and told as it is, with no
    // copy of it made, however long it is.
    virtual bool Composed() const { return false; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TTextFlow Flow() const;
    void TellRenamed();

    TTextControl& facade_;
    TTextFlow flow_;
    mutable TCaptionLayout layout_;
    bool renamedUnseen_ = false; // the text changed while the control was hidden
};

} // namespace vcl::qt
