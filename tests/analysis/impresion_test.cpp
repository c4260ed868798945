#include "analysis/impresion_fasorial.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "analysis/frm_fases.h"
#include "analysis/frm_secuencias.h"
#include "analysis_fixture.h"
#include "common/printed_page.h"
#include "common/screen_fixture.h"
#include "common/test_support.h"
#include "platform/base/vb_error.h"
#include "platform/common_dialog.h"
#include "platform/key_hook.h"
#include "platform/line_control.h"
#include "platform/mouse_pointer.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/printer_recording.h"
#include "platform/scroll_bar.h"
#include "platform/twips.h"
#include "platform/vb_error_of.h"
#include "shell/cancelar.h"
#include "shell/impresion.h"

namespace vesdra {
namespace {

using Kind = PrintCall::Kind;
using Tipo = TipoPaginaFasorial;

// A4 landscape on the recording printer.
using test::kH;
using test::kW;
constexpr double kIzq = 0.15 * kW;
constexpr double kDer = 0.9 * kW;
constexpr double kArriba = 0.05 * kW;
constexpr double kAbajo = 0.8 * kH;
constexpr double kXc = (kDer - kIzq) / 2 + kIzq;
constexpr double kYc = (kAbajo - kArriba) / 2 + kArriba;
constexpr double kLinea = 200;           // the window's line
constexpr double kLineaImp = 240;        // the recording printer's line
constexpr double kX0 = 200 + 0.009 * kW; // "AA" right of the frame

using test::Joined;

using test::FixedFont; // 100 twips a character, kLinea a line
using test::kBlue;
using test::kCyan;
using test::kGreen;
using test::kMagenta;
using test::kRed;
using test::kYellow;

class PhasorPage : public test::AnalysisFixture
{
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        Registro().RutaDat = QStringLiteral("/registros/falta.dat");
        printer.SetOrientation(2);
    }
    void TearDown() override
    {
        SetPrinterForTests(nullptr);
        AnalysisFixture::TearDown();
    }

    // Six phasors (100·n, −50·n) of factor 1, named "Fn" ("Fn: value").
    static DatosPaginaFasorial Datos(Tipo tipo, std::int32_t sets)
    {
        DatosPaginaFasorial d;
        d.Tipo = tipo;
        d.AltoPicture = 4000;
        d.NumSets = sets;
        d.Posicion = 38;
        for (int i = 0; i < 6; ++i) {
            FasorImpreso& f = d.Fasores[static_cast<size_t>(i)];
            f.X = 100.0f * static_cast<float>(i + 1);
            f.Y = -50.0f * static_cast<float>(i + 1);
            f.Nombre = QStringLiteral("F%1").arg(i + 1);
            f.Medida = f.Nombre;
            f.Valor = QStringLiteral("v");
        }
        return d;
    }

    // The legend's names as printed, read block by block (with the names
    // they stand for): each block its name's lines, its stroke, then the
    // value line, or (where one line has no room for a name's cut that
    // reads apart) the name as a caption on up to two lines, read too, and
    // the value alone under it.
    void LeerBloques(const DatosPaginaFasorial& d, std::int32_t sets, QStringList& rotulos,
                     QStringList& nombres)
    {
        std::size_t c = 0;
        const auto texto = [&](std::size_t k) { return printer.Calls[k].Text; };
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(sets); ++i) {
            const FasorImpreso& f = d.Fasores[i];
            const QString fin = f.Digito + QStringLiteral(": ") + f.Valor;
            QStringList lineas;
            for (; c < printer.Calls.size(); ++c) {
                const PrintCall& k = printer.Calls[c];
                if (k.What == Kind::Line && k.Y1 == k.Y2 && k.X1 < kIzq && k.X2 < kIzq &&
                    k.X1 > 0.009 * kW + 1)
                    break;
                if (k.What == Kind::Print)
                    lineas << k.Text;
            }
            QStringList rotulo;
            for (++c; c < printer.Calls.size(); ++c) {
                if (printer.Calls[c].What != Kind::Print)
                    continue;
                if (texto(c).endsWith(fin) || texto(c) == f.Valor)
                    break;
                rotulo << texto(c);
            }
            ASSERT_LT(c, printer.Calls.size()) << fin.toStdString();
            if (texto(c) == f.Valor) {
                ASSERT_FALSE(rotulo.isEmpty());
                EXPECT_LE(rotulo.size(), 2);
                const QString r = Joined(rotulo);
                ASSERT_TRUE(r.endsWith(f.Digito + QStringLiteral(":"))) << r.toStdString();
                rotulos << r.chopped(f.Digito.size() + 1);
                nombres << f.Nombre;
            } else {
                EXPECT_TRUE(rotulo.isEmpty());
            }
            ++c;
            const QString nombre = Joined(lineas);
            ASSERT_TRUE(nombre.endsWith(f.Digito)) << nombre.toStdString();
            EXPECT_LE(lineas.size(), 2) << nombre.toStdString();
            rotulos << nombre.chopped(f.Digito.size());
            nombres << f.Nombre;
        }
    }

    // Lines drawn from the diagram's centre, in order.
    [[nodiscard]] std::vector<PrintCall> Fasores() const
    {
        std::vector<PrintCall> out;
        for (const PrintCall& c : printer.OfKind(Kind::Line))
            if (std::abs(c.X1 - kXc) < 0.01 && std::abs(c.Y1 - kYc) < 0.01)
                out.push_back(c);
        return out;
    }
    // Legend strokes: the horizontal lines that are neither the frame's,
    // the box's nor the axis.
    [[nodiscard]] std::vector<PrintCall> Trazos() const
    {
        std::vector<PrintCall> out;
        for (const PrintCall& c : printer.OfKind(Kind::Line)) {
            bool contorno = false;
            for (const double y : {0.009 * kH, 0.945 * kH, kArriba, kAbajo, kYc})
                contorno = contorno || std::abs(c.Y1 - y) < 0.01;
            if (c.Y1 == c.Y2 && !contorno)
                out.push_back(c);
        }
        return out;
    }
    [[nodiscard]] const PrintCall* Texto(const QString& t) const { return test::FindText(printer, t); }
    static std::vector<int> Anchos(const std::vector<PrintCall>& lineas)
    {
        std::vector<int> out;
        for (const PrintCall& c : lineas)
            out.push_back(c.DrawWidth);
        return out;
    }
    static std::vector<std::uint32_t> Colores(const std::vector<PrintCall>& lineas)
    {
        std::vector<std::uint32_t> out;
        for (const PrintCall& c : lineas)
            out.push_back(c.Color);
        return out;
    }
    static double Largo(const PrintCall& c) { return std::hypot(c.X2 - c.X1, c.Y2 - c.Y1); }

