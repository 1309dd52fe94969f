#pragma once

// The four windows made as the program makes them, and functions that drive them as a user would.
// Each test function builds the windows afresh and destroys them again, so that none depends on
// what another has done to them.

#include "engine/Catalogue.h"
#include "lmd/TLMDCheckBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <vector>

namespace uitest {

inline void CreateForms() {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    vcl::Application->CreateForm(Form3);
    vcl::Application->CreateForm(Form4);
}

// Destroys every form of the application, the last created first, as the program does at its end;
// the globals that named them become null.
inline void DestroyForms() {
    while (!vcl::Application->Forms().empty()) {
        delete vcl::Application->Forms().back();
    }
}

// Waits until the window is the application's active one. (QTest::qWaitForWindowActive may return
// before a secondary window has really become the application's active one.)
inline bool WaitUntilActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Shows the main window the way the event loop does at start-up and waits until it has the focus.
inline bool ShowMainForm() {
    Form1->Show();
    return WaitUntilActive(Form1);
}

// A click on the caption of a check box, where a person would click.
inline void ClickCaption(lmd::TLMDCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(40, box->height() / 2));
}

inline void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Ticks exactly the traits listed (numbers 1 to TraitCount) by clicking those whose state differs.
inline void SetTicks(const std::vector<int>& traits) {
    for (int n = 1; n <= engine::TraitCount; ++n) {
        bool wanted = std::find(traits.begin(), traits.end(), n) != traits.end();
        lmd::TLMDCheckBox* box = Form1->LMDCheckBoxes[n - 1];
        if (box->isChecked() != wanted) {
            ClickCaption(box);
        }
    }
}

// Everything a user could see or change in every window of the program, one line per window and control.
inline QStringList Snapshot() {
    QStringList lines;
    auto rect = [](const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QWidget* focus = QApplication::focusWidget();
    lines << "focus " + (focus ? focus->objectName() : QString("-"));
    QWidget* active = QApplication::activeWindow();
    lines << "active " + (active ? active->objectName() : QString("-"));
    for (vcl::TForm* form : vcl::Application->Forms()) {
        lines << QString("%1 visible=%2 %3 %4")
                     .arg(form->objectName())
                     .arg(form->isVisible())
                     .arg(rect(form->frameGeometry()), form->windowTitle());
        for (QWidget* control : form->Client()->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty()) {
                continue;
            }
            QString line = QString("  %1 %2 visible=%3 enabled=%4")
                               .arg(control->objectName(), rect(control->geometry()))
                               .arg(control->isVisible())
                               .arg(control->isEnabled());
            if (auto* text = qobject_cast<vcl::TStaticText*>(control)) {
                line += " caption=" + text->Caption();
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                line += " text=" + label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                line += QString(" text=%1 checked=%2 down=%3")
                            .arg(button->text())
                            .arg(button->isChecked())
                            .arg(button->isDown());
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                line += QString(" text=%1 cursor=%2 selected=%3")
                            .arg(edit->text())
                            .arg(edit->cursorPosition())
                            .arg(edit->selectedText());
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                line += " title=" + group->title();
            }
            lines << line;
        }
    }
    return lines;
}

} // namespace uitest
