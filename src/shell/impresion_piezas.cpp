/*
 * Shared pieces of the printed pages: channel names without repeats, the page's box, 1-based
 * access to the record's sample columns checked against its bounds, the last samples that reach a
 * maximum and a minimum, and the drawing of cursors, extreme markers, legend strokes, the header,
 * the time scale and the footer. The drawing pieces work through a TextosPagina, which holds the
 * printer, the page frame and what is already on the page; a label asks it for a free row or
 * rectangle before it prints, so a piece should run after the lines its labels must avoid are
 * taken. Each piece that changes DrawStyle leaves it at 0, so the next one starts with a solid
 * pen. A bad index raises the run-time error "subscript out of range" (VbError) instead of reading
 * outside the record.
 */
#include "shell/impresion_piezas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/name_elide.h"
#include "platform/base/numeric.h"
#include "platform/base/segment_clip.h"
#include "platform/base/vb_error.h"
#include "platform/printer.h"
#include "record/canales.h"
#include "record/helpers.h"
#include "record/record_model.h"
#include "shell/language.h"

namespace vesdra {

namespace {

// Each name once, in their order; empty ones left out.
QStringList UnaVezCada(const QStringList& todos)
{
    // Quadratic through contains(), which is fine for a channel list. The first occurrence fixes a
    // name's place: {"Va","","Vb","Va"} gives {"Va","Vb"}.
    QStringList nombres;
    for (const QString& n : todos) {
        if (!n.isEmpty() && !nombres.contains(n))
            nombres.append(n);
    }
    return nombres;
}

} // namespace

QStringList RotulosAnalogicos()
{
    return UnaVezCada(NombresCanales());
}

QStringList NombresAnalogicos()
{
    QStringList nombres;
    // One name per row of the channel table, by its 1-based id, before repeats are dropped.
    for (std::int32_t k = 1; k <= Registro().TablaCanales.Rows(); ++k)
        nombres.append(NombreCanalId(k));
    return UnaVezCada(nombres);
}

CajaPagina CajaDePagina(const Printer& p)
{
    const double w = p.Width();
    const double h = p.Height();
    // The sheet's size and frame, then 0.15 and 0.92 of the width, 0.05 of the width and 0.82 of
    // the height, in the struct's field order. For w = 15000 and h = 10000 these are 2250, 13800,
    // 750 and 8200.
    return {w, h, MarcoDePagina(p), 0.15 * w, 0.92 * w, 0.05 * w, 0.82 * h};
}

double Cerca(double x)
{
    // Rounded to a whole twip by CLng, kept as a double for the drawing calls.
    return static_cast<double>(CLng(x));
}

std::int32_t ColumnaConUnidad(std::int32_t fila)
{
    // The channel table needs at least four columns before a row's column can be looked up.
    if (Registro().TablaCanales.Cols() < 4)
        throw VbError(vberr::SubscriptOutOfRange);
    return ColumnaAnalogica(fila);
}

std::int32_t ColumnaFila(std::int32_t fila)
{
    const std::int32_t c = ColumnaConUnidad(fila);
    const RecordModel& r = Registro();
    // A column the table names but the sample matrix lacks is refused here, not when a sample is
    // read.
    if (c > r.Valores.Cols())
        throw VbError(vberr::SubscriptOutOfRange);
    return c;
}

float ValorMuestra(const RecordModel& r, std::int32_t muestra, std::int32_t c)
{
    if (muestra < 1 || muestra > r.NumMuestras() || c < 1 || c > r.Valores.Cols())
        throw VbError(vberr::SubscriptOutOfRange);
    return r.Valores(muestra, c);
}

std::span<const float> TramoColumna(const RecordModel& r, std::int32_t c, std::int32_t primera,
                                    std::int32_t ultima)
{
    // An empty range gives an empty span before any bounds check, so inverted indexes never raise.
    if (primera > ultima)
        return {};
    if (primera < 1 || ultima > r.NumMuestras() || c < 1 || c > r.Valores.Cols())
        throw VbError(vberr::SubscriptOutOfRange);
    // 1-based and inclusive to 0-based: primera 3, ultima 7 gives offset 2, length 5.
    return r.Valores.Column(c).subspan(static_cast<size_t>(primera - 1),
                                       static_cast<size_t>(ultima - primera + 1));
}

ExtremosAlcanzados BuscarExtremos(std::span<const float> tramo, std::int32_t primera, float maximo,
                                  float minimo, const EnvelopeTables& tablas)
{
    ExtremosAlcanzados e;
    const auto n = static_cast<std::int64_t>(tramo.size());
    // With block tables for this span's channel, the pyramid finds the last equal sample without a
    // scan. Its index is in the channel's own numbering, hence the Offset taken off; a negative
    // answer (none found) becomes 0.
    if (const std::span<const float> canal = tablas.Channel(tramo); !canal.empty()) {
        const auto ultima = [&](float x) {
            const std::int64_t i = tablas.Pyramid->LastEqual(canal, tablas.Offset, tablas.Offset + n - 1, x);
            return i < 0 ? 0 : primera + (i - tablas.Offset);
        };
        e.UltimoMaximo = ultima(maximo);
        e.UltimoMinimo = ultima(minimo);
    } else {
        // Without tables, a full scan in which later equal samples overwrite earlier ones, so the
        // last one wins. For tramo {1,3,3,2}, primera 10, maximo 3 and minimo 1: UltimoMaximo 12,
        // UltimoMinimo 10.
        for (size_t i = 0; i < tramo.size(); ++i) {
            if (tramo[i] == maximo)
                e.UltimoMaximo = primera + static_cast<std::int64_t>(i);
            if (tramo[i] == minimo)
                e.UltimoMinimo = primera + static_cast<std::int64_t>(i);
        }
    }
    // A flat trace keeps a single extreme: the maximum when it is at or above zero, the minimum
    // when negative.
    if (maximo == minimo)
        (maximo < 0.0f ? e.UltimoMaximo : e.UltimoMinimo) = 0;
    return e;
}

double CursoresImpresos(TextosPagina& textos, const MedidaTexto& m, const CursorPagina& c1,
                        const CursorPagina& c2, double arriba, double abajo, double filaMinima)
{
    Printer& p = textos.Impresora();
    double fin[2] = {0.0, 0.0};
    const CursorPagina* cursores[2] = {&c1, &c2};
    // Both cursors' lines and ticks are drawn before either label, so the first label's search
    // already meets the second cursor's tick. The tick's length is the measured width of
    // LargoTick.
    for (int i = 0; i < 2; ++i) {
        const CursorPagina& c = *cursores[i];
        p.DrawWidth = 2;
        p.DrawStyle = 1;
        p.Line(c.X, arriba, c.X, abajo, c.Color);
        p.DrawStyle = 0;
        p.DrawWidth = 3;
        fin[i] = abajo + m.Ancho(c.LargoTick);
        textos.DibujarLinea(c.X, abajo, c.X, fin[i], c.Color);
    }
    for (int i = 0; i < 2; ++i) {
        const CursorPagina& c = *cursores[i];
        // The label starts where the tick ended, unless it would pass the
        // frame's right side (it keeps half a blank off the frame's lines).
        const QRectF r = textos.Rectangulo(c.Etiqueta, c.X, 0.0);
        const double margen = textos.Blanco() / 2;
        // The label is shifted left by the amount it would overrun the frame, and never left of
        // the frame's left side plus half a blank. With X 10000, label right edge 10600 and frame
        // right minus margin 10300, xe is 9700.
        const double xe = std::max(textos.Marco().Izquierda + margen,
                                   std::min(c.X, c.X - (r.right() - (textos.Marco().Derecha - margen))));
        const double ye = std::max(fin[i] + c.Hueco, filaMinima);
        if (const std::optional<double> fila = textos.FilaLibre(c.Etiqueta, xe, ye)) {
            textos.Imprimir(c.Etiqueta, xe, *fila, c.Color);
            continue;
        }
        // No row free down to the frame's foot: on its row, further right.
        const double paso = textos.Blanco();
        double xl = xe;
        // The paso > 0 test ends the search if a blank measures zero. The label is printed at the
        // last place tried even when no place was free.
        while (!textos.Libre(textos.Rectangulo(c.Etiqueta, xl, ye)) &&
               xl + r.width() + paso <= textos.Marco().Derecha && paso > 0)
            xl += paso;
        textos.Imprimir(c.Etiqueta, xl, ye, c.Color);
    }
    // Where the second cursor's tick ends, for the caller to place what follows below it.
    return fin[1];
}

TrazoLeyenda TrazoAntesDe(double desde, double hasta, double limite, double finNombre, double hueco)
{
    // Never shorter than a fifth of an inch: a stroke is there to be seen.
    const double largo = std::max(hasta - desde, 288.0);
    // With desde 1000, hasta 1100, finNombre 1200, hueco 50 and limite 1500: largo 288, inicio
    // 1250, and 1538 passes the limit, so the stroke is {1250, 1500}. Near the name it may be
    // shorter than 288.
    const double inicio = std::max(desde, finNombre + hueco);
    if (inicio + largo <= limite)
        return {inicio, inicio + largo};
    return {std::max(limite - largo, finNombre + hueco), limite};
}

std::vector<std::size_t> MarcadoresExtremos(TextosPagina& textos, const MedidaTexto& m,
                                            const std::vector<MarcadorPagina>& marcadores, double izquierda,
                                            double derecha, double arriba, double abajo, bool conValores)
{
    Printer& p = textos.Impresora();
    // Each line starts one blank left of the box, where its value is printed.
    const double desde = izquierda - m.Ancho(QStringLiteral(" "));
    p.DrawWidth = 1;
    for (const MarcadorPagina& k : marcadores) {
        // Markers outside the band draw nothing and take no room.
        if (!MarcadorDentro(k.Y, arriba, abajo))
            continue;
        p.DrawStyle = 2;
        p.Line(desde, k.Y, derecha, k.Y, k.Color);
        // Its stretch left of the box is what a text could meet.
        textos.TomarLinea(QLineF(desde, k.Y, izquierda, k.Y), p.TwipsPerPixelX());
    }
    p.DrawStyle = 0;
    return conValores ? ValoresDeMarcadores(textos, m, marcadores, izquierda, arriba, abajo)
                      : std::vector<std::size_t>{};
}

std::vector<std::size_t> ValoresDeMarcadores(TextosPagina& textos, const MedidaTexto& m,
                                             const std::vector<MarcadorPagina>& marcadores, double izquierda,
                                             double arriba, double abajo)
{
    std::vector<std::size_t> sinSitio;
    const double desde = izquierda - m.Ancho(QStringLiteral(" "));
    const auto dentro = [&](const MarcadorPagina& k) { return MarcadorDentro(k.Y, arriba, abajo); };
    for (std::size_t i = 0; i < marcadores.size(); ++i) {
        const MarcadorPagina& k = marcadores[i];
        // A value already printed for the same line (a channel whose
        // maximum is its minimum) is not printed again.
        const bool repetido = std::any_of(
            marcadores.begin(), marcadores.begin() + static_cast<std::ptrdiff_t>(i),
            [&](const MarcadorPagina& o) { return dentro(o) && o.Y == k.Y && o.Etiqueta == k.Etiqueta; });
        // A marker with no room for its value is reported by index. Its line is already drawn, and
        // a repeat is neither printed nor reported.
        if (dentro(k) && !repetido &&
            !EtiquetaDeLinea(textos, k.Etiqueta, izquierda - m.Ancho(k.Etiqueta + QStringLiteral("  ")), k.Y,
                             k.Color, desde))
            sinSitio.push_back(i);
    }
    return sinSitio;
}

void Encabezado(TextosPagina& textos, const MedidaTexto& m, double x, double arriba, std::int32_t titulo)
{
    const double derecha = textos.Marco().Derecha - textos.Blanco() / 2;
    // The title's row starts one text height below the top; the record's path goes one line lower,
    // both kept half a blank inside the frame's right side.
    const double y = arriba + m.Alto(QString());
    (void)textos.ImprimirNombre(TextosIdioma(titulo).toUpper(), x, y, derecha);
    (void)textos.ImprimirNombre(Registro().RutaDat, x, y + textos.Linea(), derecha, 0, TextosIdioma(265));
}

std::int64_t SiguienteEscalon(std::int64_t n)
{
    // For a value of the 1, 2, 5 series, the next one: 1 → 2, 20 → 50, 500 → 1000.
    std::int64_t decada = 1;
    while (decada * 10 <= n)
        decada *= 10;
    const std::int64_t cifra = n / decada; // 1, 2 or 5
    return cifra == 1 ? 2 * decada : (cifra == 2 ? 5 * decada : 10 * decada);
}

std::int32_t PasoEscalaTiempo(std::int32_t marcas)
{
    std::int64_t paso = 1;
    // The smallest step of the series with marcas ≤ paso × kLineasTiempo. For marcas = 3 ×
    // kLineasTiempo, 1 and 2 fall short and 5 is returned.
    while (static_cast<std::int64_t>(marcas) > paso * kLineasTiempo)
        paso = SiguienteEscalon(paso);
    return static_cast<std::int32_t>(std::min<std::int64_t>(paso, std::numeric_limits<std::int32_t>::max()));
}

double FilaEtiquetasTiempo(const MedidaTexto& m, double abajo)
{
    // The width of "A" serves as the drop from the box's foot to the label row.
    return abajo + m.Ancho(QStringLiteral("A"));
}

std::optional<double> DibujarEscalaTiempo(TextosPagina& textos, const MedidaTexto& m, const EscalaTiempo& e)
{
    Printer& p = textos.Impresora();
    const double ancho = p.Width();
    const double tpp = p.TwipsPerPixelX();
    const double base = Cerca(e.Izquierda);
    const double filaEtiquetas = FilaEtiquetasTiempo(m, e.Abajo);
    // Lines are compared by device column, so two marks rounding to the same pixel column draw
    // once.
    const auto columna = [tpp](double x) { return std::floor(x / tpp + 0.5); };
    // A line rounded to the twip may stand up to half a twip right of the
    // box's side and still be its own.
    const auto fuera = [&e](double x) { return e.Derecha && x > *e.Derecha + 0.5; };
    double ultimaLinea = std::nan("");
    double ultimoTick = std::nan("");
    // A dotted line across the box; false once x is off the sheet or past
    // the limit.
    const auto linea = [&](double x) {
        if (x > ancho || fuera(x))
            return false;
        if (columna(x) != ultimaLinea) {
            p.DrawStyle = 2;
            p.Line(x, e.Arriba, x, e.Abajo, 0u);
            ultimaLinea = columna(x);
        }
        return true;
    };

    // On a long record only every k-th tick is drawn, so that the lines
    // never merge into a hatching over the traces.
    const std::int32_t k = PasoEscalaTiempo(e.Marcas);
    std::optional<double> fila;
    // Labels appear only when ticks are skipped or the marks stand at least two-thirds of a column
    // apart; otherwise only "100" is labelled.
    const bool etiquetas = k > 1 || e.Paso >= e.Columna / 1.5;
    // The labels on every j-th line drawn, j from 1, 2, 5 x 10^n, so that
    // the widest (the last) with a blank either side fits between two.
    const double blanco = p.TextWidth(QStringLiteral(" "));
    // The widest label is the last mark that fits before the right side, so a clipped scale is not
    // spaced for labels it never prints.
    std::int64_t ultima = e.Marcas;
    if (e.Derecha && e.Paso > 0.0)
        ultima =
            std::min<std::int64_t>(ultima, static_cast<std::int64_t>((*e.Derecha + 0.5 - base) / e.Paso));
    const double anchoEtiqueta =
        textos.Rectangulo(Str(static_cast<double>(ultima) * 50.0), 0.0, 0.0).width() + blanco;
    std::int64_t j = 1;
    // Spacing worked through: Paso 300, k 1, label width 700. j = 1 gives 300 and j = 2 gives 600,
    // both short; j = 5 gives 1500, so every fifth mark is labelled.
    while (static_cast<double>(j * k) * e.Paso < anchoEtiqueta && j * k < e.Marcas)
        j = SiguienteEscalon(j);
    for (std::int64_t i = k; i <= e.Marcas; i += k) {
        const double x = Cerca(base + static_cast<double>(i) * e.Paso);
        if (fuera(x))
            break;
        // With every mark drawn, the second one (100 ms) is always labelled.
        const bool cien = k == 1 && i == 2;
        const bool etiqueta = cien || (etiquetas && (i / k) % j == 0);
        const QString numero = etiqueta ? Str(static_cast<double>(i) * 50.0) : QString();
        const double mitad = etiqueta ? m.Ancho(e.Apilada ? numero.trimmed() : numero) / 2 : 0.0;
        // A mark off the sheet still counts while its centred label would start on it.
        if (!linea(x) && !(etiqueta && x - mitad <= ancho))
            break;
        if (columna(x) != ultimoTick) {
            p.DrawStyle = 0;
            p.DrawWidth = 1;
            textos.DibujarLinea(x, e.Abajo, x, filaEtiquetas, 0u);
            ultimoTick = columna(x);
        }
        // The label row is returned only if at least one mark was drawn; nullopt tells the caller
        // none fitted.
        fila = filaEtiquetas;
        if (etiqueta)
            (void)textos.ImprimirSiLibre(cien ? QStringLiteral("100") : numero + QStringLiteral(" "),
                                         x - mitad, filaEtiquetas, 0, blanco / 2);
    }
    const bool quintos = k == 1 && e.Paso >= 5 * e.Columna;
    // Half-marks go between marks two columns apart. A stacked page also gets them when fifths are
    // drawn; an unstacked one gets fifths instead.
    const bool medios = k == 1 && (e.Apilada ? e.Paso >= 2 * e.Columna : !quintos && e.Paso >= 2 * e.Columna);
    if (medios) {
        for (std::int32_t i = 1; i <= e.Marcas; ++i) {
            if (!linea(Cerca(e.Paso / 2 + e.Izquierda + (i - 1) * e.Paso)))
                break;
        }
    }
    if (quintos) {
        bool enHoja = true;
        // Four lines split each interval into fifths, stopping at the first that falls off the
        // sheet or past the right side.
        for (std::int32_t i = 1; i <= e.Marcas && enHoja; ++i) {
            const double desde = Cerca((i - 1) * e.Paso + base);
            for (int q = 1; q <= 4 && enHoja; ++q)
                enHoja = linea(Cerca(desde + q * e.Paso / 5));
        }
    }
    p.DrawStyle = 0;
    return fila;
}

void UnidadMs(TextosPagina& textos, const MedidaTexto& m, double derecha, double fila)
{
    const QString unidad = QStringLiteral("  ms");
    // Measured with a trailing blank, so "  ms" ends a blank short of derecha. When no free row is
    // found it prints on the row given.
    const double x = derecha - m.Ancho(QStringLiteral("  ms "));
    const double holgura = textos.Impresora().TextWidth(QStringLiteral(" ")) / 2;
    textos.Imprimir(unidad, x, textos.FilaLibre(unidad, x, fila, holgura).value_or(fila));
    textos.Impresora().DrawStyle = 0;
}

void PieConTiempo(TextosPagina& textos, const MedidaTexto& m, double filaMs, const QString& tiempo)
{
    const MarcoPagina& f = textos.Marco();
    UnidadMs(textos, m, f.Derecha, filaMs);
    // The line is placed by the width of its Spanish wording, whatever the
    // language printed.
    const double x =
        (f.Derecha - f.Izquierda) / 2 - m.Ancho(QStringLiteral("Tiempo entre cursores : ") + tiempo);
    // On the date's row, half a blank off the frame's foot.
    textos.Imprimir(TextosIdioma(264) + tiempo, x,
                    f.Abajo - std::max(m.Alto(tiempo), textos.Linea()) - m.Ancho(QStringLiteral(" ")) / 2);
    // The date's rectangle is taken so that later labels avoid it.
    textos.Tomar(ImprimirFecha(textos.Impresora(), f, m));
}

std::int32_t MuestrasPor50ms()
{
    const std::int32_t tasa = FrecuenciaMuestreo();
    // Without a positive rate there is no sample period: 0 samples, no division by zero.
    if (tasa <= 0)
        return 0;
    // A rate of 2000 Hz gives 0.5 ms per sample, so 100 samples per 50 ms.
    return CLng(50.0 / (1000.0 / tasa));
}

} // namespace vesdra
