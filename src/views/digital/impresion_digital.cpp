#include "views/digital/impresion_digital.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/base/formats.h"
#include "platform/base/numeric.h"
#include "platform/base/vb_error.h"
#include "platform/printer.h"
#include "record/helpers.h"
#include "record/record_model.h"
#include "shell/impresion_piezas.h"
#include "shell/language.h"
#include "views/digital/digital_geometry.h"
#include "views/digital/digital_readouts.h"
#include "views/digital/digital_traces.h"

namespace vesdra {

namespace {

constexpr std::int32_t kTextoGrupo = 16;
constexpr std::int32_t kTextoComposicion = 17;
constexpr std::int32_t kTextoTitulo = 47;
constexpr std::int32_t kTextoNombreGrupo = 49;
constexpr std::int32_t kTextoCursor1 = 262;
constexpr std::int32_t kTextoCursor2 = 263;
constexpr std::int32_t kTextoTiempo = 264;

// The extremes of a whole column, its smallest and largest sample, as the
// process-wide extremes hold them; only the printed channel's column is read.
struct ExtremosCanal {
    float Minimo{0.0f};
    float Maximo{0.0f};
};

// A row's step boxes on the printer, between its base line and 75 twips
// above it, on the printer's pixel grid.
void CajasEnImpresora(Printer& p, const digital::CajasFila& cajas, double base, const digital::Tramo& t,
                      std::uint32_t color)
{
    const double y1 = digital::EnRejilla(base, t.TwipsPorPixelY);
    const double y2 = digital::EnRejilla(base - digital::AltoEstado, t.TwipsPorPixelY);
    const LineForm forma = cajas.Rellenas ? LineForm::FilledBox : LineForm::Box;
    for (const digital::CajaEstado& c : cajas.Cajas)
        p.Line(c.X1, y1, c.X2, y2, color, forma);
}

// The page's geometry: its frame and plot box, the level shown over the
// box's width, and the window's 1200-twip analog band carried to paper
// with the picture's height as 3/4 of the page's, the rows' base lines
// spaced under it.
struct GeometriaDigital {
    CajaPagina Caja;
    std::int32_t Primera{1};
    std::int32_t Ultima{1};
    std::int32_t Origen{1};
    bool Ampliada{false};
    double EscalaX{0.0}; // page twips per sample
    double Factor{0.0};  // page twips per window twip
    double CeroAnalogico{0.0};
    double FinBanda{0.0};
    double Paso{0.0}; // between the rows' base lines
    std::int32_t Filas{0};

