#include "ProgramIcon.h"
#include "QtTestMain.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace {

QList<QSize> Squares(std::initializer_list<int> sizes) {
    QList<QSize> squares;
    for (int size : sizes) {
        squares.append(QSize(size, size));
    }
    return squares;
}

QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class TMainForm : public vcl::TForm {
public:
    TMainForm()
        : vcl::TForm(
              {.Name = "Main", .Caption = QStringLiteral("Main"), .Left = 0, .Top = 0, .Width = 200, .Height = 100}) {}
};

} // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT
private slots:
    void sizes();
    void eachSizeIsItsPicture_data();
    void eachSizeIsItsPicture();
    void smallSizesAreStoredAsBarePixels_data();
    void smallSizesAreStoredAsBarePixels();
    void fullIconOnceTheMainFormIsDrawn();
};

void ProgramIconTest::sizes() {
    QCOMPARE(ui::SmallProgramIcon().availableSizes(), Squares({16, 32, 48, 64}));
    QCOMPARE(ui::FullProgramIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
}

void ProgramIconTest::eachSizeIsItsPicture_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QTest::addRow("%d", size) << size;
    }
}

void ProgramIconTest::eachSizeIsItsPicture() {
    QFETCH(int, size);
    const QImage drawn(QStringLiteral(":/icons/%1.png").arg(size));
    QCOMPARE(drawn.size(), QSize(size, size));
    QCOMPARE(Pixels(ui::FullProgramIcon().pixmap(QSize(size, size)).toImage()), Pixels(drawn));
    if (size <= 64) {
        QCOMPARE(Pixels(ui::SmallProgramIcon().pixmap(QSize(size, size)).toImage()), Pixels(drawn));
    }
}

void ProgramIconTest::smallSizesAreStoredAsBarePixels_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64}) {
        QTest::addRow("%d", size) << size;
    }
}

// The bare pixels are kept uncompressed, so that start-up reads them in place, and they are the
// PNG's own pixels at its own depth.
void ProgramIconTest::smallSizesAreStoredAsBarePixels() {
    QFETCH(int, size);
    const QResource pixels(QStringLiteral(":/icons/%1.rgba").arg(size));
    QVERIFY(pixels.isValid());
    QCOMPARE(pixels.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(pixels.size(), qint64{size} * size * 8);
    const QImage drawn(QStringLiteral(":/icons/%1.png").arg(size));
    QCOMPARE(drawn.depth(), 64);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        const QImage bare(pixels.data(), size, size, qsizetype{size} * 8, QImage::Format_RGBA64);
        QCOMPARE(bare, drawn.convertToFormat(QImage::Format_RGBA64));
    }
}

void ProgramIconTest::fullIconOnceTheMainFormIsDrawn() {
    TMainForm* main = nullptr;
    vcl::Application->CreateForm(main);
    ui::SetProgramIcon();
    QCOMPARE(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64}));
    QTest::qWait(20);
    QCOMPARE(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64}));
    main->Show();
    QTRY_COMPARE(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
    QCOMPARE(main->windowIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
    delete main;
}

STELVAR_QTEST_MAIN(ProgramIconTest)
#include "ProgramIconTest.moc"
