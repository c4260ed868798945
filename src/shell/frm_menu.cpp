/*
 * The main menu form: it builds a menu bar of items, shortcuts and enabled states, paints a splash
 * picture centred with a title, a version label and a line, and sends each command to its handler,
 * most of them run inside Atrapar. One static QPointer holds the loaded form; the constructor sets
 * it and the destructor clears it, so free functions such as HabilitarFasoresInforme act only
 * while a form exists. The constructor gives the menus their Spanish design captions, and
 * Form_Load then reads tools.ini and the language and replaces them through PonerTextos, as
 * CambiarIdiomaMenu does later. The Análisis entries are rebuilt from tools.ini each time that
 * menu opens, with RutasTools kept in the same order as mnuanal.
 */
#include "shell/frm_menu.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "platform/base/colors.h"
#include "platform/messages.h"
#include "platform/mouse_pointer.h"
#include "platform/translations.h"
#include "platform/twips.h"
#include "shell/frm_plantilla.h"
#include "shell/ini_files.h"
#include "shell/language.h"
#include "shell/mdi_form.h"
#include "shell/menu_commands.h"
#include "shell/view_services.h"

namespace vesdra {

namespace {

// An item's shortcut key that runs a check of its own first: the key is
// taken, and the item not chosen, when the check says no. A click on the
// item in its opened menu is not a shortcut and is left alone.
class AtajoFiltrado : public QObject
{
public:
    // The filter is parented to the action, so it is destroyed with it; permitido_ is asked only
    // when a Shortcut event reaches the action.
    AtajoFiltrado(QObject* accion, std::function<bool()> permitido)
        : QObject(accion), permitido_(std::move(permitido))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true consumes the shortcut, so the action is not triggered; every other event,
        // including a click in the opened menu, passes on unchanged.
        if (event->type() == QEvent::Shortcut && !permitido_())
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> permitido_;
};

// Function-local static that holds the one loaded form; QPointer becomes null by itself when that
// form is destroyed.
QPointer<FrmMenu>& Cargado()
{
    static QPointer<FrmMenu> menu;
    return menu;
}

// The caption of tool entry 1 before any tool is read: 51 blanks.
QString EntradaVacia()
{
    return QString(51, QLatin1Char(' '));
}

constexpr double Pi = 3.14159265358979323846;

// The splash picture: three phases of a disturbance over a grid, the
// currents swelling at the fault.
QPixmap PintarPresentacion(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(QColor(0, 0, 64));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 64, 128), 1));
    for (int x = 0; x < w; x += w / 12)
        p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += h / 8)
        p.drawLine(0, y, w, y);
    const QColor colores[3] = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 80, 80)};
    // The fault sits at 45% of the width. Left of it every phase has amplitude 0.18·h; right of it
    // the amplitude is 0.38−0.1·fase, so phases 0, 1 and 2 reach 0.38·h, 0.28·h and 0.18·h, and
    // the last one does not swell at all.
    const double falta = 0.45 * w;
    for (int fase = 0; fase < 3; ++fase) {
        QPainterPath path;
        for (int x = 0; x <= w; ++x) {
            const double amp = (x < falta ? 0.18 : 0.38 - 0.1 * fase) * h;
            // The period is w/6, giving six cycles across the picture, and each phase lags by
            // 2π/3. For example, w = 360 gives a 60-pixel period. Subtracting from mid-height
            // makes a positive sine rise on screen.
            const double y = h / 2.0 - amp * std::sin(2 * Pi * x / (w / 6.0) - fase * 2 * Pi / 3);
            if (x == 0)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
        }
        p.setPen(QPen(colores[fase], 2));
        p.drawPath(path);
    }
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawLine(QPointF(falta, 0), QPointF(falta, h));
    return pm;
}

// Sets a menu title from text number n of the language table; the overload below does the same for
// an action.
void Texto(QMenu* m, int n)
{
    m->setTitle(TextosIdioma(n));
}

void Texto(QAction* a, int n)
{
    a->setText(TextosIdioma(n));
}

} // namespace

FrmMenu* MenuForm()
{
    // Null while no menu form is loaded.
    return Cargado().data();
}

void HabilitarFasoresInforme()
{
    // Does nothing when no menu form is loaded; the disabling function below works the same way.
    if (FrmMenu* m = MenuForm()) {
        m->mnuFasores->setEnabled(true);
        m->mnuInform->setEnabled(true);
    }
}

