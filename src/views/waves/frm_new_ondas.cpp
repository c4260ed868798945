#include "views/waves/frm_new_ondas.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/colors.h"
#include "platform/base/numeric.h"
#include "platform/base/screen.h"
#include "platform/dialog_keys.h"
#include "platform/elided_line_edit.h"
#include "platform/list_keys.h"
#include "platform/mdi_forms.h"
#include "platform/messages.h"
#include "platform/mouse_pointer.h"
#include "platform/name_group.h"
#include "platform/option_group.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "record/helpers.h"
#include "record/record_model.h"
#include "shell/language.h"
#include "shell/shell_hooks.h"
#include "shell/view_sizes.h"
#include "views/waves/form_support.h"
#include "views/waves/frm_todo_analog.h"
#include "views/waves/frm_ver_ondas.h"
#include "views/waves/waves_layout.h"
#include "views/waves/waves_state.h"

namespace vesdra {

namespace {

// Design of the dialog, twips.
constexpr double kAncho = 7700, kAlto = 5200;
// Frames 1 and 2 share this top and height; when Frame3 is hidden, Form_Load spreads the three
// buttons over Frame1's height.
constexpr double kFrameTop = 120, kFrameAlto = 4300;
constexpr double kAltoBoton = 450, kAnchoBoton = 1700, kBotonesLeft = 5800;
constexpr std::uint32_t kMarcado = 0x00FFFF;   // colour 14, yellow
constexpr std::uint32_t kNoMarcado = 0xFFFFFF; // colour 15, bright white

// A QPointer turns null by itself once the dialog is deleted, so the instance never points to a
// dead dialog.
QPointer<frmNewOndas>& Instancia()
{
    static QPointer<frmNewOndas> instancia;
    return instancia;
}

void Colocar(QWidget* w, double left, double top, double width, double height)
{
    MoveTwips(*w, left, top, width, height);
}

} // namespace

frmNewOndas::frmNewOndas(QWidget* parent) : QWidget(parent)
{
    // Closing deletes the dialog, and the destructor then clears the instance.
    setAttribute(Qt::WA_DeleteOnClose);
    // Its controls stand where its load puts them: nothing to maximise.
    FijarDisposicion(*this);
    SetFormSizeTwips(*this, kAncho, kAlto);

    Frame1 = new QGroupBox(this);
    Colocar(Frame1, 120, kFrameTop, 2900, kFrameAlto);
    List1 = new QListWidget(Frame1);
    // The list fills its frame below the caption, 420 twips shorter than the frame.
    Colocar(List1, 120, 300, 2660, kFrameAlto - 420);
    NombresEnLista(*List1);
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { List1_DblClick(List1->row(item)); });
    // Enter in the list acts as a double click on the current row.
    EnterAsDoubleClick(*List1, [this](int fila) { List1_DblClick(fila); });

    Frame2 = new QGroupBox(this);
    Colocar(Frame2, 3120, kFrameTop, 2550, kFrameAlto);
    // A name longer than its slot shows the part that tells it from the
    // other slots and the channels listed, whole on hover.
    auto* nombres = new NameGroup(this);
    nombres->AddEntriesOf(*List1);
    for (std::int32_t i = 1; i <= CasillasOndas::NumCasillas; ++i) {
        // Slots are 480 twips apart, so slot 3 stands at 330 + 960 = 1290 and its marker square 60
        // twips lower.
        const double top = 330 + (i - 1) * 480.0;
        lblpunt[i] = new QLabel(Frame2);
        Colocar(lblpunt[i], 120, top + 60, 180, 180);
        ondas::FijarFondo(lblpunt[i], kNoMarcado);
        lblpunt[i]->setFrameShape(QFrame::Box);
        grp[i] = new ElidedLineEdit(Frame2);
        Colocar(grp[i], 390, top, 1450, 300);
        grp[i]->SetNameGroup(nombres);
        // A click makes the slot current and leaves the focus on it: it stays cut.
        grp[i]->SetCutWhileFocused(true);
        lbl[i] = new QLineEdit(Frame2);
        Colocar(lbl[i], 1900, top, 520, 300);
        // Only the marker and the name box are watched for clicks; the number box is not.
        for (QWidget* w : {static_cast<QWidget*>(lblpunt[i]), static_cast<QWidget*>(grp[i])})
            w->installEventFilter(this);
        // Every text change, including one made by EscribirCasillas, goes through grp_Change's
        // checks.
        connect(grp[i], &QLineEdit::textChanged, this, [this, i] { grp_Change(i); });
        AyudaSiRecortado(*grp[i]);
    }

