// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleGroup.h"

#include "AccessibleText.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QWidget>

#include <mutex>

namespace vcl::qt {
namespace {

// Presents a control that gathers its siblings as an accessible grouping with those siblings as
// children. The factory wraps such a widget, and the wrapper asks it for its members afresh at
// each query. AccessibleGroupOf answers the reverse question, by which a form's client area leaves
// gathered controls out of its own children.
const TAccessibleGroup* AsGroup(const QObject* object) {
    return dynamic_cast<const TAccessibleGroup*>(object);
}

class TAccessibleGrouping : public QAccessibleWidget {
public:
    explicit TAccessibleGrouping(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (const auto* box = qobject_cast<const QGroupBox*>(widget())) {
                return ForListeners(box->title());
            }
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(Members().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> members = Members();
        return index >= 0 && index < members.size() ? QAccessible::queryAccessibleInterface(members[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const QList<QWidget*> members = Members();
        // A null child fails the loop condition at once and gives -1.
        for (qsizetype i = 0; child && i < members.size(); ++i) {
            if (members[i] == child->object()) {
                return int(i);
            }
        }
        return -1;
    }

private:
    // The cast result needs no null check here because GroupFactory creates this interface only
    // for widgets that AsGroup recognizes.
    QList<QWidget*> Members() const { return AsGroup(widget())->AccessibleMembers(); }
};

QAccessibleInterface* GroupFactory(const QString&, QObject* object) {
    // The widget check must precede the static_cast below; for other objects the null result
    // leaves Qt to ask its other factories.
    if (object && object->isWidgetType() && AsGroup(object)) {
        return new TAccessibleGrouping(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

QWidget* AccessibleGroupOf(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    if (!parent) {
        return nullptr;
    }
    for (QObject* sibling : parent->children()) {
        const TAccessibleGroup* group = AsGroup(sibling);
        // The list holds non-const pointers, hence the const_cast; contains only compares
        // addresses.
        if (group && group->AccessibleMembers().contains(const_cast<QWidget*>(&widget))) {
            return static_cast<QWidget*>(sibling);
        }
    }
    return nullptr;
}

void InstallGroupAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(GroupFactory); });
}

} // namespace vcl::qt
