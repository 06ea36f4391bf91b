// The program's windows at the view scale 1.5 on a 1920 x 1080 screen, as Qt's own scaling
// draws them: geometry and placement stay in unscaled pixels, pictures are enlarged smoothly,
// and the tests tree's text is drawn at the screen's pixels.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "formats/StudentsListFile.h"
#include "formats/TestsListFile.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TestPanel.h"
#include "ui/widgets/SkinPicture.h"
#include "ui/windows/BothListsWindow.h"
#include "ui/windows/ListTreeView.h"
#include "ui/windows/PupilsListWindow.h"
#include "ui/windows/TestsListWindow.h"
#include "ui_test_support.h"

using namespace oplix;
using namespace oplix::ui;
using namespace oplix::ui_testing;

namespace {

constexpr qreal kScale = 1.5;
// The 1920 x 1080 screen in the program's unscaled pixels.
constexpr QSize kScreen{1280, 720};

// One class of one pupil, and a tests list of one test.
struct Lists {
    Lists() {
        settings.scl = folder.filePath(QStringLiteral("Szkola.sku")).toStdString();
        settings.sct = folder.filePath(QStringLiteral("Testy.skg")).toStdString();
        StudentsList school;
        school.listType = "Szkoła";
        school.classCount = 1;
        ClassRecord& record = school.classes.emplace_back();
        record.className = "Klasa 4";
        record.classTime = "0";
        record.pupilCount = 1;
        record.pupils[0] = {"Jan", "Kowalski"};
        TestsList tests;
        tests.entries = {"1*0*0*0*1*0*Przyroda w lesie*\\przyroda.skt*"};
        written = WriteStudentsList40(settings.scl, school, false, false).ok() &&
                  WriteTestsList40(settings.sct, tests, false, false).ok();
    }

    ListWindowServices Services(std::function<QPoint()> origin) {
        return ListWindowServices{.settings = settings,
                                  .journal = journal,
                                  .clock = clock,
                                  .messages = messages,
                                  .students = students,
                                  .choice = choice,
                                  .origin = std::move(origin),
                                  .startTest = [] {}};
    }

    QTemporaryDir folder;
    bool written = false;
    FixedClock clock;
    Journal journal{clock};
    RecordingMessageBox messages;
    Settings settings;
    StudentsList students;
    CurrentChoice choice;
};

// The colours of one row of a picture.
std::set<QRgb> RowColours(const QImage& picture, int y) {
    std::set<QRgb> colours;
    for (int x = 0; x < picture.width(); ++x) {
        colours.insert(picture.pixel(x, y) & 0xFFFFFFu);
    }
    return colours;
}

}  // namespace

class ViewScaleTest : public QObject {
    Q_OBJECT

private slots:
    void qtScalesTheScreen() {
        QCOMPARE(qApp->devicePixelRatio(), kScale);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kScreen);
    }

    // The main window is 790 x 581 and centred in unscaled pixels; a list window stands at its
    // offset from the main panel's corner, wherever the main window is dragged.
    void windowsKeepTheirUnscaledGeometryAndPlaces() {
        MainWindow main;
        main.ApplyWindowMode(0);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.size(), QSize(790, 581));
        QCOMPARE(main.pos(), QPoint((1280 - 790) / 2, (720 - 581) / 2));
        QCOMPARE(main.PanelOrigin(), main.pos());
        // What the screen gets: 1185 x 871.5 of its pixels, rounded up.
        QCOMPARE(main.grab().size(), QSize(1185, 872));

        Lists lists;
        QVERIFY(lists.written);
        BothListsWindow both(lists.Services([&main] { return main.PanelOrigin(); }));
        for (const QPoint corner : {QPoint(245, 69), QPoint(100, 40)}) {
            main.move(corner);
            QVERIFY(both.Prepare());
            both.show();
            QVERIFY(QTest::qWaitForWindowExposed(&both));
            QCOMPARE(both.pos(), corner + QPoint(173, 61));
            both.hide();
        }
    }

    // The test panel paints its skin picture itself. Enlarged pixel by pixel, every pixel on
    // the screen would be one of the picture's own colours; enlarged smoothly, neighbouring
    // pixels are mixed into colours the picture does not have.
    void panelPictureIsEnlargedSmoothly() {
        TestPanel panel;
        panel.resize(MainWindow::kPanelSize);
        const QImage picture = LoadSkinPicture(SkinPictureId::OknoTestu);
        QVERIFY(!picture.isNull());
        std::set<QRgb> own;
        for (int y = 0; y < picture.height(); ++y) {
            for (const QRgb colour : RowColours(picture, y)) {
                own.insert(colour);
            }
        }
        const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(1185, 872));
        int background = 0;
        int mixed = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint at(static_cast<int>(x / kScale), static_cast<int>(y / kScale));
                const QWidget* child = panel.childAt(at);
                if (child == nullptr || child->objectName() != QLatin1String("ImTloTest")) {
                    continue;  // a control over the picture
                }
                ++background;
                mixed += own.count(shown.pixel(x, y) & 0xFFFFFFu) == 0 ? 1 : 0;
            }
        }
        QVERIFY2(background > 100000, qPrintable(QString::number(background)));
        QVERIFY2(mixed > background / 20,
                 qPrintable(QStringLiteral("%1 of %2").arg(mixed).arg(background)));
    }

    // The tests tree is drawn on a canvas of the screen's pixels and shown as it is: its text
    // is not a blown-up picture of 8-point letters.
    void treeCanvasIsDrawnAtTheScreensPixels() {
        Lists lists;
        QVERIFY(lists.written);
        BothListsWindow both(lists.Services([] { return QPoint(0, 0); }));
        QVERIFY(both.Prepare());
        both.show();
        QVERIFY(QTest::qWaitForWindowExposed(&both));
        auto* surface = both.findChild<TreeSurface*>(QStringLiteral("ImDrzewo"));
        QVERIFY(surface != nullptr);
        const QImage& canvas = surface->Canvas();
        QCOMPARE(canvas.devicePixelRatio(), kScale);
        QCOMPARE(canvas.size(), QSize(330, 3000));
        QCOMPARE(surface->size(), TreeSurface::kSize);

        // The first row's text, in the canvas's own pixels: anti-aliased edges give it more
        // than the two colours of the ink and the paper.
        const int rowTop = qRound(::oplix::ListTree::kFirstRowTop * kScale);
        const int rowBottom =
            qRound((::oplix::ListTree::kFirstRowTop + ::oplix::ListTree::kRowHeight) * kScale);
        std::set<QRgb> ink;
        for (int y = rowTop; y < rowBottom; ++y) {
            for (const QRgb colour : RowColours(canvas, y)) {
                ink.insert(colour);
            }
        }
        QVERIFY2(ink.size() > 3, qPrintable(QString::number(ink.size())));

        // On the screen the canvas lies pixel for pixel.
        const QImage shown = surface->grab(QRect(0, 0, 200, 40)).toImage();
        QCOMPARE(shown.size(), QSize(300, 60));
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 canvas.copy(0, 0, 300, 60).convertToFormat(QImage::Format_RGB32));
    }
};

int main(int argc, char* argv[]) {
    // A 1920 x 1080 offscreen screen, and the scale set before the application is made, as the
    // program's start sets it.
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    std::ofstream(configuration.toStdString())
        << R"({"screens": [{"name": "lab", "x": 0, "y": 0, "width": 1920, "height": 1080,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configuration).toUtf8());
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication application(argc, argv);
    ViewScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "view_scale_test.moc"
