#include "ProgramIcon.h"

#include "vcl/TApplication.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <array>

namespace ui {
namespace {

constexpr std::array SmallSizes{16, 32, 48, 64};
constexpr std::array LargeSizes{128, 256};

void AddSize(QIcon& icon, int size) {
    QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
}

QIcon WithLargeSizes(QIcon icon) {
    for (int size : LargeSizes) {
        AddSize(icon, size);
    }
    return icon;
}

} // namespace

QIcon SmallProgramIcon() {
    QIcon icon;
    for (int size : SmallSizes) {
        AddSize(icon, size);
    }
    return icon;
}

QIcon FullProgramIcon() {
    return WithLargeSizes(SmallProgramIcon());
}

void SetProgramIcon() {
    const QIcon small = SmallProgramIcon();
    QApplication::setWindowIcon(small);
    if (vcl::Application) {
        // The small sizes already read are kept, not read again.
        vcl::Application->AfterFirstFrame([small] { QApplication::setWindowIcon(WithLargeSizes(small)); });
    }
}

} // namespace ui