    RecordingPrinter printer;
};

// ---- printer pens ----

TEST_F(PhasorPage, PensFollowTheColourModeReadAtEveryCall)
{
    const std::uint32_t valores[] = {16776960, 65535, 16711935, 16711680, 65280, 255};

    printer.SetColorMode(2);
    printer.DrawWidth = 5;
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(ColorFasor(printer, i), valores[i]) << i;
    EngrosarPluma(printer);
    FijarGrosor(printer, 7);
    EXPECT_EQ(printer.DrawWidth, 5);

    // The same printer switched to monochrome: black, widening pens.
    printer.SetColorMode(1);
    printer.DrawWidth = 1;
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(ColorFasor(printer, i), 0u) << i;
    EngrosarPluma(printer);
    EngrosarPluma(printer);
    EngrosarPluma(printer);
    EXPECT_EQ(printer.DrawWidth, 10);
    printer.DrawWidth = 40;
    FijarGrosor(printer, 7);
    EXPECT_EQ(printer.DrawWidth, 10);

    // The width is 16-bit: beyond it the overflow, the pen kept.
    EXPECT_EQ(test::ErrorOf([&] { FijarGrosor(printer, 32765); }), vberr::Overflow);
    printer.DrawWidth = 32766;
    EXPECT_EQ(test::ErrorOf([&] { EngrosarPluma(printer); }), vberr::Overflow);
    EXPECT_EQ(printer.DrawWidth, 32766);
    FijarGrosor(printer, 32764);
    EXPECT_EQ(printer.DrawWidth, 32767);
}

// ---- the page ----

TEST_F(PhasorPage, OneSetOnAColourPrinter)
{
    DatosPaginaFasorial d = Datos(Tipo::Fases, 1);
    d.Fasores[1].Factor = 2.0f;
    PaginaFasorial(printer, d, FixedFont());

    // Frame, box and axes, black, before anything else.
    const std::vector<PrintCall> lineas = printer.OfKind(Kind::Line);
    ASSERT_GE(lineas.size(), 10u);
    const double f[4] = {0.009 * kW, 0.009 * kH, 0.942 * kW, 0.945 * kH};
    EXPECT_DOUBLE_EQ(lineas[0].X1, f[0]);
    EXPECT_DOUBLE_EQ(lineas[0].Y1, f[1]);
    EXPECT_DOUBLE_EQ(lineas[1].X1, f[2]);
    EXPECT_DOUBLE_EQ(lineas[2].Y1, f[3]);
    EXPECT_DOUBLE_EQ(lineas[4].X1, kIzq);
    EXPECT_DOUBLE_EQ(lineas[4].Y1, kArriba);
    EXPECT_DOUBLE_EQ(lineas[5].X1, kDer);
    EXPECT_DOUBLE_EQ(lineas[6].Y1, kAbajo);
    EXPECT_DOUBLE_EQ(lineas[8].X1, kIzq);
    EXPECT_DOUBLE_EQ(lineas[8].Y1, kYc);
    EXPECT_DOUBLE_EQ(lineas[8].X2, kDer);
    EXPECT_DOUBLE_EQ(lineas[9].X1, kXc);
    EXPECT_DOUBLE_EQ(lineas[9].Y1, kArriba);
    EXPECT_DOUBLE_EQ(lineas[9].Y2, kAbajo);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(lineas[static_cast<size_t>(i)].Color, 0u);

    // Phasors: the screen offsets times 0.72 H / the picture's height,
    // times the factor; up on the page for a positive imaginary part.
    const double k = static_cast<float>(0.72 * kH / 4000);
    const std::vector<PrintCall> fasores = Fasores();
    ASSERT_EQ(fasores.size(), 3u);
    EXPECT_NEAR(fasores[0].X2, kXc + 100 * k, 0.01);
    EXPECT_NEAR(fasores[0].Y2, kYc + 50 * k, 0.01);
    EXPECT_NEAR(fasores[1].X2, kXc + 2 * 200 * k, 0.01);
    EXPECT_NEAR(fasores[1].Y2, kYc + 2 * 100 * k, 0.01);
    EXPECT_EQ(Colores(fasores), (std::vector<std::uint32_t>{kCyan, kYellow, kMagenta}));
    EXPECT_EQ(Anchos(fasores), (std::vector<int>{1, 1, 1}));

    // Legend: name, a 500-twip stroke at mid-height of the name's line from
    // 6 name widths, the value line half a window line below that.
    const std::vector<PrintCall> trazos = Trazos();
    ASSERT_EQ(trazos.size(), 3u);
    EXPECT_EQ(Colores(trazos), (std::vector<std::uint32_t>{kCyan, kYellow, kMagenta}));
    const PrintCall* n1 = Texto(QStringLiteral("F1"));
    const PrintCall* v1 = Texto(QStringLiteral("F1: v"));
    const PrintCall* n2 = Texto(QStringLiteral("F2"));
    ASSERT_TRUE(n1 && v1 && n2);
    EXPECT_DOUBLE_EQ(n1->X1, kX0);
    EXPECT_DOUBLE_EQ(n1->Y1, kArriba + kLinea);
    EXPECT_DOUBLE_EQ(trazos[0].X1, 6 * 200);
    EXPECT_DOUBLE_EQ(trazos[0].X2, 6 * 200 + 500);
    EXPECT_DOUBLE_EQ(trazos[0].Y1, n1->Y1 + kLineaImp - kLinea / 2);
    EXPECT_DOUBLE_EQ(v1->X1, kX0);
    EXPECT_DOUBLE_EQ(v1->Y1, trazos[0].Y1 + kLinea);
    EXPECT_DOUBLE_EQ(n2->Y1, v1->Y1 + kLineaImp + kLinea);

    // Headings and date; the pen ends 1 wide.
    const std::vector<QString> textos = printer.Texts();
    ASSERT_EQ(textos.size(), 10u);
    EXPECT_EQ(textos[6], "T69");
    EXPECT_EQ(textos[7], "T265/registros/falta.dat");
    EXPECT_EQ(textos[8], "Ventana 38");
    const PrintCall* titulo = Texto(QStringLiteral("T69"));
    EXPECT_DOUBLE_EQ(titulo->X1, kIzq);
    EXPECT_DOUBLE_EQ(titulo->Y1, 0.009 * kH + kLinea);
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("T265/registros/falta.dat"))->Y1, titulo->Y1 + kLineaImp);
    const PrintCall* posicion = Texto(QStringLiteral("Ventana 38"));
    EXPECT_DOUBLE_EQ(posicion->X1, kX0);
    EXPECT_DOUBLE_EQ(posicion->Y1, kAbajo + kLinea);
    EXPECT_EQ(printer.DrawWidth, 1);
}