    [[nodiscard]] double X(std::int32_t s) const { return (s - Origen) * EscalaX + Caja.Izquierda; }
    [[nodiscard]] double Base(std::int32_t k) const { return FinBanda + k * Paso; }
};

GeometriaDigital Geometria(const Printer& p, const DatosPaginaDigital& d, std::int32_t n)
{
    GeometriaDigital g;
    g.Caja = CajaDePagina(p);
    g.Primera = d.Nivel.Primera;
    g.Ultima = d.Nivel.Ultima;
    g.Origen = d.Nivel.Origen;
    if (g.Ultima == g.Primera || d.AltoPicture == 0.0)
        throw VbError(vberr::DivisionByZero);
    if (g.Origen < 1 || g.Ultima > n || g.Origen > g.Ultima)
        throw VbError(vberr::SubscriptOutOfRange);
    const CajaPagina& c = g.Caja;
    g.EscalaX = (c.Derecha - c.Izquierda) / (static_cast<double>(g.Ultima) - g.Primera);
    g.Ampliada = g.Ultima < n - 1 || g.Primera >= 2;
    g.Factor = 0.75 * c.Alto / d.AltoPicture;
    g.CeroAnalogico = c.Arriba + digital::YCeroAnalogico * g.Factor;
    g.FinBanda = c.Arriba + digital::AltoBandaAnalogica * g.Factor;
    g.Filas = static_cast<std::int32_t>(d.Filas.size());
    g.Paso = (c.Abajo - c.Arriba - digital::AltoBandaAnalogica * g.Factor) / (g.Filas + 1);
    return g;
}

// The header: the view's title by mode and the record's data file.
void Cabecera(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaDigital& d, const CajaPagina& c)
{
    const double fin = c.Marco.Derecha - textos.Blanco() / 2;
    (void)textos.ImprimirNombre(
        TextosIdioma(kTextoTitulo).toUpper() + QStringLiteral("__") +
            TextosIdioma(d.ModoDigital == 1 ? kTextoGrupo : kTextoComposicion).toUpper(),
        c.Izquierda, c.Marco.Arriba + m.Alto(QString()), fin);
    (void)textos.ImprimirNombre(Registro().RutaDat, c.Izquierda, textos.Impresora().CurrentY, fin, 0,
                                QStringLiteral("Fichero origen : "));
}

// The digital rows' names, standing on their base lines as on the screen,
// whatever the rows' pitch (in a smaller font where the rows are closer
// than its lines), each ending left of the box and giving way against the
// other rows' names; on two lines where the pitch has room for them. A row
// whose name no cut on its lines tells apart goes by its key "(n)" (n its
// place down the page, the analog band first), its whole name kept for the
// page's key.
void NombresFilas(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaDigital& d,
                  const GeometriaDigital& g, ClavePagina& clave)
{
    QStringList junto;
    for (const FilaDigitalVista& fila : d.Filas)
        junto.append(fila.Nombre);
    TamanoFuente fuente(textos.Impresora());
    if (textos.Linea() > g.Paso)
        fuente.Escala(std::max(0.6, g.Paso / textos.Linea()));
    const int lineas = g.Paso >= 2.5 * textos.Linea() ? 2 : 1;
    const double xNombre = g.Caja.Marco.Izquierda + m.Ancho(QStringLiteral("AA"));
    const double finNombre = g.Caja.Izquierda - m.Ancho(QStringLiteral(" "));
    for (std::int32_t k = 1; k <= g.Filas; ++k) {
        const FilaDigitalVista& fila = d.Filas[static_cast<std::size_t>(k - 1)];
        // Its lines, broken once, stand up from its base line.
        const std::int32_t n = k + 1;
        const RotuloImpreso rotulo =
            textos.RotuloEnLineas(fila.Nombre, finNombre - xNombre, lineas, {}, junto, ClaveLeyenda(n));
        if (rotulo.Forma == FormaRotulo::Clave)
            clave.Anotar(n, fila.Nombre);
        const QStringList& t = rotulo.Lineas;
        const double alto = std::max(m.Alto(fila.Nombre), textos.Linea());
        textos.ImprimirLineas(t, xNombre,
                              g.Base(k) - alto - static_cast<double>(t.size() - 1) * textos.Linea());
    }
}

// The group's name block, in group mode: below the band's zero line, or as
// near above it as it is clear of the names and the channel's.
void BloqueGrupo(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaDigital& d,
                 const GeometriaDigital& g)
{
    if (!d.Grupo || d.ModoDigital != 1)
        return;
    const MarcoPagina& f = g.Caja.Marco;
    const QString a = QStringLiteral("A");
    const QString titulo = TextosIdioma(kTextoNombreGrupo);
    const double limite = g.Caja.Izquierda - m.Ancho(QStringLiteral(" "));
    const double xGrupo = f.Izquierda + m.Ancho(a);
    const auto recorte = [&](const QString& t, double x, double y) {
        QRectF rr = textos.Rectangulo(t, x, y);
        rr.setRight(std::min(rr.right(), limite));
        return rr;
    };
    const double salto = textos.Linea() + m.Alto(a);
    // Half a blank right of the frame's line, which it would touch.
    const double xTitulo = f.Izquierda + m.Ancho(QStringLiteral(" ")) / 2;
    const auto libre = [&](double y) {
        return textos.Libre(recorte(titulo, xTitulo, y)) &&
               textos.Libre(recorte(d.GrupoElegido, xGrupo, y + salto));
    };
    double y = g.CeroAnalogico + m.Alto(a);
    if (!libre(y)) {
        for (double arribaBloque = y - textos.Linea(); arribaBloque >= f.Arriba;
             arribaBloque -= textos.Linea()) {
            if (libre(arribaBloque)) {
                y = arribaBloque;
                break;
            }
        }
    }
    (void)textos.ImprimirNombre(titulo, xTitulo, y, limite);
    (void)textos.ImprimirNombre(d.GrupoElegido, xGrupo, y + salto, limite, 0, {}, {}, d.Grupos);
    // An extreme's value under the group's name would read as the group's.
    textos.ReservarColumna(QRectF(QPointF(f.Izquierda, y - textos.Linea()),
                                  QPointF(g.Caja.Izquierda, y + salto + 2 * textos.Linea())));
}

// The analog channel's trace over its band and its extremes over the whole
// record, marked once each where the level reaches them. Returns, for each
// extreme whose value found no place by its line, that value as the
// read-outs read it ("max: value").
std::vector<QString> CanalAnalogicoImpreso(TextosPagina& textos, const MedidaTexto& m,
                                           const digital::CanalAnalogico& canal, const GeometriaDigital& g,
                                           std::uint32_t verde)
{
    Printer& p = textos.Impresora();
    const RecordModel& r = Registro();
    const QString blanco = QStringLiteral(" ");
    const double izq = g.Caja.Izquierda;
    const std::span<const float> columna = r.Valores.Column(canal.Columna);
    const TracePyramid* tablas = TablaValores(r, canal.Columna);
    const digital::Tramo tramo{g.Origen, g.Ultima, g.EscalaX, p.TwipsPerPixelX(), p.TwipsPerPixelY(), izq};
    const double escalaY = digital::EscalaVertical(columna, tramo, tablas) * g.Factor;
    p.DrawWidth = 2;
    TrazarEnImpresora(p, TramoColumna(r, canal.Columna, g.Origen, g.Ultima),
                      GeometriaImpresora(p, izq, g.EscalaX, g.CeroAnalogico, escalaY), verde, std::nullopt,
                      TablasTramo(r, canal.Columna, g.Origen));
    ExtremosCanal extremos;
    ExtremosMuestras(columna, tablas, extremos.Minimo, extremos.Maximo);
    const ExtremosAlcanzados alcanzados =
        BuscarExtremos(TramoColumna(r, canal.Columna, g.Origen + 1, g.Ultima), g.Origen + 1, extremos.Maximo,
                       extremos.Minimo, TablasTramo(r, canal.Columna, g.Origen + 1));
    // The band's scale keeps every sample of the level in it, its edges
    // included: a marker is never left out for its height.
    const double sinLimite = std::numeric_limits<double>::max();
    std::vector<MarcadorPagina> marcadores;
    std::vector<QString> enColumna; // each marker's value as the read-outs would read it
    if (alcanzados.UltimoMinimo > 0) {
        marcadores.push_back({g.CeroAnalogico - extremos.Minimo * escalaY,
                              Format(extremos.Minimo, "0.000") + blanco + canal.Unidad, verde});
        enColumna.push_back(QStringLiteral("min: ") + marcadores.back().Etiqueta);
    }
    if (alcanzados.UltimoMaximo > 0) {
        marcadores.push_back({g.CeroAnalogico - extremos.Maximo * escalaY,
                              Format(extremos.Maximo, "0.000") + blanco + canal.Unidad, verde});
        enColumna.push_back(QStringLiteral("max: ") + marcadores.back().Etiqueta);
    }
    std::vector<QString> debajo;
    for (const std::size_t i :
         MarcadoresExtremos(textos, m, marcadores, izq, g.Caja.Derecha, -sinLimite, sinLimite))
        debajo.push_back(enColumna[i]);
    return debajo;
}

// Read-outs under the plot, left of the time scale: the time labels and the
// cursors' labels give way to them. The first, on the box's foot, stays in
// the margin left of the box (under it, it would meet the time scale's
// ticks). Their captions and numbers print whole, in one size in which the
// first fits its margin. The extremes' values `debajo` follow under them
// in the channel's colour; the blanks between the lines close up where the
// frame's foot would not hold them all.
void Lecturas(TextosPagina& textos, const MedidaTexto& m, const DatosPaginaDigital& d, const CajaPagina& c,
              const std::vector<QString>& debajo, std::uint32_t verde)
{
    Printer& p = textos.Impresora();
    const MarcoPagina& f = c.Marco;
    const double xLectura = f.Izquierda + m.Ancho(QStringLiteral("AA"));
    const double finPrimera = c.Izquierda - m.Ancho(QStringLiteral(" "));
    const double finOtras = f.Derecha - textos.Blanco() / 2;
    const std::pair<QString, QString> lecturas[3] = {
        {TextosIdioma(kTextoCursor1), QString::number(d.Cursor1)},
        {TextosIdioma(kTextoCursor2), QString::number(d.Cursor2)},
        {TextosIdioma(kTextoTiempo), d.TextoTiempo}};
    std::vector<std::pair<QString, double>> anchos = {
        {lecturas[0].first + lecturas[0].second, finPrimera - xLectura},
        {lecturas[1].first + lecturas[1].second, finOtras - xLectura},
        {lecturas[2].first + lecturas[2].second, finOtras - xLectura}};
    for (const QString& t : debajo)
        anchos.emplace_back(t, finPrimera - xLectura);
    TamanoFuente fuente(p);
    double escala = EscalaQueCabe(p, anchos);
    fuente.Escala(escala);
    double hueco = m.Alto(QStringLiteral("A"));
    if (!debajo.empty()) {
        // Half a blank off the frame's foot.
        const double pie = f.Abajo - textos.Blanco() / 2;
        const auto lineas = static_cast<double>(3 + debajo.size());
        hueco = std::min(hueco, std::max(0.0, (pie - c.Abajo - lineas * textos.Linea()) / (lineas - 1)));
        for (int vuelta = 0; vuelta < 40 && c.Abajo + lineas * textos.Linea() > pie; ++vuelta) {
            escala *= 0.97;
            fuente.Escala(escala);
        }
    }
    p.CurrentY = c.Abajo;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            p.CurrentY += hueco;
        (void)textos.ImprimirNombre(lecturas[i].first, xLectura, p.CurrentY, i == 0 ? finPrimera : finOtras,
                                    0, {}, lecturas[i].second);
    }
    for (const QString& t : debajo) {
        const double y = p.CurrentY + hueco;
        (void)textos.ImprimirNombre(t, xLectura, y, finPrimera, verde);
        p.CurrentY = y + textos.Linea();
    }
    // No label of the analog channel's axis (its zero, an extreme) stands
    // among them, where it would be read as one of them.
    textos.ReservarColumna(QRectF(QPointF(f.Izquierda, c.Abajo - textos.Linea()),
                                  QPointF(c.Izquierda, p.CurrentY + textos.Linea())));
}

} // namespace

