// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleText.h"

#include "FormAccessibility.h"
#include "QtForm.h"
#include "Utf8Text.h"
#include "vcl/backend/Accelerator.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace vcl::qt {
namespace {

class TAccessibleShownText : public QAccessibleWidget {
public:
    explicit TAccessibleShownText(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString explicitName = widget()->accessibleName();
            if (!explicitName.isEmpty()) {
                return explicitName;
            }
            if (const auto* source = dynamic_cast<const TShownText*>(widget())) {
                return ForListeners(source->SpokenText());
            }
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // A text that describes its form is told as the form's label. A screen reader then takes it for
    // the text it reads as the form's description, and not for one more text in the window that it
    // would read as well.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (TQtForm* form = FormDescribedBy(*widget())) {
                relations.append({QAccessible::queryAccessibleInterface(form), QAccessible::Labelled});
            }
        }
        return relations;
    }
};

QAccessibleInterface* ShownTextFactory(const QString&, QObject* object) {
    if (object && object->isWidgetType() && dynamic_cast<TShownText*>(object)) {
        return new TAccessibleShownText(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

QString ForListeners(const QString& markedText) {
    QString text(markedText.size(), Qt::Uninitialized);
    text.truncate(
        qsizetype(backend::WriteSpokenCaption(Utf16Units(markedText), reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

void InstallShownTextAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(ShownTextFactory); });
}

} // namespace vcl::qt