// Pen widths of phasors and strokes by page, sets, colour mode and the
// width the printer starts the page with.
TEST_F(PhasorPage, PenWidthsOnColourAndMonochromePrinters)
{
    struct Caso {
        Tipo tipo;
        std::int32_t sets;
        int modo;
        int inicial;
        std::vector<int> anchos;
        std::vector<int> trazos{}; // the strokes', when not the phasors'
    };
    const Caso casos[] = {
        {Tipo::Fases, 2, 1, 1, {1, 4, 7, 10, 13, 16}},
        {Tipo::Secuencias, 2, 1, 1, {1, 4, 7, 10, 13, 16}},
        {Tipo::Fases, 1, 1, 5, {1, 4, 7}},          // one set: from 1 whatever the start
        {Tipo::Fases, 2, 2, 5, {1, 1, 1, 1, 1, 1}}, // colour: 1 whatever the start
        {Tipo::Secuencias, 2, 2, 1, {1, 1, 1, 1, 1, 1}},
        // Monochrome, two sets: the phasors from the start, the first set's
        // strokes from 1, the second set's going on from its phasors.
        {Tipo::Fases, 2, 1, 2, {2, 5, 8, 11, 14, 17}, {1, 4, 7, 11, 14, 17}},
    };
    for (const Caso& c : casos) {
        printer.Calls.clear();
        printer.SetColorMode(c.modo);
        printer.DrawWidth = c.inicial;
        PaginaFasorial(printer, Datos(c.tipo, c.sets), FixedFont());
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.tipo) << " sets " << c.sets << " mode " << c.modo);
        EXPECT_EQ(printer.OfKind(Kind::Line)[0].DrawWidth, c.inicial) << "the frame";
        const std::vector<PrintCall> fasores = Fasores();
        EXPECT_EQ(Anchos(fasores), c.anchos);
        EXPECT_EQ(Anchos(Trazos()), c.trazos.empty() ? c.anchos : c.trazos);
        const std::vector<std::uint32_t> colores = Colores(fasores);
        if (c.modo == 2)
            EXPECT_EQ(colores, (std::vector<std::uint32_t>{kCyan, kYellow, kMagenta, kBlue, kGreen, kRed}));
        else
            EXPECT_EQ(colores, std::vector<std::uint32_t>(c.anchos.size(), 0u));
        EXPECT_EQ(printer.DrawWidth, 1);
    }
}

TEST_F(PhasorPage, SecondSetStartsBelowTheFirstAndSequenceStrokesStartFurtherRight)
{
    DatosPaginaFasorial d = Datos(Tipo::Secuencias, 2);
    d.Fasores[4].Leyenda = false; // left out: no name, stroke, value or pen change
    printer.SetColorMode(1);
    PaginaFasorial(printer, d, FixedFont());
    const PrintCall* v3 = Texto(QStringLiteral("F3: v"));
    const PrintCall* n4 = Texto(QStringLiteral("F4"));
    ASSERT_TRUE(v3 && n4);
    EXPECT_DOUBLE_EQ(n4->Y1, v3->Y1 + kLineaImp + kLinea);
    EXPECT_FALSE(Texto(QStringLiteral("F5")));
    EXPECT_FALSE(Texto(QStringLiteral("F5: v")));
    EXPECT_EQ(Texto(QStringLiteral("F6"))->Y1, Texto(QStringLiteral("F4: v"))->Y1 + kLineaImp + kLinea);
    const std::vector<PrintCall> trazos = Trazos();
    ASSERT_EQ(trazos.size(), 5u);
    EXPECT_EQ(Anchos(trazos), (std::vector<int>{1, 4, 7, 10, 13}));
    EXPECT_DOUBLE_EQ(trazos[0].X1, 6.2 * 200);
    EXPECT_DOUBLE_EQ(trazos[0].X2, 6 * 200 + 500);
    EXPECT_EQ(printer.Texts()[10], "T70");
}

TEST_F(PhasorPage, NoSetCountPrintsTheOutlineAndHeadingsOnly)
{
    for (const std::int32_t sets : {0, 3}) {
        printer.Calls.clear();
        DatosPaginaFasorial d = Datos(Tipo::Fases, sets);
        d.AltoPicture = 0; // not divided by: no phasor is drawn
        PaginaFasorial(printer, d, FixedFont());
        EXPECT_EQ(printer.OfKind(Kind::Line).size(), 10u);
        const std::vector<QString> textos = printer.Texts();
        ASSERT_EQ(textos.size(), 4u);
        EXPECT_EQ(textos[0], "T69");
        EXPECT_EQ(textos[2], "Ventana 38");
    }
}

// A phasor longer than the box (a view zoomed far in) is cut at the box
// along its own direction, however far its end lies.
TEST_F(PhasorPage, APhasorBeyondTheBoxIsCutAtItAlongItsDirection)
{
    DatosPaginaFasorial d = Datos(Tipo::Fases, 2);
    d.Fasores[5].Factor = 1e30f; // (600, -300): down and to the right, twice as far across
    d.Fasores[1].Factor = 30.0f; // (200, -100) · 30 · k: past the right side too
    PaginaFasorial(printer, d, FixedFont());
    const std::vector<PrintCall> fasores = Fasores();
    ASSERT_EQ(fasores.size(), 6u);
    for (const std::size_t i : {1u, 5u}) {
        EXPECT_NEAR(fasores[i].X2, kDer, 0.01) << i;
        EXPECT_NEAR(fasores[i].Y2, kYc + (kDer - kXc) / 2, 0.01) << i;
    }
    const double k = static_cast<float>(0.72 * kH / 4000);
    EXPECT_NEAR(fasores[0].X2, kXc + 100 * k, 0.01) << "inside: whole";
}

