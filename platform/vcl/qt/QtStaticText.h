#pragma once

#include "vcl/TTextControl.h"

namespace vcl {

// The alignments keep the names the layouts know them by.
enum class TAlignment { taLeftJustify, taCenter }; // NOLINT(readability-identifier-naming)

// Static text: no border, never takes the focus, wraps at word boundaries within its width,
// breaks at CR LF, cuts off what does not fit the height, and draws '&' as an accelerator mark.
class TStaticText : public TTextControl {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent);

    // Sized to its text (width and height follow the caption, nothing wraps) or fixed at its geometry.
    void SetAutoSize(bool autoSize);
    // Held as QLabel's alignment, which the text is drawn in.
    void SetAlignment(TAlignment alignment);

    QSize sizeHint() const override;

protected:
    void CaptionChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void AdjustSize();

    bool autoSize_ = false;
};

} // namespace vcl
