// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeSystemFacts.h"
#include "Forms.h"
#include "QtTestMain.h"
#include "lmd/TLMDInformationLabel.h"
#include "lmd/TLMDLabel.h"
#include "support/Driver.h"
#include "ui/Unit2.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"
#include "vcl/backend/WidgetSet.h"

#include <QRect>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(lmd::TInformationKind)

namespace {

constexpr const char* NtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// Date-and-time labels get a timer that never ticks, or none at all; nothing real ticks.
class FakeTimers {
public:
    enum class TGive { Timers, None };
    explicit FakeTimers(TGive give) {
        previous_ =
            vcl::backend::SetTimerStarter([give](int, std::function<void()>) -> std::unique_ptr<vcl::backend::ITimer> {
                return give == TGive::Timers ? std::make_unique<vcl::backend::ITimer>() : nullptr;
            });
    }
    ~FakeTimers() { vcl::backend::SetTimerStarter(std::move(previous_)); }

private:
    vcl::backend::TTimerStarter previous_;
};

vcl::TControl* Control(TForm2& form, const QString& name) {
    return form.FindControl(name.toStdString());
}

vcl::TRect Rect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

enum class TKind { InformationLabel, Label, StaticText };

// Where the window's first showing puts it, for the desktops the tests run on.
std::optional<vcl::TPoint> ExpectedFirstOrigin(vcl::TSize desktop) {
    struct TCase {
        vcl::TSize Desktop;
        vcl::TPoint Origin;
    };
    const TCase cases[] = {
        {{1024, 768}, {243, 164}},
        {{800, 800}, {131, 180}}, // the offscreen platform's screen
        {{500, 400}, {0, 0}},
        {{520, 768}, {0, 164}},
    };
    for (const TCase& c : cases) {
        if (c.Desktop == desktop) {
            return c.Origin;
        }
    }
    return std::nullopt;
}

} // namespace

class TestForm2 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void creationAndStackingOrder();
    void fieldsNameTheirControls();
    void promotionalTexts();
    void informationLabels_data();
    void informationLabels();
    void noTimerFailsCreation();
    void centredOrigin_data();
    void centredOrigin();
    void firstShowCentresOnTheDesktop();
    void laterShowsKeepPlaceAndSize();

private:
    sys::FakeSystemFacts facts_;
    std::unique_ptr<FakeTimers> timers_;
    std::unique_ptr<TForm2> form_;
};

void TestForm2::init() {
    facts_ = sys::FakeSystemFacts();
    facts_.Time = {.Year = 2025, .Month = 12, .Day = 22, .Hour = 14, .Minute = 5, .DayOfWeek = 1};
    facts_.SetText(NtKey, "RegisteredOwner", "Игнат Звягин");
    timers_ = std::make_unique<FakeTimers>(FakeTimers::TGive::Timers);
    form_ = std::make_unique<TForm2>(facts_);
}

void TestForm2::cleanup() {
    form_.reset();
    timers_.reset();
}

void TestForm2::window() {
    const vcl::TFormDesign& design = form_->Design();
    QCOMPARE(uitest::Text(design.Name), QStringLiteral("Form2"));
    QCOMPARE(uitest::Text(design.Caption), QStringLiteral("Реклама"));
    QVERIFY(!form_->Visible());
    QCOMPARE(design.BorderIcons, unsigned(vcl::biSystemMenu));
    QVERIFY(design.Font == vcl::TFont{});
}

void TestForm2::controls_data() {
    QTest::addColumn<TKind>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<bool>("cyrillic");
    QTest::addColumn<quint32>("colour");

    const quint32 windowText = vcl::clWindowText;
    const quint32 green = vcl::clGreen;
    const quint32 blue = vcl::clBlue;
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString times = QStringLiteral("Times New Roman");
    auto info = [&](const char* name, QRect geometry) {
        QTest::newRow(name) << TKind::InformationLabel << geometry << sans << 11 << false << windowText;
    };
    info("LMDInformationLabel2", {128, 276, 249, 25});
    info("LMDInformationLabel3", {304, 328, 193, 17});
    info("LMDInformationLabel4", {16, 344, 209, 15});
    info("LMDInformationLabel5", {304, 348, 193, 17});
    info("LMDInformationLabel7", {16, 312, 169, 17});
    info("LMDInformationLabel8", {304, 304, 193, 17});
    QTest::newRow("LMDLabel1") << TKind::Label << QRect(144, 248, 241, 41) << sans << 19 << false << green;
    info("LMDInformationLabel1", {16, 328, 185, 15});
    QTest::newRow("StaticText1") << TKind::StaticText << QRect(56, 16, 425, 49) << QStringLiteral("Comic Sans MS") << 32
                                 << true << blue;
    QTest::newRow("StaticText2") << TKind::StaticText << QRect(8, 72, 497, 41) << times << 13 << true << blue;
    QTest::newRow("StaticText3") << TKind::StaticText << QRect(8, 120, 521, 121) << times << 13 << false << windowText;
}

