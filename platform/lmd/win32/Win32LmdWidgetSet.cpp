// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32CheckBox.h"
#include "Win32Label.h"
#include "Win32RadioGroup.h"
#include "lmd/TLMDLabel.h"
#include "lmd/backend/WidgetSet.h"

namespace lmd::win32 {
namespace {

// The lmd controls as Win32 windows.
class TWin32LmdWidgetSet : public backend::IWidgetSet {
public:
    std::unique_ptr<backend::ICheckBox> CreateCheckBox(TLMDCheckBox& box) override {
        return vcl::win32::MakeControl<TWin32CheckBox>(box);
    }
    std::unique_ptr<backend::IGroup> CreateRadioGroup(TLMDRadioGroup& group) override {
        return vcl::win32::MakeControl<TWin32RadioGroup>(group);
    }
    // Labels have no class of their own here: the general vcl label window serves, told to keep
    // its text on a single line.
    std::unique_ptr<vcl::backend::ITextControl> CreateLabel(TLMDLabel& label) override {
        return vcl::win32::MakeControl<vcl::win32::TWin32Label>(label, vcl::win32::TWin32Label::TFlow::SingleLine);
    }
};

} // namespace
} // namespace lmd::win32

namespace lmd::backend {

// Built on the first call and shared by later ones; it holds no state, since each control made is
// handed over to the caller.
IWidgetSet& WidgetSet() {
    static win32::TWin32LmdWidgetSet widgetSet;
    return widgetSet;
}

} // namespace lmd::backend