void DeshabilitarFasoresInforme()
{
    if (FrmMenu* m = MenuForm()) {
        m->mnuFasores->setEnabled(false);
        m->mnuInform->setEnabled(false);
    }
}

DisposicionPresentacion CalcularPresentacion(std::int32_t anchoCliente, std::int32_t altoCliente,
                                             std::int32_t anchoImagen, std::int32_t altoImagen,
                                             std::int32_t altoTitulo, std::int32_t altoVersion)
{
    // A gap of 50 twips follows the image, the title and the version.
    constexpr std::int32_t hueco = 50;
    DisposicionPresentacion d;
    const auto ancho = [&](double factor) {
        return static_cast<std::int32_t>(std::lround(anchoImagen * factor));
    };
    // Height of the whole centred block. For example, image 2700, title 500 and version 300 give
    // 3650; a 6000-twip client then gives ImagenTop 1175, EtiquetaTop 3925, VersionTop 4475 and
    // LineaTop 4825.
    const std::int32_t bloque = altoImagen + hueco + altoTitulo + hueco + altoVersion + hueco;
    const std::int32_t centro = anchoCliente / 2;
    d.ImagenLeft = centro - anchoImagen / 2;
    // Clamped at 0, so when the client is shorter than the block the image stays at the top and
    // the lower parts run past the bottom edge.
    d.ImagenTop = std::max<std::int32_t>(0, (altoCliente - bloque) / 2);
    // The title and the line are 1.8 times the image width and the version is 0.92 times, rounded
    // with lround. A 5400-twip image gives 9720 and 4968, each centred by subtracting half its
    // width from centro.
    d.EtiquetaWidth = ancho(1.8);
    d.EtiquetaLeft = centro - d.EtiquetaWidth / 2;
    d.EtiquetaTop = d.ImagenTop + altoImagen + hueco;
    d.VersionWidth = ancho(0.92);
    d.VersionLeft = centro - d.VersionWidth / 2;
    d.VersionTop = d.EtiquetaTop + altoTitulo + hueco;
    d.LineaWidth = ancho(1.8);
    // The line shares the title's left and width, so it spans exactly under the title.
    d.LineaLeft = d.EtiquetaLeft;
    d.LineaTop = d.VersionTop + altoVersion + hueco;
    return d;
}