void TestForm2::controls() {
    QFETCH(TKind, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, fontName);
    QFETCH(int, fontHeight);
    QFETCH(bool, cyrillic);
    QFETCH(quint32, colour);

    form_->Show();
    QVERIFY(driver::WaitUntilOnScreen(*form_));
    vcl::TControl* control = Control(*form_, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    switch (kind) {
    case TKind::InformationLabel:
        QVERIFY(dynamic_cast<lmd::TLMDInformationLabel*>(control));
        break;
    case TKind::Label:
        QVERIFY(dynamic_cast<lmd::TLMDLabel*>(control));
        QVERIFY(!dynamic_cast<lmd::TLMDInformationLabel*>(control));
        break;
    case TKind::StaticText:
        QVERIFY(dynamic_cast<vcl::TStaticText*>(control));
        QVERIFY(!control->CanFocus());
        break;
    }
    QVERIFY(control->BoundsRect() == Rect(geometry));
    const vcl::TFont& font = control->Font();
    QCOMPARE(QString::fromUtf8(font.Name.data(), qsizetype(font.Name.size())), fontName);
    QCOMPARE(font.Height, fontHeight);
    QCOMPARE(font.Charset, cyrillic ? vcl::TFontCharset::Cyrillic : vcl::TFontCharset::Default);
    QVERIFY(!font.Bold);
    QCOMPARE(font.Color, vcl::TColor(colour));

    // The controls keep their places when the window is resized.
    const vcl::TRect outer = driver::ScreenBounds(*form_);
    driver::SetScreenBounds(*form_, {outer.Left, outer.Top, 300, 200});
    QVERIFY(control->BoundsRect() == Rect(geometry));
}

void TestForm2::creationAndStackingOrder() {
    QStringList names;
    for (const std::unique_ptr<vcl::TControl>& control : form_->Controls()) {
        names << uitest::Text(control->Name());
    }
    // Later ones lie above earlier ones.
    const QStringList expected{
        "LMDInformationLabel2",
        "LMDInformationLabel3",
        "LMDInformationLabel4",
        "LMDInformationLabel5",
        "LMDInformationLabel7",
        "LMDInformationLabel8",
        "LMDLabel1",
        "LMDInformationLabel1",
        "StaticText1",
        "StaticText2",
        "StaticText3",
    };
    QCOMPARE(names, expected);
}

void TestForm2::fieldsNameTheirControls() {
    TForm2& f = *form_;
    const std::vector<std::pair<vcl::TControl*, const char*>> fields{
        {f.StaticText1, "StaticText1"},
        {f.StaticText2, "StaticText2"},
        {f.StaticText3, "StaticText3"},
        {f.LMDInformationLabel2, "LMDInformationLabel2"},
        {f.LMDInformationLabel3, "LMDInformationLabel3"},
        {f.LMDInformationLabel4, "LMDInformationLabel4"},
        {f.LMDInformationLabel5, "LMDInformationLabel5"},
        {f.LMDInformationLabel7, "LMDInformationLabel7"},
        {f.LMDInformationLabel8, "LMDInformationLabel8"},
        {f.LMDLabel1, "LMDLabel1"},
        {f.LMDInformationLabel1, "LMDInformationLabel1"},
    };
    for (const auto& [field, name] : fields) {
        QVERIFY2(field, name);
        QCOMPARE(field, Control(f, QString::fromLatin1(name)));
    }
}

void TestForm2::promotionalTexts() {
    QCOMPARE(uitest::Shown(*form_->StaticText1), QStringLiteral("Brantel представляет..."));
    QCOMPARE(uitest::Shown(*form_->StaticText2),
             QStringLiteral("Только качественная продукция, свежие идеи и удобный интерфейс. Ничего лишнего! "
                            "Игнат Звягин и Тимур Ольхов представляют вашему вниманию:"));
    QCOMPARE(uitest::Shown(*form_->LMDLabel1), QStringLiteral("Системная информация"));

    const QString products = uitest::Shown(*form_->StaticText3);
    const QStringList lines = products.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(lines[i].startsWith(QStringLiteral("- ")) && lines[i].size() > 10, qPrintable(lines[i]));
        QVERIFY2(!lines[i].contains(QLatin1Char('\r')) && !lines[i].contains(QLatin1Char('\n')), qPrintable(lines[i]));
    }
    QVERIFY(lines[0].endsWith(QLatin1Char(';')));
    QVERIFY(lines[1].endsWith(QLatin1Char(';')));
    QVERIFY(lines[2].contains(QStringLiteral("STELVAR")));
    QVERIFY(lines[2].endsWith(QLatin1Char('.')));
    QVERIFY(lines[3].isEmpty());
    QVERIFY(lines[4].contains(QStringLiteral("Brantel")));
    QVERIFY(!lines[4].startsWith(QStringLiteral("- ")));
}