// Every text of both page kinds stands clear of the others, inside the
// frame and out of the diagram box, with one or two sets, long channel
// names and value lines, in the fixed window font or in the printer's own;
// the legend strokes stay left of the box too.
TEST_F(PhasorPage, EveryTextStandsClearAndTheStrokesStayLeftOfTheBox)
{
    const QRectF frame(QPointF(0.009 * kW, 0.009 * kH), QPointF(0.942 * kW, 0.945 * kH));
    const QRectF box(QPointF(kIzq, kArriba), QPointF(kDer, kAbajo));
    for (const Tipo tipo : {Tipo::Fases, Tipo::Secuencias}) {
        for (const std::int32_t sets : {1, 2}) {
            for (const bool largos : {false, true}) {
                for (const bool propia : {false, true}) {
                    SCOPED_TRACE(std::to_string(sets) + " sets" + (largos ? ", long names" : "") +
                                 (propia ? ", printer font" : "") +
                                 (tipo == Tipo::Fases ? ", phasors" : ", sequences"));
                    printer.Calls.clear();
                    DatosPaginaFasorial d = Datos(tipo, sets);
                    if (largos) {
                        for (FasorImpreso& f : d.Fasores) {
                            f.Nombre = QStringLiteral("LINEA_") + f.Nombre;
                            f.Medida = f.Nombre;
                            f.Valor = QStringLiteral("123456.789@-179.99kV");
                        }
                    }
                    PaginaFasorial(printer, d, propia ? test::PrinterFont() : FixedFont());
                    for (const std::string& f : test::IllegibleTexts(printer, frame, box))
                        ADD_FAILURE() << f;
                    for (const PrintCall& t : Trazos())
                        EXPECT_LE(std::max(t.X1, t.X2), kIzq) << "a stroke enters the box";
                }
            }
        }
    }
}

// With channel names short, 36 characters long or 64 with a shared prefix,
// both page kinds of one and of two sets keep every text legible and clear
// of every line (the strokes after their names), each name (on one line or
// two) reads as its own and none of the others and ends in its sequence
// digit, and on paper every value line's digit, value and unit are whole.
TEST_F(PhasorPage, EveryValueIsWholeWithNamesOfEveryLength)
{
    const QRectF frame(QPointF(0.009 * kW, 0.009 * kH), QPointF(0.942 * kW, 0.945 * kH));
    const QRectF box(QPointF(kIzq, kArriba), QPointF(kDer, kAbajo));
    const QString digitos[3] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")};
    for (const Tipo tipo : {Tipo::Fases, Tipo::Secuencias}) {
        for (const std::int32_t sets : {1, 2}) {
            for (const int largo : test::kNameLengths) {
                SCOPED_TRACE(std::to_string(largo) + " characters, " + std::to_string(sets) + " sets" +
                             (tipo == Tipo::Fases ? ", phasors" : ", sequences"));
                DatosPaginaFasorial d = Datos(tipo, sets);
                QStringList valores;
                for (std::size_t i = 0; i < 6; ++i) {
                    FasorImpreso& f = d.Fasores[i];
                    f.Nombre = test::NameOfLength(largo, static_cast<int>(i) + 1);
                    f.Medida = f.Nombre;
                    f.Digito = tipo == Tipo::Secuencias ? digitos[i % 3] : QString();
                    f.Valor = QStringLiteral("%1.456@-17%2.25kV").arg(1000 * (i + 1)).arg(i);
                    if (i < 3 * static_cast<std::size_t>(sets))
                        valores << f.Digito + QStringLiteral(": ") + f.Valor;
                }
                printer.Calls.clear();
                PaginaFasorial(printer, d, FixedFont());
                for (const std::string& f : test::IllegibleTexts(printer, frame, box))
                    ADD_FAILURE() << f;
                EXPECT_LE(test::FontSizes(printer).size(), 2u) << "one size per kind of text";
                QStringList rotulos;
                QStringList nombres;
                ASSERT_NO_FATAL_FAILURE(LeerBloques(d, sets, rotulos, nombres));
                EXPECT_TRUE(test::SeLeenAparte(rotulos, nombres))
                    << rotulos.join(QStringLiteral(" | ")).toStdString();
                const QString papel =
                    test::TextOnPaper([&](Printer& p, const MedidaTexto& m) { PaginaFasorial(p, d, m); });
                for (const std::string& f : test::NotWhole(papel, valores))
                    ADD_FAILURE() << f;
            }
        }
    }
}

// A substation's names, 57-64 characters told apart only by their quantity
// and phase: on paper each phasor's name lines show that part whole
// ("TENSIÓN FASE A", "INTENSIDAD FASE A"; the phase page's six channels,
// the sequence page's two sets with their digits), never cut in it, and
// every value line is whole; in either font the names read apart.
TEST_F(PhasorPage, SubstationNamesShowWhatTellsEachPhasorApart)
{
    const QStringList nombres = test::NombresSubestacion::Circuitos();
    const QString digitos[3] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")};
    for (const Tipo tipo : {Tipo::Fases, Tipo::Secuencias}) {
        for (const std::int32_t sets : {1, 2}) {
            SCOPED_TRACE(std::to_string(sets) +
                         (tipo == Tipo::Fases ? " sets, phasors" : " sets, sequences"));
            DatosPaginaFasorial d = Datos(tipo, sets);
            d.Junto = nombres;
            QStringList partes;
            QStringList valores;
            for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(sets); ++i) {
                FasorImpreso& f = d.Fasores[i];
                // The sequence page names its three phasors by the set's
                // first phase.
                const auto canal = static_cast<qsizetype>(tipo == Tipo::Fases ? i : 3 * (i / 3));
                f.Nombre = nombres[canal];
                f.Medida = f.Nombre;
                f.Digito = tipo == Tipo::Secuencias ? digitos[i % 3] : QString();
                f.Valor =
                    QStringLiteral("5656.857@-15.%1").arg(i < 3 ? QStringLiteral("kV") : QStringLiteral("A"));
                partes << f.Nombre.mid(f.Nombre.lastIndexOf(QChar(0x2013)) + 2) + f.Digito;
                valores << f.Digito + QStringLiteral(": ") + f.Valor;
            }
            const QString papel =
                test::TextOnPaper([&](Printer& p, const MedidaTexto& m) { PaginaFasorial(p, d, m); });
            for (const std::string& f : test::NotWhole(papel, partes + valores))
                ADD_FAILURE() << f << " in " << papel.toStdString();
            for (const MedidaTexto& m : {FixedFont(), test::PrinterFont()}) {
                printer.Calls.clear();
                PaginaFasorial(printer, d, m);
                for (const std::string& f : test::IllegibleTexts(
                         printer, QRectF(QPointF(0.009 * kW, 0.009 * kH), QPointF(0.942 * kW, 0.945 * kH)),
                         QRectF(QPointF(kIzq, kArriba), QPointF(kDer, kAbajo))))
                    ADD_FAILURE() << f;
                QStringList rotulos;
                QStringList suyos;
                ASSERT_NO_FATAL_FAILURE(LeerBloques(d, sets, rotulos, suyos));
                EXPECT_TRUE(test::SeLeenAparte(rotulos, suyos))
                    << rotulos.join(QStringLiteral(" | ")).toStdString();
            }
        }
    }
}

