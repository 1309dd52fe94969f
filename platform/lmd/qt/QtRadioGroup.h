// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleGroup.h"
#include "TextDrawing.h"
#include "WidgetHandle.h"
#include "lmd/TLMDRadioGroup.h"
#include "lmd/backend/WidgetSet.h"

#include <QGroupBox>

namespace lmd::qt {

// Captioned frame with no items: an etched rectangle through the middle of the caption line,
// the caption 8 px in from the left. Never takes the focus. The check boxes lying over it are its
// members to assistive technology.
class TQtRadioGroup : public QGroupBox,
                      public vcl::qt::TAccessibleGroup,
                      public vcl::qt::TWidgetHandle<backend::IGroup> {
    Q_OBJECT
public:
    TQtRadioGroup(QWidget* parent, const TLMDRadioGroup& facade);

    QWidget& Widget() override { return *this; }
    void SetCaption(std::string_view caption) override;

    // The check boxes stacked above the frame that lie wholly within it, in stacking order.
    QList<QWidget*> AccessibleMembers() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    vcl::qt::TCaptionLayout layout_;
};

} // namespace lmd::qt
