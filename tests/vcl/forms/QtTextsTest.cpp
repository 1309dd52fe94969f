// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtControls.h"
#include "QtEdit.h"
#include "QtGraphics.h"
#include "QtTestMain.h"
#include "vcl/TApplication.h"
#include "vcl/TEdit.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>

#include <memory>

using vcl::Application;

namespace {

// The texts of a menu's actions, without the shortcuts Qt sets after a tab.
QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texts;
}

QStringList EditMenuTexts() {
    testsupport::TTestForm form;
    vcl::qt::TQtEdit& edit = *testsupport::WidgetOf<vcl::qt::TQtEdit>(form.Add<vcl::TEdit>("Edit"));
    edit.setText(QStringLiteral("Игнат Звягин"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return ActionTexts(*menu);
}

QStringList ButtonTexts(QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, QString(), QString(), buttons);
    QStringList texts;
    for (QMessageBox::StandardButton button :
         {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
        if (buttons & button) {
            texts << box.button(button)->text();
        }
    }
    return texts;
}

} // namespace

// Qt's own texts, which the program shows in an edit box's context menu and in message boxes, are
// Russian once the application has been initialised, as the program's own texts are, and set in the
// layouts' default font.
class QtTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void speakRussianOnceInitialised_data();
    void speakRussianOnceInitialised();
    void setInTheLayoutsDefaultFontOnceInitialised();
};

void QtTextsTest::initTestCase() {
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    QVERIFY2(QFileInfo::exists(catalogue), qPrintable(catalogue + QStringLiteral(" is not installed")));
    // Before, they are Qt's English ones: the translation is Initialize's doing.
    QCOMPARE(EditMenuTexts().first(), QStringLiteral("&Undo"));
    // A font unlike the layouts' one, which the test's own start-up has set: the font is Initialize's
    // doing too.
    QFont other(QStringLiteral("DejaVu Serif"));
    other.setPixelSize(23);
    QApplication::setFont(other);
    Application->Initialize({.Version = "1", .ApplicationId = "org.example.qttexts"});
}

void QtTextsTest::speakRussianOnceInitialised_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("the name box's context menu")
        << EditMenuTexts()
        << QStringList{"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать", "В&ставить", "Удалить",
                       "Выделить всё"};
    QTest::addRow("standard buttons") << ButtonTexts(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes |
                                                     QMessageBox::No)
                                      << QStringList{"OK", "Отмена", "&Да", "&Нет"};
}

void QtTextsTest::speakRussianOnceInitialised() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    QCOMPARE(texts, expected);
}

void QtTextsTest::setInTheLayoutsDefaultFontOnceInitialised() {
    const QFont expected = vcl::qt::ToQFont(vcl::TFont{});
    QCOMPARE(QApplication::font().family(), expected.family());
    QCOMPARE(QApplication::font().pixelSize(), 11);
    testsupport::TTestForm form;
    vcl::qt::TQtEdit& edit = *testsupport::WidgetOf<vcl::qt::TQtEdit>(form.Add<vcl::TEdit>("Edit"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QCOMPARE(menu->font().family(), expected.family());
    QCOMPARE(menu->font().pixelSize(), 11);
}

STELVAR_QTEST_MAIN(QtTextsTest)
#include "QtTextsTest.moc"