// On paper, in colour and in black: the phasor page of two line-1 sets in a
// record whose line-2 channels differ from them only by that digit. Each
// value line reads as its own channel only among the record's (where one
// line has no room for such a cut, the name takes two), never as a
// line-2 channel's or as any phase-A channel's.
TEST_F(PhasorPage, OnPaperEachValueLineReadsAsItsChannelOnlyAmongTheRecords)
{
    QStringList linea1;
    const QStringList linea2 = test::NombresSubestacion::Analogicos();
    for (const QString& n : linea2)
        linea1 << QString(n).replace(QString::fromUtf8("LÍNEA 2"), QString::fromUtf8("LÍNEA 1"));
    DatosPaginaFasorial d = Datos(Tipo::Fases, 2);
    d.Junto = linea1 + linea2;
    for (std::size_t i = 0; i < 6; ++i) {
        FasorImpreso& f = d.Fasores[i];
        f.Nombre = linea1[static_cast<qsizetype>(i)];
        f.Medida = f.Nombre;
        f.Valor = QStringLiteral("5656.857@-15.%1").arg(i < 3 ? QStringLiteral("kV") : QStringLiteral("A"));
    }
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode == 2 ? "colour" : "black");
        const test::PaperPage paper =
            test::OnPaper([&](Printer& p, const MedidaTexto& m) { PaginaFasorial(p, d, m); }, mode);
        int valores = 0;
        for (const test::PaperLine& l : paper.Lines)
            valores += l.Text.contains(QStringLiteral("5656.857@")) ? 1 : 0;
        EXPECT_EQ(valores, 6);
        for (const std::string& f : test::UntiedValues(paper.Lines, paper.X(0.15 * paper.W), d.Junto))
            ADD_FAILURE() << f;
    }
}

// On paper, the phasor and the sequence page of one and two sets under
// long names that share a prefix, differ only in the middle or only by one
// accent: no label is cut twice, and every value line reads as its own
// channel only. Under names that no cut at either end tells apart and that
// never fit whole, each channel goes by its key "(n)" on its legend line
// and its value line, the page's key printing its whole name once; under
// names that share a prefix the page has no key. On the recording printer
// nothing overprints.
TEST_F(PhasorPage, OnPaperNoLabelIsCutTwice)
{
    const QRectF frame(QPointF(0.009 * kW, 0.009 * kH), QPointF(0.942 * kW, 0.945 * kH));
    const QRectF box(QPointF(kIzq, kArriba), QPointF(kDer, kAbajo));
    for (int kind = 0; kind < test::kLongNameKinds + test::kKeyedNameKinds; ++kind) {
        const bool conClaves = kind >= test::kLongNameKinds;
        for (const Tipo tipo : {Tipo::Fases, Tipo::Secuencias}) {
            for (const std::int32_t sets : {1, 2}) {
                SCOPED_TRACE(std::to_string(sets) + " sets of names of kind " + std::to_string(kind) +
                             (tipo == Tipo::Fases ? ", phases" : ", sequences"));
                DatosPaginaFasorial d = Datos(tipo, sets);
                QStringList nombres;
                for (int i = 0; i < 6; ++i) {
                    FasorImpreso& f = d.Fasores[static_cast<size_t>(i)];
                    f.Nombre = conClaves ? test::KeyedName(kind - test::kLongNameKinds, i + 1)
                                         : test::LongName(kind, i + 1);
                    f.Medida = f.Nombre;
                    f.Valor = QStringLiteral("5656.857@-15.kV");
                    d.Junto << f.Nombre;
                    if (i < 3 * sets)
                        nombres << f.Nombre;
                }
                const test::PaperPage paper =
                    test::OnPaper([&](Printer& p, const MedidaTexto& m) { PaginaFasorial(p, d, m); });
                const double margen = paper.X(0.15 * paper.W);
                for (const std::string& f : test::CutTwice(paper.Lines))
                    ADD_FAILURE() << f;
                for (const std::string& f : test::UntiedValues(paper.Lines, margen, d.Junto))
                    ADD_FAILURE() << f;
                for (const std::string& f : test::KeysWithoutWholeName(paper.Lines, margen, nombres))
                    ADD_FAILURE() << f;
                for (int n = 1; n <= 3 * sets; ++n) {
                    SCOPED_TRACE("channel " + std::to_string(n));
                    const int entradas = test::KeyEntries(paper.Lines, n, nombres[n - 1]);
                    const auto valores =
                        std::count_if(paper.Lines.begin(), paper.Lines.end(), [&](const test::PaperLine& l) {
                            return l.Box.right() < margen &&
                                   l.Text.startsWith(QStringLiteral("(%1)").arg(n)) &&
                                   l.Text.contains(QStringLiteral(": 5656.857@"));
                        });
                    EXPECT_EQ(entradas, valores > 0 ? 1 : 0);
                    if (conClaves || kind == 0) {
                        EXPECT_EQ(valores, conClaves ? 1 : 0);
                    }
                }
                printer.Calls.clear();
                PaginaFasorial(printer, d, FixedFont());
                for (const std::string& f : test::IllegibleTexts(printer, frame, box))
                    ADD_FAILURE() << f;
            }
        }
    }
}

TEST_F(PhasorPage, APictureOfNoHeightOrAPhasorWithoutEndIsAnErrorLeavingThePenAt1)
{
    printer.SetColorMode(1);
    DatosPaginaFasorial d = Datos(Tipo::Fases, 2);
    d.AltoPicture = 0;
    EXPECT_EQ(test::ErrorOf([&] { PaginaFasorial(printer, d, FixedFont()); }), vberr::DivisionByZero);
    d = Datos(Tipo::Fases, 2);
    d.Fasores[4].Factor = std::numeric_limits<float>::infinity();
    printer.DrawWidth = 1;
    EXPECT_EQ(test::ErrorOf([&] { PaginaFasorial(printer, d, FixedFont()); }), vberr::Overflow);
    EXPECT_EQ(printer.DrawWidth, 1);
}

// ---- through the views ----

class PhasorPrint : public PhasorPage
{
protected:
    void SetUp() override
    {
        PhasorPage::SetUp();
        SetPrinterForTests(&printer);
        InstalarImpresionFases(ImprimirFases);
        InstalarImpresionSecuencias(ImprimirSecuencias);
    }
    void TearDown() override
    {
        InstalarImpresionFases({});
        InstalarImpresionSecuencias({});
        PhasorPage::TearDown();
    }
    static double Escala(const VistaFasorial& v)
    {
        return static_cast<float>(0.72 * kH / v.Picture1->Height());
    }
};

