#include "views/composition/impresion_composicion.h"

#include <optional>
#include <span>

#include "platform/base/formats.h"
#include "platform/base/numeric.h"
#include "platform/base/vb_error.h"
#include "platform/printer.h"
#include "record/helpers.h"
#include "record/record_model.h"
#include "shell/impresion_piezas.h"
#include "shell/language.h"
#include "views/composition/composition_state.h"

namespace vesdra {

namespace {

constexpr std::int32_t kTextoTitulo = 64;
constexpr std::int32_t kTextoCanales = 31;
constexpr std::int32_t kTextoMuestra = 266;
// The least share of the page's font the legend shrinks to for a channel's
// name; a name that needs less goes by its key.
constexpr double kEscalaLegible = 0.5;

// A chosen row as the page prints it.
struct CanalPagina {
    std::int32_t Fila{0};
    std::int32_t Columna{0};
    QString Nombre;
    QString Unidad;
    composicion::Extremos Extremos{};
};

// The rows and their columns, read before anything is drawn: a table
// emptied under the window fails here with the subscript error.
std::vector<CanalPagina> LeerCanales(const DatosPaginaComposicion& d)
{
    std::vector<CanalPagina> canales;
    for (const std::int32_t fila : d.Filas) {
        CanalPagina c;
        c.Fila = fila;
        c.Columna = ColumnaConUnidad(fila);
        c.Nombre = NombreCanal(fila);
        c.Unidad = UnidadCanal(fila);
        c.Extremos = composicion::ExtremosColumna(c.Columna);
        canales.push_back(std::move(c));
    }
    return canales;
}

// The view's samples spread over the box's width, the picture's height
// becoming 3/4 of the page's.
struct GeometriaComposicion {
    CajaPagina Caja;
    std::int32_t Primera{1};
    std::int32_t Ultima{1};
    double EscalaX{0.0}; // page twips per sample
    bool Ampliada{false};
    double Cero{0.0};    // the zero line's height
    double EscalaY{0.0}; // page twips per unit
    [[nodiscard]] double X(std::int32_t muestra) const
    {
        return (muestra - Primera) * EscalaX + Caja.Izquierda;
    }
};

GeometriaComposicion Geometria(const CajaPagina& caja, const DatosPaginaComposicion& d, std::int32_t u)
{
    GeometriaComposicion g;
    g.Caja = caja;
    g.Primera = std::max(1, d.Vista.PrimeraMuestra);
    g.Ultima = std::max(1, d.Vista.UltimaMuestra);
    if (g.Ultima > u)
        g.Ultima = u - 1;
    if (g.Ultima == g.Primera || d.AltoPicture == 0.0)
        throw VbError(vberr::DivisionByZero);
    g.EscalaX = (caja.Derecha - caja.Izquierda) / (static_cast<double>(g.Ultima) - g.Primera);
    g.Ampliada = g.Ultima < u - 1 || g.Primera > 1;
    const double s = 0.75 * caja.Alto / d.AltoPicture;
    g.Cero = d.Vista.OrigenY * s + caja.Arriba;
    g.EscalaY = d.Vista.ZoomVertical * d.EscalaVertical * s;
    return g;
}

// Each channel's extremes marked once where it reaches them in the range:
// a dotted line across the box in its pen (drawn here: the legend's lines
// keep off them) and the value left of the box, by the plot on its line
// where that stands clear of the legend's column (printed after the
// legend); else the value is read in the legend alone (it lists every
// channel's maximum and minimum), never among its lines.
std::vector<MarcadorPagina> Marcadores(TextosPagina& textos, const MedidaTexto& m,
                                       const std::vector<CanalPagina>& canales, const GeometriaComposicion& g)
{
    Printer& p = textos.Impresora();
    const RecordModel& r = Registro();
    const QString blanco = QStringLiteral(" ");
    std::vector<MarcadorPagina> marcadores;
    for (std::size_t k = 0; k < canales.size(); ++k) {
        const CanalPagina& c = canales[k];
        const std::uint32_t color = ColorTrazaImpresora(p, static_cast<std::int32_t>(k + 1));
        const std::span<const float> tramo = TramoColumna(r, c.Columna, g.Primera, g.Ultima);
        const ExtremosAlcanzados alcanzados = BuscarExtremos(
            tramo, g.Primera, c.Extremos.Maximo, c.Extremos.Minimo, TablasTramo(r, c.Columna, g.Primera));
        if (alcanzados.UltimoMinimo > 0)
            marcadores.push_back({g.Cero - c.Extremos.Minimo * g.EscalaY,
                                  Format(c.Extremos.Minimo, "0.000") + blanco + c.Unidad, color});
        if (alcanzados.UltimoMaximo > 0)
            marcadores.push_back({g.Cero - c.Extremos.Maximo * g.EscalaY,
                                  Format(c.Extremos.Maximo, "0.000") + blanco + c.Unidad, color});
    }
    const CajaPagina& caja = g.Caja;
    (void)MarcadoresExtremos(textos, m, marcadores, caja.Izquierda, caja.Derecha, caja.Arriba, caja.Abajo,
                             false);
    p.DrawWidth = 1;
    p.DrawStyle = 0;
    return marcadores;
}

// The legend in the left margin: per channel its name, a stroke of its pen,
// its maximum and minimum (a constant's value once); then the values at
// both cursors. One size for all of it, in which every value fits whole and
// each read-out's name keeps what tells it from the others; a name gives
// way by the name rule against the composition's other names, to the room
// its row leaves (a name, and its stroke), the legend's on two lines where
// the column has room for them. Each line that carries a value reads as its
// channel only among the record's channels (or its name takes a second
// line), and names it alike on every such line. Where the column would run
// past the frame's foot (five or six channels in a large font) the blanks
// between its entries narrow, then it is printed in a smaller font that
// fits; the names keep their two lines. No extreme's value stands among its
// lines afterwards. A channel whose name no cut on its lines tells apart
// goes by its key "(n)" (n its place in the composition), on its legend
// line and its value lines alike, its whole name kept for the page's key.
void Leyenda(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaComposicion& d,
             const std::vector<CanalPagina>& canales, const CajaPagina& caja, ClavePagina& clave)
{
    Printer& p = textos.Impresora();
    const RecordModel& r = Registro();
    const QString blanco = QStringLiteral(" ");
    const QString a = QStringLiteral("A");
    const QString aa = QStringLiteral("AA");
    const MarcoPagina& f = caja.Marco;
    const double p0 = caja.Izquierda;
    const double inicio = f.Arriba + m.Alto(QString());
    const QString puntos = QStringLiteral("\u2026");
    // The channels' names give way against each other and the record's
    // other channels (a composition of some of them still tells them from
    // the rest): what tells them apart stays, and each read-out keeps room
    // for it besides its value.
    QStringList junto = RotulosAnalogicos();
    for (const CanalPagina& c : canales)
        if (!junto.contains(c.Nombre))
            junto.append(c.Nombre);
    std::vector<QString> distintos;
    for (const CanalPagina& c : canales)
        distintos.push_back(
            NombreQueSeDistingue(c.Nombre, junto, [&p](const QString& t) { return p.TextWidth(t); }));
    const auto suClave = [](std::size_t k) { return ClaveLeyenda(static_cast<std::int32_t>(k + 1)); };
    std::vector<QString> valores[2];
    for (int i = 0; i < 2; ++i) {
        const std::int32_t muestra = i == 0 ? d.Cursor1 : d.Cursor2;
        for (const CanalPagina& c : canales)
            valores[i].push_back(QStringLiteral(": ") + Format(ValorMuestra(r, muestra, c.Columna), "0.000") +
                                 c.Unidad);
    }
    // Each channel's maximum and minimum; a constant's value once, as the
    // extreme it is marked as (a maximum from 0 up, else a minimum).
    std::vector<std::vector<QString>> extremosLeyenda;
    for (const CanalPagina& c : canales) {
        const QString maximo = QStringLiteral(" max: ") + TextoSingle(c.Extremos.Maximo) + c.Unidad;
        const QString minimo = QStringLiteral(" min: ") + TextoSingle(c.Extremos.Minimo) + c.Unidad;
        if (c.Extremos.Maximo != c.Extremos.Minimo)
            extremosLeyenda.push_back({maximo, minimo});
        else
            extremosLeyenda.push_back({c.Extremos.Maximo < 0.0f ? minimo : maximo});
    }
    // A line whose row an extreme's dotted line starts on ends a blank
    // short of it: the room every line is sized for, with what tells its
    // channel apart (its key, for a channel that goes by it) before its
    // value.
    const double anchoEntrada =
        p0 - m.Ancho(blanco) - (f.Izquierda + m.Ancho(aa)) - textos.Blanco() - p.TwipsPerPixelX();
    // Channel k's value lines under `cabeza`.
    const auto lineasDe = [&](std::size_t k, const QString& cabeza,
                              std::vector<std::pair<QString, double>>& fijos) {
        for (const QString& t : extremosLeyenda[k])
            fijos.emplace_back(cabeza + t, anchoEntrada);
        for (const std::vector<QString>& v : valores)
            fijos.emplace_back(cabeza + v[k], anchoEntrada);
    };
    const auto fijosCon = [&](const std::vector<bool>& conClave) {
        std::vector<std::pair<QString, double>> fijos;
        for (std::size_t k = 0; k < canales.size(); ++k)
            lineasDe(k, conClave[k] ? suClave(k) : distintos[k], fijos);
        fijos.emplace_back(puntos + QString::number(d.Cursor1), anchoEntrada);
        fijos.emplace_back(puntos + QString::number(d.Cursor2), anchoEntrada);
        return fijos;
    };
    constexpr double kTrazo = 500.0;
    {
        TamanoFuente fuente(p);
        // A channel whose shortest telling text does not stand before its
        // values at kEscalaLegible of the font (a long name no cut at
        // either end tells apart: names that differ in the middle or by an
        // accent) goes by its key: the legend keeps a size that reads.
        std::vector<bool> forzados(canales.size(), false);
        for (std::size_t k = 0; k < canales.size(); ++k) {
            std::vector<std::pair<QString, double>> suyas;
            lineasDe(k, distintos[k], suyas);
            forzados[k] = EscalaQueCabe(p, suyas) < kEscalaLegible;
        }
        // The channels that went by their keys in the last layout.
        std::vector<bool> porClave(canales.size(), false);
        double escala = 1.0;
        // A name takes two lines where it needs them; the blanks between
        // entries (a share of the window's) narrow before the font does.
        constexpr int lineasNombre = 2;
        double hueco = 1.0;
        double pieColumna = inicio;
        // Lays the legend out from its top in the window's measure scaled
        // as the font, printing it or only measuring it; the foot of its
        // last line.
        const auto disponer = [&, f = f, p0 = p0](bool imprimir) {
            fuente.Escala(escala);
            MedidaTexto mc = m;
            mc.Ancho = [m, escala](const QString& t) { return m.Ancho(t) * escala; };
            mc.Alto = [m, escala](const QString& t) { return m.Alto(t) * escala; };
            const double linea = textos.Linea();
            const double xTitulo = f.Izquierda + mc.Ancho(a);
            const double xEntrada = f.Izquierda + mc.Ancho(aa);
            // Every line of it ends one blank left of the box.
            const double limite = p0 - mc.Ancho(blanco);
            ColumnaPagina columna(textos, inicio, limite, imprimir);
            columna.Junto = junto;
            columna.ClaveAlFinal = true;
            double& y = columna.Y;
            // One label per channel on all its value lines: the cut that fits
            // the least room they have, a blank short of the extremes'
            // dotted lines.
            const double sala =
                std::min(limite, p0 - m.Ancho(blanco) - textos.Blanco() - p.TwipsPerPixelX()) - xEntrada;
            std::vector<std::optional<QString>> rotulos;
            for (std::size_t k = 0; k < canales.size(); ++k) {
                QStringList suyos{valores[0][k], valores[1][k]};
                for (const QString& t : extremosLeyenda[k])
                    suyos << t;
                rotulos.push_back(RotuloDeLecturas(textos, canales[k].Nombre, sala, suyos, junto));
            }
            columna.Entrada(TextosIdioma(kTextoCanales) + QStringLiteral(":"), xTitulo);
            // A channel that went by its key: its name in the page's key.
            std::fill(porClave.begin(), porClave.end(), false);
            const auto anotar = [&](std::size_t k, bool conClave) {
                if (!conClave)
                    return;
                porClave[k] = true;
                if (imprimir)
                    clave.Anotar(static_cast<std::int32_t>(k + 1), canales[k].Nombre);
            };
            for (std::size_t k = 0; k < canales.size(); ++k) {
                const CanalPagina& c = canales[k];
                y += hueco * mc.Ancho(a);
                const double blancoImpreso = textos.Blanco();
                // A name with its stroke takes its row to the end.
                QStringList impresas;
                if (forzados[k]) {
                    impresas =
                        columna.NombreEnLineas(suClave(k), xEntrada, limite - kTrazo - blancoImpreso, 1);
                    columna.Forma = FormaRotulo::Clave;
                } else {
                    impresas = columna.NombreEnLineas(c.Nombre, xEntrada, limite - kTrazo - blancoImpreso,
                                                      lineasNombre, 0, suClave(k));
                }
                // Its key on its legend line: its key on its value lines too.
                if (columna.Forma == FormaRotulo::Clave && (forzados[k] || !rotulos[k]))
                    rotulos[k] = suClave(k);
                anotar(k, columna.Forma == FormaRotulo::Clave);
                const QString impreso = impresas.isEmpty() ? QString() : impresas.back();
                const double yNombre = y - linea;
                // Its stroke, 500 twips across the middle of the name's
                // line, after the name as printed.
                const double yTrazo = y - mc.Alto(QString()) / 2;
                if (imprimir) {
                    const double finNombre = textos.Rectangulo(impreso, xEntrada, yNombre).right();
                    const double ancho =
                        mc.Ancho(columna.Forma == FormaRotulo::Clave ? suClave(k) : c.Nombre);
                    const TrazoLeyenda t = TrazoAntesDe(3 * ancho + 100, 3 * ancho + 100 + kTrazo, limite,
                                                        finNombre, blancoImpreso / 2);
                    p.DrawWidth = 1;
                    textos.DibujarLinea(t.Desde, yTrazo, t.Hasta, yTrazo,
                                        ColorTrazaImpresora(p, static_cast<std::int32_t>(k + 1)));
                }
                y = std::max(yTrazo + hueco * mc.Alto(QString()), y);
                for (const QString& t : extremosLeyenda[k])
                    anotar(k, columna.Lectura(c.Nombre, xEntrada, t, suClave(k), rotulos[k]));
            }
            for (int i = 0; i < 2; ++i) {
                if (i == 0)
                    y += hueco * mc.Alto(aa);
                columna.Entrada(i == 0 ? QStringLiteral("Cursor 1: ") : QStringLiteral("Cursor 2: "),
                                xTitulo);
                y += hueco * mc.Alto(a);
                columna.Entrada(TextosIdioma(kTextoMuestra), xEntrada,
                                QString::number(i == 0 ? d.Cursor1 : d.Cursor2));
                y += hueco * mc.Alto(a);
                for (std::size_t k = 0; k < canales.size(); ++k) {
                    anotar(k, columna.Lectura(canales[k].Nombre, xEntrada, valores[i][k], suClave(k),
                                              rotulos[k]));
                    y += hueco * mc.Alto(QString());
                }
            }
            pieColumna = y - hueco * mc.Alto(QString());
            return pieColumna;
        };
        // Sized for the channels' names; where some go by their keys
        // after all, sized again for those keys.
        std::vector<bool> medidos = forzados;
        for (int intento = 0; intento < 2; ++intento) {
            fuente.Escala(1.0);
            escala = EscalaQueCabe(p, fijosCon(medidos));
            hueco = 1.0;
            for (int vuelta = 0; vuelta < 16; ++vuelta) {
                const double pie = disponer(false);
                if (pie <= f.Abajo - m.Alto(QString()))
                    break;
                if (hueco > 0.0)
                    hueco = std::max(0.0, hueco - 0.25);
                else
                    escala *= std::max(0.5, 0.99 * (f.Abajo - m.Alto(QString()) - inicio) / (pie - inicio));
            }
            if (porClave == medidos)
                break;
            medidos = porClave;
        }
        (void)disponer(true);
        // No extreme's value stands among its lines.
        textos.ReservarColumna(
            QRectF(QPointF(f.Izquierda, inicio - textos.Linea()), QPointF(p0, pieColumna + textos.Linea())));
    }
}

} // namespace

QString TextoSingle(float v)
{
    QString t = QString::number(static_cast<double>(v), 'g', 7).toUpper();
    t.replace(QLatin1Char('.'), DecimalSeparator());
    return t;
}

void PaginaComposicion(Printer& p, const DatosPaginaComposicion& d, const MedidaTexto& m)
{
    const RecordModel& r = Registro();
    const std::int32_t u = r.NumMuestras();
    const std::vector<CanalPagina> canales = LeerCanales(d);
    const QString blanco = QStringLiteral(" ");

    // Header, frame and plot box.
    FuenteDeMedida(p, m);
    const CajaPagina caja = CajaDePagina(p);
    const auto& [w, h, f, p0, p1, q0, q1] = caja;
    TextosPagina textos(p, f, QRectF(QPointF(p0, q0), QPointF(p1, q1)));
    Encabezado(textos, m, p0, f.Arriba, kTextoTitulo);
    p.DrawStyle = 0;
    p.DrawWidth = 1;
    RectanguloImpresora(p, f.Izquierda, f.Arriba, f.Derecha, f.Abajo);
    RectanguloImpresora(p, p0, q0, p1, q1);
    const GeometriaComposicion g = Geometria(caja, d, u);

    // The extremes' lines, the legend, then the extremes' values by the plot.
    const std::vector<MarcadorPagina> marcadores = Marcadores(textos, m, canales, g);
    ClavePagina clave;
    Leyenda(textos, m, d, canales, caja, clave);
    (void)ValoresDeMarcadores(textos, m, marcadores, p0, q0, q1);
    p.DrawWidth = 1;

    // Zero line, when it lies in the box.
    if (d.AltoPicture > d.Vista.OrigenY && d.Vista.OrigenY >= 0)
        p.Line(p0, g.Cero, p1, g.Cero, 0u);

    // Cursors, their labels under the time labels when there are.
    const std::int32_t m50 = g.Ampliada ? 0 : MuestrasPor50ms();
    const double bajoEscala = m50 > 0 ? FilaEtiquetasTiempo(m, q1) + textos.Linea() : 0.0;
    double filaMs = CursoresImpresos(textos, m,
                                     {g.X(d.Cursor1), ColorImpresora(p, kAmarilloImpresora),
                                      QStringLiteral("AAAA"), m.Ancho(blanco), QStringLiteral("Cursor 1")},
                                     {g.X(d.Cursor2), ColorImpresora(p, kCianImpresora),
                                      QStringLiteral("AAA"), 0.0, QStringLiteral("Cursor 2")},
                                     q0, q1, bajoEscala);

    // Traces: each channel's trace clipped to the box, in its pen.
    p.DrawWidth = 1;
    for (std::size_t k = 0; k < canales.size(); ++k) {
        const CanalPagina& c = canales[k];
        const std::uint32_t color = ColorTrazaImpresora(p, static_cast<std::int32_t>(k + 1));
        const std::span<const float> tramo = TramoColumna(r, c.Columna, g.Primera, g.Ultima);
        const EnvelopeTables tablas = TablasTramo(r, c.Columna, g.Primera);
        p.DrawStyle = 0;
        TrazarEnImpresora(p, tramo, GeometriaImpresora(p, p0, g.EscalaX, g.Cero, g.EscalaY), color,
                          BandaY{q0, q1}, tablas);
        EngrosarPluma(p);
    }

    // The 50 ms grid, on the whole record only, kept inside the box.
    if (m50 > 0) {
        EscalaTiempo escala{
            p0, q0, q1, g.EscalaX * m50, (p1 - p0) / 23.0, CLng(static_cast<double>(u) / m50), true};
        escala.Derecha = p1;
        if (const std::optional<double> fila = DibujarEscalaTiempo(textos, m, escala))
            filaMs = *fila;
    }

    // Unit of the time axis, time between the cursors, date; then the key
    // of the channels that went by theirs, under the plot.
    PieConTiempo(textos, m, filaMs, d.TextoTiempo);
    (void)clave.Imprimir(textos, p0, q1, f.Derecha - textos.Blanco() / 2);
}

} // namespace vesdra
