/*
 * Helpers that the waveform forms share. They build read-out boxes whose background and text
 * colour are set together, the cursor picture, and the step and print buttons. Handler bodies run
 * through Atrapar, which turns any exception into a restored pointer and an error box.
 * MergeResizes pairs a zero-interval single-shot timer with an event filter on the form, so a
 * burst of resizes becomes one `layOut` call. The filter reads the form's `built` flag by
 * reference, so it always sees the form's current state, and it also passes each event on to hide
 * the menu when the form is minimised.
 */
#include "views/waves/form_support.h"

#include <QEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "platform/base/colors.h"
#include "platform/elided_line_edit.h"
#include "platform/line_control.h"
#include "platform/mdi_forms.h"
#include "platform/messages.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "record/helpers.h"
#include "record/record_model.h"
#include "shell/impresion.h"
#include "shell/language.h"
#include "shell/shell_hooks.h"
#include "views/waves/lecturas.h"
#include "views/waves/waves_draw.h"

namespace vesdra::ondas {

void VolverAMostrar(QWidget* form)
{
    // A form that cannot be shown again in its own sub-window is placed by the shell instead.
    if (form && !MostrarEnSuMarco(form))
        Hooks().MostrarVentana(form);
}

void FijarFondo(QWidget* w, std::uint32_t fondo)
{
    // Base colours edit boxes and Window colours labels, so both get the background; without
    // autoFillBackground a plain widget such as a QLabel would not paint the Window colour.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, OleColor(fondo));
    p.setColor(QPalette::Window, OleColor(fondo));
    // Black or white text, whichever reads better on the box's colour.
    p.setColor(QPalette::Text, ReadableTextColor(fondo));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

ElidedLineEdit* CajaLectura(QWidget* parent, std::uint32_t fondo)
{
    auto* caja = new ElidedLineEdit(parent);
    caja->setReadOnly(true);
    caja->setFrame(true);
    caja->setTextMargins(0, 0, 0, 0);
    FijarFondo(caja, fondo);
    MostrarPrincipio(*caja);
    return caja;
}

QLineEdit* IndicatorBox(QWidget* parent)
{
    // It starts hidden on the system window colour; IndicadorPrimarioSecundario shows it for a
    // 1997 record.
    QLineEdit* caja = CajaLectura(parent, kSysWindowBackground);
    caja->setVisible(false);
    caja->setAlignment(Qt::AlignCenter);
    return caja;
}

double AnchoTwips(const QLineEdit& caja, const QStringList& textos, int px)
{
    // The pixel width is rounded up before conversion, so a text 83.2 px wide gets 84 px and the
    // box never ends short of its widest text.
    return PixelsToTwipsX(std::ceil(AnchoNecesarioCaja(caja, textos, px)));
}

int PixelesPorAltoCaja(const QLineEdit& caja, double altoTwips)
{
    // The height is turned into pixels first, then matched against the font's line height and the
    // box's margins.
    return PixelesPorAlto(TwipsToPixelY(altoTwips), MedidorDeFuente(caja.font()), MargenesDe(caja));
}

void TextoOIcono(QPushButton& boton, const QString& texto, QStyle::StandardPixmap icono)
{
    // Room for the caption inside the button's frame on either side.
    constexpr int margen = 4;
    // With 4 px on each side, a caption 60 px wide fits a 68 px button but not a 67 px one; each
    // branch clears what the other one set, so no stale icon or tool tip remains.
    const bool cabe = boton.fontMetrics().horizontalAdvance(texto) + 2 * margen <= boton.width();
    if (cabe) {
        boton.setIcon(QIcon());
        boton.setText(texto);
        boton.setToolTip(QString());
    } else {
        boton.setText(QString());
        boton.setIcon(boton.style()->standardIcon(icono));
        boton.setToolTip(texto);
    }
}

void TrasError(QWidget* form, const VbError& e)
{
    // The pointer goes back to the default before the box appears, so the box is not shown under
    // the hourglass.
    SetMousePointer(form, vbDefault);
    ShowErrorBox(e);
}

void RangoCursores(HScrollBar& a, HScrollBar& b, std::int32_t inicio, std::int32_t fin, bool& colocando)
{
    // The flag is lowered only after both bars are done, because setting either bar can fire
    // change handlers.
    colocando = true;
    for (HScrollBar* sb : {&a, &b}) {
        sb->SetMin(inicio);
        sb->SetValue(inicio);
        sb->SetMax(fin);
    }
    colocando = false;
}

bool IndicadorPrimarioSecundario(QLineEdit& indicador)
{
    return IndicadorPrimarioSecundario(indicador, Registro().LadoEnVigor);
}

bool IndicadorPrimarioSecundario(QLineEdit& indicador, Lado lado)
{
    // Any record that is not a 1997 one hides the box; text 280 marks the secondary side and 279
    // every other side.
    if (!Registro().Es1997()) {
        indicador.setVisible(false);
        return false;
    }
    indicador.setVisible(true);
    indicador.setText(TextosIdioma(lado == Lado::Secundario ? 280 : 279));
    return true;
}

double AnchoIndicador(const QLineEdit& indicador)
{
    // QFontInfo gives the pixel size of the font actually matched, even when the font was set in
    // points.
    return AnchoTwips(indicador, {TextosIdioma(279), TextosIdioma(280)},
                      QFontInfo(indicador.font()).pixelSize());
}

void OcultarMenuAlMinimizar(QWidget& form, const QEvent& event, const bool& construida)
{
    // Inside the MDI area the sub-window passes its minimised state on to
    // the form, so the form's own state change serves both cases.
    if (event.type() == QEvent::WindowStateChange && construida && form.isMinimized())
        Hooks().OcultarMenu();
}

PictureBox* PictureWithCursors(QWidget* form, LineControl*& cursor1, LineControl*& cursor2)
{
    auto* picture = new PictureBox(form);
    picture->SetBackColor(kFondoOndas);
    cursor1 = picture->AddLine();
    cursor1->SetBorderColor(QBColor(14));
    cursor2 = picture->AddLine();
    cursor2->SetBorderColor(QBColor(11));
    return picture;
}

void MakeStepAndPrintButtons(QWidget* form, QPushButton*& forward, QPushButton*& back, QPushButton*& print)
{
    forward = new QPushButton(form);
    forward->setIcon(form->style()->standardIcon(QStyle::SP_MediaSeekForward));
    back = new QPushButton(form);
    back->setIcon(form->style()->standardIcon(QStyle::SP_MediaSeekBackward));
    print = new QPushButton(IconoImpresora(), QString(), form);
}

namespace {

// Watches a view's own events for MergeResizes.
class ResizeWatch : public QObject
{
public:
    // Because the form is the parent, the watcher is deleted together with the form.
    ResizeWatch(QWidget* form, const bool& built, QTimer* pending)
        : QObject(form), form_(form), built_(built), pending_(pending)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_) {
            // A resize before the form is built starts nothing; calling start on a running timer
            // restarts it, so three resizes in one pass of the event loop lead to a single layOut
            // call.
            if (event->type() == QEvent::Resize && built_)
                pending_->start();
            OcultarMenuAlMinimizar(*form_, *event, built_);
        }
        // The event is not consumed, so the form still gets every event.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* form_;
    const bool& built_;
    QTimer* pending_;
};

} // namespace

QTimer* MergeResizes(QWidget* form, const bool& built, std::function<void()> layOut)
{
    auto* pending = new QTimer(form);
    pending->setSingleShot(true);
    pending->setInterval(0);
    // With the form as context, the layout never runs after the form is gone.
    QObject::connect(pending, &QTimer::timeout, form, std::move(layOut));
    new ResizeWatch(form, built, pending);
    return pending;
}

void Relayout(QWidget* form, bool built, const std::function<void()>& layOut,
              const std::function<void()>& onFailure)
{
    if (!built)
        return;
    if (FormularioMinimizado(*form)) {
        Hooks().OcultarMenu();
        return;
    }
    // On failure Atrapar has already restored the default pointer and shown the error, so only
    // `onFailure` remains to run.
    SetMousePointer(form, vbCustom);
    if (!Atrapar(form, layOut)) {
        onFailure();
        return;
    }
    SetMousePointer(form, vbDefault);
}

void ShowTimeBetween(QLineEdit& box, QString& text, double s1, double s2)
{
    // The sampling rate is read at each call.
    text = TextoTiempoEntre(s1, s2, FrecuenciaMuestreo());
    box.setText(text);
}

void SayRefusal(QWidget* form, std::int32_t text, std::int32_t style)
{
    // The message box's answer is not used.
    SetMousePointer(form, vbDefault);
    (void)MsgBox(TextosIdioma(text), style);
}

} // namespace vesdra::ondas
