// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accelerator.h"

#include <QTest>

class AcceleratorTest : public QObject {
    Q_OBJECT
private slots:
    void Parses_data();
    void Parses();
};

void AcceleratorTest::Parses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<qsizetype>("underline");

    QTest::addRow("empty") << ""
                           << "" << qsizetype(-1);
    QTest::addRow("no mark") << "Вычислить"
                             << "Вычислить" << qsizetype(-1);
    QTest::addRow("first character") << "&Файл"
                                     << "Файл" << qsizetype(0);
    QTest::addRow("inner character") << "Вы&ход"
                                     << "Выход" << qsizetype(2);
    QTest::addRow("last character") << "аб&в"
                                    << "абв" << qsizetype(2);
    QTest::addRow("double shows one") << "Игнат && Звягин"
                                      << "Игнат & Звягин" << qsizetype(-1);
    QTest::addRow("double then mark") << "&&&x"
                                      << "&x" << qsizetype(1);
    QTest::addRow("mark then double") << "&x&&"
                                      << "x&" << qsizetype(0);
    QTest::addRow("four show two") << "a&&&&b"
                                   << "a&&b" << qsizetype(-1);
    QTest::addRow("last mark wins") << "&a&b"
                                    << "ab" << qsizetype(1);
    QTest::addRow("mark before space") << "a& b"
                                       << "a b" << qsizetype(1);
    QTest::addRow("trailing lone mark") << "имя&"
                                        << "имя" << qsizetype(-1);
    QTest::addRow("only a mark") << "&"
                                 << "" << qsizetype(-1);
    QTest::addRow("line break kept") << "a\r\n&b"
                                     << "a\r\nb" << qsizetype(3);
}

void AcceleratorTest::Parses() {
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(qsizetype, underline);

    const vcl::qt::TAcceleratedText parsed = vcl::qt::ParseAccelerator(text);
    QCOMPARE(parsed.Plain, plain);
    QCOMPARE(parsed.Underline, underline);
}

QTEST_APPLESS_MAIN(AcceleratorTest)
#include "AcceleratorTest.moc"
