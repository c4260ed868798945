/*
 * Helpers that test programs call to inspect what the program draws and writes. They grab or
 * render widgets and check pixels, text margins and overlaps. They read and write files, run
 * external PDF tools, fake a full disk with a byte-limited device or a small tmpfs mount, and
 * build long substation names for elision cases. The elision checks share one path: each visible
 * text is compared with its full name through ReadsAs, and each tool tip is read by sending a
 * synthetic help event and then hiding QToolTip's process-wide text, so no check sees the tip left
 * by an earlier one.
 */
#include "common/test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/mount.h>

#include "common/process_state.h"
#include "platform/base/name_elide.h"
#include "platform/base/screen.h"
#include "platform/elided_label.h"
#include "platform/elided_line_edit.h"
#include "platform/mdi_forms.h"
#include "platform/text_box.h"
#include "platform/twips.h"

namespace vesdra::test {

// Takes the pixels from the screen, so the result shows what the window system composed rather
// than what the widget renders; a widget with no native window or no screen gives a null image.
QImage ImagenEnPantalla(const QWidget& ventana)
{
    const QWindow* w = ventana.windowHandle();
    QScreen* pantalla = w ? w->screen() : nullptr;
    if (!pantalla)
        return {};
    return pantalla->grabWindow(w->winId()).toImage();
}

// Only the low 24 bits are compared, so alpha is ignored and `rgb` is given as 0xRRGGBB; for
// example 0xFF0000 counts every pure red pixel.
int PixelesDeColor(const QImage& imagen, unsigned rgb)
{
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            n += (imagen.pixel(x, y) & 0xFFFFFFu) == rgb ? 1 : 0;
    return n;
}

QString DataPath(const QString& relative)
{
    return QString::fromUtf8(VESDRA_TEST_DATA_DIR) + QLatin1Char('/') + relative;
}

QString SamplePath(const QString& name)
{
    return QString::fromUtf8(VESDRA_SAMPLES_DIR) + QLatin1Char('/') + name;
}

// Parent folders are made first, so a failure there shows up as a failed open; true only when
// every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// A missing or unreadable file gives an empty array, just as an empty file does.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Renders a copy of the box much wider than the box itself, left aligned and scrolled to its
// start, so text that overflows the real box still draws and its ink lands past the box's limit.
bool TextoEnteroEnCaja(const QLineEdit& caja)
{
    QLineEdit copia;
    copia.setFont(caja.font());
    copia.setPalette(caja.palette());
    copia.setAutoFillBackground(caja.autoFillBackground());
    copia.setFrame(caja.hasFrame());
    copia.setTextMargins(caja.textMargins());
    copia.setReadOnly(caja.isReadOnly());
    copia.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    copia.resize(caja.width() * 4 + 200, caja.height());
    copia.setText(caja.text());
    copia.setCursorPosition(0);
    const QImage img = copia.grab().toImage();
    const MargenesCaja m = MargenesDe(caja);
    const QColor fondo = caja.palette().color(QPalette::Base);
    // Scanning starts half a margin in on the top and left, and stops 10 pixels short of the right
    // edge, to keep the copy's frame out of the ink search.
    const int arriba = static_cast<int>(m.Vertical / 2);
    int derecha = -1;
    for (int y = arriba; y < img.height() - arriba; ++y) {
        for (int x = static_cast<int>(m.Horizontal / 2); x < img.width() - 10; ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d = std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) +
                          std::abs(c.blue() - fondo.blue());
            // A pixel counts as ink when its summed channel distance from the Base colour exceeds
            // 60, which keeps faint antialiasing out.
            if (d > 60)
                derecha = std::max(derecha, x);
        }
    }
    // Example: a box 100 wide with horizontal margins of 8 gives a limit of 96, so ink at x=96 or
    // further fails the check.
    const double limite = caja.width() - m.Horizontal / 2;
    const MedidorTexto medir = MedidorDeFuente(caja.font());
    const int px = QFontInfo(caja.font()).pixelSize();
    return derecha < limite && medir.Alto(px) <= caja.height() - m.Vertical;
}

// An empty string comes back both when the tool fails to start and when it runs past 30 s; only
// stdout is kept and the exit code is not checked.
QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess proc;
    proc.start(tool, args);
    if (!proc.waitForFinished(30000))
        return {};
    return QString::fromUtf8(proc.readAllStandardOutput());
}

