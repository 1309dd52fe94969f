// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormAccessibility.h"

#include "AccessibleGroup.h"
#include "AccessibleText.h"
#include "FormReading.h"
#include "QtForm.h"
#include "Utf8Text.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vcl::qt {
namespace {

QAccessible::Role RoleOf(TFormRole role) {
    return role == TFormRole::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

QStringList DescribingNames(const TQtForm& form) {
    return FromUtf8(form.Design().DescribedBy).split(u' ', Qt::SkipEmptyParts);
}

QString ListenersTextOf(const QWidget* control) {
    if (const auto* shown = dynamic_cast<const TShownText*>(control)) {
        return ForListeners(shown->SpokenText());
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return ForListeners(label->text());
    }
    return {};
}

// Texts read one after another, each its own sentence.
QString Sentences(const QStringList& texts) {
    QString joined;
    for (const QString& text : texts) {
        if (text.isEmpty()) {
            continue;
        }
        if (!joined.isEmpty()) {
            joined += QStringLiteral(".!?:;").contains(joined.back()) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        joined += text;
    }
    return joined;
}

// A form, announced as a window or a dialog, named by its caption and described by those of its
// controls that its design names (as the question of a confirmation), in the order named.
class TAccessibleForm : public QAccessibleWidget {
public:
    explicit TAccessibleForm(TQtForm* form) : QAccessibleWidget(form, RoleOf(form->Design().Role)), form_(form) {}

    QString text(QAccessible::Text t) const override {
        const QStringList describing = DescribingNames(*form_);
        if (t == QAccessible::Description && !describing.isEmpty()) {
            QStringList texts;
            for (const QString& name : describing) {
                texts << ListenersTextOf(form_->Client()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
            }
            return Sentences(texts);
        }
        return QAccessibleWidget::text(t);
    }

private:
    TQtForm* form_;
};

// What a form's listener is told after a refill, as a notification. It is never drawn and is no part
// of any window: a screen reader speaks a notification with the names of the windows and panels it
// lies in, which would read the form's other texts once more. So it hangs from the program itself,
// and is not one of its windows.
class TAccessibleReading : public QAccessibleObject {
public:
    explicit TAccessibleReading(TFormReading* reading) : QAccessibleObject(reading), reading_(reading) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? reading_->Text() : QString(); }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        s.readOnly = true;
        return s;
    }

private:
    TFormReading* reading_;
};

// The client area, whose children are its controls in the form's reading order, less those that a
// group gathers.
class TAccessibleClient : public QAccessibleWidget {
public:
    explicit TAccessibleClient(TFormClient* client) : QAccessibleWidget(client, QAccessible::Client), client_(client) {}

    int childCount() const override { return int(Controls().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> controls = Controls();
        return index >= 0 && std::size_t(index) < controls.size()
                   ? QAccessible::queryAccessibleInterface(controls[std::size_t(index)])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> controls = Controls();
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [&](const QWidget* control) { return child && control == child->object(); });
        return found == controls.end() ? -1 : int(found - controls.begin());
    }

private:
    std::vector<QWidget*> Controls() const {
        std::vector<QWidget*> controls;
        for (QObject* object : client_->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control && !control->isWindow() && !AccessibleGroupOf(*control)) {
                controls.push_back(control);
            }
        }
        if (client_->Form().Design().ReadingOrder == TReadingOrder::Rows) {
            std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
                return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
            });
        }
        return controls;
    }

    TFormClient* client_;
};

// The program, whose windows are its top-level windows as Qt lists them, less the forms never
// shown: a form's native window may be made before its first showing, and what a reader found in it
// then would be texts the form is yet to replace.
class TAccessibleProgram : public QAccessibleApplication {
public:
    int childCount() const override { return int(Windows().size()); }

    QAccessibleInterface* child(int index) const override {
        const QObjectList windows = Windows();
        return index >= 0 && index < windows.size() ? QAccessible::queryAccessibleInterface(windows.at(index))
                                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(Windows().indexOf(child->object())) : -1;
    }

private:
    static QObjectList Windows() {
        QObjectList windows;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop) {
                continue;
            }
            const QAccessibleInterface* root = window->accessibleRoot();
            QObject* object = root ? root->object() : nullptr;
            if (const auto* form = qobject_cast<const TQtForm*>(object); object && (!form || form->ShownBefore())) {
                windows.append(object);
            }
        }
        return windows;
    }
};

QAccessibleInterface* FormFactory(const QString&, QObject* object) {
    if (object && object == QCoreApplication::instance()) {
        return new TAccessibleProgram;
    }
    if (auto* form = qobject_cast<TQtForm*>(object)) {
        return new TAccessibleForm(form);
    }
    if (auto* client = qobject_cast<TFormClient*>(object)) {
        return new TAccessibleClient(client);
    }
    if (auto* reading = qobject_cast<TFormReading*>(object)) {
        return new TAccessibleReading(reading);
    }
    return nullptr;
}

} // namespace

TFormClient::TFormClient(TQtForm& form) : form_(form), reading_(new TFormReading(form, *this)) {}

TQtForm* FormDescribedBy(const QWidget& control) {
    auto* form = qobject_cast<TQtForm*>(control.window());
    if (!form || control.parentWidget() != form->Client()) {
        return nullptr;
    }
    return DescribingNames(*form).contains(control.objectName()) ? form : nullptr;
}

void CaptionReplaced(QWidget& control) {
    for (QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* client = qobject_cast<TFormClient*>(parent)) {
            client->Reading().Refilled(control);
            return;
        }
    }
}

void InstallFormAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        QAccessible::installFactory(FormFactory);
        InstallGroupAccessibility();
    });
}

} // namespace vcl::qt