FrmMenu::FrmMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMenu"));
    setProperty("Tag", QStringLiteral("8"));
    setWindowTitle(QString::fromLatin1(TituloPrograma));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BarraMenu = new QMenuBar(this);
    // The bar stays a widget inside the form even where the platform offers a native bar, so the
    // palette and the layout below apply to it.
    BarraMenu->setNativeMenuBar(false);
    // The toolkit's disabled text is a light grey that all but vanishes on
    // the form's grey: disabled titles (Fasores and Info before a template is
    // applied) take the lightest grey that still reads on the bar.
    QPalette barra = BarraMenu->palette();
    // The mask drops the alpha byte of rgb() before ReadableGreyOn picks the grey.
    const QColor gris = QColor::fromRgb(ReadableGreyOn(barra.color(QPalette::Window).rgb() & 0xFFFFFFu));
    // All three text roles get the grey, so whichever one the style draws titles with reads on the
    // bar.
    for (const QPalette::ColorRole rol : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        barra.setColor(QPalette::Disabled, rol, gris);
    BarraMenu->setPalette(barra);
    // The bar sits above the layout and the stretch fills the rest. The splash widgets are not in
    // the layout and are placed by hand in ColocarPresentacion.
    layout->setMenuBar(BarraMenu);
    layout->addStretch(1);
    CrearMenus();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The splash is drawn at 5400 × 2700 twips, converted to pixels, and the label takes its size.
    const QPixmap splash = PintarPresentacion(TwipsToPixelX(5400), TwipsToPixelY(2700));
    Image1->setPixmap(splash);
    Image1->resize(splash.size());
    Image1->setFrameShape(QFrame::Box);
    Label1 = new QLabel(QStringLiteral("Visor de registros COMTRADE"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setPointSize(18);
    f.setBold(true);
    Label1->setFont(f);
    Lblversion = new QLabel(this);
    Lblversion->setObjectName(QStringLiteral("Lblversion"));
    Lblversion->setAlignment(Qt::AlignCenter);
    Lblversion->setFrameShape(QFrame::Panel);
    Lblversion->setFrameShadow(QFrame::Raised);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    // Registered only after every widget exists, just before the first placement.
    Cargado() = this;
    ColocarPresentacion();
}

FrmMenu::~FrmMenu()
{
    // Cleared only if the registered form is still this one, so a form registered later stays
    // registered.
    if (Cargado() == this)
        Cargado() = nullptr;
}

void FrmMenu::CrearMenus()
{
    // Adds an action with its Spanish design caption and object name, an optional shortcut and a
    // connection from triggered to the given member handler.
    const auto item = [this](QMenu* menu, const char* nombre, const QString& design, QKeySequence atajo,
                             void (FrmMenu::*handler)()) {
        QAction* a = menu->addAction(design);
        a->setObjectName(QString::fromLatin1(nombre));
        if (!atajo.isEmpty()) {
            a->setShortcut(atajo);
            // The keys work whichever window of the frame is active (a
            // view's dialog in front of this form, say), as long as this
            // form and its menu bar are shown and no modal box or dialog is
            // up; a disabled item's key does nothing.
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    const auto menu = [this](QMenu* padre, const char* nombre, const QString& design) {
        // A null parent puts the menu straight on the bar; otherwise it becomes a submenu.
        QMenu* m = padre ? padre->addMenu(design) : BarraMenu->addMenu(design);
        m->setObjectName(QString::fromLatin1(nombre));
        return m;
    };
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };

    mnuFicheros = menu(nullptr, "mnuFicheros", QStringLiteral("&Ficheros"));
    mnuAbrirComtrade = item(mnuFicheros, "mnuAbrirComtrade", QStringLiteral("Abrir ficheros C&OMTRADE"),
                            ctrl(Qt::Key_O), &FrmMenu::mnuAbrirComtrade_Click);
    mnuFicheros->addSeparator();
    mnuCerrarComtrade = item(mnuFicheros, "mnuCerrarComtrade", QStringLiteral("Cerrar ficheros &COMTRADE"),
                             ctrl(Qt::Key_C), &FrmMenu::mnuCerrarComtrade_Click);
    mnuFicheros->addSeparator();
    mnuPlantilla = item(mnuFicheros, "mnuPlantilla", QStringLiteral("Plan&tillas"), ctrl(Qt::Key_T),
                        &FrmMenu::mnuPlantilla_Click);
    mnuFicheros->addSeparator();
    mnuTools = menu(mnuFicheros, "mnuTools", QString::fromUtf8("Herramientas de Análisis"));
    mnuAnadirTool = item(mnuTools, "mnuAnadirTool", QString::fromUtf8("&Añadir herramienta "),
                         ctrl(Qt::Key_A), &FrmMenu::mnuAnadirTool_Click);
    mnuBorrartool = item(mnuTools, "mnuBorrartool", QStringLiteral("Elimina&r herramienta"), ctrl(Qt::Key_R),
                         &FrmMenu::mnuBorrartool_Click);
    mnuFicheros->addSeparator();
    mnuDir_defecto = item(mnuFicheros, "mnuDir_defecto", QString::fromUtf8("Configuración de &directorios"),
                          ctrl(Qt::Key_D), &FrmMenu::mnuDir_defecto_Click);
    mnuFicheros->addSeparator();
    mnutraducirCOMTRADE =
        item(mnuFicheros, "mnutraducirCOMTRADE", QStringLiteral("Convertir Oscilos a COMTRADE"),
             ctrl(Qt::Key_G), &FrmMenu::mnutraducirCOMTRADE_Click);
    mnuFicheros->addSeparator();
    mnuIdioma = menu(mnuFicheros, "mnuIdioma", QStringLiteral("Idioma"));
    mnuEspanol = item(mnuIdioma, "mnuEspanol", QString::fromUtf8("E&spañol"), ctrl(Qt::Key_S),
                      &FrmMenu::mnuEspanol_Click);
    mnuIngles =
        item(mnuIdioma, "mnuIngles", QStringLiteral("Ingl&es"), ctrl(Qt::Key_E), &FrmMenu::mnuIngles_Click);
    mnuFicheros->addSeparator();
    mnuSalir =
        item(mnuFicheros, "mnuSalir", QStringLiteral("Salir"), ctrl(Qt::Key_Q), &FrmMenu::mnuSalir_Click);

    mnuOndas = menu(nullptr, "mnuOndas", QStringLiteral("Oscilos"));
    // The enabled state of Oscilos' items is worked out again each time the menu is about to show;
    // Canales digitales does the same below.
    connect(mnuOndas, &QMenu::aboutToShow, this, [this] { mnuOndas_Click(); });
    mnuCanalog = item(mnuOndas, "mnuCanalog", QString::fromUtf8("Canales analógicos individuales"),
                      QKeySequence(Qt::Key_F4), &FrmMenu::mnuCanalog_Click);
    mnuCompanalog = item(mnuOndas, "mnuCompanalog", QString::fromUtf8("Composición de canales analógicos"),
                         QKeySequence(Qt::Key_F5), &FrmMenu::mnuCompanalog_Click);

    // Fasores and Info are plain actions on the bar with no menu; they stay disabled until
    // HabilitarFasoresInforme enables them.
    mnuFasores = BarraMenu->addAction(QStringLiteral("Fasores"));
    mnuFasores->setObjectName(QStringLiteral("mnuFasores"));
    connect(mnuFasores, &QAction::triggered, this, [this] { mnuFasores_Click(); });
    mnuInform = BarraMenu->addAction(QStringLiteral("&Info"));
    mnuInform->setObjectName(QStringLiteral("mnuInform"));
    connect(mnuInform, &QAction::triggered, this, [this] { mnuInform_Click(); });
    mnuFasores->setEnabled(false);
    mnuInform->setEnabled(false);

    mnuDigital = menu(nullptr, "mnuDigital", QStringLiteral("Canales digitales"));
    connect(mnuDigital, &QMenu::aboutToShow, this, [this] { mnuDigital_Click(); });
    mnuDigGrupos = item(mnuDigital, "mnuDigGrupos", QString::fromUtf8("Visualización por grupos"),
                        QKeySequence(Qt::Key_F6), &FrmMenu::mnuDigGrupos_Click);
    // Only F6 is filtered: its shortcut starts the item only when AtajoDigGruposPermitido agrees.
    mnuDigGrupos->installEventFilter(
        new AtajoFiltrado(mnuDigGrupos, [this] { return AtajoDigGruposPermitido(this); }));
    mnuCompdig = item(mnuDigital, "mnuCompdig", QString::fromUtf8("Composición de canales digitales"),
                      QKeySequence(Qt::Key_F7), &FrmMenu::mnuCompdig_Click);

    mnuanalisis = menu(nullptr, "mnuanalisis", QString::fromUtf8("Análisis"));
    connect(mnuanalisis, &QMenu::aboutToShow, this, [this] { mnuanalisis_Click(); });
    // Análisis stays hidden until Form_Load finds the tools enabled.
    mnuanalisis->menuAction()->setVisible(false);
    // Starts with one placeholder entry, so mnuanal is never empty.
    AjustarEntradasTools(1);
}

void FrmMenu::AjustarEntradasTools(std::int32_t n)
{
    // At least one entry is kept, so an n of zero or less gives 1. Surplus entries are removed
    // from the tail and deleted; for example, size 3 with n = 1 deletes entries 3 and then 2.
    const auto cuantas = static_cast<size_t>(std::max<std::int32_t>(1, n));
    while (mnuanal.size() > cuantas) {
        QAction* a = mnuanal.back();
        mnuanal.pop_back();
        mnuanalisis->removeAction(a);
        delete a;
    }
    while (mnuanal.size() < cuantas) {
        const auto index = static_cast<std::int32_t>(mnuanal.size() + 1);
        // Only entry 1 gets the blank caption; later entries stay empty until mnuanalisis_Click
        // names them. Each captures its 1-based index for mnuanal_Click.
        QAction* a = mnuanalisis->addAction(index == 1 ? EntradaVacia() : QString());
        a->setObjectName(QStringLiteral("mnuanal%1").arg(index));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, index] { mnuanal_Click(index); });
        mnuanal.push_back(a);
    }
}

QAction* FrmMenu::EntradaTool(std::int32_t i) const
{
    // Indices are 1-based; any index out of range gives null.
    if (i < 1 || i > NumEntradasTools())
        return nullptr;
    return mnuanal[static_cast<size_t>(i - 1)];
}

void FrmMenu::Form_Load()
{
    // A missing or damaged tools.ini is said, and the Análisis menu offers
    // no tools; the load goes on, so that the language is read and no
    // caption or box is left without its text.
    const bool tools = Atrapar(this, [this] {
        AjustarEntradasTools(LeerTools());
        mnuanalisis->menuAction()->setVisible(HabilitarTools());
    });
    // After a failed tools step the menu is hidden, whatever the lambda had set before it stopped.
    if (!tools)
        mnuanalisis->menuAction()->setVisible(false);
    const bool cargado = Atrapar(this, [this] {
        // ficher.ini's line 1 is the language at start (over tools.ini's); a
        // missing or short file is rebuilt so the table can still load.
        (void)RenovarFicher();
        // IniciarIdioma fills this error when it fails; the box is shown, but the load goes on to
        // set the captions.
        VbError error(0);
        if (!IniciarIdioma(&error)) {
            SetMousePointer(this, vbDefault);
            ShowErrorBox(error);
        }
        PonerTextos();
        // Fasores and Info are disabled again at every load.
        mnuFasores->setEnabled(false);
        mnuInform->setEnabled(false);
        if (MDIForm1* p = VentanaPrincipal())
            p->TextoSalir(TextosIdioma(11));
        // The version label is padded with three spaces on each side.
        Lblversion->setText(QStringLiteral("   %1   ").arg(QString::fromLatin1(TituloPrograma)));
        ColocarPresentacion();
    });
    if (!cargado) {
        // The load stopped before the language was read: ficher.ini keeps
        // its language when it is next written, and the boxes shown from
        // now on (the exit confirmation) carry neutral texts rather than
        // none.
        (void)TomarIdiomaFicher();
        RellenarTextosVacios();
        (void)SetToolkitLanguage(Shell().Idioma == IdiomaEspanol ? QStringLiteral("es")
                                                                 : QStringLiteral("en"));
    }
}

void FrmMenu::PonerTextos()
{
    Texto(mnuFicheros, 1);
    Texto(mnuAbrirComtrade, 7);
    Texto(mnuPlantilla, 8);
    Texto(mnuTools, 9);
    Texto(mnuAnadirTool, 12);
    Texto(mnuBorrartool, 13);
    Texto(mnuIdioma, 10);
    Texto(mnuEspanol, 58);
    Texto(mnuIngles, 59);
    Texto(mnuSalir, 11);
    Texto(mnuOndas, 2);
    Texto(mnuCanalog, 14);
    Texto(mnuCompanalog, 15);
    Texto(mnuFasores, 3);
    Texto(mnuInform, 4);
    Texto(mnuDigital, 5);
    Texto(mnuDigGrupos, 16);
    Texto(mnuCompdig, 17);
    Texto(mnuanalisis, 6);
    Texto(mnutraducirCOMTRADE, 255);
    Texto(mnuDir_defecto, 192);
    Texto(mnuCerrarComtrade, 282);
}

void FrmMenu::CambiarIdiomaMenu(std::int32_t lang)
{
    Atrapar(this, [this, lang] {
        // Cambiado, ErrorGuardar and ErrorCargar are checked one by one, so both error boxes can
        // appear, the save error first.
        const LanguageSwitchResult r = ElegirIdioma(lang);
        if (r.Cambiado) {
            PonerTextos();
            // The close button keeps the same text as at start-up.
            if (MDIForm1* p = VentanaPrincipal())
                p->PonerTextoSalir();
        }
        if (r.ErrorGuardar) {
            SetMousePointer(this, vbDefault);
            ShowErrorBox(*r.ErrorGuardar);
        }
        if (r.ErrorCargar) {
            SetMousePointer(this, vbDefault);
            ShowErrorBox(*r.ErrorCargar);
        }
        update();
    });
}

void FrmMenu::ColocarPresentacion()
{
    // Nothing is placed until Image1 exists.
    if (!Image1)
        return;
    const auto alto = [](const QLabel* l) {
        // One line of the label's font plus 20%; the height depends only on the font, not on the
        // caption.
        return static_cast<std::int32_t>(std::lround(TextHeightTwips(l->font(), QString()) * 1.2));
    };
    const std::int32_t altoTitulo = alto(Label1);
    const std::int32_t altoVersion = alto(Lblversion);
    const DisposicionPresentacion d =
        CalcularPresentacion(ScaleWidthTwips(*this), ScaleHeightTwips(*this), WidthTwips(*Image1),
                             HeightTwips(*Image1), altoTitulo, altoVersion);
    SetLeftTwips(*Image1, d.ImagenLeft);
    SetTopTwips(*Image1, d.ImagenTop);
    MoveTwips(*Label1, d.EtiquetaLeft, d.EtiquetaTop, d.EtiquetaWidth, altoTitulo);
    MoveTwips(*Lblversion, d.VersionLeft, d.VersionTop, d.VersionWidth, altoVersion);
    // The rule is 30 twips high.
    MoveTwips(*Line1, d.LineaLeft, d.LineaTop, d.LineaWidth, 30);
}

void FrmMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Everything is centred again on each resize.
    ColocarPresentacion();
}

