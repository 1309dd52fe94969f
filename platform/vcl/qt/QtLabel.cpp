#include "vcl/TLabel.h"

namespace vcl {

TLabel::TLabel(QWidget* parent) : TTextControl(parent, TTextFlow{}, TBackground::Opaque) {}

} // namespace vcl