    Frame3 = new QGroupBox(this);
    Colocar(Frame3, kBotonesLeft, kFrameTop, kAnchoBoton, 1300);
    CmdPrimario = new QRadioButton(Frame3);
    Colocar(CmdPrimario, 120, 330, kAnchoBoton - 240, 330);
    CmdSecundario = new QRadioButton(Frame3);
    Colocar(CmdSecundario, 120, 780, kAnchoBoton - 240, 330);
    // The two sides are one choice: one stop of Tab, moved by the arrows.
    MakeOptionGroup({CmdPrimario, CmdSecundario});
    // It stays hidden until Form_Load finds a 1997 record.
    Frame3->setVisible(false);

    cmdOK = new QPushButton(this);
    cmdtodo = new QPushButton(this);
    cmdSalir = new QPushButton(this);
    Colocar(cmdOK, kBotonesLeft, 1700, kAnchoBoton, kAltoBoton);
    Colocar(cmdtodo, kBotonesLeft, 2500, kAnchoBoton, kAltoBoton);
    Colocar(cmdSalir, kBotonesLeft, 3300, kAnchoBoton, kAltoBoton);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewOndas::cmdOK_Click);
    connect(cmdtodo, &QPushButton::clicked, this, &frmNewOndas::cmdtodo_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &frmNewOndas::cmdSalir_Click);
    // Enter presses the focused button (one of two ways to show the
    // channels), or else "individualmente"; Escape cancels.
    SetDialogKeys(*this, cmdOK, [this] { cmdSalir_Click(); });
}

frmNewOndas::~frmNewOndas()
{
    // The pointer is cleared only when it still names this dialog, so a newer instance is left
    // alone.
    if (Instancia() == this)
        Instancia() = nullptr;
}

void frmNewOndas::Form_Load()
{
    const bool ok = ondas::Atrapar(this, [this] {
        const ScreenInfo& s = Screen();
        // The dialog is centred on the screen: on a screen 15360 twips wide its left edge is
        // (15360 − 7700) / 2 = 3830.
        MoveFormTwips(*this, (s.WidthTwips - kAncho) / 2.0, (s.HeightTwips - kAlto) / 2.0, kAncho, kAlto);
        setWindowTitle(TextosIdioma(60));
        cmdOK->setText(TextosIdioma(142));
        cmdtodo->setText(TextosIdioma(141));
        cmdSalir->setText(TextosIdioma(25));
        Frame1->setTitle(TextosIdioma(14));
        Frame2->setTitle(TextosIdioma(256));
        if (Registro().Es1997()) {
            Frame3->setVisible(true);
            CmdPrimario->setChecked(true);
            Frame3->setTitle(TextosIdioma(278));
            CmdPrimario->setText(TextosIdioma(279));
            CmdSecundario->setText(TextosIdioma(280));
            MostrarOpcionEntera(*CmdPrimario);
            MostrarOpcionEntera(*CmdSecundario);
        } else {
            Frame3->setVisible(false);
            const double h = HeightTwips(*cmdOK);
            const double f1Top = TopTwips(*Frame1);
            // Four equal gaps surround the three buttons; with a 4300-twip frame and 450-twip
            // buttons the gap is 737.5, and the buttons stand at 857.5, 2045 and 3232.5.
            const double gap = (HeightTwips(*Frame1) - 3.0 * h) / 4.0;
            SetTopTwips(*cmdOK, f1Top + gap);
            SetTopTwips(*cmdtodo, TopTwips(*cmdOK) + gap + h);
            SetTopTwips(*cmdSalir, TopTwips(*cmdtodo) + gap + h);
        }
        Seleccionar(1);
        List1->clear();
        // List row r holds channel r + 1; List1_DblClick depends on that mapping.
        const std::int32_t filas = FilasCanalesVista();
        for (std::int32_t k = 1; k <= filas; ++k)
            List1->addItem(NombreCanalId(k));
    });
    // Atrapar has already reported the failure; the dialog stays in place.
    if (!ok)
        SetMousePointer(this, vbDefault);
}