// ---- Handlers ----

void FrmMenu::mnuAbrirComtrade_Click()
{
    Atrapar(this, [] { ComandoAbrirComtrade(); });
}

void FrmMenu::mnuCerrarComtrade_Click()
{
    Atrapar(this, [] { CerrarComtrade(); });
}

void FrmMenu::mnuPlantilla_Click()
{
    Atrapar(this, [] { AbrirFrmPlantilla(); });
}

void FrmMenu::mnuAnadirTool_Click()
{
    Atrapar(this, [] { Llamar(Vistas().Herramientas.AbrirAnadir); });
}

void FrmMenu::mnuBorrartool_Click()
{
    Atrapar(this, [] { Llamar(Vistas().Herramientas.AbrirBorrar); });
}

void FrmMenu::mnuDir_defecto_Click()
{
    Atrapar(this, [] { Llamar(Vistas().Herramientas.AbrirDirectorios); });
}

void FrmMenu::mnutraducirCOMTRADE_Click()
{
    ComandoConversor();
}

void FrmMenu::mnuSalir_Click()
{
    // Without a frame window, only the exit confirmation is asked and its answer is not used.
    MDIForm1* p = VentanaPrincipal();
    if (!p) {
        (void)ConfirmarSalida();
        return;
    }
    // The frame unloads this form too: not from inside its own menu's signal.
    (void)p->PedirSalida(true);
}

