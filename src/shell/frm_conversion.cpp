/*
 * Drives the ASCII copy of an open BINARY record through three dialogs, each held one at a time by
 * its registry. poscamb offers going on, converting then going on, or converting then stopping.
 * Conversion takes a folder and a name and runs ConvertirAAscii, and Mensaje shows help and
 * returns to Conversion. Every dialog carries RutaOrigen, the data path the choice was made for,
 * and the stop choice travels through Registro().SalirTrasConversion. ConvertirAAscii checks the
 * target without writing, asks before overwriting, copies under an hourglass, and maps each
 * outcome to a FinConversion that Aceptar_Click acts on.
 */
#include "shell/frm_conversion.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "platform/base/file_names.h"
#include "platform/dialog_keys.h"
#include "platform/elided_label.h"
#include "platform/file_lists.h"
#include "platform/form_registry.h"
#include "platform/mdi_forms.h"
#include "platform/messages.h"
#include "platform/mouse_pointer.h"
#include "platform/twips.h"
#include "record/ascii_copy.h"
#include "record/record_model.h"
#include "shell/frm_plantilla.h"
#include "shell/language.h"
#include "shell/menu_commands.h"
#include "shell/selector_carpetas.h"
#include "shell/shell_hooks.h"
#include "shell/shell_state.h"

