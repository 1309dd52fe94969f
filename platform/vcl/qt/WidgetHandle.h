// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QtGraphics.h"
#include "vcl/backend/WidgetSet.h"

#include <QWidget>

namespace vcl::qt {

// What every handle of this backend is: a widget.
class TQtHandle {
public:
    virtual ~TQtHandle() = default;
    virtual QWidget& Widget() = 0;
};

// The common operations of a handle, done on the widget that is the handle.
template <class TInterface> class TWidgetHandle : public TInterface, public TQtHandle {
public:
    TRect Bounds() const override { return FromQRect(ConstWidget().geometry()); }
    void SetBounds(const TRect& bounds) override { Widget().setGeometry(ToQRect(bounds)); }
    bool Visible() const override { return !ConstWidget().isHidden(); }
    void SetVisible(bool visible) override { Widget().setVisible(visible); }
    void SetFont(const TFont& font) override { ApplyFont(Widget(), font); }
    bool CanFocus() const override { return (ConstWidget().focusPolicy() & Qt::TabFocus) != 0; }
    bool Focused() const override { return ConstWidget().hasFocus(); }
    void SetFocus() override { Widget().setFocus(); }
    void Invalidate() override { Widget().update(); }

private:
    const QWidget& ConstWidget() const { return const_cast<TWidgetHandle*>(this)->Widget(); }
};

// The widget of a control's or form's handle; for this backend and its tests.
QWidget& WidgetOf(const TControl& control);
QWidget& WidgetOf(const TForm& form);
QWidget& WidgetOf(backend::IControl& handle);

} // namespace vcl::qt