CasillasOndas frmNewOndas::Casillas() const
{
    CasillasOndas c;
    // Only entries 1 to NumCasillas are read.
    for (std::int32_t i = 1; i <= CasillasOndas::NumCasillas; ++i) {
        c.Nombres[static_cast<size_t>(i)] = grp[i]->text();
        c.Numeros[static_cast<size_t>(i)] = lbl[i]->text();
    }
    c.Seleccionada = slotSeleccionado_;
    return c;
}

void frmNewOndas::EscribirCasillas(const CasillasOndas& c)
{
    for (std::int32_t i = 1; i <= CasillasOndas::NumCasillas; ++i) {
        // A name is written only when it differs, so a slot that did not change is left as it is.
        if (grp[i]->text() != c.Nombres[static_cast<size_t>(i)])
            grp[i]->setText(c.Nombres[static_cast<size_t>(i)]);
        lbl[i]->setText(c.Numeros[static_cast<size_t>(i)]);
    }
    // An out-of-range selection leaves the current slot highlighted.
    Seleccionar(c.Seleccionada);
}

void frmNewOndas::Seleccionar(std::int32_t index)
{
    if (index < 1 || index > CasillasOndas::NumCasillas)
        return;
    // The old marker is cleared before the new one is set, so choosing the same slot again keeps
    // it marked.
    ondas::FijarFondo(lblpunt[slotSeleccionado_], kNoMarcado);
    slotSeleccionado_ = index;
    ondas::FijarFondo(lblpunt[slotSeleccionado_], kMarcado);
}

void frmNewOndas::lblpunt_Click(std::int32_t index)
{
    Seleccionar(index);
}

void frmNewOndas::grp_DblClick(std::int32_t index)
{
    CasillasOndas c = Casillas();
    // A double click empties the slot through a snapshot, which is then written back whole.
    VaciarCasilla(c, index);
    EscribirCasillas(c);
}

void frmNewOndas::List1_DblClick(std::int32_t listIndex)
{
    // A row outside the list, such as -1 when there is no current row, does nothing.
    if (listIndex < 0 || listIndex >= List1->count())
        return;
    CasillasOndas c = Casillas();
    // The snapshot is written back only when ColocarCanal accepts the channel.
    if (ColocarCanal(c, List1->item(listIndex)->text(), listIndex + 1))
        EscribirCasillas(c);
}

void frmNewOndas::grp_Change(std::int32_t index)
{
    const QString texto = grp[index]->text();
    // The two checks are independent, so a name with both characters shows both messages, and the
    // text is left unchanged.
    if (texto.contains(QLatin1Char('%'))) {
        SetMousePointer(this, vbDefault);
        (void)MsgBox(TextosIdioma(176), vbCritical);
    }
    if (texto.contains(QLatin1Char('$'))) {
        SetMousePointer(this, vbDefault);
        (void)MsgBox(TextosIdioma(177), vbCritical);
    }
}

bool frmNewOndas::eventFilter(QObject* watched, QEvent* event)
{
    const bool click = event->type() == QEvent::MouseButtonPress;
    const bool doble = event->type() == QEvent::MouseButtonDblClick;
    if (click || doble) {
        for (std::int32_t i = 1; i <= CasillasOndas::NumCasillas; ++i) {
            // A double click first delivers a press, so grp_Click runs before grp_DblClick; a
            // double click on a marker does nothing more than its press did.
            if (watched == lblpunt[i] && click)
                lblpunt_Click(i);
            else if (watched == grp[i] && click)
                grp_Click(i);
            else if (watched == grp[i] && doble)
                grp_DblClick(i);
        }
    }
    // The event is not consumed, so the widgets still handle it.
    return QWidget::eventFilter(watched, event);
}