namespace vesdra {

namespace {

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& design, double left, double top,
                   double width)
{
    auto* b = new QPushButton(design, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Every button is 420 twips high; only its position and width vary.
    MoveTwips(*b, left, top, width, 420);
    return b;
}

bool EsSeparador(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

[[noreturn]] void FalloCopia(const ResultadoCopia& r)
{
    // Only a source that cannot be read maps to file-not-found; every other copy error becomes a
    // path/file access error, and the English and Spanish details are both kept.
    const int numero = r.Error == ErrorCopia::NoSeLee ? vberr::FileNotFound : vberr::PathFileAccessError;
    throw VbError::Bilingual(numero, r.Detalle, r.DetalleEspanol);
}

} // namespace

// ---- Logic ----

bool TeclaBorraNombre(int keyAscii)
{
    // Senda_Change clears a non-empty name box when the last key recorded is one of these four.
    return keyAscii == '.' || keyAscii == ' ' || keyAscii == '[' || keyAscii == ']';
}

QString UnirCarpetaNombre(const QString& carpeta, const QString& nombre)
{
    // A separator is added only when the folder does not already end in one. "/tmp" and "x" give
    // "/tmp/x", "C:\" and "x" give "C:\x", and an empty folder gives "/x".
    if (!carpeta.isEmpty() && EsSeparador(carpeta.back()))
        return carpeta + nombre;
    return carpeta + QLatin1Char('/') + nombre;
}

bool SigueAbiertoParaConvertir(const QString& rutaOrigen)
{
    const RecordModel& r = Registro();
    // An empty origin path never matches, so a dialog opened with no record open cannot convert.
    // The file type is compared trimmed and case-insensitively.
    return !rutaOrigen.isEmpty() && r.RegistroAbierto && r.RutaDat == rutaOrigen &&
           r.TipoFichero.trimmed().compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0;
}

FinConversion ConvertirAAscii(const QString& carpeta, const QString& nombre, const QString& rutaOrigen,
                              QWidget* dialogo)
{
    if (nombre.isEmpty())
        return FinConversion::SinNombre;
    // The copy re-reads the open record's files: for any other record (or
    // none) it would write that one's bytes under this one's name.
    if (!SigueAbiertoParaConvertir(rutaOrigen)) {
        (void)MsgBox(TextosIdioma(193), vbCritical);
        return FinConversion::RegistroCambiado;
    }
    RecordModel& r = Registro();
    // Read at entry: the DatCambiado branch of rechazo clears SalirTrasConversion on the model,
    // and the decision to close after a good copy rests on this earlier value.
    const bool salir = r.SalirTrasConversion;
    // Stored on the model as the target path without extension before the checks and the copy run.
    r.NombreConversion = UnirCarpetaNombre(carpeta, nombre);

    // Refusals the user answers by choosing another folder or name, and a
    // data file that changed since the open, which no other target mends;
    // nothing is written for them.
    const auto rechazo = [](const ResultadoCopia& res) -> std::optional<FinConversion> {
        // Gives none for success and for any error it does not name, leaving the caller to go on
        // or to throw.
        const ErrorCopia e = res.Error;
        if (e == ErrorCopia::DatCambiado) {
            (void)MsgBox(TextosIdioma(214) + QLatin1Char(' ') + Registro().RutaDat, vbCritical);
            Registro().SalirTrasConversion = false;
            return FinConversion::DatCambiado;
        }
        if (e == ErrorCopia::DestinoEsOrigen) {
            (void)MsgBox(TextosIdioma(128), vbCritical);
            return FinConversion::EsOrigen;
        }
        if (e == ErrorCopia::CarpetaNoExiste) {
            (void)MsgBox(TextosIdioma(168), vbOKCancel);
            return FinConversion::CarpetaNoExiste;
        }
        if (e == ErrorCopia::NoSeEscribe) {
            (void)MsgBox(TextosIdioma(194), vbOKCancel);
            return FinConversion::EscrituraRechazada;
        }
        return std::nullopt;
    };
    // The target is checked before any prompt, so a folder that is missing or cannot be written is
    // refused without first asking about overwriting.
    if (const auto fin = rechazo(ComprobarConversion()))
        return *fin;
    // Only an existing .DAT of the target name, case aside, prompts the user; any answer but OK
    // stops with nothing written.
    if (FileExistsNoCase(DestinoConversion(".DAT")) && MsgBox(TextosIdioma(167), vbOKCancel) != vbOK)
        return FinConversion::Rechazada;

    ResultadoCopia copia;
    {
        // The hourglass is scoped to this block around the copy; it is set on the dialog when one
        // is given, otherwise without a widget.
        std::optional<MousePointerGuard> reloj;
        if (dialogo)
            reloj.emplace(dialogo, vbHourglass);
        else
            reloj.emplace(vbHourglass);
        // Convert and stop zeroes the values only once the whole copy
        // stands (a copy that fails leaves the record as it was read), and
        // then closes the record.
        copia = GuardarCopiaAscii();
    }
    if (copia.Ok()) {
        // Uses the stop choice read at entry, so convert-and-stop closes the record only after a
        // copy that succeeded.
        if (salir)
            CerrarComtrade();
        return FinConversion::Hecha;
    }
    // A copy that fails writes nothing: an older copy of that name stands
    // as it was.
    if (const auto fin = rechazo(copia))
        return *fin;
    // Errors that rechazo does not name end here as a thrown bilingual error; FalloCopia never
    // returns.
    FalloCopia(copia);
}

// ---- poscamb ----

poscamb::poscamb(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("poscamb"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ficheros binarios"));
    // Sizes are given in twips and converted to pixels per axis.
    resize(TwipsToPixelX(4800), TwipsToPixelY(2520));
    continuar = Boton(this, "continuar", QStringLiteral("continuar"), 240, 240, 4320);
    Convertir_continuar =
        Boton(this, "Convertir_continuar", QStringLiteral("Convertir y continuar"), 240, 780, 4320);
    Convertir_salir = Boton(this, "Convertir_salir", QStringLiteral("Convertir y salir"), 240, 1320, 4320);
    cmdcancel = Boton(this, "cmdcancel", QStringLiteral("cancelar"), 1680, 1980, 1440);
    connect(continuar, &QPushButton::clicked, this, [this] { continuar_Click(); });
    connect(Convertir_continuar, &QPushButton::clicked, this, [this] { Convertir_continuar_Click(); });
    connect(Convertir_salir, &QPushButton::clicked, this, [this] { Convertir_salir_Click(); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] { cmdcancel_Click(); });
    // Enter presses the focused choice; Escape cancels.
    SetDialogKeys(*this, nullptr, [this] { cmdcancel_Click(); });
    FormularioUnico<poscamb>::Registrar(this);
}

poscamb::~poscamb()
{
    FormularioUnico<poscamb>::Olvidar(this);
}

void poscamb::Form_Load()
{
    try {
        setWindowTitle(TextosIdioma(154));
        continuar->setText(TextosIdioma(151));
        Convertir_continuar->setText(TextosIdioma(152));
        Convertir_salir->setText(TextosIdioma(153));
        cmdcancel->setText(TextosIdioma(25));
        CenterFormOnScreen(*this);
    } catch (...) {
        MostrarErrorManejador(this, std::current_exception());
    }
}

// Runs a handler body; on any exception it shows the error and unloads this dialog, so a failing
// choice does not leave it open.
template <typename F> void poscamb::Atrapar(F&& cuerpo)
{
    try {
        cuerpo();
    } catch (...) {
        MostrarErrorManejador(this, std::current_exception());
        Descargar();
    }
}

void poscamb::continuar_Click()
{
    Atrapar([this] {
        // Going on without a copy opens the template window directly.
        AbrirFrmPlantilla();
        Descargar();
    });
}

void poscamb::Elegir(bool salir)
{
    Atrapar([this, salir] {
        // Set on the model before the conversion dialog opens; ConvertirAAscii reads it when the
        // user accepts.
        Registro().SalirTrasConversion = salir;
        // The origin path passes to the next dialog unchanged, so the copy is still checked
        // against the record this choice was made for.
        MostrarConversion(RutaOrigen);
        Descargar();
    });
}

void poscamb::Convertir_continuar_Click()
{
    Elegir(false);
}

void poscamb::Convertir_salir_Click()
{
    Elegir(true);
}

void poscamb::cmdcancel_Click()
{
    Atrapar([this] { Descargar(); });
}

void poscamb::Descargar()
{
    FormularioUnico<poscamb>::Descargar(this);
}

void poscamb::closeEvent(QCloseEvent* event)
{
    FormularioUnico<poscamb>::Olvidar(this);
    QWidget::closeEvent(event);
}

// ---- Conversion ----

Conversion::Conversion(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("Conversion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Conversion a  ASCII"));
    resize(TwipsToPixelX(5400), TwipsToPixelY(5040));
    Label1 = new QLabel(QStringLiteral("Nombre:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    MoveTwips(*Label1, 240, 180, 4920, 260);
    Senda = new QLineEdit(this);
    Senda->setObjectName(QStringLiteral("Senda"));
    MoveTwips(*Senda, 240, 460, 4920, 330);
    camin = EtiquetaRuta(this, "camin");
    MoveTwips(*camin, 240, 900, 4920, 330);
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    MoveTwips(*Drive1, 240, 1340, 4920, 330);
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    MoveTwips(*Dir1, 240, 1780, 4920, 2460);
    Aceptar = Boton(this, "Aceptar", QStringLiteral("Aceptar"), 240, 4440, 1500);
    Cancelar = Boton(this, "Cancelar", QStringLiteral("Cancelar"), 1950, 4440, 1500);
    Ayuda = Boton(this, "Ayuda", QStringLiteral("Ayuda"), 3660, 4440, 1500);

    // The filter sees each key before the line edit handles it, so the key is recorded before
    // textChanged runs Senda_Change.
    Senda->installEventFilter(this);
    connect(Senda, &QLineEdit::textChanged, this, [this] { Senda_Change(); });
    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
    connect(Aceptar, &QPushButton::clicked, this, [this] { Aceptar_Click(); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { Cancelar_Click(); });
    connect(Ayuda, &QPushButton::clicked, this, [this] { Ayuda_Click(); });
    // Enter (in the name box too) converts; Escape goes back to the choice.
    SetDialogKeys(*this, Aceptar, [this] { Cancelar_Click(); });
    FormularioUnico<Conversion>::Registrar(this);
}

Conversion::~Conversion()
{
    FormularioUnico<Conversion>::Olvidar(this);
}

void Conversion::Form_Load()
{
    try {
        setWindowTitle(TextosIdioma(157));
        Label1->setText(TextosIdioma(155));
        Aceptar->setText(TextosIdioma(24));
        Cancelar->setText(TextosIdioma(25));
        Ayuda->setText(TextosIdioma(156));
        const QString& carpeta = Shell().DirOscilos;
        camin->setText(carpeta);
        CenterFormOnScreen(*this);
        // camin first shows the stored folder, then what the selector actually holds once
        // PonerSelector has set it.
        PonerSelector(*Drive1, *Dir1, carpeta);
        camin->setText(Dir1->Path());
    } catch (...) {
        MostrarErrorManejador(this, std::current_exception());
    }
}

bool Conversion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Senda && event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Only the first character of the key's text is passed on; keys without text, such as
        // arrows or modifiers, are skipped.
        if (!texto.isEmpty())
            Senda_KeyPress(texto.front().unicode());
    }
    return QWidget::eventFilter(watched, event);
}

void Conversion::Drive1_Change()
{
    // camin follows only when CambiarUnidad returns true; errors passed to the callback unload
    // this dialog.
    if (CambiarUnidad(*this, *Drive1, *Dir1, [this](std::exception_ptr e) { ErrorYDescargar(e); }))
        camin->setText(Dir1->Path());
}

void Conversion::Dir1_Change()
{
    camin->setText(Dir1->Path());
}

void Conversion::Senda_Change()
{
    try {
        if (TeclaBorraNombre(ultimaTecla_) && !Senda->text().isEmpty())
            Senda->clear();
    } catch (...) {
        ErrorYDescargar(std::current_exception());
    }
}

void Conversion::Aceptar_Click()
{
    // ConvertirAAscii shows message boxes and may close the record, so this window can be gone
    // when it returns; yo is checked before touching it.
    const QPointer<Conversion> yo(this);
    try {
        const QString nombre = Senda->text();
        if (nombre.isEmpty())
            return;
        // Not const: a changed data file forces going on below, whatever was chosen.
        bool salir = Registro().SalirTrasConversion;
        const QString carpeta = camin->text();
        // camin shows the full target while the copy runs; the refusal cases below put the folder
        // back.
        camin->setText(UnirCarpetaNombre(carpeta, nombre));
        const FinConversion fin = ConvertirAAscii(carpeta, nombre, RutaOrigen, this);
        if (!yo)
            return;
        switch (fin) {
        case FinConversion::SinNombre:
            return;
        case FinConversion::RegistroCambiado:
            // Nothing is left for these windows to convert.
            DescargarConversion();
            return;
        case FinConversion::Rechazada:
        case FinConversion::EsOrigen:
            // As opened for this folder: no name.
            Senda->clear();
            // Resets camin to the selected folder, dropping the name appended above.
            camin->setText(Dir1->Path());
            return;
        case FinConversion::CarpetaNoExiste:
        case FinConversion::EscrituraRechazada:
            camin->setText(Dir1->Path());
            return;
        case FinConversion::DatCambiado:
            // No copy can be made of this record; it goes on as opened, as
            // when the user chooses to go on without one.
            salir = false;
            break;
        case FinConversion::Hecha:
            break;
        }
        // Unless converting and stopping, the template window opens, as when going on without a
        // copy.
        if (!salir)
            AbrirFrmPlantilla();
        Descargar();
        // The choice dialog may still be loaded behind this one and is unloaded as well.
        if (poscamb* p = PoscambCargado())
            p->Descargar();
    } catch (...) {
        if (yo)
            SetMousePointer(this, vbDefault);
        // No parent widget, because this dialog may already be destroyed.
        MostrarErrorManejador(nullptr, std::current_exception());
        if (yo)
            Descargar();
        if (poscamb* p = PoscambCargado())
            p->Descargar();
        // The template window may already be open from the handler above and is unloaded too.
        DescargarFrmPlantilla();
    }
}

void Conversion::Cancelar_Click()
{
    // Unloading first lets go of this dialog, so the closeEvent it causes does not run
    // Cancelar_Click a second time.
    Descargar();
    VolverAPoscamb(RutaOrigen);
}

void Conversion::Ayuda_Click()
{
    // Unloaded before the help opens, for the same reason as in Cancelar_Click; Mensaje's OK
    // reopens the conversion with the same origin path.
    Descargar();
    auto* m = new Mensaje;
    m->RutaOrigen = RutaOrigen;
    m->Form_Load();
    Hooks().MostrarVentana(m);
}

void Conversion::ErrorYDescargar(std::exception_ptr e)
{
    MostrarErrorManejador(this, e);
    Descargar();
}

void Conversion::Descargar()
{
    FormularioUnico<Conversion>::Descargar(this);
}

void Conversion::closeEvent(QCloseEvent* event)
{
    // Closed by the user (its close box, Alt+F4) while still the loaded
    // dialog: back to the choice, as its Cancel does. An unloading has
    // let go of it first.
    if (FormularioUnico<Conversion>::Cargado() == this)
        Cancelar_Click();
    FormularioUnico<Conversion>::Olvidar(this);
    QWidget::closeEvent(event);
}

// ---- Mensaje ----

Mensaje::Mensaje(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("Mensaje"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixelX(5400), TwipsToPixelY(2520));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MoveTwips(*Label1, 240, 180, 4920, 1500);
    OK = Boton(this, "OK", QStringLiteral("OK"), 1950, 1860, 1500);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    SetDialogKeys(*this, OK, [this] { OK_Click(); });
    FormularioUnico<Mensaje>::Registrar(this);
}

Mensaje::~Mensaje()
{
    FormularioUnico<Mensaje>::Olvidar(this);
}

void Mensaje::Form_Load()
{
    try {
        setWindowTitle(TextosIdioma(158));
        Label1->setText(TextosIdioma(159));
        OK->setText(TextosIdioma(24));
        CenterFormOnScreen(*this);
    } catch (...) {
        MostrarErrorManejador(this, std::current_exception());
    }
}

void Mensaje::OK_Click()
{
    // A fresh conversion dialog for the same origin replaces any loaded one.
    MostrarConversion(RutaOrigen);
    Descargar();
}

void Mensaje::Descargar()
{
    FormularioUnico<Mensaje>::Descargar(this);
}

void Mensaje::closeEvent(QCloseEvent* event)
{
    // Closed by the user: back to the conversion dialog, as its OK does.
    if (FormularioUnico<Mensaje>::Cargado() == this)
        OK_Click();
    FormularioUnico<Mensaje>::Olvidar(this);
    QWidget::closeEvent(event);
}

// ---- The windows ----

poscamb* PoscambCargado()
{
    return FormularioUnico<poscamb>::Cargado();
}

Conversion* ConversionCargada()
{
    return FormularioUnico<Conversion>::Cargado();
}

Mensaje* MensajeCargado()
{
    return FormularioUnico<Mensaje>::Cargado();
}

void MostrarPoscamb()
{
    const RecordModel& r = Registro();
    // With no record open the origin is empty, which SigueAbiertoParaConvertir never accepts.
    VolverAPoscamb(r.RegistroAbierto ? r.RutaDat : QString());
}

void VolverAPoscamb(const QString& rutaOrigen)
{
    // Any loaded choice dialog is unloaded first, so the new one replaces it rather than standing
    // beside it.
    FormularioUnico<poscamb>::DescargarCargado();
    auto* p = new poscamb;
    p->RutaOrigen = rutaOrigen;
    p->Form_Load();
    Hooks().MostrarVentana(p);
}

void MostrarConversion(const QString& rutaOrigen)
{
    // Any loaded conversion dialog is unloaded first, so the folder and name start afresh.
    FormularioUnico<Conversion>::DescargarCargado();
    auto* c = new Conversion;
    c->RutaOrigen = rutaOrigen;
    c->Form_Load();
    Hooks().MostrarVentana(c);
}

void DescargarConversion()
{
    // Unloads every dialog of the conversion: help first, then the conversion dialog, then the
    // choice.
    FormularioUnico<Mensaje>::DescargarCargado();
    FormularioUnico<Conversion>::DescargarCargado();
    FormularioUnico<poscamb>::DescargarCargado();
}

} // namespace vesdra