void PaginaDigital(Printer& p, const DatosPaginaDigital& d, const MedidaTexto& m)
{
    const RecordModel& r = Registro();
    const std::int32_t n = r.NumMuestras();
    // What the page draws, read before anything is: a record closed or
    // replaced under the view fails here.
    const digital::CanalAnalogico canal = digital::LeerCanalAnalogico(d.FilaAnalogica);
    for (const FilaDigitalVista& f : d.Filas) {
        if (f.Canal < 1 || f.Canal > r.EstadosDigitales.Cols() || r.EstadosDigitales.Rows() != n)
            throw VbError(vberr::SubscriptOutOfRange);
    }
    const QString blanco = QStringLiteral(" ");

    // Frames and header.
    FuenteDeMedida(p, m);
    const CajaPagina caja = CajaDePagina(p);
    const auto& [w, h, f, izq, der, arriba, abajo] = caja;
    TextosPagina textos(p, f, QRectF(QPointF(izq, arriba), QPointF(der, abajo)));
    p.DrawStyle = 0;
    p.DrawWidth = 1;
    RectanguloImpresora(p, f.Izquierda, f.Arriba, f.Derecha, f.Abajo);
    RectanguloImpresora(p, izq, arriba, der, abajo);
    Cabecera(textos, m, d, caja);
    const GeometriaDigital g = Geometria(p, d, n);

    // The margin left of the band and the rows: the analog channel's name
    // and zero left of the band's zero line (told from the record's other
    // channels: the page names one of them; else by its key, the first),
    // the rows' names, the group's.
    const std::uint32_t verde = ColorImpresora(p, kVerdeImpresora);
    ClavePagina clave;
    if (EtiquetaConNombre(textos, canal.Nombre, QStringLiteral("    "), QStringLiteral("0") + canal.Unidad,
                          izq - m.Ancho(blanco), g.CeroAnalogico, verde, RotulosAnalogicos(),
                          ClaveLeyenda(1)) == FormaRotulo::Clave)
        clave.Anotar(1, canal.Nombre);
    NombresFilas(textos, m, d, g, clave);
    BloqueGrupo(textos, m, d, g);

    // The analog trace and its extremes, then the read-outs with the
    // extremes' values that had no place by their lines.
    Lecturas(textos, m, d, caja, CanalAnalogicoImpreso(textos, m, canal, g, verde), verde);

    // Cursors, their labels under the time labels when there are.
    const std::int32_t m50 = g.Ampliada ? 0 : MuestrasPor50ms();
    const double bajoEscala = m50 > 0 ? FilaEtiquetasTiempo(m, abajo) + textos.Linea() : 0.0;
    const double finCursor2 =
        CursoresImpresos(textos, m,
                         {g.X(d.Cursor1), ColorImpresora(p, kAmarilloImpresora), QStringLiteral("AAAA"),
                          m.Ancho(blanco), QStringLiteral("Cursor 1")},
                         {g.X(d.Cursor2), ColorImpresora(p, kCianImpresora), QStringLiteral("AAA"), 0.0,
                          QStringLiteral("Cursor 2")},
                         arriba, abajo, bajoEscala);

    // Zero line of the band and the rows' base lines, in the cursors' solid
    // pen.
    p.Line(izq, g.CeroAnalogico, der, g.CeroAnalogico, 0u);
    for (std::int32_t k = 1; k <= g.Filas; ++k)
        p.Line(izq, g.Base(k), der, g.Base(k), 0u);

    // The digital rows' step boxes: a box per state 1 (merged per device
    // column where the samples are closer than the printer's dots).
    const digital::Tramo tramo{g.Origen, g.Ultima, g.EscalaX, p.TwipsPerPixelX(), p.TwipsPerPixelY(), izq};
    const std::uint32_t azul = ColorImpresora(p, kAzulImpresora);
    p.DrawWidth = 1;
    p.DrawStyle = 0;
    for (std::int32_t k = 1; k <= g.Filas; ++k) {
        const FilaDigitalVista& fila = d.Filas[static_cast<std::size_t>(k - 1)];
        CajasEnImpresora(
            p,
            digital::CajasEstados(r.EstadosDigitales.Column(fila.Canal), tramo, TablaEstados(r, fila.Canal)),
            g.Base(k), tramo, azul);
    }

    // The 50 ms scale, on the whole record only, kept inside the box.
    std::optional<double> filaEscala;
    if (m50 > 0) {
        EscalaTiempo escala{
            izq, arriba, abajo, g.EscalaX * m50, (der - izq) / 23.0, CLng(static_cast<double>(n) / m50),
            true};
        escala.Derecha = der;
        filaEscala = DibujarEscalaTiempo(textos, m, escala);
    }

    // Unit of the time axis, date; then the key of the channels that went
    // by theirs, under the plot.
    UnidadMs(textos, m, f.Derecha, filaEscala.value_or(finCursor2));
    textos.Tomar(ImprimirFecha(p, f, m));
    (void)clave.Imprimir(textos, izq, abajo, f.Derecha - textos.Blanco() / 2);
}

} // namespace vesdra
