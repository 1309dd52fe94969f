// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Controls made through the toolkit's interface on a form of their own, for the Qt backend's own
// tests, which look at them as the Qt widgets that the backend makes of them.

#include "QtForm.h"
#include "WidgetHandle.h"
#include "vcl/TForm.h"

#include <QString>
#include <QWidget>

#include <string>
#include <utility>

namespace testsupport {

inline vcl::TFormDesign TestFormDesign() {
    return {.Name = "TestForm", .Caption = "Test", .Left = 0, .Top = 0, .Width = 600, .Height = 520};
}

// A form whose window is a QWidget like any other: tests resize, show and paint it as they please.
class TTestForm {
public:
    explicit TTestForm(const vcl::TFormDesign& design = TestFormDesign()) : form_(design) {}

    vcl::TForm& Form() { return form_; }
    QWidget& Window() { return vcl::qt::WidgetOf(form_); }
    // Where the controls' widgets lie.
    QWidget* Client() { return dynamic_cast<vcl::qt::TQtForm&>(form_.Handle()).Client(); }

    template <class T, class... TArgs> T& Add(std::string name, TArgs&&... args) {
        return form_.CreateControl<T>(std::move(name), std::forward<TArgs>(args)...);
    }

private:
    vcl::TForm form_;
};

// The backend's widget of a control, as the type it has.
template <class TWidget> TWidget* WidgetOf(const vcl::TControl& control) {
    return &dynamic_cast<TWidget&>(vcl::qt::WidgetOf(control));
}

inline QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace testsupport
