#include "FormAccessibility.h"

#include "AccessibleGroup.h"
#include "AccessibleText.h"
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

// A form, announced as a window or a dialog, named by its caption and described by one of its
// controls where its design names one (as the question of a confirmation).
class TAccessibleForm : public QAccessibleWidget {
public:
    explicit TAccessibleForm(TQtForm* form) : QAccessibleWidget(form, RoleOf(form->Design().Role)), form_(form) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && !form_->Design().DescribedBy.empty()) {
            const QString name = FromUtf8(form_->Design().DescribedBy);
            const auto* control = form_->Client()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            if (const auto* shown = dynamic_cast<const TShownText*>(control)) {
                return ForListeners(shown->SpokenText());
            }
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                return ForListeners(label->text());
            }
        }
        return QAccessibleWidget::text(t);
    }

private:
    TQtForm* form_;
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
    return nullptr;
}

} // namespace

TFormClient::TFormClient(const TQtForm& form) : form_(form) {}

void InstallFormAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        QAccessible::installFactory(FormFactory);
        InstallGroupAccessibility();
    });
}

} // namespace vcl::qt
