#include "lmd/TLMDLabel.h"

namespace lmd {

TLMDLabel::TLMDLabel(QWidget* parent)
    : TTextControl(parent, vcl::TTextFlow{.SingleLine = true}, TBackground::Transparent) {}

} // namespace lmd
