// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtCheckBox.h"

#include "AccessibleGroup.h"
#include "AccessibleText.h"
#include "TextDrawing.h"
#include "Utf8Text.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <mutex>

namespace lmd::qt {
namespace {

constexpr int BoxSize = 13;
constexpr int BoxLeft = 1;
constexpr int Gap = 4;

int LineHeight(const QWidget& widget) {
    return widget.fontMetrics().height();
}

// The dotted focus rectangle around a focused caption: every other pixel.
void DrawDottedRect(QPainter& painter, const QRect& r, const QColor& colour) {
    // Dots are counted from the top left corner, so a rectangle starting at x = 17 gets them at
    // 17, 19, 21 and so on. QRect's right() and bottom() are inside the rectangle, hence the <= in
    // both loops.
    painter.setPen(colour);
    for (int x = r.left(); x <= r.right(); ++x) {
        if ((x - r.left()) % 2 == 0) {
            painter.drawPoint(x, r.top());
            painter.drawPoint(x, r.bottom());
        }
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if ((y - r.top()) % 2 == 0) {
            painter.drawPoint(r.left(), y);
            painter.drawPoint(r.right(), y);
        }
    }
}

// A check box to assistive technology: named by its caption as drawn, with the whole control as its
// extent (a click anywhere on it toggles it), and a child of the group that gathers it, if any.
class TAccessibleCheckBox : public QAccessibleWidget {
public:
    explicit TAccessibleCheckBox(TQtCheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox), box_(box) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return vcl::qt::ForListeners(box_->text());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box_->isChecked();
        return s;
    }

    // The group is looked up at each call, so the answer follows the current layout; a box outside
    // any group reports its ordinary widget parent.
    QAccessibleInterface* parent() const override {
        if (QWidget* group = vcl::qt::AccessibleGroupOf(*box_)) {
            return QAccessible::queryAccessibleInterface(group);
        }
        return QAccessibleWidget::parent();
    }

    QStringList actionNames() const override {
        QStringList names;
        // A disabled box does not offer the toggle, and doAction checks again because the state
        // may change between the two calls.
        if (box_->isEnabled()) {
            names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == toggleAction() && box_->isEnabled()) {
            // click() emits clicked just as a mouse click does, so a toggle through assistive
            // technology also reaches the facade's Toggled().
            box_->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleAction() ? QStringList{QStringLiteral("Space")}
                                      : QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    TQtCheckBox* box_;
};

QAccessibleInterface* CheckBoxFactory(const QString&, QObject* object) {
    if (auto* box = qobject_cast<TQtCheckBox*>(object)) {
        return new TAccessibleCheckBox(box);
    }
    // Null tells Qt that this factory does not handle the object, so that others are tried.
    return nullptr;
}

} // namespace

TQtCheckBox::TQtCheckBox(QWidget* parent, TLMDCheckBox& facade) : QCheckBox(parent) {
    setObjectName(vcl::qt::FromUtf8(facade.Name()));
    // clicked, unlike toggled, is not emitted by setChecked, so a change made by the program does
    // not call Toggled(). The facade is captured by reference and must still exist whenever the
    // box is clicked.
    connect(this, &QAbstractButton::clicked, this, [&facade] { facade.Toggled(); });
    static std::once_flag accessibility;
    // Factories are registered for the whole process, so one installation serves every check box.
    std::call_once(accessibility, [] { QAccessible::installFactory(CheckBoxFactory); });
    setTristate(false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TQtCheckBox::SetCaption(std::string_view caption) {
    setText(vcl::qt::FromUtf8(caption));
}

// Centres the box on the caption line when the line is taller: a height of 17 puts it at (17 - 13)
// / 2 = 2. For a lower line the top stays 0 and CaptionRect moves the caption down instead.
QRect TQtCheckBox::BoxRect() const {
    const int top = std::max(0, (LineHeight(*this) - BoxSize) / 2);
    return QRect(BoxLeft, top, BoxSize, BoxSize);
}

// The caption starts at 1 + 13 + 4 = 18 and is as wide as its text measures, which may reach past
// the control's right edge.
QRect TQtCheckBox::CaptionRect() const {
    const int top = std::max(0, (BoxSize - LineHeight(*this)) / 2);
    const QSize extent =
        layout_.Extent(font(), text(), vcl::qt::TTextFlow{.SingleLine = true}, const_cast<TQtCheckBox*>(this));
    return QRect(BoxLeft + BoxSize + Gap, top, extent.width(), LineHeight(*this));
}

// Replaces QCheckBox's own hit area, so that the empty space beside the caption toggles the box
// too.
bool TQtCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TQtCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Must follow initStyleOption, which sets the rectangle to the whole widget along with the
    // checked and enabled state.
    option.rect = BoxRect();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    const QRect caption = CaptionRect();
    painter.setPen(palette().color(QPalette::WindowText));
    // The text may use all the width up to the right edge; the measured caption width serves the
    // focus rectangle below.
    layout_.Draw(painter, QRect(caption.left(), caption.top(), width() - caption.left(), height()), text(),
                 vcl::qt::TTextFlow{.SingleLine = true});
    if (hasFocus()) {
        // Widened by a pixel on both sides to keep the dots off the letters, then cut to the
        // control so that a long caption still shows its right-hand dots.
        DrawDottedRect(painter, caption.adjusted(-1, 0, 1, 0).intersected(rect()),
                       palette().color(QPalette::WindowText));
    }
}

} // namespace lmd::qt
