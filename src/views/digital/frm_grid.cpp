/*
 * A dialog for choosing digital channels from a template's groups. Each group is a column of
 * labels: a title and its member slots. AbrirGrid closes any earlier dialog, records the new one
 * in Instancia, then runs Form_Load, which clears every column's marks, lays the form out for the
 * screen, sets its texts and fills the columns from the template's tables. Clicks and keys on a
 * slot reach eventFilter, which passes them to marcas_; marcas_ edits the marks held in
 * DigitalState and returns a Gesto, which MostrarGesto shows. OK checks and composes the marked
 * channels and opens the view; Cancel, close and errors all unload through DescargarGrid and
 * Form_Unload.
 */
#include "views/digital/frm_grid.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/base/colors.h"
#include "platform/base/screen.h"
#include "platform/dialog_keys.h"
#include "platform/elided_label.h"
#include "platform/key_hook.h"
#include "platform/mdi_forms.h"
#include "platform/messages.h"
#include "platform/mouse_pointer.h"
#include "platform/name_group.h"
#include "platform/option_group.h"
#include "platform/twips.h"
#include "record/record_model.h"
#include "shell/language.h"
#include "shell/shell_hooks.h"
#include "templates/template_state.h"
#include "templates/template_texts.h"
#include "views/digital/digital_handover.h"
#include "views/digital/digital_selection.h"
#include "views/digital/grid_layout.h"
#include "views/waves/form_support.h"

