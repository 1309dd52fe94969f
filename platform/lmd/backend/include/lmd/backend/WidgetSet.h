// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The backend interface of the lmd controls, beside the toolkit's own (vcl/backend/WidgetSet.h) and
// implemented by the same backend.

#include "vcl/backend/WidgetSet.h"

#include <memory>
#include <string_view>

namespace lmd {
class TLMDCheckBox;
class TLMDLabel;
class TLMDRadioGroup;
} // namespace lmd

namespace lmd::backend {

// Reports a toggle by the user to its facade's TLMDCheckBox::Toggled().
class ICheckBox : public vcl::backend::IControl {
public:
    virtual void SetCaption(std::string_view caption) = 0;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

// The captioned frame; the check boxes lying wholly over it, stacked above it, are its members to
// assistive technology.
class IGroup : public vcl::backend::IControl {
public:
    virtual void SetCaption(std::string_view caption) = 0;
};

class IWidgetSet {
public:
    virtual ~IWidgetSet() = default;
    virtual std::unique_ptr<ICheckBox> CreateCheckBox(TLMDCheckBox& box) = 0;
    virtual std::unique_ptr<IGroup> CreateRadioGroup(TLMDRadioGroup& group) = 0;
    // For TLMDLabel and TLMDInformationLabel alike.
    virtual std::unique_ptr<vcl::backend::ITextControl> CreateLabel(TLMDLabel& label) = 0;
};

IWidgetSet& WidgetSet();

} // namespace lmd::backend
