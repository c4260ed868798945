#pragma once
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/name_elide.h"
#include "shell/impresion.h"

namespace vesdra {

class Printer;

// The layout of a printed page's texts: where each text may stand (inside
// the frame, off the plot box, clear of every earlier text and line and of
// the stretches the read-outs' columns reserve), the column of lines down
// the left margin, the one label a page gives a channel, and the labels of
// lines of the plot (an extreme's value, a zero). Positions are page twips;
// widths are the printer's, in its font of the moment.

// How a page names a channel where its name stands: whole (on one line or
// broken between words over the lines it has); cut once, its start or its
// end kept whole and the other end shown as "…", where that cut reads as
// no other channel beside it (nor as one whose name differs only in an
// accent); else by its key "(n)", the page printing the whole name once in
// its key. Never cut at both ends or in the middle.
enum class FormaRotulo { Entero, Corte, Clave };
struct RotuloImpreso {
    FormaRotulo Forma{FormaRotulo::Entero};
    // As printed, one under the other: `despues` whole at the end of the
    // last; the key with `despues` after it on one line.
    QStringList Lineas;
    // False only where the page gave no key and every cut that fits reads
    // as another channel too (or no cut fits at all): the cut printed then
    // is the longest, tied to its channel by nothing.
    bool Distinto{true};
};

// The label of `nombre` in up to `lineas` lines `ancho` wide, beside the
// names `junto` (the channel itself and empty names among them ignored),
// `despues` whole after it: the whole name where it fits; else the longest
// cut that keeps its start or its end whole and reads as none of `junto`
// (the longer of the two, its end where they keep as much); else `clave`
// where the page has one (non-empty). A cut keeps a few characters at the
// least; with no room for them, the name is left out (`despues` alone).
[[nodiscard]] RotuloImpreso ElegirRotulo(const QString& nombre, const QStringList& junto, double ancho,
                                         int lineas, const TextAdvance& medida, const QString& clave = {},
                                         const QString& despues = {});

// The printer's font size scaled for its span (of the size it found) and
// put back when the span ends, however it ends.
class TamanoFuente
{
public:
    explicit TamanoFuente(Printer& p);
    ~TamanoFuente();
    TamanoFuente(const TamanoFuente&) = delete;
    TamanoFuente& operator=(const TamanoFuente&) = delete;
    void Escala(double e);

private:
    Printer& p_;
    double tamano_;
};

// The texts of one page as the printer prints them. Each text printed
// through it keeps what it covers (in the printer's font at the time, its
// blanks at either end left out, one printer line high), and each line drawn
// through it the band its pen covers, so that a later text can be kept off
// every earlier text and line, inside the page frame and out of the plot
// box: where a text's own place is taken, the page moves it or leaves out
// the text of less weight. Texts on one row stand at least a blank apart.
// A text is never shrunk on its own: a kind of text takes one size on a
// page, and a name gives way (cut once, ElegirRotulo) before a value does.
class TextosPagina
{
public:
    // No plot box: only the frame and the other texts limit a text.
    TextosPagina(Printer& p, const MarcoPagina& marco, std::optional<QRectF> caja = std::nullopt);

    [[nodiscard]] Printer& Impresora() const { return p_; }
    [[nodiscard]] const MarcoPagina& Marco() const { return marco_; }
    // One printer line in the font now.
    [[nodiscard]] double Linea() const;
    // One blank in the printer's font now: the least room between two texts
    // on one row.
    [[nodiscard]] double Blanco() const;
    // What t covers printed at (x, y) in the printer's font now.
    [[nodiscard]] QRectF Rectangulo(const QString& t, double x, double y) const;
    // The x at which t, meant to start at x left of the box, ends half a
    // blank short of it where the printer's font would carry it in; x
    // where it does not.
    [[nodiscard]] double FueraDeCaja(const QString& t, double x, double y) const;
    // Inside the frame, off the box, crossed by no line drawn through the
    // page, and a blank (or `holgura`, the larger) off every text taken on
    // its rows.
    [[nodiscard]] bool Libre(const QRectF& r, double holgura = 0.0) const;
    // Keeps a place for a text printed later.
    void Tomar(const QRectF& r);
    // Whether the row from y holds no text that starts left of x: a value
    // printed at x there would read as part of it.
    [[nodiscard]] bool NadaAntes(double x, double y) const;
    // Whether a caption that ends in ":" (a name whose value follows on the
    // next line) stands left of x on the row from y: a value printed at x
    // there would be read as its value.
    [[nodiscard]] bool RotuloAntes(double x, double y) const;
    // A stretch of the page that a column of read-outs (or a caption with
    // its name) takes: a label of the plot's axis (a zero, a grid step, an
    // extreme) keeps out of it, where it would be read as one of them.
    // Each call adds one.
    void ReservarColumna(const QRectF& r);
    // Whether r stands clear of every stretch reserved so.
    [[nodiscard]] bool FueraDeColumna(const QRectF& r) const;

