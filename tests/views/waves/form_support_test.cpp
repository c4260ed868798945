/*
 * Exercises the waveform views' shared form helpers on bare widgets and scroll bars: hiding the
 * menu when a built view's frame is minimised, merging bursts of resize events into one layout,
 * the primary/secondary indicator, setting the cursor bars' range, and running a history step
 * under the hourglass. Each test drives Qt directly (show, setWindowState, resize) and reads the
 * outcome from the fixture's Count of "OcultarMenu", from captured Qt warnings or from the
 * widgets' own state. The warning test installs a global message handler and must put the previous
 * one back before reporting.
 */
#include "views/waves/form_support.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

#include "common/test_support.h"
#include "platform/messages.h"
#include "platform/mouse_pointer.h"
#include "platform/scroll_bar.h"
#include "waves_fixture.h"

namespace vesdra {
namespace {

using FormSupport = test::WavesFixture;

// A view as far as its minimised frame matters: its own "built" flag.
class Vista : public QWidget
{
public:
    // Stays false while the view is being built; the helper receives it on every change event and
    // hides the menu only once it is true.
    bool Construida{false};

protected:
    // The base class handles the event first; the helper then sees every change event, not only
    // minimising ones, and decides from the event and the flag.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        ondas::OcultarMenuAlMinimizar(*this, *event, Construida);
    }
};

// Qt warnings raised while a test runs.
std::vector<QString>* avisosQt = nullptr;

// Keeps only warnings, and only while a test has pointed avisosQt at its vector; anything else is
// dropped.
void GuardarAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo == QtWarningMsg && avisosQt)
        avisosQt->push_back(texto);
}

// Putting a view into a sub-window once printed a Qt warning (a unique
// connection made to a lambda, which Qt refuses).
TEST_F(FormSupport, MinimisedSubWindowHidesTheMenuOnlyOnceTheViewIsBuiltWithoutAQtWarning)
{
    std::vector<QString> avisos;
    avisosQt = &avisos;
    // The previous handler is kept so it can be reinstalled before failures are reported.
    const QtMessageHandler anterior = qInstallMessageHandler(GuardarAviso);
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* vista = new Vista;
    QMdiSubWindow* sub = area.addSubWindow(vista);
    sub->show();

    // Minimised while Construida is still false: the menu must stay.
    sub->showMinimized();
    EXPECT_EQ(Count("OcultarMenu"), 0) << "a view still being built leaves the menu";
    sub->showNormal();
    vista->Construida = true;
    sub->showMinimized();
    EXPECT_GE(Count("OcultarMenu"), 1);
    // Into a second area and minimised there.
    QMdiArea otra;
    otra.show();
    // Adding the same widget to a second area moves it into a new frame; the helper must act there
    // too, so the count has to grow past its value just before.
    QMdiSubWindow* segunda = otra.addSubWindow(vista);
    segunda->show();
    const int antes = Count("OcultarMenu");
    segunda->showMinimized();
    EXPECT_GT(Count("OcultarMenu"), antes);

    // Reinstalled before ADD_FAILURE so the reporting itself is not captured.
    qInstallMessageHandler(anterior);
    avisosQt = nullptr;
    for (const QString& a : avisos)
        ADD_FAILURE() << "Qt warning: " << a.toStdString();
}

TEST_F(FormSupport, MinimisedWindowOfItsOwnHidesTheMenu)
{
    Vista vista;
    vista.Construida = true;
    vista.show();
    // Checked at once, with no wait: the state change must reach the helper during setWindowState.
    vista.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(Count("OcultarMenu"), 1);
}

// The size of the last resize event a widget received.
class UltimoTamano : public QObject
{
public:
    QSize Tamano;

protected:
    // Returns false so the widget still gets the event; only the latest resize size is kept.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Tamano = static_cast<QResizeEvent*>(event)->size();
        return false;
    }
};

