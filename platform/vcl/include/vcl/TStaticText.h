#pragma once

#include "vcl/AccessibleText.h"
#include "vcl/TextDrawing.h"

#include <QLabel>

namespace vcl {

// The alignments keep the names the layouts know them by.
enum class TAlignment { taLeftJustify, taCenter }; // NOLINT(readability-identifier-naming)

// Static text: no border, never takes the focus, wraps at word boundaries within its width,
// breaks at CR LF, cuts off what does not fit the height, and draws '&' as an accelerator mark.
class TStaticText : public QLabel, public TShownText {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent);

    void SetCaption(const QString& caption);
    QString Caption() const;

    // Sized to its text (width and height follow the caption) or fixed at its geometry.
    void SetAutoSize(bool autoSize);
    void SetAlignment(TAlignment alignment);

    QString ShownText() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AdjustSize();

    bool autoSize_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    mutable TCaptionLayout layout_;
};

} // namespace vcl