    // A line in the current pen (black unless a colour is given), kept clear
    // of every text printed after it.
    void DibujarLinea(double x1, double y1, double x2, double y2,
                      std::optional<std::uint32_t> color = std::nullopt);
    // Keeps clear of later texts a line drawn otherwise, its pen `grosor`
    // twips wide.
    void TomarLinea(const QLineF& l, double grosor);

    // Where a text starting at x on the row y should end at the latest: at
    // `derecha`, or a blank short of the first text (or line) taken right of
    // x on that row.
    [[nodiscard]] double FinLibre(double x, double y, double derecha) const;
    // Where a text ending at `derecha` on the row y may start at the
    // earliest: a blank right of what stands left of it on that row, and no
    // further left than `izquierda`; none when `derecha` itself is taken.
    [[nodiscard]] std::optional<double> InicioLibre(double izquierda, double derecha, double y) const;

    // Prints t at (x, y) in `color` (the fore colour black again after it)
    // and takes its place, whatever it covers: the texts of most weight.
    void Imprimir(const QString& t, double x, double y, std::uint32_t color = 0);
    // The same only where t is free at (x, y), with `holgura` more at
    // either side; false: nothing printed.
    bool ImprimirSiLibre(const QString& t, double x, double y, std::uint32_t color = 0, double holgura = 0.0);
    // Lines printed as Imprimir prints, one under the other from (x, y)
    // down, a printer line apart.
    void ImprimirLineas(const QStringList& lineas, double x, double y, std::uint32_t color = 0);
    // A name from (x, y), ending by `derecha`: whole when it fits, else
    // cut once (ElegirRotulo) against the names `junto` shown beside it on
    // the page; `antes` and `despues` go whole at either side of it. Returns
    // the text printed.
    QString ImprimirNombre(const QString& nombre, double x, double y, double derecha, std::uint32_t color = 0,
                           const QString& antes = {}, const QString& despues = {},
                           const QStringList& junto = {});
    // The text ImprimirNombre prints in the font now.
    [[nodiscard]] QString NombreQueCabe(const QString& nombre, double ancho, const QString& antes = {},
                                        const QString& despues = {}, const QStringList& junto = {}) const;
    // The same over up to `lineas` printer lines from (x, y) down, the name
    // broken between words (ElegirRotulo), `despues` whole at the end of
    // its last line: one line where it fits on one. The lines printed.
    QStringList ImprimirNombreEnLineas(const QString& nombre, double x, double y, double derecha, int lineas,
                                       std::uint32_t color = 0, const QString& despues = {},
                                       const QStringList& junto = {});
    // The lines ImprimirNombreEnLineas prints in the font now.
    [[nodiscard]] QStringList NombreEnLineas(const QString& nombre, double ancho, int lineas,
                                             const QString& despues = {},
                                             const QStringList& junto = {}) const;
    // The label ElegirRotulo gives the name in up to `lineas` lines `ancho`
    // wide in the font now: with a key, the key where no cut reads apart.
    [[nodiscard]] RotuloImpreso RotuloEnLineas(const QString& nombre, double ancho, int lineas,
                                               const QString& despues = {}, const QStringList& junto = {},
                                               const QString& clave = {}) const;
    // The first height from y down (by small steps) at which a text from x,
    // `ancho` wide, is free; none before the frame's foot.
    [[nodiscard]] std::optional<double> FilaDesde(double x, double y, double ancho) const;
    // The same, or y itself where no height is free: a text printed there
    // then overprints what stands on it. Only where a text must be printed
    // at any cost.
    [[nodiscard]] double FilaDesdeOEncima(double x, double y, double ancho) const;
    // The first row from y down, by printer lines, at which t at x is free
    // (with `holgura` more at either side) and ends inside the frame; none
    // before the frame's foot.
    [[nodiscard]] std::optional<double> FilaLibre(const QString& t, double x, double y,
                                                  double holgura = 0.0) const;

private:
    struct LineaTomada {
        QLineF Linea;
        double Grosor;
    };
    // What stands on the row from y, one printer line high: the texts taken
    // and the stretches of the lines that run through it.
    [[nodiscard]] std::vector<QRectF> EnFila(double y) const;