void FrmMenu::mnuOndas_Click()
{
    // Recomputed each time the menu opens; both items follow MenuOndasAbierto.
    const bool habilitar = MenuOndasAbierto(this);
    mnuCanalog->setEnabled(habilitar);
    mnuCompanalog->setEnabled(habilitar);
}

void FrmMenu::mnuCanalog_Click()
{
    Atrapar(this, [] { ComandoCanalog(); });
}

void FrmMenu::mnuCompanalog_Click()
{
    Atrapar(this, [] { ComandoCompanalog(); });
}

void FrmMenu::mnuFasores_Click()
{
    ComandoFasores(this);
}

void FrmMenu::mnuInform_Click()
{
    ComandoInforme(this);
}

void FrmMenu::mnuDigital_Click()
{
    const bool habilitar = MenuDigitalAbierto(this);
    mnuDigGrupos->setEnabled(habilitar);
    mnuCompdig->setEnabled(habilitar);
}

void FrmMenu::mnuDigGrupos_Click()
{
    Atrapar(this, [] { ComandoDigGrupos(); });
}

void FrmMenu::mnuCompdig_Click()
{
    ComandoCompdig(this);
}

void FrmMenu::mnuanalisis_Click()
{
    Atrapar(this, [this] {
        // Until tools.ini is read whole no entry starts anything: a failure
        // leaves them all disabled.
        for (QAction* a : mnuanal)
            a->setEnabled(false);
        const MenuHerramientas m = LeerMenuHerramientas();
        // Entries are resized to the count read, keeping one entry when none is read, and
        // RutasTools is rebuilt in the same order, so entry i+1 runs RutasTools[i]. With zero
        // entries, the single entry left stays disabled with its previous caption.
        AjustarEntradasTools(static_cast<std::int32_t>(m.Entradas.size()));
        RutasTools.clear();
        for (size_t i = 0; i < m.Entradas.size(); ++i) {
            RutasTools.push_back(m.Entradas[i].Ruta);
            mnuanal[i]->setText(m.Entradas[i].Nombre);
            mnuanal[i]->setEnabled(true);
        }
        // When the tools are not enabled, the entries keep their names but all are disabled, so
        // none of them starts anything.
        if (!m.Habilitadas)
            for (QAction* a : mnuanal)
                a->setEnabled(false);
    });
}

void FrmMenu::mnuanal_Click(std::int32_t index)
{
    // Passes the 1-based entry index together with the paths read at the last opening of the menu.
    EjecutarHerramienta(index, RutasTools, this);
}

} // namespace vesdra