TEST_F(PhasorPrint, PhasorViewPrintsItsDiagramAtTheScreensPositionAndZoom)
{
    TablaEquilibrada();
    Plantillas().TablaTrifasicos(2, 5) = QStringLiteral("2");
    Elegir({2, 1, 1}, {0, 0, 0}, 1);
    ScopedMsgBoxRecorder cajas;
    ScopedDialogAnswers dialogo({false, {}, 2});
    ASSERT_TRUE(CargarFases());
    frmFases* f = Fases();
    EXPECT_FALSE(f->pctimpresora->isHidden());
    f->HScroll1->SetValue(5 * kN + 37);
    f->cmdmenos_Click(); // one step out: every phasor inside the box
    const QImage pantalla = f->RenderImage();

    f->pctimpresora_Click();
    EXPECT_EQ(printer.OfKind(Kind::EndDoc).size(), 2u) << "two copies, two jobs";
    EXPECT_TRUE(printer.OfKind(Kind::KillDoc).empty());
    EXPECT_FALSE(CancelarCargado()) << "no cancel window";
    ASSERT_EQ(dialogo.Calls().size(), 1u);

    // The phasors of one copy: the screen's lines enlarged to the page.
    const std::vector<PrintCall> fasores = Fasores();
    ASSERT_EQ(fasores.size(), 12u);
    const double k = Escala(*f);
    for (int i = 0; i < 6; ++i) {
        const LineControl* l = f->Lineas[static_cast<size_t>(i)];
        const PrintCall& c = fasores[static_cast<size_t>(i)];
        EXPECT_NEAR(c.X2 - kXc, (l->X2() - l->X1()) * k, 0.1) << i;
        EXPECT_NEAR(c.Y2 - kYc, (l->Y2() - l->Y1()) * k, 0.1) << i;
    }
    // VA reaches the picture's radius zoomed out one step.
    const double radio = std::min(f->Picture1->Width(), f->Picture1->Height()) / 2.0;
    EXPECT_NEAR(Largo(fasores[0]), radio * 0.8 * k, 0.5);
    EXPECT_NEAR(Largo(fasores[3]), 2 * 10 * radio / 100 * 0.8 * k, 0.5);

    const std::vector<QString> textos = printer.Texts();
    const std::vector<QString> leyenda(textos.begin(), textos.begin() + 12);
    EXPECT_EQ(leyenda,
              (std::vector<QString>{"VA", "VA: 100.@0kV", "VB", "VB: 100.@240.kV", "VC", "VC: 100.@120.kV",
                                    "IA", "IA: 10.@0A", "IB", "IB: 20.@90.A", "IC", "IC: 30.@180.A"}));
    EXPECT_EQ(textos[12], "T69");
    EXPECT_EQ(textos[14], "Ventana 38");
    EXPECT_EQ(textos[14], f->lblNumero->text());

    // The view is as it was.
    EXPECT_EQ(cajas.Count(), 0);
    EXPECT_EQ(f->HScroll1->Value(), 5 * kN + 37);
    EXPECT_EQ(f->PasoZoom(), -1);
    EXPECT_EQ(f->RenderImage(), pantalla);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(MousePointer(f), vbDefault);
}

// Fault 1: with two sets each set's factor is the real number the screen
// draws with, "0,5" and "1.4" alike, neither rounded nor lost.
TEST_F(PhasorPrint, SequenceViewPrintsEachSetByItsRealFactor)
{
    TablaEquilibrada();
    Plantillas().TablaTrifasicos(1, 5) = QStringLiteral("0,5");
    Plantillas().TablaTrifasicos(2, 5) = QStringLiteral("1.4");
    Elegir({0, 0, 0}, {2, 1, 1}, 1);
    ScopedDialogAnswers dialogo({false, {}, 1});
    ASSERT_TRUE(CargarSecuencias());
    frmSecuencias* s = Secuencias();
    s->pctimpresora_Click();

    const std::vector<PrintCall> fasores = Fasores();
    ASSERT_EQ(fasores.size(), 6u);
    const double k = Escala(*s);
    const double radio = std::min(s->Picture1->Width(), s->Picture1->Height()) / 2.0;
    EXPECT_NEAR(Largo(fasores[0]), 0.5 * radio * k, 0.5) << "VA's positive sequence, the largest";
    for (int i = 0; i < 6; ++i) {
        const LineControl* l = s->Lineas[static_cast<size_t>(i)];
        EXPECT_NEAR(Largo(fasores[static_cast<size_t>(i)]),
                    std::hypot(l->X2() - l->X1(), l->Y2() - l->Y1()) * k, 0.1)
            << i;
    }
    // IA1 of the second set: 1.4 times the unscaled offsets.
    EXPECT_NEAR(fasores[3].X2 - kXc, 1.4 * s->Coordenadas(s->HScroll1->Value(), 7) * k, 0.1);

    const std::vector<QString> textos = printer.Texts();
    EXPECT_EQ(textos[0], "VA1");
    EXPECT_EQ(textos[1], "VA1: 99.999@0kV");
    EXPECT_EQ(textos[3], "VA2: .001@0kV");
    EXPECT_EQ(textos[5], "VA0: 0kV");
    EXPECT_EQ(textos[6], "IA1");
    EXPECT_TRUE(textos[7].startsWith("IA1: ")) << textos[7].toStdString();
    EXPECT_EQ(textos[12], "T70");
}

// A view dragged so small that its picture has no room left (the diagram
// gone from the screen) still prints its page, without an error box: the
// diagram as a square picture shows it, every phasor in the direction and
// proportion it has at a usable size, and the whole legend.
TEST_F(PhasorPrint, AViewWithoutRoomForItsDiagramPrintsThePage)
{
    TablaEquilibrada();
    Elegir({2, 1, 1}, {2, 1, 1}, 2);
    ScopedMsgBoxRecorder cajas;
    ScopedDialogAnswers dialogo({false, {}, 1});
    ASSERT_TRUE(CargarFases());
    ASSERT_TRUE(CargarSecuencias());
    for (VistaFasorial* v : std::vector<VistaFasorial*>{Fases(), Secuencias()}) {
        SCOPED_TRACE(v == Fases() ? "phasor view" : "sequence view");
        printer.Calls.clear();
        v->pctimpresora_Click();
        const std::vector<PrintCall> antes = Fasores();
        const std::vector<QString> leyenda = printer.Texts();
        ASSERT_EQ(antes.size(), 6u);

        SetFormSizeTwips(*v, 600, 900);
        v->Form_Resize();
        ASSERT_EQ(std::min(v->Picture1->Width(), v->Picture1->Height()), 0);
        printer.Calls.clear();
        v->pctimpresora_Click();
        EXPECT_EQ(cajas.Count(), 0);
        EXPECT_EQ(printer.OfKind(Kind::EndDoc).size(), 1u);
        const std::vector<PrintCall> despues = Fasores();
        ASSERT_EQ(despues.size(), 6u);
        const double escala = Largo(despues[0]) / Largo(antes[0]);
        EXPECT_GT(Largo(despues[0]), 0.2 * (kAbajo - kArriba)) << "a diagram to be read";
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(despues[i].X2 - kXc, (antes[i].X2 - kXc) * escala, 1.0) << i;
            EXPECT_NEAR(despues[i].Y2 - kYc, (antes[i].Y2 - kYc) * escala, 1.0) << i;
        }
        std::vector<QString> textos = printer.Texts();
        EXPECT_EQ(std::vector<QString>(textos.begin(), textos.begin() + 12),
                  std::vector<QString>(leyenda.begin(), leyenda.begin() + 12));
    }
}

