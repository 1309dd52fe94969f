#pragma once

#include "vcl/AccessibleText.h"
#include "vcl/TextDrawing.h"

#include <QLabel>

namespace lmd {

// Fixed-size transparent label: one line from the top left, clipped, no ellipsis; tabs advance to
// stops every eight average character widths; '&' marks an accelerator.
class TLMDLabel : public QLabel, public vcl::TShownText {
    Q_OBJECT
public:
    explicit TLMDLabel(QWidget* parent);

    void SetCaption(const QString& caption);

    // The text drawn at the next paint. Derived labels compose it afresh each time.
    virtual QString DisplayText() const;

    QString ShownText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    vcl::TCaptionLayout layout_;
};

} // namespace lmd
