#include "views/waves/impresion_ondas.h"

#include <cmath>
#include <span>

#include "platform/base/formats.h"
#include "platform/base/numeric.h"
#include "platform/base/vb_error.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "record/helpers.h"
#include "record/record_model.h"
#include "shell/impresion_piezas.h"
#include "shell/language.h"

namespace vesdra {

namespace {

// The most lines a name of the stacked page's legend that a key stands for
// takes, whole.
constexpr int kLineasClave = 8;
// The most lines the waveform page's column gives its channel's name: the
// column stands beside the value axis' labels, narrower than the margin.
constexpr int kLineasNombreOnda = 6;

// A column's extremes as the record holds it now, the side in force
// (through its block tables): never those some view took earlier.
struct ExtremosColumna {
    float Minimo{0.0f};
    float Maximo{0.0f};
};
ExtremosColumna ExtremosDe(const RecordModel& r, std::int32_t c)
{
    ExtremosColumna e;
    ExtremosMuestras(r.Valores.Column(c), TablaValores(r, c), e.Minimo, e.Maximo);
    return e;
}

// Where the waveform page's left column stands and its size.
struct ColumnaImpresa {
    double Escala{1.0}; // of the printer's font
    double Linea{0.0};  // one printer line in it
    double Inicio{0.0}; // its first line's top
    double Pie{0.0};    // its last line's foot
};

// The left column of the waveform page: the channel, both cursors, time
// and difference, each line ending left of the plot box. One size for all
// of it, in which every sample number and value fits whole (the extremes'
// too, which may follow it), and every word of a caption: a caption too
// long for a line goes on two, broken between words. The channel's name
// and caption give way by the name rule against the record's other
// channels (what the page must tell its channel from), on the lines the
// column has room for: the name on six, the caption on two. It stands from
// the box's top, each line ending by `limite`.
ColumnaImpresa ColumnaOnda(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaOnda& d,
                           std::int32_t c, const QString& u, const CajaPagina& caja,
                           const QString& textoMaximo, const QString& textoMinimo, double limite)
{
    Printer& p = textos.Impresora();
    const RecordModel& r = Registro();
    const QString blanco = QStringLiteral(" ");
    const MarcoPagina& f = caja.Marco;
    const double arriba = caja.Arriba;
    const double x0 = f.Izquierda + m.Ancho(blanco);
    const double x1 = f.Izquierda + m.Ancho(QStringLiteral("AA"));
    ColumnaImpresa columna;
    const QString valor1 = Format(ValorMuestra(r, d.Cursor1, c), "0.000") + blanco + u;
    const QString valor2 = Format(ValorMuestra(r, d.Cursor2, c), "0.000") + blanco + u;
    const QString tituloCursor1 = QStringLiteral(" Cursor 1: ");
    const QString tituloCursor2 = QStringLiteral("Cursor 2 : ");
    std::vector<std::pair<QString, double>> fijos = {{TextosIdioma(266) + Str(d.Cursor1), limite - x1},
                                                     {TextosIdioma(266) + Str(d.Cursor2), limite - x1},
                                                     {valor1, limite - x1},
                                                     {valor2, limite - x1},
                                                     {d.TextoTiempo, limite - x1},
                                                     {d.TextoDiferencia, limite - x1},
                                                     {textoMaximo, limite - x1},
                                                     {textoMinimo, limite - x1}};
    for (const QString& t :
         {TextosIdioma(74), tituloCursor1, tituloCursor2, TextosIdioma(264), TextosIdioma(267)}) {
        for (const QString& palabra : t.split(blanco, Qt::SkipEmptyParts))
            fijos.emplace_back(palabra, limite - x0);
    }
    TamanoFuente fuente(p);
    columna.Escala = EscalaQueCabe(p, fijos);
    fuente.Escala(columna.Escala);
    columna.Linea = textos.Linea();
    const QStringList nombres = NombresAnalogicos();
    const QStringList rotulos = RotulosAnalogicos();
    // The column's lines from its top down: each entry's lines one
    // under the other, a printer line apart.
    struct Entrada {
        QStringList Lineas;
        double X;
        double Y;
    };
    std::vector<Entrada> plan;
    double x = x0;
    double y = 0.0;
    const auto poner = [&](const QStringList& lineas) {
        plan.push_back({lineas, x, y});
        y += static_cast<double>(lineas.size()) * columna.Linea;
    };
    const auto lectura = [&](const QString& t) { poner({textos.NombreQueCabe(t, limite - x)}); };
    const auto titulo = [&](const QString& t) { poner(textos.NombreEnLineas(t, limite - x, 2)); };
    const auto nombre = [&](const QString& n, const QString& despues) {
        poner({textos.NombreQueCabe(n, limite - x, {}, despues)});
    };
    const auto nombreEnLineas = [&](const QString& n, int lineas, const QString& despues,
                                    const QStringList& junto) {
        poner(textos.NombreEnLineas(n, limite - x, lineas, despues, junto));
    };
    titulo(TextosIdioma(74));
    x = x1;
    y += m.Alto(QString());
    nombreEnLineas(NombreCanalId(d.CanalVentana), kLineasNombreOnda, {}, nombres);
    y += m.Alto(QString());
    const auto lecturaCursor = [&](const QString& rotulo, std::int32_t muestra, const QString& valor) {
        x = x0;
        y += m.Alto(blanco);
        titulo(rotulo);
        x = x1;
        y += m.Alto(blanco);
        nombre(TextosIdioma(266), Str(muestra));
        y += m.Alto(blanco);
        nombreEnLineas(NombreCanal(d.CanalVentana), 2, QStringLiteral(": "), rotulos);
        y += m.Alto(QString());
        lectura(valor);
    };
    lecturaCursor(tituloCursor1, d.Cursor1, valor1);
    lecturaCursor(tituloCursor2, d.Cursor2, valor2);
    for (const auto& [rotulo, valor] :
         {std::pair{TextosIdioma(264), d.TextoTiempo}, std::pair{TextosIdioma(267), d.TextoDiferencia}}) {
        x = x0;
        y += m.Alto(blanco);
        titulo(rotulo);
        x = x1;
        y += m.Alto(blanco);
        lectura(valor);
    }
    columna.Inicio = arriba;
    for (const Entrada& e : plan)
        textos.ImprimirLineas(e.Lineas, e.X, columna.Inicio + e.Y);
    columna.Pie = columna.Inicio + y;
    return columna;
}

// The stacked page's left column: the channels (the bands' legend, each
// name in its band's colour after its key, with its extremes), then each
// cursor's sample and values, every one of them down the frame. One size
// for all of it, in which every value fits whole. A band is named alike on
// every line that carries one of its values: by a cut of its name that
// reads as no other channel of the record, or where none fits them all, by
// its key. Where the window's spacing would run past the frame's foot (up
// to eight bands) the blank between the lines narrows, then the legend's
// names go to one line, then the font shrinks.
void ColumnaTodo(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaTodo& d,
                 const std::vector<CanalBanda>& canales, const QStringList& rotulos, bool conClaves,
                 const std::vector<std::vector<QString>>& extremosLeyenda, const QStringList& junto,
                 const CajaPagina& caja)
{
    Printer& p = textos.Impresora();
    const RecordModel& r = Registro();
    const QString blanco = QStringLiteral(" ");
    const QString a = QStringLiteral("A");
    const MarcoPagina& f = caja.Marco;
    const double izq = caja.Izquierda;
    const auto numBandas = static_cast<std::int32_t>(canales.size());
    const auto nombre = [&rotulos](const CanalBanda& c) { return rotulos.value(c.Fila - 1); };
    const auto clave = [&](std::int32_t b) { return conClaves ? ClaveLeyenda(b) : QString(); };
    const double xTitulo = f.Izquierda + m.Ancho(a);
    const double xEntrada = f.Izquierda + m.Ancho(QStringLiteral("AA"));
    const double limite = izq - m.Ancho(blanco);
    const QString puntos = QStringLiteral("\u2026");
    std::vector<QString> valores[2];
    // A line whose row an extreme's dotted line starts on ends a blank
    // short of it: the room every line is sized for.
    const double ancho = limite - xEntrada - textos.Blanco() - p.TwipsPerPixelX();
    std::vector<std::pair<QString, double>> fijos = {{puntos + QString::number(d.Cursor1), ancho},
                                                     {puntos + QString::number(d.Cursor2), ancho}};
    // Each read-out keeps room for its key, or for the least of its name
    // that tells it from the others, besides its value.
    std::vector<QString> distintos;
    for (std::int32_t b = 1; b <= numBandas; ++b) {
        const CanalBanda& c = canales[static_cast<size_t>(b - 1)];
        distintos.push_back(conClaves ? ClaveLeyenda(b)
                                      : NombreQueSeDistingue(nombre(c), junto, [&p](const QString& t) {
                                            return p.TextWidth(t);
                                        }));
    }
    for (int i = 0; i < 2; ++i) {
        const std::int32_t muestra = i == 0 ? d.Cursor1 : d.Cursor2;
        for (std::size_t k = 0; k < canales.size(); ++k) {
            const CanalBanda& c = canales[k];
            valores[i].push_back(QStringLiteral(": ") + Format(ValorMuestra(r, muestra, c.Columna), "0.000") +
                                 c.Unidad);
            fijos.emplace_back(distintos[k] + valores[i].back(), ancho);
        }
    }
    for (std::size_t k = 0; k < extremosLeyenda.size(); ++k)
        for (const QString& t : extremosLeyenda[k])
            fijos.emplace_back(distintos[k] + t, ancho);
    TamanoFuente fuente(p);
    double escala = EscalaQueCabe(p, fijos);
    double hueco = m.Alto(a);
    int lineasNombre = 2;
    // A blank under the frame's line, which the title would touch.
    const double tope = f.Arriba + m.Ancho(blanco);
    // Whether a name of the legend that a key stands for did not print
    // whole.
    bool cortados = false;
    // Lays the column out from its top, printing it or only measuring
    // it; the foot of its last line.
    const auto disponer = [&](bool imprimir) {
        fuente.Escala(escala);
        const double huecoVacio = hueco == m.Alto(a) ? m.Alto(QString()) : hueco;
        ColumnaPagina columna(textos, tope, limite, imprimir);
        columna.Junto = junto;
        double& y = columna.Y;
        // One label per band on all its value lines, its extremes and
        // its read-outs: the cut of its name that fits the least room
        // they have (a blank short of the extremes' dotted lines) and
        // reads as its channel only; where none does, its key on all of
        // them (on a page whose bands are labelled by their keys).
        const double sala = limite - textos.Blanco() - p.TwipsPerPixelX() - xEntrada;
        std::vector<std::optional<QString>> unoPorCanal;
        for (std::size_t k = 0; k < canales.size(); ++k) {
            QStringList suyos{valores[0][k], valores[1][k]};
            for (const QString& t : extremosLeyenda[k])
                suyos << t;
            unoPorCanal.push_back(RotuloDeLecturas(textos, nombre(canales[k]), sala, suyos, junto));
            if (!unoPorCanal.back() && conClaves)
                unoPorCanal.back() = ClaveLeyenda(static_cast<std::int32_t>(k + 1));
        }
        columna.Entrada(TextosIdioma(31) + QStringLiteral(":"), xTitulo);
        y = std::max(y, tope + std::max(hueco == m.Alto(a) ? m.Alto(a) : 0.0, textos.Linea()));
        for (std::size_t k = 0; k < canales.size(); ++k) {
            const CanalBanda& c = canales[k];
            const auto b = static_cast<std::int32_t>(k + 1);
            const std::uint32_t color = ColorTrazaImpresora(p, c.Fila);
            // The key before the name's first line, the name's lines
            // after it.
            const double xNombre =
                conClaves ? xEntrada + textos.Rectangulo(ClaveLeyenda(b) + blanco, 0.0, 0.0).width() +
                                textos.Blanco()
                          : xEntrada;
            columna.Fila(xEntrada);
            // A band labelled by its key has its whole name here, on as
            // many lines as it takes.
            const QStringList lineas = columna.NombreEnLineas(nombre(c), xNombre, limite,
                                                              conClaves ? kLineasClave : lineasNombre, color);
            cortados = cortados || (conClaves && columna.Forma != FormaRotulo::Entero);
            if (imprimir && conClaves && !lineas.isEmpty())
                textos.Imprimir(ClaveLeyenda(b), xEntrada,
                                y - static_cast<double>(lineas.size()) * textos.Linea(), color);
            for (const QString& e : extremosLeyenda[k])
                (void)columna.Lectura(nombre(c), xEntrada, e, clave(b), unoPorCanal[k]);
            y += hueco;
        }
        for (int i = 0; i < 2; ++i) {
            y += hueco;
            columna.Entrada(i == 0 ? QStringLiteral("Cursor 1: ") : QStringLiteral("Cursor 2: "), xTitulo);
            y += hueco;
            columna.Entrada(TextosIdioma(266), xEntrada, QString::number(i == 0 ? d.Cursor1 : d.Cursor2));
            y += hueco;
            for (std::size_t k = 0; k < canales.size(); ++k) {
                (void)columna.Lectura(nombre(canales[k]), xEntrada, valores[i][k],
                                      clave(static_cast<std::int32_t>(k + 1)), unoPorCanal[k]);
                y += huecoVacio;
            }
        }
        return y - huecoVacio;
    };
    // The gaps between its lines, which narrow first; then the legend's
    // names go back to one line; then the font shrinks.
    const auto huecos = static_cast<double>(numBandas + 2 * (3 + numBandas));
    for (int vuelta = 0; vuelta < 24; ++vuelta) {
        cortados = false;
        const double pie = disponer(false);
        if (cortados && pie <= f.Abajo) {
            // A key's name cut: a smaller font gives it the lines it needs.
            escala *= 0.95;
            continue;
        }
        if (pie <= f.Abajo)
            break;
        if (hueco > 0.0) {
            hueco = std::max(0.0, hueco - (pie - f.Abajo) / huecos - 1.0);
        } else if (lineasNombre > 1) {
            lineasNombre = 1;
            hueco = m.Alto(a);
        } else {
            escala *= std::max(0.5, 0.99 * (f.Abajo - tope) / (pie - tope));
        }
    }
    (void)disponer(true);
}

} // namespace

namespace {

// Where the waveform page stands: its box, the picture's height scaled onto
// the page, the level's samples across the box, the zero line and the value
// grid's spacing. The scale fails (division by zero) on a picture of no
// height, before anything is printed.
struct GeometriaOnda {
    CajaPagina Caja;
    double PasoValor{0.0}; // between the value grid's lines: a 16th of the box
    double Columna{0.0};   // the time scale's density unit: a 23rd of the box
    double K{0.0};         // page twips per picture twip
    double Y0{0.0};        // the zero line
    std::optional<RangoMuestras> Rango;
    double Sx{0.0};       // twips per sample
    bool Ampliada{false}; // a zoomed level: no value grid, no time scale
    double Escala{0.0};   // twips per unit
    // The value grid's line j (1..7) above the zero line (sentido -1) or
    // below it (1).
    [[nodiscard]] double LineaRejilla(int sentido, int j) const
    {
        return Y0 + sentido * Cerca(j * PasoValor);
    }
};

GeometriaOnda GeometriaDeOnda(const Printer& p, const DatosPaginaOnda& d, std::int32_t n)
{
    GeometriaOnda g;
    g.Caja = CajaDePagina(p);
    const CajaPagina& c = g.Caja;
    g.PasoValor = (c.Abajo - c.Arriba) / 16.0;
    g.Columna = (c.Derecha - c.Izquierda) / 23.0;
    if (d.AltoPicture == 0.0)
        throw VbError(vberr::DivisionByZero);
    g.K = 0.75 * c.Alto / d.AltoPicture;
    g.Y0 = g.K * d.Nivel.OrigenY + c.Arriba;
    g.Escala = d.Nivel.FactorZoom * d.EscalaY * g.K;
    g.Rango = RangoDeNivel(d.Nivel, n);
    if (g.Rango) {
        g.Sx = (c.Derecha - c.Izquierda) / (g.Rango->Fin - g.Rango->Inicio);
        g.Ampliada = g.Rango->Fin < n - 1 || g.Rango->Inicio > 1;
    }
    return g;
}

// The channel's extremes the level reaches, each with its marker (its
// value by its line, or as the column reads it where no place by the line
// is free), and the value grid's step: the one the samples reach last gives
// it (n lines for a value v apart).
struct ExtremosOnda {
    std::vector<MarcadorPagina> Marcadores;
    std::vector<QString> EnColumna;
    double NGrid{0.0};
    double VGrid{0.0};
};

ExtremosOnda ExtremosDeOnda(const RecordModel& r, std::int32_t c, const GeometriaOnda& g, float maximo,
                            float minimo, const QString& u, std::uint32_t color)
{
    ExtremosOnda x;
    const std::int32_t inicio = g.Rango->Inicio;
    const std::span<const float> tramo = TramoColumna(r, c, inicio, g.Rango->Fin);
    const ExtremosAlcanzados e = BuscarExtremos(tramo, inicio, maximo, minimo, TablasTramo(r, c, inicio));
    const auto yDe = [&](float v) { return g.Y0 - v * g.Escala; };
    const QString blanco = QStringLiteral(" ");
    if (e.UltimoMaximo > 0) {
        const double y = yDe(maximo);
        x.Marcadores.push_back({y, Format(maximo, "0.000") + blanco + u, color});
        x.EnColumna.push_back(QStringLiteral("max: ") + x.Marcadores.back().Etiqueta);
        x.NGrid = (g.Y0 - y) / g.PasoValor;
        x.VGrid = x.NGrid == 0.0 ? 0.0 : maximo / x.NGrid;
    }
    if (e.UltimoMinimo > 0) {
        const double y = yDe(minimo);
        x.Marcadores.push_back({y, Format(minimo, "0.000") + blanco + u, color});
        x.EnColumna.push_back(QStringLiteral("min: ") + x.Marcadores.back().Etiqueta);
        // At one sample the minimum is looked at after the maximum. The
        // step's value has the sign of the distance: a minimum above 0 stands
        // above the zero line as surely as a maximum does.
        if (e.UltimoMinimo >= e.UltimoMaximo) {
            x.NGrid = (y - g.Y0) / g.PasoValor;
            x.VGrid = x.NGrid == 0.0 ? 0.0 : -minimo / x.NGrid;
        }
    }
    return x;
}

// A label of the plot's value axis, where it stands.
struct EtiquetaEje {
    QString Texto;
    double X{0.0};
    double Y{0.0};
};

// The labels of the value axis left of the box: the zero's ("0 " and the
// unit, ending a blank short of the box) and, on the whole record, the
// value grid's seven lines above the zero and seven below ("#.##" and the
// unit, two blanks short of it; below, the same with its minus ahead).
// Each ends short of the box (a grid label, of an extreme's dotted line)
// where the printer's font is wider.
std::vector<EtiquetaEje> EtiquetasDeEje(const TextosPagina& textos, const MedidaTexto& m,
                                        const GeometriaOnda& g, const ExtremosOnda& e, const QString& u)
{
    const QString blanco = QStringLiteral(" ");
    const double izq = g.Caja.Izquierda;
    std::vector<EtiquetaEje> out;
    const auto poner = [&](const QString& t, double x, double y) {
        out.push_back({t, textos.FueraDeCaja(t, x, y), y});
    };
    const QString cero = QStringLiteral("0 ") + u;
    poner(cero, izq - m.Ancho(cero + blanco), g.Y0);
    if (!g.Rango || g.Ampliada || (e.NGrid == 0.0 && e.VGrid == 0.0))
        return out;
    // Where the printer's font is wider, a grid label ends half a blank
    // short of where an extreme's dotted line may start, a blank left of
    // the box.
    const double tope = izq - m.Ancho(blanco) - textos.Blanco() / 2;
    for (const int sentido : {-1, 1}) {
        for (int j = 1; j <= 7; ++j) {
            const QString v = Format(j * e.VGrid, "#.##") + blanco + u;
            const QString t = sentido < 0 ? v : QStringLiteral("-") + v;
            const double y = g.LineaRejilla(sentido, j);
            poner(t, izq - m.Ancho(v + QStringLiteral("  ")), y);
            out.back().X = std::min(out.back().X, tope - textos.Rectangulo(t, 0.0, y).right());
        }
    }
    return out;
}

// Where the stripe of the value axis' labels starts: the leftmost of them
// and of the extremes' values (by their lines, two blanks short of the box).
double FranjaDeEje(const TextosPagina& textos, const MedidaTexto& m, const GeometriaOnda& g,
                   const ExtremosOnda& e, const std::vector<EtiquetaEje>& eje)
{
    const double izq = g.Caja.Izquierda;
    double franja = izq;
    for (const EtiquetaEje& t : eje)
        franja = std::min(franja, t.X);
    for (const MarcadorPagina& t : e.Marcadores)
        franja = std::min(
            franja, textos.FueraDeCaja(t.Etiqueta, izq - m.Ancho(t.Etiqueta + QStringLiteral("  ")), t.Y));
    return franja;
}

// The value grid's dotted lines across the box, seven each way from the
// zero line (black).
void LineasDeValor(Printer& p, const GeometriaOnda& g)
{
    p.DrawStyle = 2;
    for (const int sentido : {-1, 1})
        for (int j = 1; j <= 7; ++j) {
            const double y = g.LineaRejilla(sentido, j);
            p.Line(g.Caja.Izquierda, y, g.Caja.Derecha, y, 0u);
        }
}

// 8.-9. Both cursors of the waveform page, their labels under the time
// labels where the time scale is drawn.
void CursoresDeOnda(TextosPagina& textos, const MedidaTexto& m, const GeometriaOnda& g,
                    const DatosPaginaOnda& d, bool conEscala)
{
    Printer& p = textos.Impresora();
    const CajaPagina& c = g.Caja;
    const std::int32_t inicio = g.Rango->Inicio;
    const double bajoEscala = conEscala ? FilaEtiquetasTiempo(m, c.Abajo) + textos.Linea() : 0.0;
    (void)CursoresImpresos(textos, m,
                           {(d.Cursor1 - inicio) * g.Sx + c.Izquierda, ColorImpresora(p, kAmarilloImpresora),
                            QStringLiteral("AAAA"), m.Ancho(QStringLiteral(" ")), QStringLiteral("Cursor 1")},
                           {(d.Cursor2 - inicio) * g.Sx + c.Izquierda, ColorImpresora(p, kCianImpresora),
                            QStringLiteral("AAA"), 0.0, QStringLiteral("Cursor 2")},
                           c.Arriba, c.Abajo, bajoEscala);
}

// The extremes' values that found no place by their lines, read in the
// column under the read-outs ("max: value"), in its size, a line apart from
// the difference above (whose value they are not). The foot of the last.
double ExtremosBajoLecturas(TextosPagina& textos, const MedidaTexto& m, const ColumnaImpresa& col, double pie,
                            const std::vector<QString>& valores, double limite)
{
    TamanoFuente fuente(textos.Impresora());
    fuente.Escala(col.Escala);
    double y = pie + m.Alto(QStringLiteral(" ")) + textos.Linea();
    const double x1 = textos.Marco().Izquierda + m.Ancho(QStringLiteral("AA"));
    for (const QString& v : valores) {
        textos.Imprimir(textos.NombreQueCabe(v, limite - x1), x1, y);
        y += textos.Linea();
    }
    return y;
}

} // namespace

std::optional<RechazoPagina> PaginaOnda(Printer& p, const DatosPaginaOnda& d, const MedidaTexto& m)
{
    const RecordModel& r = Registro();
    const std::int32_t c = ColumnaFila(d.CanalVentana);
    const QString u = UnidadCanal(d.CanalVentana);
    const std::int32_t n = r.NumMuestras();
    const QString blanco = QStringLiteral(" ");

    // 1. Pens, font and the page's geometry.
    FuenteDeMedida(p, m);
    p.DrawStyle = 0;
    p.DrawWidth = 1;
    const GeometriaOnda g = GeometriaDeOnda(p, d, n);
    const auto& [w, h, f, izq, der, arriba, abajo] = g.Caja;
    TextosPagina textos(p, f, QRectF(QPointF(izq, arriba), QPointF(der, abajo)));
    const auto [minimo, maximo] = ExtremosDe(r, c);
    const std::uint32_t azul = ColorImpresora(p, kAzulImpresora);
    const ExtremosOnda extremos = g.Rango ? ExtremosDeOnda(r, c, g, maximo, minimo, u, azul) : ExtremosOnda{};

    // The value axis' labels and the read-outs each have their own room:
    // the labels a stripe by the box, the column left of it, a printer line
    // apart, so that no label stands beside a read-out as if it were its
    // value.
    const std::vector<EtiquetaEje> eje = EtiquetasDeEje(textos, m, g, extremos, u);
    const double limite = FranjaDeEje(textos, m, g, extremos, eje) - textos.Linea();

    // 2. Left column.
    const QString textoMaximo = QStringLiteral("max: ") + Format(maximo, "0.000") + blanco + u;
    const QString textoMinimo = QStringLiteral("min: ") + Format(minimo, "0.000") + blanco + u;
    const ColumnaImpresa col = ColumnaOnda(textos, m, d, c, u, g.Caja, textoMaximo, textoMinimo, limite);
    double pieColumna = col.Pie;
    const auto reservarColumna = [&, f = f] {
        textos.ReservarColumna(QRectF(QPointF(f.Izquierda, col.Inicio - col.Linea),
                                      QPointF(limite + textos.Blanco(), pieColumna + col.Linea)));
    };
    reservarColumna();

    // 3.-5. Frames, title.
    RectanguloImpresora(p, f.Izquierda, f.Arriba, f.Derecha, f.Abajo);
    RectanguloImpresora(p, izq, arriba, der, abajo);
    Encabezado(textos, m, izq, f.Arriba, 60);

    // 6. The level's samples.
    if (!g.Rango)
        return RechazoPagina{TextoRangoVacio, vbOKOnly};
    const std::int32_t inicio = g.Rango->Inicio;
    const std::int32_t fin = g.Rango->Fin;

    // 7. Zero line.
    p.DrawStyle = 0;
    p.DrawWidth = 1;
    if (d.Nivel.OrigenY < d.Nivel.Alto)
        p.Line(izq, g.Y0, der, g.Y0, 0u);

    // 8.-9. Cursors, their labels under the time labels when there are.
    const std::int32_t m50 = MuestrasPor50ms();
    CursoresDeOnda(textos, m, g, d, !g.Ampliada && m50 > 0);

    // 7., 13.1 The zero's label and the value grid's, in their stripe.
    for (const EtiquetaEje& e : eje)
        (void)textos.ImprimirSiLibre(e.Texto, e.X, e.Y);

    // 10. Extremes, each marked once; a value with no place by its line is
    // read in the column, under the read-outs.
    const std::vector<std::size_t> sinSitio =
        MarcadoresExtremos(textos, m, extremos.Marcadores, izq, der, arriba, abajo);
    if (!sinSitio.empty()) {
        std::vector<QString> valores;
        for (const std::size_t i : sinSitio)
            valores.push_back(extremos.EnColumna[i]);
        pieColumna = ExtremosBajoLecturas(textos, m, col, pieColumna, valores, limite);
        reservarColumna();
    }

    // 11. The trace, clipped to the plot's height.
    p.DrawWidth = 3;
    TrazarEnImpresora(p, TramoColumna(r, c, inicio, fin), GeometriaImpresora(p, izq, g.Sx, g.Y0, g.Escala),
                      azul, BandaY{arriba, abajo}, TablasTramo(r, c, inicio));
    p.DrawWidth = 1;

    // 12.-13. Value grid and time scale, on the whole record only.
    p.DrawStyle = 2;
    if (!g.Ampliada) {
        if (extremos.NGrid != 0.0 || extremos.VGrid != 0.0)
            LineasDeValor(p, g);
        if (m50 > 0)
            (void)DibujarEscalaTiempo(
                textos, m,
                {izq, arriba, abajo, g.Sx * m50, g.Columna, CLng(static_cast<double>(n) / m50), false});
    }

    // 14.-15. Unit of the time scale, date.
    UnidadMs(textos, m, der, abajo + m.Ancho(g.Ampliada ? QStringLiteral("AAA") : QStringLiteral("A")));
    ImprimirFecha(p, f, m);
    return std::nullopt;
}

namespace {

// Where the stacked page stands: its box, the bands' height and zero lines,
// the level's samples across the box and, on the whole record, the 50 ms
// step. A page of no bands or of an empty level fails (division by zero).
struct GeometriaTodo {
    CajaPagina Caja;
    double AltoBanda{0.0};
    std::int32_t PrimeraMuestra{1};
    std::int32_t Ultima{1};
    double EscalaX{0.0}; // twips per sample
    std::int32_t S50{0}; // samples per 50 ms on the whole record; 0: no time grid
    [[nodiscard]] double Centro(std::int32_t b) const
    {
        return Caja.Arriba + (b - 1) * AltoBanda + AltoBanda / 2;
    }
};

GeometriaTodo GeometriaDeTodo(const Printer& p, const DatosPaginaTodo& d, std::int32_t numBandas)
{
    GeometriaTodo g;
    g.Caja = CajaDePagina(p);
    if (numBandas == 0)
        throw VbError(vberr::DivisionByZero);
    g.AltoBanda = 0.75 * g.Caja.Alto / numBandas;
    g.PrimeraMuestra = d.Nivel.PrimeraMuestra;
    g.Ultima = d.Nivel.Ultima;
    return g;
}

// The level's samples across the box, checked after the header and frames
// are drawn (as the page always did).
void EscalaDeNivel(GeometriaTodo& g, const DatosPaginaTodo& d, std::int32_t n)
{
    const std::int32_t primera = d.Nivel.Primera;
    if (g.Ultima == primera)
        throw VbError(vberr::DivisionByZero);
    g.EscalaX = (g.Caja.Derecha - g.Caja.Izquierda) / (static_cast<double>(g.Ultima) - primera);
    const bool completa = primera <= 1 && g.Ultima >= n - 1;
    g.S50 = completa ? MuestrasPor50ms() : 0;
}

// The bands' channels with their columns, units, peaks and extremes, read
// first: a table emptied under the view fails here, before anything is
// drawn; and the names each band's name must not read as (every channel of
// the record, shown on the page or not).
struct BandasTodo {
    std::vector<CanalBanda> Canales;
    std::vector<ExtremosColumna> Extremos;
    QStringList Rotulos; // the bands' captions, from one pass over the table
    QStringList Junto;
    [[nodiscard]] QString Nombre(const CanalBanda& c) const { return Rotulos.value(c.Fila - 1); }
};

BandasTodo BandasDeTodo(const RecordModel& r, const DatosPaginaTodo& d)
{
    BandasTodo b;
    for (const std::int32_t fila : d.Filas) {
        CanalBanda c;
        c.Fila = fila;
        c.Columna = ColumnaFila(fila);
        c.Unidad = UnidadCanal(fila);
        const ExtremosColumna e = ExtremosDe(r, c.Columna);
        c.Extremo = std::max(std::fabs(e.Minimo), std::fabs(e.Maximo));
        c.Visible = true;
        b.Canales.push_back(std::move(c));
        b.Extremos.push_back(e);
    }
    b.Rotulos = NombresCanales();
    b.Junto = RotulosAnalogicos();
    return b;
}

// 8. Band labels, right of the plot on each band's zero line, in its
// colour: the name where every band's fits there whole, else each band's
// key in the legend, "(b)" (in the page's size where the margin has room
// for the keys, else in the size in which the widest fits it). So every
// band is labelled by it, and on a printer without colour too the label
// names the legend's entry; the left margin holds the read-outs column
// alone. Whether the bands are labelled by their keys.
bool RotulosDeBandas(TextosPagina& textos, const MedidaTexto& m, const GeometriaTodo& g, const BandasTodo& b)
{
    Printer& p = textos.Impresora();
    const QString blanco = QStringLiteral(" ");
    const double xDerecha = g.Caja.Derecha + m.Ancho(blanco);
    const double finDerecha = g.Caja.Marco.Derecha - textos.Blanco() / 2;
    const auto numBandas = static_cast<std::int32_t>(b.Canales.size());
    bool conClaves = false;
    for (const CanalBanda& c : b.Canales)
        conClaves = conClaves || textos.Rectangulo(blanco + b.Nombre(c), xDerecha, 0.0).right() > finDerecha;
    std::vector<std::pair<QString, double>> claves;
    for (std::int32_t k = 1; k <= numBandas && conClaves; ++k)
        claves.emplace_back(ClaveLeyenda(k), finDerecha - xDerecha);
    TamanoFuente fuente(p);
    fuente.Escala(EscalaQueCabe(p, claves));
    for (std::int32_t k = 1; k <= numBandas; ++k) {
        const CanalBanda& c = b.Canales[static_cast<size_t>(k - 1)];
        textos.Imprimir(conClaves ? ClaveLeyenda(k) : blanco + b.Nombre(c), xDerecha, g.Centro(k),
                        ColorTrazaImpresora(p, c.Fila));
    }
    return conClaves;
}

// Each band's extremes reached in the level, marked once (current and
// voltage bands share their full scale): the dotted lines across the plot;
// the values go to the legend under the band's name ("max: value"), so
// that no value stands among the read-outs as if it were one of them. The
// legend's lines of each band.
std::vector<std::vector<QString>> ExtremosDeBandas(TextosPagina& textos, const MedidaTexto& m,
                                                   const GeometriaTodo& g, const BandasTodo& b)
{
    Printer& p = textos.Impresora();
    const RecordModel& r = Registro();
    const EscalasAV escalas = EscalasCompartidas(b.Canales);
    const auto& [w, h, f, izq, der, arriba, abajo] = g.Caja;
    std::vector<std::vector<QString>> leyenda(b.Canales.size());
    std::vector<MarcadorPagina> marcadores;
    std::vector<ExtremosAlcanzados> alcanzados;
    for (const CanalBanda& c : b.Canales) {
        const std::span<const float> tramo = TramoColumna(r, c.Columna, g.PrimeraMuestra, g.Ultima - 1);
        const ExtremosColumna& e = b.Extremos[alcanzados.size()];
        alcanzados.push_back(BuscarExtremos(tramo, g.PrimeraMuestra, e.Maximo, e.Minimo,
                                            TablasTramo(r, c.Columna, g.PrimeraMuestra)));
    }
    for (const bool maximos : {true, false}) {
        for (std::size_t k = 0; k < b.Canales.size(); ++k) {
            const CanalBanda& c = b.Canales[k];
            const ExtremosAlcanzados& e = alcanzados[k];
            if ((maximos ? e.UltimoMaximo : e.UltimoMinimo) <= 0)
                continue;
            const float valor = maximos ? b.Extremos[k].Maximo : b.Extremos[k].Minimo;
            const double ys = EscalaYBanda(g.AltoBanda, FondoEscalaBanda(c, escalas, g.AltoBanda));
            const double y = g.Centro(static_cast<std::int32_t>(k + 1)) - valor * ys;
            const QString etiqueta = Format(valor, "0.000") + QStringLiteral(" ") + c.Unidad;
            marcadores.push_back({y, etiqueta, ColorTrazaImpresora(p, c.Fila)});
            if (MarcadorDentro(y, arriba, abajo))
                leyenda[k].push_back((maximos ? QStringLiteral(" max: ") : QStringLiteral(" min: ")) +
                                     etiqueta);
        }
    }
    (void)MarcadoresExtremos(textos, m, marcadores, izq, der, arriba, abajo, false);
    return leyenda;
}

// 10.-11. Each band's trace over its full scale (current and voltage bands
// share theirs).
void TrazasDeBandas(Printer& p, const GeometriaTodo& g, const BandasTodo& b)
{
    const RecordModel& r = Registro();
    const EscalasAV escalas = EscalasCompartidas(b.Canales);
    for (std::size_t k = 0; k < b.Canales.size(); ++k) {
        const CanalBanda& c = b.Canales[k];
        const double ys = EscalaYBanda(g.AltoBanda, FondoEscalaBanda(c, escalas, g.AltoBanda));
        const std::span<const float> tramo = TramoColumna(r, c.Columna, g.PrimeraMuestra, g.Ultima - 1);
        p.DrawWidth = 3;
        TrazarEnImpresora(p, tramo,
                          GeometriaImpresora(p, g.Caja.Izquierda, g.EscalaX,
                                             g.Centro(static_cast<std::int32_t>(k + 1)), ys),
                          ColorTrazaImpresora(p, c.Fila), std::nullopt,
                          TablasTramo(r, c.Columna, g.PrimeraMuestra));
        p.DrawWidth = 1;
    }
}

} // namespace

void PaginaTodo(Printer& p, const DatosPaginaTodo& d, const MedidaTexto& m)
{
    const RecordModel& r = Registro();
    const auto numBandas = static_cast<std::int32_t>(d.Filas.size());
    const QString blanco = QStringLiteral(" ");

    // 1. Font, geometry and the bands' channels.
    FuenteDeMedida(p, m);
    GeometriaTodo g = GeometriaDeTodo(p, d, numBandas);
    const auto& [w, h, f, izq, der, arriba, abajo] = g.Caja;
    const BandasTodo bandas = BandasDeTodo(r, d);

    // 2.-3. Header and frames.
    TextosPagina textos(p, f, QRectF(QPointF(izq, arriba), QPointF(der, abajo)));
    Encabezado(textos, m, izq, f.Arriba, 60);
    p.DrawStyle = 0;
    p.DrawWidth = 1;
    RectanguloImpresora(p, f.Izquierda, f.Arriba, f.Derecha, f.Abajo);
    RectanguloImpresora(p, izq, arriba, der, abajo);

    // 4. The level shown.
    EscalaDeNivel(g, d, r.NumMuestras());

    // 5. Zero lines.
    for (std::int32_t b = 1; b <= numBandas; ++b)
        p.Line(izq, g.Centro(b), der, g.Centro(b), 0u);

    // 6.-7. Cursors, their labels under the time labels when there are.
    const double bajoEscala = g.S50 > 0 ? FilaEtiquetasTiempo(m, abajo) + textos.Linea() : 0.0;
    double finTick = CursoresImpresos(
        textos, m,
        {(d.Cursor1 - g.PrimeraMuestra) * g.EscalaX + izq, ColorImpresora(p, kAmarilloImpresora),
         QStringLiteral("AAAA"), m.Ancho(blanco), QStringLiteral("Cursor 1")},
        {(d.Cursor2 - g.PrimeraMuestra) * g.EscalaX + izq, ColorImpresora(p, kAzulImpresora),
         QStringLiteral("AAA"), 0.0, QStringLiteral("Cursor 2")},
        arriba, abajo, bajoEscala);

    // 8. Band labels; the extremes' markers.
    const bool conClaves = RotulosDeBandas(textos, m, g, bandas);
    const std::vector<std::vector<QString>> extremosLeyenda = ExtremosDeBandas(textos, m, g, bandas);

    // 9. Left column.
    ColumnaTodo(textos, m, d, bandas.Canales, bandas.Rotulos, conClaves, extremosLeyenda, bandas.Junto,
                g.Caja);

    // 10.-11. Traces.
    TrazasDeBandas(p, g, bandas);

    // 12. Time grid, on the whole record only.
    if (g.S50 > 0) {
        const std::optional<double> fila =
            DibujarEscalaTiempo(textos, m,
                                {izq, arriba, abajo, g.EscalaX * g.S50, (der - izq) / 23.0,
                                 CLng(static_cast<double>(r.NumMuestras()) / g.S50), true});
        if (fila)
            finTick = *fila;
    }

    // Unit of the time axis, time between the cursors, date.
    PieConTiempo(textos, m, finTick, d.TextoTiempo);
}

} // namespace vesdra
