#pragma once
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/name_elide.h"
#include "shell/impresion.h"
#include "shell/pagina_textos.h"

namespace vesdra {

class Printer;
struct RecordModel;

// Pieces the pages of the trace views (waveform, stacked, composition and
// digital) share: the plot box, the cursors, the extreme markers, the header
// and the 50 ms time scale. Positions are page twips; text offsets use the
// window's own font (MedidaTexto).

// The page frame and the plot box from 0.15 to 0.92 of the width and from
// 0.05 of the width (not the height) down to 0.82 of the height.
struct CajaPagina {
    double Ancho{0.0};
    double Alto{0.0};
    MarcoPagina Marco{};
    double Izquierda{0.0};
    double Derecha{0.0};
    double Arriba{0.0};
    double Abajo{0.0};
};
[[nodiscard]] CajaPagina CajaDePagina(const Printer& p);

// The captions (NombreCanal) of every row of TablaCanales: what a page or
// a view that captions one or a few of the record's channels must tell each
// from. A caption is told from the others' captions, not from its own
// channel's name, which it need not be told from.
[[nodiscard]] QStringList RotulosAnalogicos();
// The same with the channels' names (NombreCanalId).
[[nodiscard]] QStringList NombresAnalogicos();

// Nearest whole number, halves to even; 32-bit as every rounded page value.
[[nodiscard]] double Cerca(double x);

// A channel row's column of Valores (ColumnaAnalogica), checked against the
// record as it is now (the close command may have emptied it under the open
// view): the subscript error also when the table has no unit column.
[[nodiscard]] std::int32_t ColumnaConUnidad(std::int32_t fila);
// The same, with the column there in Valores.
[[nodiscard]] std::int32_t ColumnaFila(std::int32_t fila);
// One sample of a column; the subscript error outside the record.
[[nodiscard]] float ValorMuestra(const RecordModel& r, std::int32_t muestra, std::int32_t c);
// Samples primera..ultima (1-based) of a column; empty when ultima is
// before primera, the subscript error when the range leaves the record.
[[nodiscard]] std::span<const float> TramoColumna(const RecordModel& r, std::int32_t c, std::int32_t primera,
                                                  std::int32_t ultima);

// Which extremes of a channel the samples reach, and the last sample that
// reaches each (0: none). A marker is drawn once per extreme reached, not
// once per sample that reaches it. A channel whose extremes are one value
// (a constant) has that one extreme, a maximum when it is 0 or above, a
// minimum below 0. With the column's block tables (TablasTramo of the same
// stretch) only blocks that hold an extreme are read.
struct ExtremosAlcanzados {
    std::int64_t UltimoMaximo{0};
    std::int64_t UltimoMinimo{0};
};
[[nodiscard]] ExtremosAlcanzados BuscarExtremos(std::span<const float> tramo, std::int32_t primera,
                                                float maximo, float minimo,
                                                const EnvelopeTables& tablas = {});

// A cursor of a trace page: its x, its colour, the length of its tick
// below the plot (measured as the window's width of that text), the gap
// between the tick and its label, and the label.
struct CursorPagina {
    double X{0.0};
    std::uint32_t Color{0};
    QString LargoTick;
    double Hueco{0.0};
    QString Etiqueta;
};

// The two cursors: each a dashed line across the plot and a solid tick below
// it in its colour; then each one's label under its tick (no higher than
// `filaMinima`), kept off both ticks. A label that would leave the frame is
// drawn back inside it; one that would cover an earlier text or line goes
// down a line at a time. Returns the lower end of cursor 2's tick.
double CursoresImpresos(TextosPagina& textos, const MedidaTexto& m, const CursorPagina& c1,
                        const CursorPagina& c2, double arriba, double abajo, double filaMinima = 0.0);

// A legend's stroke from `desde` to `hasta` (in the entry's colour, after
// its name, which ends at `finNombre`). It starts no nearer than `hueco` to
// the name's end; one that would pass `limite` ends there instead, as long
// as it was, as far as the name leaves room.
struct TrazoLeyenda {
    double Desde;
    double Hasta;
};
[[nodiscard]] TrazoLeyenda TrazoAntesDe(double desde, double hasta, double limite, double finNombre,
                                        double hueco);

// An extreme's marker: a dotted line from just left of the plot to its
// right side at height Y, and the value with its unit left of the plot.
struct MarcadorPagina {
    double Y{0.0};
    QString Etiqueta;
    std::uint32_t Color{0};
};
// Draws the markers whose height lies inside the plot (strictly): first all
// their lines, then each one's value (EtiquetaDeLinea, kept off the other
// markers' lines) in the order given; without `conValores` the lines alone
// (the values printed elsewhere). Leaves the pen at width 1, solid. Returns
// the markers (by index) drawn whose value found no place by the plot.
std::vector<std::size_t> MarcadoresExtremos(TextosPagina& textos, const MedidaTexto& m,
                                            const std::vector<MarcadorPagina>& marcadores, double izquierda,
                                            double derecha, double arriba, double abajo,
                                            bool conValores = true);
// The markers' values alone, as MarcadoresExtremos prints them after their
// lines (drawn before: a text printed between keeps off them).
std::vector<std::size_t> ValoresDeMarcadores(TextosPagina& textos, const MedidaTexto& m,
                                             const std::vector<MarcadorPagina>& marcadores, double izquierda,
                                             double arriba, double abajo);
// Whether a marker at height y is drawn: strictly inside the plot.
[[nodiscard]] inline bool MarcadorDentro(double y, double arriba, double abajo)
{
    return y > arriba && y < abajo;
}

// The page's title (language text `titulo`, upper case) at x one text
// height below `arriba`, and the record's data-file path (text 265) on the
// line below, cut in the middle where it would pass the frame's right side.
void Encabezado(TextosPagina& textos, const MedidaTexto& m, double x, double arriba, std::int32_t titulo);

// The 50 ms time scale of a page showing the whole record.
struct EscalaTiempo {
    double Izquierda{0.0}; // box left: time 0
    double Arriba{0.0};
    double Abajo{0.0};
    double Paso{0.0};       // page distance of 50 ms
    double Columna{0.0};    // the density unit: a 23rd of the box width
    std::int32_t Marcas{0}; // 50 ms steps in the record
    // The stacked, composition and digital pages measure a label by its
    // digits and draw the half-step lines from 2 units apart and the
    // fifth-step lines from 5 (both when both hold); the waveform page
    // measures the printed number with its sign blank and draws either the
    // fifths or the halves.
    bool Apilada{false};
    // Lines, ticks and labels whose place lies right of this are left out
    // (the box's right side: a 50 ms step past the record's last sample);
    // none: only the sheet's edge limits them.
    std::optional<double> Derecha{};
};

// Draws the time scale: per step a dotted line across the box, a tick
// below it and, when the ticks are far enough apart, its label ("100" on
// the second 50 ms tick always); finer dotted lines where 50 ms is wide.
// The step is 50 ms while no more than kLineasTiempo lines cross the box;
// on a longer record it is k x 50 ms with k the first of 1, 2, 5, 10, 20,
// 50, ... that keeps them so, and the lines are labelled with their time
// in ms. Labels stand on every j-th line, j of the same steps, so that the
// widest fits between two with a blank to spare. Each line stands where
// its time falls (no rounding carried from one line to the next), a line
// in the device column of the one before adds nothing and is left out,
// and nothing is drawn past the sheet. A label that would cover another
// text is left out. Returns the row of the labels, or nothing when there
// was no tick.
inline constexpr std::int32_t kLineasTiempo = 40;
std::optional<double> DibujarEscalaTiempo(TextosPagina& textos, const MedidaTexto& m, const EscalaTiempo& e);
// The next of 1, 2, 5, 10, 20, 50, ... after n (one of them).
[[nodiscard]] std::int64_t SiguienteEscalon(std::int64_t n);
// The step of the time scale in 50 ms ticks for a record of `marcas` of
// them: 1 up to kLineasTiempo ticks, else 2, 5, 10, 20, 50, ...
[[nodiscard]] std::int32_t PasoEscalaTiempo(std::int32_t marcas);
// The row of the time labels under a box whose foot is `abajo`.
[[nodiscard]] double FilaEtiquetasTiempo(const MedidaTexto& m, double abajo);

// The time axis' unit: "  ms" ending (with a blank) at `derecha` on the
// row `fila`, or lower where a time label or a cursor's takes it; leaves
// the pen solid.
void UnidadMs(TextosPagina& textos, const MedidaTexto& m, double derecha, double fila);

// The foot of the stacked and composition pages: "  ms" ending at the
// frame's right side on the row `filaMs` (the time labels', or the cursor-2
// label's), the time between the cursors (text 264) on the frame's foot
// and the date.
void PieConTiempo(TextosPagina& textos, const MedidaTexto& m, double filaMs, const QString& tiempo);

// Samples per 50 ms at the record's rate; 0 when there is no time scale to
// draw (a rate under 10 per second, or none).
[[nodiscard]] std::int32_t MuestrasPor50ms();

} // namespace vesdra
