#pragma once

#include <QLabel>

namespace vcl {

// A plain label with a font of its own.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
};

} // namespace vcl
