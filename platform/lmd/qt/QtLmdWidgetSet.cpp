// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtCheckBox.h"
#include "QtLMDLabel.h"
#include "QtRadioGroup.h"
#include "QtWidgetSet.h"
#include "lmd/backend/WidgetSet.h"

namespace lmd::qt {
namespace {

// The lmd controls as Qt 6 widgets.
class TQtLmdWidgetSet : public backend::IWidgetSet {
public:
    // The new widget gets a Qt parent from ClientOf, yet the returned unique_ptr owns it too;
    // destroying it through that pointer also takes it off the parent's list of children.
    std::unique_ptr<backend::ICheckBox> CreateCheckBox(TLMDCheckBox& box) override {
        return std::make_unique<TQtCheckBox>(vcl::qt::ClientOf(box), box);
    }
    std::unique_ptr<backend::IGroup> CreateRadioGroup(TLMDRadioGroup& group) override {
        return std::make_unique<TQtRadioGroup>(vcl::qt::ClientOf(group), group);
    }
    std::unique_ptr<vcl::backend::ITextControl> CreateLabel(TLMDLabel& label) override {
        return std::make_unique<TQtLMDLabel>(vcl::qt::ClientOf(label), label);
    }
};

} // namespace
} // namespace lmd::qt

namespace lmd::backend {

// The set is built on the first call and that same instance is returned from then on; it keeps no
// record of the widgets it makes.
IWidgetSet& WidgetSet() {
    static qt::TQtLmdWidgetSet widgetSet;
    return widgetSet;
}

} // namespace lmd::backend
