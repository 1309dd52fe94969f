// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormReading.h"

#include "AccessibleText.h"
#include "QtForm.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace vcl::qt {
namespace {

// A form shown without coming up as the active window is read out after this long all the same.
constexpr int UnactivatedShowMs = 1500;

// Of one control's text a reading takes at most this much: far more than a listener would sit
// through, and a name pasted in megabytes is neither copied whole nor sent whole to the reader.
constexpr qsizetype ReadingLengthPerControl = 4096;

QPoint PlaceIn(const QWidget& client, const QWidget& control) {
    return control.parentWidget() == &client ? control.pos() : control.mapTo(&client, QPoint(0, 0));
}

} // namespace

TFormReading::TFormReading(TQtForm& form, QWidget& client) : QObject(&client), form_(form), client_(client) {
    form_.installEventFilter(this);
    QTimer::singleShot(0, this, [this] { running_ = true; });
}

void TFormReading::Refilled(QWidget& control) {
    if (!running_) {
        return;
    }
    if (std::find(refilled_.begin(), refilled_.end(), &control) == refilled_.end()) {
        refilled_.emplace_back(&control);
    }
    due_ = true;
    if (form_.isVisible()) {
        ReadOutSoon();
    }
}

bool TFormReading::eventFilter(QObject* watched, QEvent* event) {
    // A description is read afresh at every showing, as its controls may show other values by now;
    // a reader keeps the one it last read until it is told.
    if (watched == &form_ && event->type() == QEvent::Show && !form_.Design().DescribedBy.empty()) {
        QAccessibleEvent described(&form_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    if (watched == &form_ && due_) {
        // The window system's activation of a form that comes up is told to the reader before the
        // reading, so that the reader's own interruption on changing windows cannot cut it short.
        if (event->type() == QEvent::WindowActivate) {
            ReadOutSoon();
        } else if (event->type() == QEvent::Show) {
            QTimer::singleShot(UnactivatedShowMs, this, [this] {
                if (due_ && form_.isVisible()) {
                    ReadOutSoon();
                }
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

// Every caption of a refill is in place by the next turn of the event loop, so the refill is read
// out once, whole.
void TFormReading::ReadOutSoon() {
    if (queued_) {
        return;
    }
    queued_ = true;
    QTimer::singleShot(0, this, [this] {
        queued_ = false;
        if (due_ && form_.isVisible()) {
            ReadOut();
        }
    });
}

void TFormReading::ReadOut() {
    due_ = false;
    text_ = Compose();
    if (text_.isEmpty()) {
        return;
    }
    // The new name first, so that a reader holding the last one asks afresh.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// Row by row, top to bottom, each row's texts left to right: a sign and its figure read as one row.
QString TFormReading::Compose() const {
    std::vector<const QWidget*> controls;
    for (const QPointer<QWidget>& control : refilled_) {
        if (control) {
            controls.push_back(control.data());
        }
    }
    std::stable_sort(controls.begin(), controls.end(), [this](const QWidget* a, const QWidget* b) {
        const QPoint pa = PlaceIn(client_, *a);
        const QPoint pb = PlaceIn(client_, *b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList rows;
    int rowTop = 0;
    for (const QWidget* control : controls) {
        const auto* shown = dynamic_cast<const TShownText*>(control);
        const QString text =
            shown ? ForListeners(shown->SpokenText().left(ReadingLengthPerControl)).simplified() : QString();
        if (text.isEmpty()) {
            continue;
        }
        const int top = PlaceIn(client_, *control).y();
        if (rows.isEmpty() || top != rowTop) {
            rows << text;
            rowTop = top;
        } else {
            rows.back() += QLatin1Char(' ') + text;
        }
    }
    return rows.join(QStringLiteral(", "));
}

} // namespace vcl::qt
