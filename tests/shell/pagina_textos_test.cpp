#include "shell/pagina_textos.h"

#include <QRectF>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/name_elide.h"
#include "platform/printer_recording.h"

namespace vesdra {
namespace {

// A page of 10000 x 8000 twips framed at its edges, its plot box from
// (3000, 1000) to (9000, 6000), on a recording printer: 120 twips a
// character, 240 a line.
class PageTexts : public ::testing::Test
{
protected:
    static constexpr double kBoxLeft = 3000;
    static constexpr double kLine = 240;
    static constexpr double kChar = 120;

    PageTexts() : textos(printer, {0, 10000, 0, 8000}, QRectF(QPointF(kBoxLeft, 1000), QPointF(9000, 6000)))
    {
    }

    // The texts printed, with the row each stands on.
    [[nodiscard]] std::vector<std::pair<QString, double>> Printed() const
    {
        std::vector<std::pair<QString, double>> out;
        for (const PrintCall& c : printer.OfKind(PrintCall::Kind::Print))
            out.emplace_back(c.Text, c.Y1);
        return out;
    }

    RecordingPrinter printer;
    TextosPagina textos;
};

// A stretch a column of read-outs reserves: a text that shares any of it
// (more than an edge) stands in it.
TEST_F(PageTexts, AReservedColumnKeepsOutWhatSharesItsStretch)
{
    textos.ReservarColumna(QRectF(QPointF(0, 2000), QPointF(kBoxLeft, 3000)));
    const struct {
        const char* Name;
        QRectF Text;
        bool Outside;
    } cases[] = {{"inside", QRectF(500, 2200, 600, kLine), false},
                 {"across its foot", QRectF(500, 2900, 600, kLine), false},
                 {"resting on its top", QRectF(500, 2000 - kLine, 600, kLine), true},
                 {"under its foot", QRectF(500, 3000, 600, kLine), true},
                 {"right of it, in the box's rows", QRectF(kBoxLeft, 2200, 600, kLine), true},
                 {"no ink", QRectF(500, 2200, 0, kLine), true}};
    for (const auto& c : cases)
        EXPECT_EQ(textos.FueraDeColumna(c.Text), c.Outside) << c.Name;
}

// An extreme's value by its line at y = 3000, ending two blanks short of
// the box: on the line where that is free; on the nearest row about it with
// nothing left of it (it would read as that text's value); left out where
// every row near its line stands in a reserved column.
TEST_F(PageTexts, AnExtremesLabelTakesTheNearestFreeRowByItsLine)
{
    const QString etiqueta = QStringLiteral("53.900 kV");
    const double x = kBoxLeft - (etiqueta.size() + 2) * kChar;
    const struct {
        const char* Name;
        std::function<void(TextosPagina&)> Before;
        std::optional<double> Row;
    } cases[] = {
        {"free", [](TextosPagina&) {}, 3000},
        {"a caption left of it on its row",
         [](TextosPagina& t) { t.Imprimir(QStringLiteral("Cursor 1:"), 100, 3000); }, 3000 - kLine},
        {"its rows but two above reserved",
         [](TextosPagina& t) {
             t.ReservarColumna(QRectF(QPointF(0, 3000 - kLine), QPointF(kBoxLeft, 3000 + 3 * kLine)));
         },
         3000 - 2 * kLine},
        {"every row by its line reserved",
         [](TextosPagina& t) {
             t.ReservarColumna(QRectF(QPointF(0, 3000 - 3 * kLine), QPointF(kBoxLeft, 3000 + 4 * kLine)));
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingPrinter p;
        TextosPagina t(p, {0, 10000, 0, 8000}, QRectF(QPointF(kBoxLeft, 1000), QPointF(9000, 6000)));
        c.Before(t);
        const std::size_t antes = p.OfKind(PrintCall::Kind::Print).size();
        EXPECT_EQ(EtiquetaDeLinea(t, etiqueta, x, 3000), c.Row.has_value());
        const std::vector<PrintCall> impresos = p.OfKind(PrintCall::Kind::Print);
        if (!c.Row) {
            EXPECT_EQ(impresos.size(), antes);
            continue;
        }
        ASSERT_EQ(impresos.size(), antes + 1);
        EXPECT_EQ(impresos.back().Text, etiqueta);
        EXPECT_DOUBLE_EQ(impresos.back().Y1, *c.Row);
        EXPECT_DOUBLE_EQ(impresos.back().X1, x);
    }
}

// The one label of a channel's value lines: its name where it fits the
// least room with the widest value; else the longest cut that reads as it
// alone among `junto`; none where every cut that fits reads as another
// channel too, or the room holds no more than the value.
TEST_F(PageTexts, OneLabelPerChannelIsTheCutThatFitsEveryValueLine)
{
    const QStringList valores{QStringLiteral(": 1.5A"), QStringLiteral(" max: 100.000A")};
    const double valor = 14 * kChar; // " max: 100.000A"
    const QStringList fases{QStringLiteral("LINE NORTH PHASE A"), QStringLiteral("LINE NORTH PHASE B")};
    const QStringList medio{QStringLiteral("ABCDEFGHIJ1KLMNOPQRST"), QStringLiteral("ABCDEFGHIJ2KLMNOPQRST")};
    const struct {
        const char* Name;
        QString Nombre;
        QStringList Junto;
        double Sala;
        std::optional<QString> Rotulo;
    } cases[] = {{"whole", fases[0], fases, valor + 18 * kChar, fases[0]},
                 {"cut", fases[1], fases, valor + 6 * kChar, std::nullopt},
                 {"told apart in the middle only", medio[0], medio, valor + 10 * kChar, std::nullopt},
                 {"no room beside the value", fases[0], fases, valor, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<QString> r = RotuloDeLecturas(textos, c.Nombre, c.Sala, valores, c.Junto);
        if (std::string(c.Name) == "cut") {
            ASSERT_TRUE(r);
            EXPECT_LE(printer.TextWidth(*r), c.Sala - valor);
            EXPECT_TRUE(ReadsAs(*r, c.Nombre)) << r->toStdString();
            EXPECT_FALSE(LeeComoOtro(*r, c.Nombre, c.Junto)) << r->toStdString();
            EXPECT_NE(*r, c.Nombre);
            continue;
        }
        EXPECT_EQ(r, c.Rotulo);
    }
}

// A value line of the column, from row 1000 at x = 200, ending by 1880 (14
// characters, too few to keep what tells the two channels apart):
// the channel's label where the page gave it one, else its name (or the
// least cut of it that reads as it alone); where no cut does, its key; with
// no key, the name as a caption over its lines and the value alone under
// it. On a page that keys its channels one by one, the key only where not
// even that caption reads apart (names too long for two lines that differ
// in the middle).
TEST_F(PageTexts, AReadOutNamesItsChannelByItsLabelNameKeyOrCaption)
{
    const QStringList medio{QStringLiteral("ABCDEFGHIJ1KLMNOPQRST"), QStringLiteral("ABCDEFGHIJ2KLMNOPQRST")};
    const QString mitad = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
    const QStringList largos{mitad + QStringLiteral("1") + mitad, mitad + QStringLiteral("2") + mitad};
    const struct {
        const char* Name;
        QString Nombre;
        QStringList Junto;
        QString Clave;
        std::optional<QString> Rotulo;
        QStringList Lineas; // printed, top down; "…" first: a caption, then the value
        bool ClaveAlFinal{false};
    } cases[] = {
        {"its label", medio[0], medio, {}, QStringLiteral("A…1…T"), {QStringLiteral("A…1…T: 1.5A")}},
        {"its name",
         QStringLiteral("IA"),
         {QStringLiteral("IA"), QStringLiteral("IB")},
         {},
         std::nullopt,
         {QStringLiteral("IA: 1.5A")}},
        {"its key", medio[0], medio, QStringLiteral("(2)"), std::nullopt, {QStringLiteral("(2): 1.5A")}},
        {"a caption", medio[0], medio, {}, std::nullopt, {QStringLiteral("\u2026"), QStringLiteral("1.5A")}},
        {"a caption before the key",
         medio[0],
         medio,
         QStringLiteral("(2)"),
         std::nullopt,
         {QStringLiteral("\u2026"), QStringLiteral("1.5A")},
         true},
        {"the key after all",
         largos[0],
         largos,
         QStringLiteral("(2)"),
         std::nullopt,
         {QStringLiteral("(2): 1.5A")},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingPrinter p;
        TextosPagina t(p, {0, 10000, 0, 8000}, QRectF(QPointF(kBoxLeft, 1000), QPointF(9000, 6000)));
        ColumnaPagina columna(t, 1000, 1880, true);
        columna.Junto = c.Junto;
        columna.ClaveAlFinal = c.ClaveAlFinal;
        EXPECT_EQ(columna.Lectura(c.Nombre, 200, QStringLiteral(": 1.5A"), c.Clave, c.Rotulo),
                  c.Lineas.front().startsWith(QLatin1Char('(')))
            << "whether the key stands for the name";
        const std::vector<PrintCall> impresos = p.OfKind(PrintCall::Kind::Print);
        for (std::size_t i = 0; i < impresos.size(); ++i)
            EXPECT_DOUBLE_EQ(impresos[i].Y1, 1000 + static_cast<double>(i) * kLine) << "one under the other";
        EXPECT_DOUBLE_EQ(columna.Y, 1000 + static_cast<double>(impresos.size()) * kLine);
        if (c.Lineas.front() != QStringLiteral("\u2026")) {
            ASSERT_EQ(impresos.size(), static_cast<std::size_t>(c.Lineas.size()));
            for (std::size_t i = 0; i < impresos.size(); ++i)
                EXPECT_EQ(impresos[i].Text, c.Lineas[static_cast<qsizetype>(i)]);
            continue;
        }
        // A caption over one or two lines ending in ":", the value alone.
        ASSERT_GE(impresos.size(), 2u);
        ASSERT_LE(impresos.size(), 3u);
        EXPECT_EQ(impresos.back().Text, c.Lineas.back());
        EXPECT_TRUE(impresos[impresos.size() - 2].Text.endsWith(QLatin1Char(':')))
            << impresos[impresos.size() - 2].Text.toStdString();
    }
}

// A page's key under its plot box (rows from 6000 down to the frame's foot
// at 8000, "Cursor 1" standing at the box's left edge on the first): each
// channel keyed on the page once, in the order of the keys, its whole name
// on lines of its own after "(n) ", broken under its first word where it
// is wider than the room; no entry on another's row, none printed over
// another text or near it on its row. Where the room is short the key
// takes a smaller size; where there is none, nothing is printed.
TEST_F(PageTexts, APageKeyHoldsEachKeyedNameOnceOnLinesOfItsOwn)
{
    const QString largo =
        QStringLiteral("SUBESTACION NORTE POSICION A TENSION DE FASE A EN LA BARRA PRINCIPAL "
                       "DEL PARQUE DE 220 KV DE LA RED");
    textos.Imprimir(QStringLiteral("Cursor 1"), kBoxLeft, 6000);
    ClavePagina clave;
    EXPECT_TRUE(clave.Vacia());
    clave.Anotar(2, largo);
    clave.Anotar(1, QStringLiteral("IA"));
    clave.Anotar(2, QStringLiteral("OTRO"));
    ASSERT_TRUE(clave.Imprimir(textos, kBoxLeft, 6000, 9800));
    std::vector<PrintCall> impresos = printer.OfKind(PrintCall::Kind::Print);
    ASSERT_GE(impresos.size(), 4u);
    impresos.erase(impresos.begin());
    EXPECT_EQ(impresos[0].Text, QStringLiteral("(1) IA"));
    ASSERT_TRUE(impresos[1].Text.startsWith(QStringLiteral("(2) SUBESTACION")));
    QString entero = impresos[1].Text.mid(4);
    for (std::size_t i = 2; i < impresos.size(); ++i) {
        EXPECT_DOUBLE_EQ(impresos[i].X1, impresos[1].X1 + 4 * kChar) << "under the name's first word";
        EXPECT_DOUBLE_EQ(impresos[i].Y1, impresos[i - 1].Y1 + kLine) << "one under the other";
        entero += QStringLiteral(" ") + impresos[i].Text;
    }
    EXPECT_EQ(entero, largo);
    EXPECT_GE(impresos[1].Y1, impresos[0].Y1 + kLine) << "no two entries on one row";
    for (const PrintCall& c : impresos) {
        EXPECT_DOUBLE_EQ(c.FontSize, printer.FontSize) << "room enough: the page's size";
        EXPECT_LE(c.X1 + kChar * static_cast<double>(c.Text.size()), 9800);
        // Clear of "Cursor 1" by two lines where on its row.
        if (c.Y1 < 6000 + kLine) {
            EXPECT_GE(c.X1, kBoxLeft + 8 * kChar + 2 * kLine) << c.Text.toStdString();
        }
    }

    // Only two rows free above the frame's foot: a smaller size; none at
    // all: nothing printed.
    for (const bool sitio : {true, false}) {
        SCOPED_TRACE(sitio ? "two rows free" : "no row free");
        RecordingPrinter p;
        TextosPagina t(p, {0, 10000, 0, 8000}, QRectF(QPointF(kBoxLeft, 1000), QPointF(9000, 6000)));
        for (double y = 6000; y + kLine <= (sitio ? 7500 : 8000); y += kLine)
            t.Imprimir(QString(80, QLatin1Char('X')), 100, y);
        const std::size_t antes = p.OfKind(PrintCall::Kind::Print).size();
        ClavePagina tres;
        for (const std::int32_t n : {1, 2, 3})
            tres.Anotar(n, QStringLiteral("CANAL %1").arg(n));
        EXPECT_EQ(tres.Imprimir(t, kBoxLeft, 6000, 9800), sitio);
        const std::vector<PrintCall> todos = p.OfKind(PrintCall::Kind::Print);
        ASSERT_EQ(todos.size(), antes + (sitio ? 3u : 0u));
        for (std::size_t i = antes; i < todos.size(); ++i) {
            EXPECT_LT(todos[i].FontSize, p.FontSize);
            EXPECT_GE(todos[i].FontSize, 0.3 * p.FontSize);
            EXPECT_GE(todos[i].Y1, 7440.0) << "under the texts taken";
        }
    }
}

// The label a page gives a channel, straight from the rule that chooses it
// (100 units a character): the whole name, on one line or broken between
// words; else the longest cut that keeps its start or its end whole and
// reads as no other channel beside it; else the channel's key; never a cut
// at both ends or in the middle.
TEST(ChannelLabel, WholeCutOnceOrKey)
{
    const TextAdvance medida = [](const QString& t) { return 100.0 * static_cast<double>(t.size()); };
    const QString prefijo = QStringLiteral("SUBESTACION ELECTRICA NORTE TENSION FASE ");
    const QStringList fases{prefijo + QStringLiteral("A"), prefijo + QStringLiteral("B")};
    const QStringList medio{QStringLiteral("SUBESTACION NORTE LINEA 1 TENSION FASE A"),
                            QStringLiteral("SUBESTACION NORTE LINEA 2 TENSION FASE A")};
    const QStringList temprano{QStringLiteral("LINEA 1 SUBESTACION NORTE TENSION FASE A"),
                               QStringLiteral("LINEA 2 SUBESTACION NORTE TENSION FASE A")};
    const QStringList acento{QString::fromUtf8("BARRA NORTE TENSIÓN FASE A"),
                             QStringLiteral("BARRA NORTE TENSION FASE A")};
    const QString seguido =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    QString otroSeguido = seguido;
    otroSeguido.back() = QLatin1Char('2');
    const QStringList seguidos{seguido, otroSeguido};
    const QString fin = QStringLiteral(": 1.5A");
    const struct {
        const char* Name;
        QString Nombre;
        QStringList Junto;
        int Caracteres; // of room a line
        int Lineas;
        QString Clave;
        QString Despues;
        FormaRotulo Forma;
        QStringList Esperadas; // empty: only the rule's checks
    } cases[] = {
        {"whole",
         QStringLiteral("IA"),
         {QStringLiteral("IA"), QStringLiteral("IB")},
         10,
         1,
         {},
         fin,
         FormaRotulo::Entero,
         {QStringLiteral("IA: 1.5A")}},
        {"whole over two lines",
         fases[0],
         fases,
         28,
         2,
         {},
         {},
         FormaRotulo::Entero,
         {QStringLiteral("SUBESTACION ELECTRICA NORTE"), QStringLiteral("TENSION FASE A")}},
        {"shared prefix: its end",
         fases[0],
         fases,
         16,
         1,
         QStringLiteral("(1)"),
         {},
         FormaRotulo::Corte,
         {QStringLiteral("\u2026TENSION FASE A")}},
        {"shared prefix, with its value",
         fases[1],
         fases,
         16,
         1,
         {},
         fin,
         FormaRotulo::Corte,
         {QStringLiteral("\u2026ON FASE B: 1.5A")}},
        {"told apart early: its start",
         temprano[0],
         temprano,
         15,
         1,
         {},
         {},
         FormaRotulo::Corte,
         {QStringLiteral("LINEA 1 SUBEST\u2026")}},
        {"told apart in the middle: the key",
         medio[1],
         medio,
         12,
         1,
         QStringLiteral("(2)"),
         fin,
         FormaRotulo::Clave,
         {QStringLiteral("(2): 1.5A")}},
        {"told apart by one accent: the key",
         acento[0],
         acento,
         20,
         1,
         QStringLiteral("(1)"),
         {},
         FormaRotulo::Clave,
         {QStringLiteral("(1)")}},
        {"one accent, whole where it fits",
         acento[0],
         acento,
         30,
         1,
         QStringLiteral("(1)"),
         {},
         FormaRotulo::Entero,
         {acento[0]}},
        {"64 characters without blanks",
         seguido,
         seguidos,
         20,
         2,
         QStringLiteral("(1)"),
         {},
         FormaRotulo::Corte,
         {QStringLiteral("\u2026") + seguido.mid(25, 19), seguido.right(20)}},
        {"no key: a cut tied to nothing", medio[1], medio, 12, 1, {}, {}, FormaRotulo::Corte, {}},
        {"no room for a few characters", fases[0], fases, 7, 1, {}, fin, FormaRotulo::Corte, {fin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const double ancho = 100.0 * c.Caracteres;
        const RotuloImpreso r = ElegirRotulo(c.Nombre, c.Junto, ancho, c.Lineas, medida, c.Clave, c.Despues);
        EXPECT_EQ(r.Forma, c.Forma);
        if (!c.Esperadas.isEmpty()) {
            EXPECT_EQ(r.Lineas, c.Esperadas);
        }
        ASSERT_FALSE(r.Lineas.isEmpty());
        EXPECT_LE(r.Lineas.size(), c.Lineas);
        for (const QString& l : r.Lineas)
            EXPECT_LE(medida(l), ancho) << l.toStdString();
        EXPECT_TRUE(r.Lineas.back().endsWith(c.Despues));
        QString nombre = r.Lineas.join(QLatin1Char(' '));
        nombre.chop(c.Despues.size());
        if (r.Forma == FormaRotulo::Clave) {
            EXPECT_EQ(nombre, c.Clave);
            continue;
        }
        // One cut at most, at the start or at the end; reading as its own
        // channel, and as no other where it is told apart.
        EXPECT_LE(nombre.count(QChar(0x2026)), 1) << nombre.toStdString();
        const qsizetype punto = nombre.indexOf(QChar(0x2026));
        EXPECT_TRUE(punto <= 0 || punto == nombre.size() - 1) << nombre.toStdString();
        if (nombre.isEmpty()) {
            EXPECT_FALSE(r.Distinto);
            continue;
        }
        EXPECT_EQ(r.Forma == FormaRotulo::Entero, punto < 0);
        // A word wider than a line goes on the next one unbroken by a blank.
        EXPECT_TRUE(ReadsAs(nombre, c.Nombre) ||
                    ReadsAs(r.Lineas.join(QString()).chopped(c.Despues.size()), c.Nombre))
            << nombre.toStdString();
        if (r.Forma == FormaRotulo::Corte) {
            EXPECT_EQ(r.Distinto, !LeeComoOtro(r.Lineas.size() > 1 && c.Nombre.indexOf(QLatin1Char(' ')) < 0
                                                   ? r.Lineas.join(QString()).chopped(c.Despues.size())
                                                   : nombre,
                                               c.Nombre, c.Junto))
                << nombre.toStdString();
        }
    }
}

// A text is printed only where it is free: one that would overprint an
// earlier text (or come nearer it than a blank on its row), be crossed by a
// line drawn through the page, enter the box or leave the frame is refused
// and nothing is printed; the first free row below is found by printer
// lines (FilaLibre) or small steps (FilaDesde), none where no row before the
// frame's foot is free; an overprint happens only where asked for by name.
TEST_F(PageTexts, AnOverprintIsRefusedUnlessAskedFor)
{
    const QString t = QStringLiteral("12.5 kV"); // 840 wide
    const struct {
        const char* Name;
        std::function<void(TextosPagina&)> Before;
        double X;
        double Y;
        bool Printed;
        std::optional<double> Libre; // the first free row by printer lines from Y
    } cases[] = {
        {"free", [](TextosPagina&) {}, 200, 2000, true, 2000},
        {"over a text", [](TextosPagina& p) { p.Imprimir(QStringLiteral("Cursor 1:"), 500, 2000); }, 200,
         2000, false, 2000 + kLine},
        {"less than a blank after a text",
         [](TextosPagina& p) { p.Imprimir(QStringLiteral("AB"), 200 - 2 * kChar - kChar / 2, 2000); }, 200,
         2000, false, 2000 + kLine},
        {"crossed by a line",
         [](TextosPagina& p) { p.DibujarLinea(0, 2000 + kLine / 2, kBoxLeft - 100, 2000 + kLine / 2); }, 200,
         2000, false, 2000 + kLine},
        {"into the box: under it", [](TextosPagina&) {}, kBoxLeft - 400, 2000, false, 2000 + 17 * kLine},
        {"past the frame's foot", [](TextosPagina&) {}, 200, 8000 - kLine / 2, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingPrinter p;
        TextosPagina textos(p, {0, 10000, 0, 8000}, QRectF(QPointF(kBoxLeft, 1000), QPointF(9000, 6000)));
        c.Before(textos);
        const std::size_t antes = p.OfKind(PrintCall::Kind::Print).size();
        EXPECT_EQ(textos.ImprimirSiLibre(t, c.X, c.Y), c.Printed);
        EXPECT_EQ(p.OfKind(PrintCall::Kind::Print).size(), antes + (c.Printed ? 1 : 0));
        if (c.Printed)
            continue;
        EXPECT_EQ(textos.FilaLibre(t, c.X, c.Y), c.Libre);
        const std::optional<double> desde = textos.FilaDesde(c.X, c.Y, 7 * kChar);
        EXPECT_EQ(desde.has_value(), c.Libre.has_value());
        if (desde) {
            EXPECT_LE(*desde, *c.Libre);
        }
        EXPECT_DOUBLE_EQ(textos.FilaDesdeOEncima(c.X, c.Y, 7 * kChar), desde.value_or(c.Y));
    }
}

} // namespace
} // namespace vesdra