void TestForm2::informationLabels_data() {
    QTest::addColumn<lmd::TInformationKind>("info");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LMDInformationLabel2")
        << lmd::itCurrentDateTime << QStringLiteral("Date and time\tMonday, 22.12.2025 14:05");
    QTest::newRow("LMDInformationLabel8") << lmd::itMemSize << QStringLiteral("Memory size\t536870912");
    QTest::newRow("LMDInformationLabel3")
        << lmd::itMemVirtTotal32 << QStringLiteral("Total virtual memory\t2147352576");
    QTest::newRow("LMDInformationLabel5") << lmd::itMemVirtFree32 << QStringLiteral("Free virtual memory\t2000000000");
    QTest::newRow("LMDInformationLabel7") << lmd::itComputerName32 << QStringLiteral("Computername\tTESTHOST");
    QTest::newRow("LMDInformationLabel1") << lmd::itReg_Owner32 << QStringLiteral("Registered owner\tИгнат Звягин");
    QTest::newRow("LMDInformationLabel4") << lmd::itReg_Company32 << QStringLiteral("Registered company\t");
}

void TestForm2::informationLabels() {
    QFETCH(lmd::TInformationKind, info);
    QFETCH(QString, shown);
    auto* label =
        dynamic_cast<lmd::TLMDInformationLabel*>(Control(*form_, QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(label);
    QCOMPARE(label->Info(), info);
    QVERIFY(label->UseStandardCaption());
    QCOMPARE(label->InsertTabs(), 1);
    QCOMPARE(label->InsertColon(), -1);
    QCOMPARE(label->DividerValue(), std::uint64_t(0));
    QCOMPARE(uitest::Text(label->DateTimeFormat()), QStringLiteral("dddd, dd.mm.yyyy hh:mm"));
    QCOMPARE(uitest::Shown(*label), shown);
}

void TestForm2::noTimerFailsCreation() {
    cleanup();
    FakeTimers none(FakeTimers::TGive::None);
    try {
        vcl::Application->CreateForm(Form2);
        QFAIL("no exception");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Not enough timers available"));
    }
    QVERIFY(!Form2);
    QVERIFY(vcl::Application->Forms().empty());
}

void TestForm2::centredOrigin_data() {
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QPoint>("origin");
    QTest::addRow("1024 x 768") << QSize(1024, 768) << QPoint(243, 164);
    QTest::addRow("800 x 600") << QSize(800, 600) << QPoint(131, 80);
    QTest::addRow("odd remainder dropped") << QSize(1025, 769) << QPoint(243, 164);
    QTest::addRow("narrower than the window") << QSize(500, 768) << QPoint(0, 164);
    QTest::addRow("lower than the window") << QSize(1024, 300) << QPoint(243, 0);
    QTest::addRow("exactly the window") << QSize(538, 440) << QPoint(0, 0);
    QTest::addRow("two monitors side by side") << QSize(2048, 768) << QPoint(755, 164);
}

void TestForm2::centredOrigin() {
    QFETCH(QSize, desktop);
    QFETCH(QPoint, origin);
    const vcl::TPoint centred = vcl::CentredOrigin({desktop.width(), desktop.height()}, {538, 440});
    QCOMPARE(QPoint(centred.X, centred.Y), origin);
}

void TestForm2::firstShowCentresOnTheDesktop() {
    const vcl::TSize desktop = driver::DesktopSize();
    const std::optional<vcl::TPoint> origin = ExpectedFirstOrigin(desktop);
    QVERIFY2(
        origin,
        qPrintable(QStringLiteral("no expectation for a desktop of %1 x %2").arg(desktop.Width).arg(desktop.Height)));
    form_->Show();
    QVERIFY(driver::WaitUntilOnScreen(*form_));
    QVERIFY(driver::WaitUntil([&] { return driver::ScreenBounds(*form_).TopLeft() == *origin; }));
    QVERIFY(driver::WaitUntil([&] { return driver::ScreenBounds(*form_).Size() == vcl::TSize{538, 440}; }));
}

void TestForm2::laterShowsKeepPlaceAndSize() {
    form_->Show();
    QVERIFY(driver::WaitUntilOnScreen(*form_));
    const vcl::TRect moved{40, 30, 600, 380};
    driver::SetScreenBounds(*form_, moved);
    QVERIFY(driver::WaitUntil([&] { return driver::ScreenBounds(*form_) == moved; }));

    form_->Hide();
    QVERIFY(driver::WaitUntil([&] { return !form_->Visible(); }));
    form_->Show();
    QVERIFY(driver::WaitUntilOnScreen(*form_));
    QVERIFY(driver::WaitUntil([&] { return driver::ScreenBounds(*form_) == moved; }));
}

STELVAR_QTEST_MAIN(TestForm2)
#include "Form2Test.moc"