void frmNewOndas::ElegirReferenciaDialogo()
{
    if (!Registro().Es1997())
        return;
    // When neither side is checked, no reference is chosen.
    if (CmdPrimario->isChecked())
        ElegirReferencia(true);
    else if (CmdSecundario->isChecked())
        ElegirReferencia(false);
}

void frmNewOndas::PunterosPorDefecto()
{
    // Both the dialog's pointer and the application-wide pointer are reset.
    SetMousePointer(this, vbDefault);
    SetMousePointer(vbDefault);
}

void frmNewOndas::cmdOK_Click()
{
    SetMousePointer(this, vbHourglass);
    // Windows of this build, so that a failure leaves none of them behind.
    std::vector<QPointer<frmVerOndas>> creadas;
    bool progreso = false;
    try {
        const RecordModel& r = Registro();
        OndasState& st = Ondas();
        const Array<std::int32_t> visibles = CanalesElegidos(Casillas(), r.NumAnalogicos);
        const std::int32_t n = CuentaElegidos(visibles);
        // With nothing chosen, the dialog is still in sight and stays open after the message.
        if (n == 0) {
            PunterosPorDefecto();
            (void)MsgBox(TextosIdioma(82), vbCritical);
            return;
        }
        // The window table is indexed by channel number, so it is sized to the analog channel
        // count.
        st.VentanasOndas.Resize(r.NumAnalogicos);
        st.CanalesVisibles = visibles;

        SetMousePointer(vbCustom);
        OcultarFormulario(this);
        // A progress form that cannot be shown becomes a FileNotFound error, which the catch below
        // handles.
        if (!Hooks().MostrarProgresoOndas())
            throw VbError(vberr::FileNotFound);
        progreso = true;
        Hooks().ValorProgresoOndas(30);
        ElegirReferenciaDialogo();
        Hooks().ValorProgresoOndas(60);

        const Mosaico m = MosaicoVentanas(n, CInt(AltoVista()), CInt(AnchoVista()));
        st.NumVentanasOndas = n;
        Hooks().ValorProgresoOndas(80);
        // The record's extremes as the views find them; each window scales
        // itself from its own channel.
        MaxMinCanales(r.Valores);

        std::vector<std::pair<std::int32_t, PosicionVentana>> puestos;
        std::size_t p = 0;
        for (std::int32_t k = 1; k <= r.NumAnalogicos; ++k) {
            if (visibles(k) != 1)
                continue;
            st.IndiceVentana = k;
            auto* w = new frmVerOndas();
            creadas.emplace_back(w);
            st.VentanasOndas(k) = w;
            // p counts only chosen channels, so with channels 2 and 5 chosen they take tiles 0 and
            // 1.
            w->Form_activo(m.Alto, m.Ancho, m.Posiciones[p].Top, m.Posiciones[p].Left);
            puestos.emplace_back(k, m.Posiciones[p]);
            ++p;
        }

        Hooks().ValorProgresoOndas(100);
        // A window whose activation failed has said so and closed itself.
        const bool alguna = std::any_of(puestos.begin(), puestos.end(), [&st](const auto& puesto) {
            const frmVerOndas* w = st.VentanasOndas(puesto.first);
            return w && !w->Descargada();
        });
        // Only windows that stand take the menu form's place; when none
        // does, the menu form stays (or comes back) in sight.
        if (alguna)
            Hooks().OcultarMenu();
        else
            Hooks().MostrarMenu();
        // All windows appear together, once every one of them is drawn.
        for (const auto& [k, pos] : puestos) {
            frmVerOndas* w = st.VentanasOndas(k);
            if (!w || w->Descargada())
                continue;
            // IndiceVentana names each window's channel while the shell shows it, as it did while
            // the window was made.
            st.IndiceVentana = k;
            Hooks().MostrarVentana(w);
            // The window is moved only after the shell has shown it.
            MoveFormTwips(*w, pos.Left, pos.Top, m.Ancho, m.Alto);
        }
        PunterosPorDefecto();
        Hooks().CerrarProgresoOndas();
        Descargar();
    } catch (...) {
        // The exception is converted first; the progress form is closed only if it was opened, and
        // windows already made are closed so none of this build is left behind.
        const VbError e = ComoVbError(std::current_exception());
        PunterosPorDefecto();
        if (progreso)
            Hooks().CerrarProgresoOndas();
        for (const QPointer<frmVerOndas>& w : creadas) {
            if (w)
                CerrarFormulario(w);
        }
        ShowErrorBox(e);
        // The menu comes back and the dialog unloads even after a failure.
        Hooks().MostrarMenu();
        Descargar();
    }
}