// `-singlefile` makes the output exactly base.png, first page only; if the tool fails, the missing
// file loads as a null image.
QImage RenderPdfPage(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString base = dir.filePath(QStringLiteral("page"));
    (void)RunTool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// `-` sends the text to stdout; NFKC normalization also folds other compatibility forms, not just
// ligatures.
QString PdfText(const QString& pdf, const QStringList& options)
{
    // A ligature the face chose ("\uFB01" for "fi") reads as its letters.
    return RunTool(QStringLiteral("pdftotext"), QStringList(options) << pdf << QStringLiteral("-"))
        .normalized(QString::NormalizationForm_KC);
}

namespace {

// A write-only device that passes bytes on to a real file until a byte budget is spent, then fails
// every write as a full disk would.
class FailingFile final : public QIODevice
{
public:
    FailingFile(const QString& path, qint64 bytes) : file_(path), left_(bytes)
    {
        // If the file cannot be opened, the device itself stays closed, so every write fails from
        // the start.
        if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    void close() override
    {
        file_.close();
        QIODevice::close();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A write larger than what is left is cut short: len 100 with 30 left writes 30 and returns
    // 30, and the next write fails.
    qint64 writeData(const char* data, qint64 len) override
    {
        if (left_ <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = file_.write(data, std::min(len, left_));
        // Clamping at zero keeps a failed file write (-1) from raising the budget.
        left_ -= std::max<qint64>(n, 0);
        return n;
    }

private:
    QFile file_;
    qint64 left_;
};

} // namespace

std::unique_ptr<QIODevice> FileFailingAfter(const QString& path, qint64 bytes)
{
    return std::make_unique<FailingFile>(path, bytes);
}

// Mounts a tmpfs of `kilobytes` KiB over the temporary folder; `mounted_` stays false when the
// folder is invalid or the mount is refused, for example when not running as root.
SmallDisk::SmallDisk(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                                         options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // The destructor body runs before the members are destroyed, so the mount is gone before the
    // temporary folder is removed; MNT_DETACH lets the unmount succeed even while files inside it
    // are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

// Walks over a's size, so callers pass images of the same size, as ControlTapado checks before
// calling it.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int diff = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            diff += a.pixel(x, y) != b.pixel(x, y);
    return diff;
}

// Returns an empty string when the control is fully seen, otherwise the first reason it is not.
// The checks run in order: hidden, empty, outside the client area, overlapped by a visible
// sibling, and finally painted over. The control's geometry is in its parent's coordinates and is
// compared with form.rect(), so the control is taken to be a direct child of the form.
QString ControlTapado(const QWidget& form, const QWidget& control)
{
    if (!control.isVisibleTo(&form) || !form.isVisible())
        return QStringLiteral("hidden");
    const QRect r = control.geometry();
    const auto donde = [&r] {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (r.isEmpty())
        return QStringLiteral("empty at ") + donde();
    if (!form.rect().contains(r))
        return QStringLiteral("at %1 outside the client area %2x%3")
            .arg(donde())
            .arg(form.width())
            .arg(form.height());
    for (const QObject* o : form.children()) {
        const auto* otro = qobject_cast<const QWidget*>(o);
        if (otro && otro != &control && otro->isVisibleTo(&form) && otro->geometry().intersects(r))
            return QStringLiteral("at %1 overlapped by a %2 at %3,%4")
                .arg(donde(), QString::fromLatin1(otro->metaObject()->className()))
                .arg(otro->x())
                .arg(otro->y());
    }
    // A part of the form's grab that differs from the control's own rendering means something else
    // was painted on top of it; images of different sizes skip this test.
    const QImage enForma = const_cast<QWidget&>(form).grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage solo = const_cast<QWidget&>(control).grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (enForma.size() == solo.size() && DifferentPixels(enForma, solo) > 0)
        return QStringLiteral("at %1 drawn over").arg(donde());
    return {};
}

std::string NombrePantalla(const PantallaPrueba& p)
{
    // Example: a 1024 by 768 screen is named "1024x768".
    return std::to_string(p.Ancho) + "x" + std::to_string(p.Alto);
}

AreaPantalla::AreaPantalla(const PantallaPrueba& p) : area_(std::make_unique<QMdiArea>())
{
    // Sets the process-wide screen info at 15 twips per pixel, so 1024x768 becomes 15360x11520
    // twips.
    Screen() = ScreenInfo{p.Ancho * 15, p.Alto * 15, 15, 15};
    area_->resize(p.Ancho, p.Alto);
    area_->show();
}

AreaPantalla::~AreaPantalla() = default;

void AreaPantalla::Mostrar(QWidget* vista)
{
    // As the main window shows its views: a form placed and sized before it
    // enters the area keeps its place and its outer size.
    auto* sub = qobject_cast<QMdiSubWindow*>(vista->parentWidget());
    // A view that is already in a sub-window is only shown again.
    if (!sub) {
        const bool movido = vista->testAttribute(Qt::WA_Moved);
        const QPoint pos = vista->pos();
        // The sub-window is sized to the view plus the default frame, so the view keeps its client
        // size inside it.
        const QSize outer = vista->size().grownBy(DefaultFormFrame());
        sub = static_cast<QMdiArea*>(area_.get())->addSubWindow(vista);
        TituloCortadoEnMedio(*sub);
        sub->resize(outer);
        // The position is carried over only when the form was explicitly moved (WA_Moved);
        // otherwise the area places it.
        if (movido)
            sub->move(pos);
    }
    sub->show();
    vista->show();
}

QString AyudaAlPasar(QWidget& w)
{
    // The tip is asked for at (2,2) inside the widget; hiding it afterwards clears QToolTip's
    // text, so a widget with no tip gives an empty string rather than an earlier tip.
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&w, &e);
    const QString t = QToolTip::text();
    QToolTip::hideText();
    return t;
}

::testing::AssertionResult RutaCortadaEnMedio(ElidedLabel& etiqueta, const QString& ruta)
{
    // Checks that the label holds the whole path and draws a middle cut: an ellipsis, the first
    // three characters and the last component. For "/home/u/x/registro.cfg" that means "/ho…" at
    // the start and "/registro.cfg" at the end. It also checks that the drawn text fits and that
    // the tool tip gives the whole path.
    if (etiqueta.text() != ruta)
        return ::testing::AssertionFailure() << "holds " << etiqueta.text().toStdString();
    const QString visible = etiqueta.VisibleText();
    // With no slash, lastIndexOf gives -1 and mid(-1) is the whole path, so the whole path must be
    // visible at the end.
    const QString ultima = ruta.mid(ruta.lastIndexOf(QLatin1Char('/')));
    if (!etiqueta.IsCut() || !visible.contains(QChar(0x2026)) || !visible.startsWith(ruta.left(3)) ||
        !visible.endsWith(ultima))
        return ::testing::AssertionFailure() << "draws " << visible.toStdString();
    if (etiqueta.fontMetrics().horizontalAdvance(visible) > etiqueta.contentsRect().width())
        return ::testing::AssertionFailure() << "draws wider than the label: " << visible.toStdString();
    const QString consejo = AyudaAlPasar(etiqueta);
    if (consejo != ruta)
        return ::testing::AssertionFailure() << "tool tip " << consejo.toStdString();
    return ::testing::AssertionSuccess();
}

// Always 64 characters: the 45-character prefix, dashes to pad, then `fin`. When `fin` is longer
// than 19 characters no dashes are added and right(64) drops the start of the prefix, so `fin` is
// always kept.
QString NombreLargo(const QString& fin)
{
    const QString prefijo = QString::fromUtf8("SUBESTACIÓN MONTAÑA ALTA – POSICIÓN 220 kV – ");
    return (prefijo + QString(std::max<qsizetype>(0, 64 - prefijo.size() - fin.size()), QLatin1Char('-')) +
            fin)
        .right(64);
}

ElidedLineEdit* CajaLectura(QWidget& ventana, const QRect& sitio, const QString& nombre, const QString& valor)
{
    // The box is owned by `ventana` as its parent.
    auto* caja = new ElidedLineEdit(&ventana);
    caja->setReadOnly(true);
    caja->setGeometry(sitio);
    caja->ShowReadOut(nombre, QStringLiteral(": "), valor);
    return caja;
}

::testing::AssertionResult LecturaConValorEntero(ElidedLineEdit& caja, const QString& nombre,
                                                 const QString& valor)
{
    // Accepts two layouts. The value may sit alone on the last line with the name wrapped above
    // it, or one line may end in ": valor" or hold just the value. Every line must fit the width,
    // and the lines must fit the height.
    const QString entero = nombre + QStringLiteral(": ") + valor;
    if (caja.text() != entero)
        return ::testing::AssertionFailure() << "holds " << caja.text().toStdString();
    const QString visible = caja.VisibleText();
    const QStringList lineas = visible.split(QLatin1Char('\n'));
    const QString& ultima = lineas.back();
    if (lineas.size() > 1 ? ultima != valor
                          : !visible.endsWith(QStringLiteral(": ") + valor) && visible != valor)
        return ::testing::AssertionFailure() << "draws " << visible.toStdString();
    const MargenesCaja m = MargenesDe(caja);
    for (const QString& linea : lineas)
        if (caja.fontMetrics().horizontalAdvance(linea) > caja.width() - m.Horizontal)
            return ::testing::AssertionFailure() << "draws wider than the box: " << visible.toStdString();
    if (QFontMetricsF(caja.font()).height() * static_cast<double>(lineas.size()) > caja.height() - m.Vertical)
        return ::testing::AssertionFailure()
               << "draws more lines than the box holds: " << visible.toStdString();
    // The name counts as whole when the lines above the value, joined by spaces, give the name
    // back; for "TENSIÓN FASE\nA\n12.3" that is true. Then no ellipsis or tool tip is needed.
    const bool nombreEntero =
        lineas.size() > 1 && lineas.mid(0, lineas.size() - 1).join(QLatin1Char(' ')) == nombre;
    if (caja.IsCut() && !nombreEntero) {
        // Showing only the value is an accepted cut without an ellipsis; any other cut must show
        // one and give the whole text as its tool tip.
        if (!visible.contains(QChar(0x2026)) && visible != valor)
            return ::testing::AssertionFailure() << "cut with no ellipsis: " << visible.toStdString();
        const QString consejo = AyudaAlPasar(caja);
        if (consejo != entero)
            return ::testing::AssertionFailure() << "tool tip " << consejo.toStdString();
    }
    return ::testing::AssertionSuccess();
}

namespace {

QStringList ConComienzo(const QString& comienzo, const std::vector<const char*>& fines)
{
    QStringList nombres;
    for (const char* f : fines)
        nombres.append(comienzo + QString::fromUtf8(f));
    return nombres;
}

// Eight endings shared by Analogicos and Circuitos, so those two lists differ only in their start.
const std::vector<const char*> kFinesAnalogicos = {
    "TENSIÓN FASE A",    "TENSIÓN FASE B",    "TENSIÓN FASE C",    "INTENSIDAD FASE A",
    "INTENSIDAD FASE B", "INTENSIDAD FASE C", "INTENSIDAD NEUTRO", "TENSIÓN BARRA 220 kV"};

} // namespace

QString NombresSubestacion::Comun()
{
    // One shared start, so the names built on it differ only in their endings, which is the hard
    // case for an elision that keeps the start.
    return QString::fromUtf8("SUBESTACIÓN NORTE 220 kV POSICIÓN LÍNEA 2 – ");
}

QStringList NombresSubestacion::Analogicos()
{
    return ConComienzo(Comun(), kFinesAnalogicos);
}

QStringList NombresSubestacion::Circuitos()
{
    return ConComienzo(QString::fromUtf8("CIRCUITO LÍNEA 2 NORTE – POSICIÓN 220 kV – "), kFinesAnalogicos);
}

QStringList NombresSubestacion::Trifasicos()
{
    return ConComienzo(Comun(), {"TENSIONES DE FASE", "INTENSIDADES DE FASE"});
}

QStringList NombresSubestacion::Grupos()
{
    return ConComienzo(Comun(), {"DISPAROS MONOFÁSICOS", "ARRANQUES DE FASE", "POSICIÓN INTERRUPTOR",
                                 "RECIERRE Y BLOQUEOS", "TELEPROTECCIÓN"});
}

QStringList NombresSubestacion::Digitales()
{
    return ConComienzo(
        Comun(), {"DISPARO FASE A",       "DISPARO FASE B",    "DISPARO FASE C",      "ARRANQUE FASE A",
                  "ARRANQUE FASE B",      "ARRANQUE FASE C",   "ARRANQUE NEUTRO",     "INTERRUPTOR ABIERTO",
                  "INTERRUPTOR CERRADO",  "RECIERRE EN CURSO", "RECIERRE BLOQUEADO",  "PROTECCIÓN Z1",
                  "PROTECCIÓN Z2",        "PROTECCIÓN Z3",     "FALLO INTERRUPTOR",   "TELEDISPARO ENVIADO",
                  "TELEDISPARO RECIBIDO", "DISPARO TRIFÁSICO", "OSCILOPERTURBÓGRAFO", "ALARMA GENERAL"});
}

::testing::AssertionResult SeLeenAparte(const QStringList& vistos, const QStringList& nombres)
{
    // Each visible text must read as a cut of its own name and of no other, different name; equal
    // names are skipped, so duplicates do not fail each other.
    if (vistos.size() != nombres.size())
        return ::testing::AssertionFailure() << vistos.size() << " texts for " << nombres.size() << " names";
    for (qsizetype i = 0; i < vistos.size(); ++i) {
        if (!ReadsAs(vistos[i], nombres[i]))
            return ::testing::AssertionFailure() << "\"" << vistos[i].toStdString() << "\" is not a cut of \""
                                                 << nombres[i].toStdString() << '"';
        for (qsizetype j = 0; j < nombres.size(); ++j)
            if (nombres[j] != nombres[i] && ReadsAs(vistos[i], nombres[j]))
                return ::testing::AssertionFailure()
                       << "\"" << vistos[i].toStdString() << "\" (for \"" << nombres[i].toStdString()
                       << "\") reads as \"" << nombres[j].toStdString() << '"';
    }
    return ::testing::AssertionSuccess();
}

namespace {

// Notes the text of every entry an item view asks it to draw.
class EstiloQueAnota : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* p,
                     const QWidget* w) const override
    {
        // Records what an entry would show: the text rectangle less a focus margin on each side,
        // and the text elided the way the entry's mode says.
        if (const auto* o = qstyleoption_cast<const QStyleOptionViewItem*>(opcion);
            o && elemento == CE_ItemViewItem) {
            // The style draws an entry's text inside a margin of its text's rectangle.
            const int margen = pixelMetric(PM_FocusFrameHMargin, nullptr, w) + 1;
            const double sitio = subElementRect(SE_ItemViewItemText, o, w).width() - 2 * margen;
            const QFontMetricsF fm(o->font);
            QString texto = o->text;
            if (fm.horizontalAdvance(texto) > sitio) {
                if (o->textElideMode == Qt::ElideNone) {
                    // Clipped: the start that shows, and the rest left out.
                    while (!texto.isEmpty() && fm.horizontalAdvance(texto) > sitio)
                        texto.chop(1);
                    texto += Ellipsis();
                } else {
                    texto =
                        QFontMetrics(o->font).elidedText(o->text, o->textElideMode, static_cast<int>(sitio));
                }
            }
            // Keyed by row and column; a later draw of the same entry replaces the earlier text.
            Textos[{o->index.row(), o->index.column()}] = texto;
        }
        QProxyStyle::drawControl(elemento, opcion, p, w);
    }

    // Mutable because drawControl is const.
    mutable std::map<std::pair<int, int>, QString> Textos;
};

} // namespace

std::map<std::pair<int, int>, QString> TextosDibujados(QAbstractItemView& vista)
{
    QStyle* antes = vista.style();
    // The proxy wraps a fresh style of the same name and takes ownership of it; being local, it
    // must be removed from the view before return.
    EstiloQueAnota anota(QStyleFactory::create(antes->name()));
    vista.setStyle(&anota);
    QImage imagen(vista.size(), QImage::Format_ARGB32);
    vista.render(&imagen);
    // A view that followed the application style gets nullptr back, so it goes on following it
    // rather than holding it explicitly; rows that were never drawn are missing from the result.
    vista.setStyle(antes == QApplication::style() ? nullptr : antes);
    return anota.Textos;
}

QString AyudaAlPasarEntrada(QAbstractItemView& vista, int fila, int columna)
{
    const QPoint centro = vista.visualRect(vista.model()->index(fila, columna, vista.rootIndex())).center();
    // The event goes to the viewport at the centre of the entry's visual rectangle, since the
    // viewport is what receives item view tips.
    QHelpEvent e(QEvent::ToolTip, centro, vista.viewport()->mapToGlobal(centro));
    QApplication::sendEvent(vista.viewport(), &e);
    const QString t = QToolTip::text();
    QToolTip::hideText();
    return t;
}

// Every slot must hold its name, be cut and give its whole name as the tip, and the slots must
// read apart. Clicking the slot at `pulsada` must then leave its visible text unchanged while it
// has focus.
void CheckSlotsReadApart(const std::vector<ElidedLineEdit*>& casillas, const QStringList& nombres,
                         std::size_t pulsada)
{
    ASSERT_EQ(casillas.size(), static_cast<std::size_t>(nombres.size()));
    ASSERT_LT(pulsada, casillas.size());
    QStringList vistos;
    for (std::size_t k = 0; k < casillas.size(); ++k) {
        ElidedLineEdit& g = *casillas[k];
        ASSERT_EQ(g.text(), nombres[static_cast<qsizetype>(k)]) << k;
        vistos << g.VisibleText();
        EXPECT_TRUE(g.IsCut());
        EXPECT_EQ(AyudaAlPasar(g), g.text());
    }
    EXPECT_TRUE(SeLeenAparte(vistos, nombres)) << vistos.join(QStringLiteral(" | ")).toStdString();
    ElidedLineEdit& g = *casillas[pulsada];
    // Focus is only given inside the active window, so the window is activated before the click.
    QApplication::setActiveWindow(g.window());
    QTest::mouseClick(&g, Qt::LeftButton);
    ASSERT_TRUE(g.hasFocus());
    EXPECT_EQ(g.VisibleText(), vistos[static_cast<qsizetype>(pulsada)]);
}

void CheckListReadsApart(QListWidget& lista, const QStringList& nombres)
{
    const auto dibujados = TextosDibujados(lista);
    // Fewer than five drawn entries would leave little to compare; only drawn rows have their
    // recorded text and tool tip checked.
    ASSERT_GE(dibujados.size(), 5U);
    QStringList vistos;
    for (int fila = 0; fila < lista.count(); ++fila) {
        vistos << TextoVisibleEnLista(lista, fila);
        if (const auto dibujado = dibujados.find({fila, 0}); dibujado != dibujados.end()) {
            EXPECT_EQ(dibujado->second, vistos.back());
            EXPECT_EQ(AyudaAlPasarEntrada(lista, fila), nombres[fila]);
        }
    }
    EXPECT_TRUE(SeLeenAparte(vistos, nombres)) << vistos.join(QStringLiteral(" | ")).toStdString();
}

// Finds horizontal bands of rows holding ink inside `margen`. A band spans at least five rows and
// is returned half open: ink on rows 10 to 17 with row 18 blank gives (10,18), and a run of three
// rows is dropped.
std::vector<std::pair<int, int>> InkRowBands(QWidget& caja, int margen)
{
    const QImage img = caja.grab().toImage();
    const QColor fondo = caja.palette().color(QPalette::Base);
    const int hasta = img.height() - margen;
    std::vector<std::pair<int, int>> bandas;
    int desde = -1;
    for (int y = margen; y < hasta; ++y) {
        bool tinta = false;
        for (int x = margen + 1; x < img.width() - margen - 1 && !tinta; ++x) {
            const QColor p = img.pixelColor(x, y);
            // A summed channel distance over 200 marks ink, a stricter test than
            // TextoEnteroEnCaja's 60, so grey antialiasing does not join the bands.
            tinta = std::abs(p.red() - fondo.red()) + std::abs(p.green() - fondo.green()) +
                        std::abs(p.blue() - fondo.blue()) >
                    200;
        }
        if (tinta && desde < 0)
            desde = y;
        if (!tinta && desde >= 0) {
            if (y - desde >= 5)
                bandas.emplace_back(desde, y);
            desde = -1;
        }
    }
    // A band still open at the bottom is closed at `hasta`.
    if (desde >= 0 && hasta - desde >= 5)
        bandas.emplace_back(desde, hasta);
    return bandas;
}

bool PaintCount::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++count;
    // Returning false lets the widget still receive and handle its paint.
    return false;
}

bool PintadaYQuieta(QWidget& ventana)
{
    // False once the deadline passes without the window being exposed and active; otherwise it is
    // painted at once, synchronously.
    if (!WaitFor([&ventana] { return VentanaExpuesta(ventana) && ventana.isActiveWindow(); }))
        return false;
    ventana.repaint();
    return true;
}

::testing::AssertionResult TodosDistintos(const QStringList& vistos)
{
    // Compares every pair and reports the first text shown twice.
    for (qsizetype i = 0; i < vistos.size(); ++i)
        for (qsizetype j = i + 1; j < vistos.size(); ++j)
            if (vistos[i] == vistos[j])
                return ::testing::AssertionFailure() << "shown alike: " << vistos[i].toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PorGruposDistintos(const QStringList& vistos)
{
    // Only two groups of three are checked, entries 0 to 2 and 3 to 5; a text may repeat across
    // the groups, and entries after the sixth are ignored.
    for (qsizetype inicio : {0, 3}) {
        ::testing::AssertionResult r = TodosDistintos(vistos.mid(inicio, 3));
        if (!r)
            return r << " in " << vistos.join(QStringLiteral(" | ")).toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace vesdra::test