// Fault 3: a phase whose channel has no row prints its set's name and no
// unit, never another phase's caption and never an error box; the second
// set leaves such a phase out of its legend.
TEST_F(PhasorPrint, PhaseWithoutChannelRowPrintsItsSetsNameWithoutUnit)
{
    TablaEquilibrada();
    Registro().TablaCanales(2, 1) = QStringLiteral("9"); // VB
    Registro().TablaCanales(5, 1) = QStringLiteral("9"); // IB
    ScopedMsgBoxRecorder cajas;
    ScopedDialogAnswers dialogo({false, {}, 1});

    Elegir({2, 1, 1}, {0, 0, 0}, 1);
    ASSERT_TRUE(CargarFases());
    Fases()->pctimpresora_Click();
    std::vector<QString> textos = printer.Texts();
    EXPECT_EQ(std::vector<QString>(textos.begin(), textos.begin() + 10),
              (std::vector<QString>{"VA", "VA: 100.@0kV", "TENSION", "TENSION: 100.@240.", "VC",
                                    "VC: 100.@120.kV", "IA", "IA: 10.@0A", "IC", "IC: 30.@180.A"}));
    EXPECT_EQ(Fasores().size(), 6u);
    EXPECT_EQ(Trazos().size(), 5u);
    DescargarFases();
    Procesar();

    // The sequence view's caption is phase A's; its unit each phase's own.
    Registro().TablaCanales(2, 1) = QStringLiteral("2");
    Registro().TablaCanales(1, 1) = QStringLiteral("9"); // VA
    printer.Calls.clear();
    Elegir({0, 0, 0}, {1, 1, 0}, 1);
    ASSERT_TRUE(CargarSecuencias());
    Secuencias()->pctimpresora_Click();
    textos = printer.Texts();
    EXPECT_EQ(std::vector<QString>(textos.begin(), textos.begin() + 6),
              (std::vector<QString>{"TENSION1", "TENSION1: 99.999@0", "TENSION2", "TENSION2: .001@0kV",
                                    "TENSION0", "TENSION0: 0kV"}));
    EXPECT_EQ(cajas.Count(), 0);
    EXPECT_EQ(printer.OfKind(Kind::EndDoc).size(), 1u);
}

// Fault 2: an error half-way through the page (the outline and a phasor
// drawn, then the printer failing) discards the job, shows the error box
// and leaves the view open and usable; the next print goes through.
TEST_F(PhasorPrint, AnErrorInThePageDiscardsTheJobAndKeepsTheViewOpen)
{
    TablaEquilibrada();
    Elegir({0, 0, 0}, {1, 1, 0}, 1);
    ScopedMsgBoxRecorder cajas;
    ScopedDialogAnswers dialogo({false, {}, 2});
    ASSERT_TRUE(CargarSecuencias());
    frmSecuencias* s = Secuencias();
    printer.SetColorMode(1);
    // The call after the page's first phasor, found on a print that goes through.
    s->pctimpresora_Click();
    const auto primero = std::find_if(printer.Calls.begin(), printer.Calls.end(), [](const PrintCall& c) {
        return c.What == Kind::Line && std::abs(c.X1 - kXc) < 0.01 && std::abs(c.Y1 - kYc) < 0.01;
    });
    ASSERT_NE(primero, printer.Calls.end());
    printer.FailAtCall = static_cast<std::size_t>(primero - printer.Calls.begin()) + 2;
    printer.Calls.clear();
    s->pctimpresora_Click();
    ASSERT_EQ(cajas.Count(), 1);
    EXPECT_EQ(cajas.Last().Prompt, "Error 482: Printer error");
    EXPECT_EQ(cajas.Last().Style, vbCritical);
    EXPECT_EQ(Fasores().size(), 1u) << "failed half-way";
    EXPECT_TRUE(printer.OfKind(Kind::EndDoc).empty());
    EXPECT_EQ(printer.OfKind(Kind::KillDoc).size(), 1u) << "the first copy discarded, no second";
    EXPECT_EQ(Secuencias(), s);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(MousePointer(s), vbDefault);
    EXPECT_EQ(menuMostrado, 0);

    s->HScroll1->SetValue(5 * kN + 9);
    EXPECT_EQ(s->lblNumero->text(), "Ventana 10");
    printer.Calls.clear();
    s->pctimpresora_Click();
    EXPECT_EQ(printer.OfKind(Kind::EndDoc).size(), 2u);
    EXPECT_EQ(Anchos(Fasores()), (std::vector<int>{1, 4, 7, 1, 4, 7}));
    EXPECT_EQ(cajas.Count(), 1);
}

TEST_F(PhasorPrint, CancelInThePrinterDialogPrintsNothing)
{
    TablaEquilibrada();
    Elegir({1, 1, 0}, {0, 0, 0}, 1);
    ScopedMsgBoxRecorder cajas;
    ScopedDialogAnswers dialogo({true, {}, 1});
    ASSERT_TRUE(CargarFases());
    Fases()->pctimpresora_Click();
    EXPECT_TRUE(printer.Calls.empty());
    EXPECT_EQ(cajas.Count(), 0);
    EXPECT_EQ(MousePointer(Fases()), vbDefault);
}

// The close key reaches the application's key path from the print buttons
// and the pictures of both views.
TEST_F(PhasorPrint, CloseKeyFromThePrintButtonsAndPictures)
{
    TablaEquilibrada();
    Elegir({1, 1, 0}, {1, 1, 0}, 2);
    ASSERT_TRUE(CargarFases());
    ASSERT_TRUE(CargarSecuencias());
    std::vector<std::pair<int, int>> teclas;
    SetKeyHandler([&](int shift, int key) {
        teclas.emplace_back(shift, key);
        return true;
    });
    for (QWidget* w :
         {static_cast<QWidget*>(Fases()->pctimpresora), static_cast<QWidget*>(Fases()->Picture1),
          static_cast<QWidget*>(Secuencias()->pctimpresora), static_cast<QWidget*>(Secuencias()->Picture1)}) {
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier);
        QApplication::sendEvent(w, &alt);
    }
    SetKeyHandler({});
    EXPECT_EQ(teclas, (std::vector<std::pair<int, int>>(4, {vbAltMask, 83})));
}

