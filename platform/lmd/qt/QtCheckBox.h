// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TextDrawing.h"
#include "WidgetHandle.h"
#include "lmd/TLMDCheckBox.h"
#include "lmd/backend/WidgetSet.h"

#include <QCheckBox>

namespace lmd::qt {

// Two-state check box: a 13 x 13 box 1 px in from the left, a 4 px gap, the caption; a click
// anywhere on the control toggles it.
class TQtCheckBox : public QCheckBox, public vcl::qt::TWidgetHandle<backend::ICheckBox> {
    Q_OBJECT
public:
    TQtCheckBox(QWidget* parent, TLMDCheckBox& facade);

    QWidget& Widget() override { return *this; }
    void SetCaption(std::string_view caption) override;
    bool Checked() const override { return isChecked(); }
    void SetChecked(bool checked) override { setChecked(checked); }

    // Where the box and the caption are drawn, in the control's coordinates.
    QRect BoxRect() const;
    QRect CaptionRect() const;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    mutable vcl::qt::TCaptionLayout layout_;
};

} // namespace lmd::qt