    Printer& p_;
    MarcoPagina marco_;
    std::optional<QRectF> caja_;
    std::vector<QRectF> tomados_;
    std::vector<QRectF> rotulos_;  // the texts taken that end in ":"
    std::vector<QRectF> columnas_; // what the read-outs' columns take
    std::vector<LineaTomada> lineas_;
};

// A column of lines down the page's left margin, laid out from the row Y
// down: each line on the first row from there at which its least text is
// free, ending by `limite` or a blank short of what its row holds, and the
// next row a printer line below it. It prints its lines, or only finds
// where they would go (to find the size in which the column fits the frame).
class ColumnaPagina
{
public:
    ColumnaPagina(TextosPagina& textos, double y, double limite, bool imprimir);

    double Y; // the row of the next line
    // How the last name laid out on lines (NombreEnLineas) is labelled.
    FormaRotulo Forma{FormaRotulo::Entero};
    // The names shown beside the column's names on the page: each name of
    // it gives way against them (ElegirRotulo).
    QStringList Junto;
    // Whether a value line's key stands for its name only where not even
    // the caption on two lines reads as its channel alone (a page that
    // keys its channels one by one, in a key of its own, ClavePagina);
    // else before any caption (a page whose bands all go by their keys).
    bool ClaveAlFinal{false};