TEST_F(FormSupport, MergedResizesLayABuiltViewOutOnceAfterTheBurstAndItsMinimisedFrameHidesTheMenu)
{
    QWidget vista;
    bool construida = false;
    int disposiciones = 0;
    // construida is taken by reference, so setting it later changes how the next burst is handled;
    // the returned timer is the pending layout.
    QTimer* pendiente = ondas::MergeResizes(&vista, construida, [&] { ++disposiciones; });
    UltimoTamano ultimo;
    vista.installEventFilter(&ultimo);
    vista.show();
    // Until the last resize of a burst has come and no layout is pending.
    const auto asentada = [&](QSize final) {
        return test::WaitFor([&] { return ultimo.Tamano == final && !pendiente->isActive(); });
    };
    // Three resizes ending at 330 x 230 (300 + 10 * 3, 200 + 10 * 3).
    for (int k = 1; k <= 3; ++k)
        vista.resize(300 + 10 * k, 200 + 10 * k);
    ASSERT_TRUE(asentada(QSize(330, 230)));
    vista.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(vista.isMinimized());
    EXPECT_EQ(disposiciones, 0) << "a view still being built is laid out by its builder";
    EXPECT_EQ(Count("OcultarMenu"), 0);

    vista.setWindowState(Qt::WindowNoState);
    construida = true;
    // The resize events of a burst all come before the layout runs.
    for (int k = 1; k <= 3; ++k)
        vista.resize(400 + 10 * k, 300 + 10 * k);
    ASSERT_TRUE(test::WaitFor([&] { return disposiciones > 0; }));
    ASSERT_TRUE(asentada(QSize(430, 330)));
    // Three resizes in one burst give exactly one layout.
    EXPECT_EQ(disposiciones, 1);

    vista.resize(500, 400);
    ASSERT_TRUE(test::WaitFor([&] { return ultimo.Tamano == QSize(500, 400); }));
    // Stopping the timer before it fires drops that layout: the count stays 1 after events are
    // processed.
    pendiente->stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(disposiciones, 1) << "a stopped layout is dropped";

    vista.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(test::WaitFor([&] { return Count("OcultarMenu") >= 1; }));
}

TEST_F(FormSupport, PrimarySecondaryIndicatorShowsTheSideOfA1997RecordOnly)
{
    QWidget form;
    QLineEdit indicador(&form);
    form.show();
    EXPECT_FALSE(ondas::IndicadorPrimarioSecundario(indicador)); // 1991
    EXPECT_FALSE(indicador.isVisible());

    // The side the record holds in force, whatever a view closed since.
    MakeRecord(400, 1200, "1997");
    EXPECT_TRUE(ondas::IndicadorPrimarioSecundario(indicador));
    EXPECT_TRUE(indicador.isVisible());
    EXPECT_EQ(indicador.text(), TextosIdioma(279));
    // Switching the record's side changes the text from 279 to 280; the indicator follows the
    // record.
    ASSERT_TRUE(ElegirLado(Registro(), Lado::Secundario));
    EXPECT_TRUE(ondas::IndicadorPrimarioSecundario(indicador));
    EXPECT_EQ(indicador.text(), TextosIdioma(280));
}

TEST_F(FormSupport, CursorBarsTakeTheirRangeQuietlyWithTheCursorOnItsStart)
{
    HScrollBar a, b;
    a.SetMax(5000);
    b.SetMax(5000);
    a.SetValue(4000);
    b.SetValue(4500);
    bool colocando = false;
    std::vector<bool> alCambiar;
    QObject::connect(&a, &ScrollBar::Change, [&] { alCambiar.push_back(colocando); });
    QObject::connect(&b, &ScrollBar::Change, [&] { alCambiar.push_back(colocando); });

    // Bars start at 4000 and 4500 of 5000; afterwards each spans 100..300 and sits on 100. The
    // flag must read true in every Change emitted meanwhile and false afterwards.
    ondas::RangoCursores(a, b, 100, 300, colocando);
    EXPECT_FALSE(colocando);
    for (HScrollBar* sb : {&a, &b}) {
        EXPECT_EQ(sb->Min(), 100);
        EXPECT_EQ(sb->Max(), 300);
        EXPECT_EQ(sb->Value(), 100);
    }
    ASSERT_FALSE(alCambiar.empty());
    for (const bool quieto : alCambiar)
        EXPECT_TRUE(quieto) << "a change handler would read a cursor meanwhile";
}

TEST_F(FormSupport, HistoryStepRunsUnderTheHourglassAndReportsAFailure)
{
    QWidget form;
    int durante = -1;
    // The callback reads the pointer while it runs: the hourglass then, the default once the step
    // returns true.
    EXPECT_TRUE(ondas::PasoConReloj(&form, [&] { durante = MousePointer(&form); }));
    EXPECT_EQ(durante, vbHourglass);
    EXPECT_EQ(MousePointer(&form), vbDefault);

    ScopedMsgBoxRecorder boxes;
    // Even from a custom pointer, a throwing step ends on the default pointer, shows exactly one
    // box and returns false.
    SetMousePointer(&form, vbCustom);
    EXPECT_FALSE(ondas::PasoConReloj(&form, [] { throw VbError(vberr::SubscriptOutOfRange); }));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(MousePointer(&form), vbDefault);
}

} // namespace
} // namespace vesdra