namespace vesdra {

namespace {

// Indexes into TextosIdioma's texts; Form_Load swaps them in for the literal captions the
// constructor sets.
constexpr int kTextoTitulo = 72;
constexpr int kTextoCuenta = 73;
constexpr int kTextoAnalogico = 74;
constexpr int kTextoAyuda = 75;
constexpr int kTextoLimite = 78;
constexpr int kTextoAceptar = 24;
constexpr int kTextoCancelar = 25;
constexpr int kTextoNoEncaja = 246;

// Backgrounds: kFondoTitulo for every column's title label and for Label99, kFondoCuenta for the
// chosen count.
constexpr std::uint32_t kFondoTitulo = 0xC0C0C0;
constexpr std::uint32_t kFondoCuenta = 0x00FFFF;

// Where a label sits in the columns, kept on the label for its events.
const char* const kPropColumna = "grpColumna";
const char* const kPropIndice = "grpIndice";

// At most one live dialog. It is a QPointer, so it reads null once WA_DeleteOnClose deletes the
// widget.
QPointer<frmGrid>& Instancia()
{
    static QPointer<frmGrid> instancia;
    return instancia;
}

// The label is owned by parent, like every widget created here.
QLabel* Etiqueta(QWidget* parent, std::uint32_t fondo, const QString& texto = {})
{
    auto* l = new QLabel(texto, parent);
    ondas::FijarFondo(l, fondo);
    return l;
}

} // namespace

// ---- ColumnaGrupo ----

void ColumnaGrupo::Crear(QWidget* form, std::int32_t columna, NameGroup* titulos, NameGroup* miembros)
{
    // Makes SlotsColumna + 1 labels: index 0 is the title and 1..SlotsColumna are member slots,
    // stored at the same index in lblgrp. The form filters their events, and eventFilter finds
    // column and index through the two properties.
    Columna = columna;
    for (std::int32_t i = 0; i <= grid::SlotsColumna; ++i) {
        // Names that share their start (a substation's, a signal's phases A,
        // B, C) show the part that tells them apart, whole on hover.
        auto* l = new ElidedLabel(Qt::ElideMiddle, form);
        // Titles share one NameGroup and member slots share the other.
        l->SetNameGroup(i == 0 ? titulos : miembros);
        ondas::FijarFondo(l, i == 0 ? kFondoTitulo : kSysWindowBackground);
        if (i > 0) {
            l->setFrameShape(QFrame::Box);
            // The keyboard reaches the slots by the arrows from the one the
            // grid's stop of Tab stands on (see frmGrid::FijarParada).
            l->setFocusPolicy(Qt::ClickFocus);
        }
        l->setIndent(2);
        l->setProperty(kPropColumna, columna);
        l->setProperty(kPropIndice, i);
        l->installEventFilter(form);
        lblgrp[static_cast<std::size_t>(i)] = l;
    }
}

void ColumnaGrupo::Titular(const QString& nombre)
{
    lblgrp[0]->setEnabled(true);
    lblgrp[0]->setText(nombre);
}

void ColumnaGrupo::Llenar(const grid::RellenoColumna& r)
{
    // Nombres, Cambia and ColorNormal are 0-based, so slot m reads entry m - 1. Slots past n are
    // disabled, and Casilla then treats them as absent for keyboard moves.
    const std::int32_t n = r.SlotsUsados();
    for (std::int32_t m = 1; m <= n; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        QLabel* l = lblgrp[static_cast<std::size_t>(m)];
        l->setEnabled(true);
        l->setText(r.Nombres[i]);
        // A slot that does not change keeps the colour it was made with.
        if (r.Cambia[i])
            Fondo(m, grid::ColorCambia);
        // ColoresGrupo keeps the unmarked colour that MostrarGesto restores when a slot is
        // unmarked.
        ColoresGrupo[i] = r.ColorNormal[i];
    }
    for (std::int32_t j = n + 1; j <= grid::SlotsColumna; ++j)
        lblgrp[static_cast<std::size_t>(j)]->setEnabled(false);
}

void ColumnaGrupo::Deshabilitar()
{
    // Disables the title too, not only the slots.
    for (QLabel* l : lblgrp)
        l->setEnabled(false);
}

void ColumnaGrupo::Fondo(std::int32_t indice, std::uint32_t color)
{
    ondas::FijarFondo(lblgrp[static_cast<std::size_t>(indice)], color);
}

// ---- frmGrid ----

frmGrid::frmGrid(QWidget* parent) : QWidget(parent)
{
    setProperty("Tag", QStringLiteral("9"));
    // Closing deletes the widget, which Instancia's QPointer relies on.
    setAttribute(Qt::WA_DeleteOnClose);
    // Its controls stand where its load puts them: nothing to maximise.
    FijarDisposicion(*this);
    setWindowTitle(QStringLiteral("Elecci\u00f3n de Canales Digitales"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    // marcas_ works on the shared DigitalState array, so Form_Load's clearing and cmdOK_Click's
    // count see the same marks.
    marcas_.Marcas = &Digitales().MarcasGrupo;
    CrearControles();
}

void frmGrid::CrearControles()
{
    auto* titulos = new NameGroup(this);
    auto* miembros = new NameGroup(this);
    // Columnas is used from index 1 to NumColumnas.
    for (std::int32_t k = 1; k <= grid::NumColumnas; ++k)
        Columnas[static_cast<std::size_t>(k)].Crear(this, k, titulos, miembros);

    Frame1 = new QGroupBox(QStringLiteral("Canales Anal\u00f3gicos"), this);
    // Provisional size only; AjustarAPantalla moves and sizes Frame1.
    Frame1->resize(TwipsToPixelX(grid::AnchoFrame1), TwipsToPixelY(1000));
    Combo1 = new ComboAnalogico(Frame1);
    MoveTwips(*Combo1, 105, 285, 1635, 315);

    Frame3 = new QGroupBox(QStringLiteral("Referencia:"), this);
    MoveTwips(*Frame3, 0, 0, grid::AnchoFrame3, 1215);
    CmdPrimario = new QRadioButton(QStringLiteral("PRIMARIO"), Frame3);
    MoveTwips(*CmdPrimario, 120, 240, 1455, 300);
    CmdSecundario = new QRadioButton(QStringLiteral("SECUNDARIO"), Frame3);
    MoveTwips(*CmdSecundario, 120, 560, 1575, 300);
    // The two sides are one choice: one stop of Tab, moved by the arrows.
    MakeOptionGroup({CmdPrimario, CmdSecundario});

    Label101 = new QLabel(QString::fromUtf8("n\u00ba canales elegidos:"), this);
    Label101->setWordWrap(true);
    Label102 = Etiqueta(this, kFondoCuenta, QStringLiteral("0"));
    Label102->setAlignment(Qt::AlignCenter);
    Label99 = Etiqueta(this, kFondoTitulo);
    Label99->setWordWrap(true);
    QFont pequena = Label99->font();
    pequena.setPointSize(7);
    Label99->setFont(pequena);
    Label99->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = new QPushButton(QStringLiteral("O&K"), this);
    cmdcancel = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmGrid::cmdOK_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmGrid::cmdcancel_Click);
    SetDialogKeys(*this, cmdOK, [this] { cmdcancel_Click(); });
}

// The frame's margins go to the layout in twips, so the form's outer size fits the screen. One
// font serves every slot. Its pixel size is slot (1,1)'s height minus 3, clamped to 7..12: a
// height of 20 px gives 12, and 9 px gives 7.
void frmGrid::AjustarAPantalla()
{
    grid::EntradaDisposicion e;
    e.Pantalla = Screen();
    e.Es1997 = Registro().Es1997();
    const QMargins marco = FormFrame(*this);
    e.AltoMarco = PixelsToTwipsY(marco.top() + marco.bottom());
    e.AnchoMarco = PixelsToTwipsX(marco.left() + marco.right());
    const grid::DisposicionGrid d = grid::AjustarAPantalla(e);

    MoveFormTwips(*this, 0, 0, d.AnchoFormulario, d.AltoFormulario);
    // The names fill their labels, whose height follows the screen.
    QFont letra = font();
    const int alto = TwipsToPixelY(d.Etiquetas[1][1].Height);
    letra.setPixelSize(std::clamp(alto - 3, 7, 12));
    for (std::int32_t k = 1; k <= grid::NumColumnas; ++k) {
        const ColumnaGrupo& c = Columnas[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < c.lblgrp.size(); ++i) {
            MoveTwips(*c.lblgrp[i], d.Etiquetas[static_cast<std::size_t>(k)][i]);
            c.lblgrp[i]->setFont(letra);
        }
    }
    MoveTwips(*Frame1, d.Frame1);
    // Frame3 is moved only when the layout places it.
    if (d.ColocaFrame3)
        MoveTwips(*Frame3, d.Frame3);
    MoveTwips(*Label101, d.Label101);
    MoveTwips(*Label102, d.Label102);
    MoveTwips(*cmdOK, d.cmdOK);
    MoveTwips(*cmdcancel, d.cmdcancel);
    MoveTwips(*Label99, d.Label99);
}

void frmGrid::Form_Load()
{
    // Marks are cleared before anything can fail, so a failed load leaves no earlier marks behind.
    DigitalState& estado = Digitales();
    for (std::int32_t k = 1; k <= grid::NumColumnas; ++k)
        estado.MarcasGrupo[static_cast<std::size_t>(k)] = {0};
    try {
        AjustarAPantalla();

        setWindowTitle(TextosIdioma(kTextoTitulo));
        Frame1->setTitle(TextosIdioma(kTextoAnalogico));
        Label101->setText(TextosIdioma(kTextoCuenta));
        Label99->setText(TextosIdioma(kTextoAyuda));
        cmdOK->setText(TextosIdioma(kTextoAceptar));
        cmdcancel->setText(TextosIdioma(kTextoCancelar));

        // A 1997 record shows the reference choice. A 1991 revision hides it. Any other record
        // leaves Frame3 as the constructor built it.
        if (Registro().Es1997())
            MostrarReferencia(*Frame3, *CmdPrimario, *CmdSecundario);
        else if (Registro().AnioRevision.trimmed() == QLatin1String("1991")) {
            Frame3->setVisible(false);
        }

        Combo1->Llenar();

        const TemplateState& p = Plantillas();
        // The first 16 groups of a larger template, and the user told.
        const std::int32_t grupos = std::min(p.NumGruposDigitales, grid::NumColumnas);
        if (p.NumGruposDigitales > grid::NumColumnas)
            MsgBox(TextosIdioma(kTextoGruposOfrecidos), vbInformation);
        if (grupos >= 1) {
            for (std::int32_t k = 1; k <= grupos; ++k) {
                // Each group's marks come from column 2 of its table row and its title from column
                // 1.
                estado.MarcasGrupo[static_cast<std::size_t>(k)] =
                    grid::MarcasNuevas(EnteroTabla(p.TablaGruposDigitales, k, 2));
            }
            for (std::int32_t k = 1; k <= grupos; ++k)
                Columnas[static_cast<std::size_t>(k)].Titular(CeldaTabla(p.TablaGruposDigitales, k, 1));
            LlenarColumnas(grupos);
            // LlenarColumnas unloads the dialog on error, and Form_Unload then sets descargado_,
            // so the form is not touched again.
            if (descargado_)
                return;
            for (std::int32_t k = grupos + 1; k <= grid::NumColumnas; ++k)
                Columnas[static_cast<std::size_t>(k)].Deshabilitar();
        }
        // Runs after the fill, so the Tab stop lands on an enabled slot.
        PrimeraParada();
        marcas_.NumElegidos = 0;
    } catch (const VbError& e) {
        SetMousePointer(this, vbDefault);
        ShowErrorBox(e);
    }
}

void frmGrid::LlenarColumnas(std::int32_t grupos)
{
    const TemplateState& p = Plantillas();
    const RecordModel& r = Registro();
    bool falta = false;
    try {
        // Each column reads members from the row where the previous one stopped (Siguiente), so
        // the groups' members are read in order from one table.
        std::int32_t fila = 1;
        for (std::int32_t k = 1; k <= grupos; ++k) {
            const grid::RellenoColumna c =
                grid::LlenarColumna(k, fila, p.TablaGruposDigitales, p.TablaMiembrosDigitales, r);
            Columnas[static_cast<std::size_t>(k)].Llenar(c);
            // Gathered across all columns so the mismatch message is shown at most once.
            falta = falta || c.FaltaCanal;
            fila = c.Siguiente;
        }
    } catch (const VbError& e) {
        SetMousePointer(this, vbDefault);
        ShowErrorBox(e);
        DescargarGrid();
        return;
    }
    // Members whose channel the record lacks are named once per opening;
    // whether the template fits the record stays the template reader's word.
    if (falta && r.RegistroAbierto && p.PlantillaAplicada)
        MsgBox(TextosIdioma(kTextoNoEncaja), vbCritical);
}

void frmGrid::MostrarGesto(std::int32_t columna, std::int32_t indice, grid::Gesto gesto)
{
    ColumnaGrupo& c = Columnas[static_cast<std::size_t>(columna)];
    // Nada changes nothing. Rechazado shows the limit message and leaves colour and count alone.
    // Marcado and Desmarcado repaint the slot, then refresh the count label from
    // marcas_.NumElegidos.
    switch (gesto) {
    case grid::Gesto::Nada:
        return;
    case grid::Gesto::Rechazado:
        SetMousePointer(this, vbDefault);
        MsgBox(TextosIdioma(kTextoLimite), vbCritical);
        return;
    case grid::Gesto::Marcado:
        c.Fondo(indice, grid::ColorMarcado);
        break;
    case grid::Gesto::Desmarcado:
        // indice - 1 because ColoresGrupo is 0-based while slots start at 1.
        c.Fondo(indice, c.ColoresGrupo[static_cast<std::size_t>(indice - 1)]);
        break;
    }
    Label102->setText(QString::number(marcas_.NumElegidos));
}

void frmGrid::lblgrp_Click(std::int32_t columna, std::int32_t indice)
{
    MostrarGesto(columna, indice, marcas_.Click(columna, indice));
}

void frmGrid::lblgrp_DblClick(std::int32_t columna, std::int32_t indice)
{
    MostrarGesto(columna, indice, marcas_.DblClick(columna, indice));
}

void frmGrid::cmdOK_Click()
{
    ShellHooks& hooks = Hooks();
    // The menu is shown and the form hidden before the checks; the over-limit branch reverses
    // both.
    hooks.MostrarMenu();
    OcultarFormulario(this);
    SetMousePointer(vbCustom);

    const std::int32_t analogico = Combo1->AnalogicoElegido();
    const std::int32_t total = TotalMarcados(Digitales().MarcasGrupo);
    // Stored even when the total is rejected.
    Digitales().NumFilasDigitales = total;
    if (total > grid::MaxElegidos) {
        // Never left hidden: the dialog comes back as it was, marks and all.
        SetMousePointer(vbDefault);
        MsgBox(TextosIdioma(kTextoLimite), vbCritical);
        ondas::VolverAMostrar(this);
        hooks.OcultarMenu();
        return;
    }
    Composicion c;
    try {
        c = ComponerMarcados(Digitales().MarcasGrupo, Plantillas().TablaMiembrosDigitales);
    } catch (const VbError& e) {
        SetMousePointer(vbDefault);
        ShowErrorBox(e);
        DescargarGrid();
        return;
    }
    const Referencia lado = LadoElegido(*CmdPrimario, *CmdSecundario);
    // The lambda captures the composition and the analog choice by value; DescargarGrid is passed
    // for unloading the dialog.
    AbrirVistaElegida([c, analogico] { EscribirSeleccionComposicion(c, analogico); }, lado, DescargarGrid);
}

void frmGrid::cmdcancel_Click()
{
    // Resets both the form's pointer and the global one.
    SetMousePointer(this, vbDefault);
    SetMousePointer(vbDefault);
    DescargarGrid();
}

void frmGrid::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmGrid::Form_Unload()
{
    // Only the first call does anything, however many paths reach it. Instancia is cleared only
    // when it still points here, so a newer dialog keeps its place.
    if (descargado_)
        return;
    descargado_ = true;
    if (Instancia() == this)
        Instancia() = nullptr;
    SetMousePointer(this, vbDefault);
    SetMousePointer(vbDefault);
    Hooks().MostrarMenu();
}

QLabel* frmGrid::Casilla(std::int32_t columna, std::int32_t indice) const
{
    // Null for anything out of range and for disabled slots, so moves skip empty slots. Index 0,
    // the title, is never returned.
    if (columna < 1 || columna > grid::NumColumnas || indice < 1 || indice > grid::SlotsColumna)
        return nullptr;
    QLabel* l = Columnas[static_cast<std::size_t>(columna)].lblgrp[static_cast<std::size_t>(indice)];
    return l->isEnabled() ? l : nullptr;
}

QLabel* frmGrid::Vecina(std::int32_t columna, std::int32_t indice, int tecla) const
{
    switch (tecla) {
    case Qt::Key_Up:
        return Casilla(columna, indice - 1);
    case Qt::Key_Down:
        return Casilla(columna, indice + 1);
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        for (std::int32_t i = 1; i <= grid::SlotsColumna; ++i)
            if (QLabel* l = Casilla(columna, i))
                return l;
        return nullptr;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        for (std::int32_t i = grid::SlotsColumna; i >= 1; --i)
            if (QLabel* l = Casilla(columna, i))
                return l;
        return nullptr;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The next column with slots: the same row, or its last slot where
        // it has fewer.
        const std::int32_t paso = tecla == Qt::Key_Left ? -1 : 1;
        // Example: from column 3 slot 5, Right tries column 4 at slots 5, 4, 3 and so on. If
        // column 4 has three enabled slots, slot 3 is returned. A column with none is passed over
        // for column 5.
        for (std::int32_t k = columna + paso; k >= 1 && k <= grid::NumColumnas; k += paso)
            for (std::int32_t i = indice; i >= 1; --i)
                if (QLabel* l = Casilla(k, i))
                    return l;
        return nullptr;
    }
    default:
        return nullptr;
    }
}

void frmGrid::FijarParada(QLabel* casilla)
{
    // Only the stop slot takes Tab focus (StrongFocus); every other slot is reached by click or
    // arrows.
    if (parada_ == casilla)
        return;
    if (parada_)
        parada_->setFocusPolicy(Qt::ClickFocus);
    parada_ = casilla;
    if (parada_)
        parada_->setFocusPolicy(Qt::StrongFocus);
}

void frmGrid::PrimeraParada()
{
    // The stop is the first enabled slot of the leftmost column that has one; with none there is
    // no stop.
    for (std::int32_t k = 1; k <= grid::NumColumnas; ++k)
        if (QLabel* l = Vecina(k, 1, Qt::Key_Home)) {
            FijarParada(l);
            return;
        }
    FijarParada(nullptr);
}

bool frmGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    // A slot with the keyboard: Space marks it as a click does, or unmarks
    // it when marked, Delete or Backspace unmark it as a double-click does,
    // and the arrows, Home and End move to the slot beside it; its frame
    // shows where the keyboard is.
    if (tipo == QEvent::KeyPress || tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        // FocusIn thickens the frame and moves the Tab stop here; FocusOut restores the frame.
        // Both return false, so focus handling goes on as usual.
        const QVariant columna = watched->property(kPropColumna);
        const std::int32_t indice = watched->property(kPropIndice).toInt();
        auto* casilla = qobject_cast<QLabel*>(watched);
        if (columna.isValid() && indice > 0 && casilla) {
            if (tipo == QEvent::FocusIn) {
                casilla->setLineWidth(2);
                FijarParada(casilla);
                return false;
            }
            if (tipo == QEvent::FocusOut) {
                casilla->setLineWidth(1);
                return false;
            }
            const auto* k = static_cast<QKeyEvent*>(event);
            // Keys that PlainKey rejects are passed on unhandled.
            if (!PlainKey(*k))
                return QWidget::eventFilter(watched, event);
            switch (k->key()) {
            case Qt::Key_Space:
                // Space toggles: a marked slot goes the double-click way and is unmarked, any
                // other goes the click way.
                if (marcas_.Marcado(columna.toInt(), indice))
                    lblgrp_DblClick(columna.toInt(), indice);
                else
                    lblgrp_Click(columna.toInt(), indice);
                return true;
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                if (marcas_.Marcado(columna.toInt(), indice))
                    lblgrp_DblClick(columna.toInt(), indice);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (QLabel* l = Vecina(columna.toInt(), indice, k->key()))
                    l->setFocus(Qt::OtherFocusReason);
                return true;
            default:
                break;
            }
        }
    }
    // A left press counts as a click and a left double-click as a double-click, and both are
    // consumed. The index is not checked here, so a title label's index 0 also reaches marcas_.
    if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
        const QVariant columna = watched->property(kPropColumna);
        if (columna.isValid() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const std::int32_t indice = watched->property(kPropIndice).toInt();
            if (tipo == QEvent::MouseButtonPress)
                lblgrp_Click(columna.toInt(), indice);
            else
                lblgrp_DblClick(columna.toInt(), indice);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmGrid* GridCargado()
{
    return Instancia().data();
}

void DescargarGrid()
{
    if (frmGrid* d = Instancia().data()) {
        // Cleared before closing, so Form_Unload finds Instancia no longer pointing at this
        // dialog.
        Instancia() = nullptr;
        CerrarFormulario(d);
    }
}

void AbrirGrid()
{
    // Any earlier dialog is closed first, keeping a single one open.
    DescargarGrid();
    auto* d = new frmGrid();
    Instancia() = d;
    d->Form_Load();
    // If Form_Load ended by unloading, Instancia no longer holds d and the dialog is not shown.
    if (Instancia() != d)
        return;
    Hooks().MostrarVentana(d);
    // Once in its frame, the form fits the frame it really has.
    d->AjustarAPantalla();
}

} // namespace vesdra