    // Y moved to the first row from it down at which nothing stands from x
    // up to the column's limit: what stood right of a line of the column
    // (an extreme's value, a band's label) would read as part of it. Where
    // no row before the frame's foot is free, Y stays and the column's line
    // overprints what stands there (FilaDesdeOEncima): a read-out is never
    // left out.
    void Fila(double x);
    // A name at x on the row Y ending by `derecha` (or a blank short of what
    // the row holds), cut once where need be, and `despues` whole
    // after it; Y a line lower. The text printed (none when only finding).
    QString Escribir(const QString& nombre, double x, double derecha, const QString& despues = {});
    // A caption and what follows it, on the first free row; a caption alone
    // too long for a line on two, broken between words.
    void Entrada(const QString& t, double x, const QString& despues = {});
    // A value line tied to one channel, on the first free row: the least
    // of the name that reads as none of the names Junto holds (the name
    // rule, to the room the row leaves), `despues` whole after it. Where no
    // such cut has room, `clave` (the channel's key in the page's legend;
    // none where the page has none) stands before it, with such a cut where
    // one still has room, else before `despues` alone; without a key (or,
    // ClaveAlFinal, before it) the name is a caption on up to two lines
    // (ending in what precedes the value in `despues`) and the value stands
    // alone under it, the key alone standing for it where that caption too
    // reads as another channel. Never a cut that reads as another
    // channel's where a key could stand for it. Returns whether the key
    // stands for the name.
    // With `suyo` (the channel's one label on the page, RotuloDeLecturas)
    // the line is that label and `despues` wherever its row has room for
    // them, so that every line of the channel names it alike.
    bool Lectura(const QString& nombre, double x, const QString& despues, const QString& clave = {},
                 const std::optional<QString>& suyo = std::nullopt);
    // A name on up to `lineas` lines (one where it fits on one), each on
    // the first row from Y with room for it, ending by `derecha` (or a blank
    // short of what its row holds), in `color`; Y a line below the last.
    // With `clave`, that key alone where no cut of the name reads apart
    // (Forma tells). The lines printed (none when only finding).
    QStringList NombreEnLineas(const QString& nombre, double x, double derecha, int lineas,
                               std::uint32_t color = 0, const QString& clave = {});

private:
    TextosPagina& textos_;
    double limite_;
    double linea_;
    bool imprimir_;
};

// Whether `visto`, a name as shown, could be read as one of `junto` other
// than `nombre` (ReadsAs).
[[nodiscard]] bool LeeComoOtro(const QString& visto, const QString& nombre, const QStringList& junto);

// The one label a page gives a channel on every line that carries one of
// its values (`valores`, each whole after it): the longest cut of its name
// (ElegirRotulo) against `junto` that leaves room for the widest of them
// in `sala` (the least room any of those lines has) and reads as no other
// of those channels; none where no cut does.
[[nodiscard]] std::optional<QString> RotuloDeLecturas(const TextosPagina& textos, const QString& nombre,
                                                      double sala, const QStringList& valores,
                                                      const QStringList& junto);

// The key by which a page's legend ties band or channel `n` (1-based) to
// the lines that stand apart from its name: "(n)".
[[nodiscard]] QString ClaveLeyenda(std::int32_t n);

// The shortest text ElegirRotulo shows of `nombre` beside `junto` that
// still reads as none of those names (ReadsAs); the name itself where no
// shorter one does. What a line must have room for, besides its value, to
// tell its channel by: the size of a column of names is chosen for it.
[[nodiscard]] QString NombreQueSeDistingue(const QString& nombre, const QStringList& junto,
                                           const TextAdvance& medida);

// The largest scale, 1 at most, at which each text fits its width in the
// printer's font (each pair: a text and the width it has): the size a kind
// of text takes on a page so that none of its texts needs cutting.
[[nodiscard]] double EscalaQueCabe(Printer& p, const std::vector<std::pair<QString, double>>& textos);

// A label whose top stands on a line at height y (an extreme's value, a
// zero), left of the plot box, in the page's font: at (x, y) where that is
// free, else ending half a blank short of the box (or of `finMaximo`), on
// the line, resting on it, or a line or two lower or higher; a row with no
// text left of it (whose value it would be taken for) before one that has,
// and never right of a caption ending in ":". False: left out, no place
// near its line being free.
bool EtiquetaDeLinea(TextosPagina& textos, const QString& etiqueta, double x, double y,
                     std::uint32_t color = 0, std::optional<double> finMaximo = std::nullopt);

// A label "name + separator + value" ending at `derecha` on the line at
// height y or the nearest rows about it (as EtiquetaDeLinea): the value
// whole, the name cut once to the room the row leaves, and never cut to
// fewer than a few of its characters; a separator of blanks closes
// up to one where no row has room for it all. With `clave`, the key stands
// for the name where no cut of it that a row has room for reads apart.
// How the name is labelled; none: left out.
std::optional<FormaRotulo> EtiquetaConNombre(TextosPagina& textos, const QString& nombre,
                                             const QString& separador, const QString& valor, double derecha,
                                             double y, std::uint32_t color = 0, const QStringList& junto = {},
                                             const QString& clave = {});

// The key of a page that labels a channel by its key "(n)" only where no
// cut of its name reads apart (ElegirRotulo given the key): each such
// channel's whole name, once, on a line of its own, "(n) NAME" (broken
// between words, under its first word, where one line has no room for it).
// It is printed after the rest of the page, in room the page left free.
class ClavePagina
{
public:
    // Channel n, named `nombre`, labelled by its key on the page; once.
    void Anotar(std::int32_t n, const QString& nombre);
    [[nodiscard]] bool Vacia() const { return canales_.empty(); }
    // Its lines from x (or right of what their rows hold there) to
    // `derecha`, each channel's on the first rows from y down that are
    // free for them all, under the one before, two of the page's lines
    // clear of what their rows hold, in the printer's font; where they do
    // not all find room, in the largest smaller size in which they do (a
    // third of it at the least). Nothing is printed over another text:
    // false where not even the smallest size found room for them all (the
    // key left out).
    bool Imprimir(TextosPagina& textos, double x, double y, double derecha) const;

private:
    std::vector<std::pair<std::int32_t, QString>> canales_; // by key
};

} // namespace vesdra
