#pragma once

#include "vcl/AccessibleGroup.h"
#include "vcl/TextDrawing.h"

#include <QGroupBox>

namespace lmd {

// Captioned frame with no items: an etched rectangle through the middle of the caption line,
// the caption 8 px in from the left. Never takes the focus. The check boxes lying over it are its
// members to assistive technology.
class TLMDRadioGroup : public QGroupBox, public vcl::TAccessibleGroup {
    Q_OBJECT
public:
    explicit TLMDRadioGroup(QWidget* parent);

    // The check boxes stacked above the frame that lie wholly within it, in stacking order.
    QList<QWidget*> AccessibleMembers() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    vcl::TCaptionLayout layout_;
};

} // namespace lmd
