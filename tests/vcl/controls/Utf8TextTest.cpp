// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf8Text.h"
#include "QtTestMain.h"

#include <QObject>

// The toolkit's texts are UTF-8 and Qt's QString: what goes across is what Qt's own encoder makes, and
// it comes back the same.
class Utf8TextTest : public QObject {
    Q_OBJECT
private slots:
    void encodesAsQtDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("ASCII") << QString("Registered owner\t(Unknown)");
        QTest::addRow("two-byte Cyrillic") << QString("Игнат Звягин");
        QTest::addRow("three-byte") << QString("東京 €");
        QTest::addRow("four-byte, a surrogate pair") << QString::fromUtf8("Brantel \xF0\x9F\x98\x80!");
        QTest::addRow("lone high surrogate") << (QString("a") + QChar(0xD83D) + QString("b"));
        QTest::addRow("lone low surrogate at the end") << (QString("a") + QChar(0xDE00));
        QTest::addRow("high surrogate at the end") << (QString("я") + QChar(0xD83D));
    }
    void encodesAsQtDoes() {
        QFETCH(QString, text);
        const std::string ours = vcl::qt::ToUtf8(text);
        const QByteArray qts = text.toUtf8();
        QCOMPARE(QByteArray(ours.data(), qsizetype(ours.size())), qts);
        QCOMPARE(vcl::qt::FromUtf8(ours), QString::fromUtf8(qts));
    }
};

STELVAR_QTEST_MAIN(Utf8TextTest)
#include "Utf8TextTest.moc"
