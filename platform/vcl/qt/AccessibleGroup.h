// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QWidget;

namespace vcl::qt {

// A control that gathers others under its caption for assistive technology, although they are not
// its children but its siblings lying over it, as the controls inside a captioned frame are. To
// assistive technology the members are the group's children and the group is their parent; their
// place among the widgets (stacking, painting, tab order) stays as it is.
class TAccessibleGroup {
public:
    virtual ~TAccessibleGroup() = default;
    virtual QList<QWidget*> AccessibleMembers() const = 0;
};

// The sibling group that claims the widget as a member, if any.
QWidget* AccessibleGroupOf(const QWidget& widget);

// Makes the accessibility layer present TAccessibleGroup controls as groupings of their members.
// Idempotent.
void InstallGroupAccessibility();

} // namespace vcl::qt