// ---- on paper: printed to PDF through the printer dialog ----

class PhasorPdf : public PhasorPrint
{
protected:
    void SetUp() override
    {
        PhasorPrint::SetUp();
        SetPrinterForTests(nullptr);
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("page.pdf"));
        dialogo = std::make_unique<ScopedDialogAnswers>(DialogAnswer{false, {}, 1, pdf});
        TablaEquilibrada();
    }
    void TearDown() override
    {
        dialogo.reset();
        DialogPrinter()->setOutputFileName(QString());
        PhasorPrint::TearDown();
    }

    // Some pixel within 2 of (x, y) twips of the printable area holds the
    // colour: its full channels well above its empty ones.
    [[nodiscard]] static bool Color(const QImage& img, double x, double y, std::uint32_t bgr)
    {
        const QPointF margen = DialogPrinter()->pageLayout().paintRect(QPageLayout::Point).topLeft();
        const auto px = static_cast<int>((x + margen.x() * 20) * kDpi / 1440.0);
        const auto py = static_cast<int>((y + margen.y() * 20) * kDpi / 1440.0);
        const bool lleno[3] = {(bgr & 0xFF) != 0, (bgr & 0xFF00) != 0, (bgr & 0xFF0000) != 0};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                if (!img.valid(px + dx, py + dy))
                    continue;
                const QRgb p = img.pixel(px + dx, py + dy);
                const int canal[3] = {qRed(p), qGreen(p), qBlue(p)};
                int alto = 255;
                int bajo = 0;
                for (int i = 0; i < 3; ++i) {
                    if (lleno[i])
                        alto = std::min(alto, canal[i]);
                    else
                        bajo = std::max(bajo, canal[i]);
                }
                if (alto - bajo > 60)
                    return true;
            }
        return false;
    }

    // Prints the view to PDF and finds line i's colour half way along the
    // printed phasor, and not half as far again past its end.
    void Comprobar(VistaFasorial& v, int i, std::uint32_t color, const char* titulo)
    {
        v.pctimpresora_Click();
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = test::PdfText(pdf);
        EXPECT_TRUE(texto.contains(QString::fromLatin1(titulo))) << texto.toStdString();
        const Printer& p = CurrentPrinter();
        const double w = p.Width(), h = p.Height();
        const double xc = (0.9 * w - 0.15 * w) / 2 + 0.15 * w;
        const double yc = (0.8 * h - 0.05 * w) / 2 + 0.05 * w;
        const double k = 0.72 * h / v.Picture1->Height() * v.FactorLinea(i);
        const std::int32_t fila = v.HScroll1->Value();
        const double dx = v.Coordenadas(fila, v.ColumnaLinea(i)) * k;
        const double dy = -v.Coordenadas(fila, v.ColumnaLinea(i) + 1) * k;
        const QImage img = test::RenderPdfPage(pdf, kDpi);
        ASSERT_FALSE(img.isNull());
        EXPECT_TRUE(Color(img, xc + dx / 2, yc + dy / 2, color));
        EXPECT_FALSE(Color(img, xc + 1.5 * dx, yc + 1.5 * dy, color)) << "past the phasor's end";
    }

    static constexpr int kDpi = 150;
    QTemporaryDir dir;
    QString pdf;
    std::unique_ptr<ScopedDialogAnswers> dialogo;
};

TEST_F(PhasorPdf, PhasorPage)
{
    Elegir({1, 1, 0}, {0, 0, 0}, 1);
    ASSERT_TRUE(CargarFases());
    // VC (channel 3, +120°) is the magenta phasor.
    Comprobar(*Fases(), 2, kMagenta, "T69");
    const QString texto = test::PdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("VC: 100.@120.kV"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ventana 1")));
}

TEST_F(PhasorPdf, SequencePage)
{
    Plantillas().TablaTrifasicos(2, 5) = QStringLiteral("6");
    Elegir({0, 0, 0}, {2, 1, 1}, 1);
    ASSERT_TRUE(CargarSecuencias());
    // The second set's positive sequence (IA1, at 64°) is blue.
    Comprobar(*Secuencias(), 3, kBlue, "T70");
    const QString texto = test::PdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("VA1: 99.999@0kV"))) << texto.toStdString();
}

// Both views of a substation's six channels (57-64 characters told apart by
// quantity and phase), printed through their buttons on the screens users
// have: on paper each phasor's name shows its quantity and phase whole,
// and the sequence page its sets' with their digits.
class PhasorPdfOnScreens : public test::EnPantalla<PhasorPdf>
{
};

TEST_P(PhasorPdfOnScreens, SubstationNamesShowWhatTellsEachPhasorApart)
{
    for (std::int32_t c = 1; c <= 6; ++c) {
        Registro().TablaCanales(c, 2) = test::NombresSubestacion::Analogicos()[c - 1];
        Registro().TablaCanales(c, 3) = test::NombresSubestacion::Circuitos()[c - 1];
    }
    Elegir({2, 1, 1}, {2, 1, 1}, 2);
    ASSERT_TRUE(CargarFases());
    ASSERT_TRUE(CargarSecuencias());
    const auto parte = [](std::int32_t c) {
        const QString n = test::NombresSubestacion::Circuitos()[c - 1];
        return n.mid(n.lastIndexOf(QChar(0x2013)) + 2);
    };
    Fases()->pctimpresora_Click();
    QStringList enteros;
    for (std::int32_t c = 1; c <= 6; ++c)
        enteros << parte(c);
    QString papel = test::PdfText(pdf, {QStringLiteral("-raw")}).simplified();
    for (const std::string& f : test::NotWhole(papel, enteros))
        ADD_FAILURE() << "phasor page: " << f << " in " << papel.toStdString();
    ASSERT_TRUE(QFile::remove(pdf));
    Secuencias()->pctimpresora_Click();
    enteros.clear();
    for (const std::int32_t c : {1, 4})
        for (const char* digito : {"1", "2", "0"})
            enteros << parte(c) + QLatin1String(digito);
    papel = test::PdfText(pdf, {QStringLiteral("-raw")}).simplified();
    for (const std::string& f : test::NotWhole(papel, enteros))
        ADD_FAILURE() << "sequence page: " << f << " in " << papel.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, PhasorPdfOnScreens,
                         ::testing::Values(test::PantallaPrueba{800, 600}, test::PantallaPrueba{1280, 1024}),
                         [](const auto& i) { return test::NombrePantalla(i.param); });

} // namespace
} // namespace vesdra
