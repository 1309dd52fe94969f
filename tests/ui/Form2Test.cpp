#include "FakeSystemFacts.h"
#include "QtTestMain.h"
#include "lmd/TLMDInformationLabel.h"
#include "lmd/TLMDLabel.h"
#include "lmd/TimerSource.h"
#include "ui/Unit2.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(lmd::TInformationKind)

namespace {

constexpr const char* NtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// Date-and-time labels get a stand-in timer id (or none, with id 0); nothing real ticks.
class FakeTimers {
public:
    explicit FakeTimers(int id) {
        previous_ = lmd::SetTimerStarter([id](QObject&, int) { return id; });
    }
    ~FakeTimers() { lmd::SetTimerStarter(std::move(previous_)); }

private:
    lmd::TTimerStarter previous_;
};

QWidget* Control(TForm2& form, const QString& name) {
    return form.Client()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

enum class TKind { InformationLabel, Label, StaticText };

// Where the window's first showing puts it, for the desktops the tests run on.
std::optional<QPoint> ExpectedFirstOrigin(QSize desktop) {
    struct TCase {
        QSize Desktop;
        QPoint Origin;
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
    timers_ = std::make_unique<FakeTimers>(99);
    form_ = std::make_unique<TForm2>(facts_);
}

void TestForm2::cleanup() {
    form_.reset();
    timers_.reset();
}

void TestForm2::window() {
    TForm2& form = *form_;
    QCOMPARE(form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Реклама"));
    QVERIFY(!form.isVisible());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.font().family(), vcl::qt::ToQFont(vcl::TFont{}).family());
}

void TestForm2::controls_data() {
    QTest::addColumn<TKind>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<bool>("cyrillic");
    QTest::addColumn<QColor>("colour");

    const QColor windowText = vcl::qt::ToQColor(vcl::clWindowText);
    const QColor green(0, 128, 0);
    const QColor blue(0, 0, 255);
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
    QFETCH(QColor, colour);

    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QWidget* control = Control(*form_, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    switch (kind) {
    case TKind::InformationLabel:
        QVERIFY(qobject_cast<lmd::TLMDInformationLabel*>(control));
        break;
    case TKind::Label:
        QVERIFY(qobject_cast<lmd::TLMDLabel*>(control));
        QVERIFY(!qobject_cast<lmd::TLMDInformationLabel*>(control));
        break;
    case TKind::StaticText:
        QVERIFY(qobject_cast<vcl::TStaticText*>(control));
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        break;
    }
    QCOMPARE(control->geometry(), geometry);
    const std::string name = fontName.toStdString();
    const vcl::TFont expected{.Name = name,
                              .Height = fontHeight,
                              .Charset = cyrillic ? vcl::TFontCharset::Cyrillic : vcl::TFontCharset::Default};
    QCOMPARE(control->font().family(), vcl::qt::ToQFont(expected).family());
    QCOMPARE(control->font().pixelSize(), fontHeight);
    QVERIFY(!control->font().bold());
    QVERIFY(!control->font().italic());
    QVERIFY(!control->font().underline());
    QCOMPARE(control->palette().color(QPalette::WindowText), colour);

    // The controls keep their places when the window is resized.
    form_->resize(300, 200);
    QCOMPARE(control->geometry(), geometry);
}

void TestForm2::creationAndStackingOrder() {
    QStringList names;
    for (QObject* child : form_->Client()->children()) {
        if (child->isWidgetType()) {
            names << child->objectName();
        }
    }
    // Qt stacks siblings in the order of children(): later ones lie above earlier ones.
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
    const std::vector<std::pair<QWidget*, const char*>> fields{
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
    QCOMPARE(form_->StaticText1->Caption(), QStringLiteral("Brantel представляет..."));
    QCOMPARE(form_->StaticText2->Caption(),
             QStringLiteral("Только качественная продукция, свежие идеи и удобный интерфейс. Ничего лишнего! "
                            "Игнат Звягин и Тимур Ольхов представляют вашему вниманию:"));
    QCOMPARE(form_->LMDLabel1->DisplayText(), QStringLiteral("Системная информация"));

    const QString products = form_->StaticText3->Caption();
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
        qobject_cast<lmd::TLMDInformationLabel*>(Control(*form_, QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(label);
    QCOMPARE(label->Info(), info);
    QVERIFY(label->UseStandardCaption());
    QCOMPARE(label->InsertTabs(), 1);
    QCOMPARE(label->InsertColon(), -1);
    QCOMPARE(label->DividerValue(), std::uint64_t(0));
    QCOMPARE(label->DateTimeFormat(), QStringLiteral("dddd, dd.mm.yyyy hh:mm"));
    QCOMPARE(label->DisplayText(), shown);
}

void TestForm2::noTimerFailsCreation() {
    cleanup();
    FakeTimers none(0);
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
    QCOMPARE(vcl::CentredOrigin(desktop, QSize(538, 440)), origin);
}

void TestForm2::firstShowCentresOnTheDesktop() {
    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    const std::optional<QPoint> origin = ExpectedFirstOrigin(desktop);
    QVERIFY2(origin,
             qPrintable(
                 QStringLiteral("no expectation for a desktop of %1 x %2").arg(desktop.width()).arg(desktop.height())));
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_COMPARE(form_->frameGeometry().topLeft(), *origin);
    QTRY_COMPARE(form_->frameGeometry().size(), QSize(538, 440));
}

void TestForm2::laterShowsKeepPlaceAndSize() {
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const QRect moved(QPoint(40, 30), QSize(600, 380));
    form_->move(moved.topLeft());
    form_->resize(moved.size() - (form_->frameGeometry().size() - form_->size()));
    QTRY_COMPARE(form_->frameGeometry(), moved);

    form_->Hide();
    QTRY_VERIFY(!form_->isVisible());
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_COMPARE(form_->frameGeometry(), moved);
}

STELVAR_QTEST_MAIN(TestForm2)
#include "Form2Test.moc"
