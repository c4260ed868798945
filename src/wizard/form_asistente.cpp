/*
 * Shared pieces of the template wizard's forms: free helpers for palette colours, twips-placed
 * buttons, silent text writes and the slot pickers' key and focus tests, plus the FormAsistente
 * base class. The descargado_ flag tells program unloading (Descargar) apart from the frame's
 * close box, so that only the close box runs Cancelar, and at most once. Step messages go through
 * Avisar, and Sale turns a step's outcome into a thrown error, a message or a leave/stay answer.
 */
#include "wizard/form_asistente.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/base/colors.h"
#include "platform/base/screen.h"
#include "platform/key_hook.h"
#include "platform/mdi_forms.h"
#include "platform/messages.h"
#include "platform/mouse_pointer.h"
#include "platform/twips.h"
#include "shell/language.h"
#include "templates/template_state.h"
#include "wizard/asistente.h"

namespace vesdra {

void FondoPaleta(QWidget* w, int color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, OleColor(QBColor(color)));
    p.setColor(QPalette::Window, OleColor(QBColor(color)));
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton* BotonAsistente(QWidget* padre, const char* nombre, double left, double top, double width,
                            double height)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    MoveTwips(*b, left, top, width, height);
    return b;
}

void TextoSinAviso(QLineEdit* caja, const QString& texto)
{
    // An equal text is left alone, which keeps the user's cursor and selection. The blocker keeps
    // textChanged from reaching the step's handler, and the cursor goes to 0 so that a long text
    // shows its start.
    if (caja->text() != texto) {
        const QSignalBlocker b(caja);
        caja->setText(texto);
        caja->setCursorPosition(0);
    }
}

bool FocoPorTeclado(const QFocusEvent& evento)
{
    return evento.reason() == Qt::TabFocusReason || evento.reason() == Qt::BacktabFocusReason ||
           evento.reason() == Qt::ShortcutFocusReason;
}

bool TeclaVaciaCasilla(const QLineEdit& caja, const QKeyEvent& tecla)
{
    if (tecla.key() != Qt::Key_Delete && tecla.key() != Qt::Key_Backspace)
        return false;
    if (!PlainKey(tecla))
        return false;
    // For example, with "abc" wholly selected the key empties the slot, but with the cursor inside
    // "abc" and nothing selected it edits the text as usual.
    return caja.isReadOnly() || caja.text().isEmpty() || caja.selectedText() == caja.text();
}

int FilaAlPulsarEnter(QListWidget& lista, const QKeyEvent& tecla)
{
    if (!PlainEnter(tecla))
        return -1;
    const int fila = lista.currentRow();
    if (fila < 0 || !lista.item(fila))
        return -1;
    // The entry picked is the one the list shows chosen.
    lista.item(fila)->setSelected(true);
    return fila;
}

FormAsistente::FormAsistente(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    // The widget is destroyed once closed, so it is not reused after Descargar or the close box.
    setAttribute(Qt::WA_DeleteOnClose);
}

void FormAsistente::Descargar()
{
    if (descargado_)
        return;
    // The flag is set before closing, so the closeEvent this triggers does not run Cancelar.
    descargado_ = true;
    CerrarFormulario(this);
}

void FormAsistente::closeEvent(QCloseEvent* event)
{
    if (!descargado_) {
        // The flag is set before Cancelar, so another close reaching this form while Cancelar
        // unloads the wizard does not cancel a second time.
        descargado_ = true;
        Cancelar();
    }
    QWidget::closeEvent(event);
}

void FormAsistente::Cancelar()
{
    // Nothing typed in the wizard outlives it.
    TerminarEdicionPlantilla();
    Plantillas().AsistenteAbortado = false;
    DescargarAsistente();
}

void FormAsistente::Avisar(const AvisoPaso& aviso)
{
    if ((aviso.Estilo & vbCritical) == vbCritical) {
        SetMousePointer(this, vbDefault);
        // Both the form's pointer and the application-wide pointer are reset.
        SetMousePointer(vbDefault);
    }
    (void)MsgBox(aviso.Componer([](int n) { return TextosIdioma(n); }), aviso.Estilo);
}

void FormAsistente::Avisar(const std::vector<AvisoPaso>& avisos)
{
    for (const AvisoPaso& a : avisos)
        Avisar(a);
}

bool FormAsistente::Sale(const SalidaPaso& salida)
{
    // The error is checked first, so a failure is thrown even when Sale is set, and no message is
    // shown.
    if (salida.Error)
        throw *salida.Error;
    // A message is shown only when the step stays; one attached to a leaving outcome is dropped.
    if (!salida.Sale && salida.Aviso)
        Avisar(*salida.Aviso);
    return salida.Sale;
}

void FormAsistente::Centrar()
{
    CenterFormOnScreen(*this);
}

} // namespace vesdra
