#pragma once

#include "vcl/AccessibleText.h"
#include "vcl/TextDrawing.h"

#include <QLabel>

namespace vcl {

// What the toolkit's labels share: a QLabel that draws its caption itself, with accelerator marks, in
// the text flow the control chooses and in the horizontal alignment QLabel holds; a changed caption is
// repainted and told to assistive technology.
class TTextControl : public QLabel, public TShownText {
    Q_OBJECT
public:
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    // The text drawn at the next paint: the caption, unless a control composes its own.
    virtual QString DisplayText() const { return text(); }
    QString ShownText() const override { return DisplayText(); }

protected:
    // An opaque control fills its rectangle with the window's button colour before drawing; a
    // transparent one leaves what lies below it.
    enum class TBackground { Opaque, Transparent };
    TTextControl(QWidget* parent, TTextFlow flow, TBackground background);

    void SetWordWrap(bool wrap);
    // The size the caption covers, laid out as the control draws it but unwrapped.
    QSize CaptionExtent() const;
    // After a new caption, before it is painted.
    virtual void CaptionChanged() {}

    void paintEvent(QPaintEvent* event) override;

private:
    TTextFlow Flow() const;

    TTextFlow flow_;
    mutable TCaptionLayout layout_;
};

} // namespace vcl