void frmNewOndas::cmdtodo_Click()
{
    bool progreso = false;
    // The dialog unloads itself before the view is built: what runs after
    // that must not count on it still standing.
    const QPointer<frmNewOndas> dialogo(this);
    try {
        // The dialog is hidden before the check; when nothing is chosen, VolverAMostrar brings it
        // back.
        OcultarFormulario(this);
        SetMousePointer(this, vbCustom);
        SetMousePointer(vbCustom);
        const Array<std::int32_t> visibles = CanalesElegidos(Casillas(), Registro().NumAnalogicos);
        if (CuentaElegidos(visibles) == 0) {
            ondas::VolverAMostrar(this);
            PunterosPorDefecto();
            (void)MsgBox(TextosIdioma(82), vbInformation);
            return;
        }
        Ondas().CanalesVisibles = visibles;
        ElegirReferenciaDialogo();
        SetMousePointer(this, vbDefault);
        // After this point the dialog may be gone, so the code below does not touch `this`.
        Descargar();
        if (!Hooks().MostrarProgresoOndas())
            throw VbError(vberr::FileNotFound);
        progreso = true;
        Hooks().ValorProgresoOndas(5);
        // Any existing all-analog view is unloaded before a new one is loaded; a null result shows
        // nothing.
        DescargarTodoAnalog();
        if (frmTodoanalog* vista = CargarTodoAnalog())
            Hooks().MostrarVentana(vista);
        SetMousePointer(vbDefault);
        Hooks().CerrarProgresoOndas();
    } catch (...) {
        const VbError e = ComoVbError(std::current_exception());
        // dialogo is null when the dialog has already closed, so it is used only if it still
        // stands.
        if (dialogo)
            SetMousePointer(dialogo, vbDefault);
        SetMousePointer(vbDefault);
        if (progreso)
            Hooks().CerrarProgresoOndas();
        ShowErrorBox(e);
        Hooks().MostrarMenu();
        if (dialogo)
            dialogo->Descargar();
    }
}

void frmNewOndas::cmdSalir_Click()
{
    Descargar();
}

void frmNewOndas::Descargar()
{
    // The instance is cleared before closing, so a later NewOndas call creates a new dialog.
    if (Instancia() == this)
        Instancia() = nullptr;
    CerrarFormulario(this);
}

void frmNewOndas::closeEvent(QCloseEvent* event)
{
    if (Instancia() == this)
        Instancia() = nullptr;
    // Pointers are reset on every close, including one from the window's own close button.
    PunterosPorDefecto();
    QWidget::closeEvent(event);
}

frmNewOndas& NewOndas()
{
    // Form_Load runs once per instance, right after creation.
    if (!Instancia()) {
        Instancia() = new frmNewOndas();
        Instancia()->Form_Load();
    }
    return *Instancia();
}

bool NewOndasCargado()
{
    return !Instancia().isNull();
}

void DescargarNewOndas()
{
    // Any open dialog is closed, and the pointer is cleared in every case.
    if (frmNewOndas* f = Instancia())
        CerrarFormulario(f);
    Instancia() = nullptr;
}

} // namespace vesdra
