#include "lmd/TLMDRadioGroup.h"

#include "lmd/TLMDCheckBox.h"
#include "vcl/TextDrawing.h"

#include <QPainter>

namespace lmd {
namespace {

constexpr int CaptionIndent = 8;

} // namespace

TLMDRadioGroup::TLMDRadioGroup(QWidget* parent) : QGroupBox(parent) {
    vcl::InstallGroupAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

QList<QWidget*> TLMDRadioGroup::AccessibleMembers() const {
    QList<QWidget*> members;
    const QWidget* parent = parentWidget();
    if (!parent) {
        return members;
    }
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<TLMDRadioGroup*>(this)) + 1; i > 0 && i < siblings.size(); ++i) {
        auto* box = qobject_cast<TLMDCheckBox*>(siblings[i]);
        if (box && geometry().contains(box->geometry())) {
            members.push_back(box);
        }
    }
    return members;
}

void TLMDRadioGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    const int top = lineHeight / 2;

    // Etched: a shadow rectangle with a highlight one a pixel below and to the right of it.
    const QRect frame(0, top, width() - 1, height() - top - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    if (!title().isEmpty()) {
        const QSize extent = layout_.Extent(font(), title(), vcl::TTextFlow{.SingleLine = true}, this);
        const QRect caption(CaptionIndent, 0, extent.width(), lineHeight);
        painter.fillRect(caption, palette().brush(backgroundRole()));
        painter.setPen(palette().color(QPalette::WindowText));
        layout_.Draw(painter, caption.intersected(rect()), title(), vcl::TTextFlow{.SingleLine = true});
    }
}

} // namespace lmd
