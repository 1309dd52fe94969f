#pragma once

#include "vcl/TextDrawing.h"

#include <QCheckBox>

namespace lmd {

// Two-state check box: a 13 x 13 box 1 px in from the left, a 4 px gap, the caption; a click
// anywhere on the control toggles it.
class TLMDCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TLMDCheckBox(QWidget* parent);

    // Where the box and the caption are drawn, in the control's coordinates.
    QRect BoxRect() const;
    QRect CaptionRect() const;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    mutable vcl::TCaptionLayout layout_;
};

} // namespace lmd
