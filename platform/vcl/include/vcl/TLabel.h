#pragma once

#include "vcl/AccessibleText.h"
#include "vcl/TextDrawing.h"

#include <QLabel>

namespace vcl {

// A plain label with a font of its own: its text from the top left, breaking only at line
// breaks, '&' drawn as an accelerator mark, on the window's background.
class TLabel : public QLabel, public TShownText {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& caption);
    QString ShownText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TCaptionLayout layout_;
};

} // namespace vcl
