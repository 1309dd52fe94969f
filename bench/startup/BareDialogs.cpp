// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt itself takes to answer a button: a plain main window whose buttons lie where the
// questionnaire's «Вычислить» and «реклама» lie, one showing a dialog of labels and changing a label's
// text on each press, the other showing a second dialog. The dialogs exist from the start, hidden, as
// the program's windows do, and get the client sizes of the program's result and promotional windows
// under openbox.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <initializer_list>

namespace {

QLabel* AddLabel(QWidget& parent, const QString& text, QRect place) {
    auto* label = new QLabel(text, &parent);
    label->setGeometry(place);
    return label;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget main;
    main.setWindowTitle(QStringLiteral("Главное окно"));
    main.resize(744, 499);
    AddLabel(main, QStringLiteral("Привет, мир"), {16, 16, 200, 17});
    auto* calculate = new QPushButton(QStringLiteral("Вычислить"), &main);
    calculate->setGeometry(552, 128, 185, 49);
    auto* promote = new QPushButton(QStringLiteral("реклама"), &main);
    promote->setGeometry(552, 200, 185, 49);

    QDialog result;
    result.setWindowTitle(QStringLiteral("Итог"));
    result.resize(401, 287);
    result.move(179, 135);
    AddLabel(result, QStringLiteral("Схожесть с определенными знаками Зодиака."), {8, 8, 385, 17});
    auto* run = AddLabel(result, QString(), {8, 32, 385, 17});
    int top = 56;
    for (const char* sign : {"Овен", "Телец", "Близнецы", "Рак"}) {
        AddLabel(result, QString::fromUtf8(sign), {136, top, 120, 17});
        top += 15;
    }

    QDialog promotion;
    promotion.setWindowTitle(QStringLiteral("Окно с фактами"));
    promotion.resize(536, 413);
    AddLabel(promotion, QStringLiteral("Только качественная продукция!"), {8, 16, 500, 17});
    AddLabel(promotion, QStringLiteral("Системная информация"), {144, 248, 241, 17});
    AddLabel(promotion, QStringLiteral("Computername: bench"), {16, 312, 169, 17});
    AddLabel(promotion, QStringLiteral("Registered owner: (Unknown)"), {16, 328, 185, 15});

    int presses = 0;
    QObject::connect(calculate, &QPushButton::clicked, &result, [&] {
        run->setText(QStringLiteral("Расчёт № %1").arg(++presses));
        result.show();
    });
    QObject::connect(promote, &QPushButton::clicked, &promotion, [&] { promotion.show(); });

    // Centred as the questionnaire is, so that the first dialog lies beside it on a large screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        main.move(area.center() - QPoint(373, 263));
    }
    main.show();
    return application.exec();
}
