#pragma once

#include <QGroupBox>

namespace lmd {

// Captioned frame with no items: an etched rectangle through the middle of the caption line,
// the caption 8 px in from the left. Never takes the focus.
class TLMDRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TLMDRadioGroup(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lmd
