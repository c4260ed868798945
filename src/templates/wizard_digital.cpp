/*
 * The template wizard's digital step: it edits digital groups, each a name and up to kCasillas
 * member slots of name and channel number, held in the shared TemplateState tables GruposEdicion
 * and CanalesEdicion. Cargar fills the list of offered signals from a relay model's status signals
 * or the open record's digital names, and converts the loaded template's groups into the editing
 * tables. ElegirGrupo, Anadir and Eliminar store the shown group's slots through GuardarGrupo
 * before they change which group is shown. Continuar and Volver both end in Guardar, which stores
 * the current group and counts the members; only Continuar checks texts and empty groups.
 * GruposEditados marks that slots were stored, so that entering the step again in the pass keeps
 * them.
 */
#include "templates/wizard_digital.h"

#include <algorithm>

#include "platform/base/like.h"
#include "platform/base/vb_error.h"
#include "record/record_model.h"
#include "templates/model_db.h"
#include "templates/template_apply.h"
#include "templates/template_state.h"
#include "templates/template_texts.h"

namespace vesdra {

namespace {

// Upper bound for a channel typed into a slot; CambiarNumeroCasilla also caps it at 5 digits, so
// toInt never overflows.
constexpr std::int32_t kMaxCanal = 32767;

// Like with the entry as the pattern; an entry that is no valid pattern
// matches only itself.
bool CoincideLike(const QString& texto, const QString& patron)
{
    // Like reports a malformed pattern by throwing VbError; plain equality is the fallback.
    try {
        return Like(texto, patron);
    } catch (const VbError&) {
        return texto == patron;
    }
}

// Both editing tables sized to `filas` rows of every column; the rows they
// held are kept when `conservar`, else they start empty.
void Redimensionar(std::int32_t filas, bool conservar)
{
    TemplateState& p = Plantillas();
    // Generic lambda, so one body serves both the text and the integer table. The overlap of old
    // and new rows and columns is copied: 3 stored groups grown to 5 with conservar keep rows
    // 1..3, and rows 4..5 start empty.
    const auto uno = [&](auto& m) {
        using M = std::remove_reference_t<decltype(m)>;
        M nueva(filas, PasoDigital::kColumnas);
        if (conservar) {
            for (std::int32_t r = 1; r <= std::min(filas, m.Rows()); ++r)
                for (std::int32_t c = 1; c <= std::min(PasoDigital::kColumnas, m.Cols()); ++c)
                    nueva(r, c) = m(r, c);
        }
        m = std::move(nueva);
    };
    uno(p.GruposEdicion);
    uno(p.CanalesEdicion);
}

// A member's channel number as a slot shows it: none below 1.
QString TextoCanal(std::int32_t canal)
{
    // CanalesEdicion holds 0 for a slot with no channel, which shows as an empty box.
    return canal >= 1 ? QString::number(canal) : QString();
}

// A member count cell as a number: a negative value counts as 0, and so does a cell EnteroCelda
// yields no value for.
std::int32_t CuentaCelda(const QString& celda)
{
    return std::max(EnteroCelda(celda).value_or(0), 0);
}

} // namespace

// The group count box, read by the same rule as CuentaCelda.
std::int32_t PasoDigital::NumeroGrupos() const
{
    return std::max(EnteroCelda(Cuenta).value_or(0), 0);
}

// An unchanged name adds no warnings; otherwise CambiarNombre sets Nombre and its warnings (182
// for an empty name) are collected.
void PasoDigital::PonerNombre(const QString& texto, std::vector<AvisoPaso>& avisos)
{
    if (texto == Nombre)
        return;
    for (const AvisoPaso& a : CambiarNombre(texto))
        avisos.push_back(a);
}

// The count is recorded in both Cuenta and NumGruposPlantilla even above kMaxGrupos, which only
// warns and leaves the tables at their size. A count of 0 leaves the tables untouched. Rows are
// kept only once GruposEditados is set, so before the first store a resize empties them.
void PasoDigital::PonerCuenta(std::int32_t n, std::vector<AvisoPaso>& avisos)
{
    TemplateState& p = Plantillas();
    Cuenta = QString::number(n);
    p.NumGruposPlantilla = n;
    if (n > kMaxGrupos) {
        avisos.push_back({150, vbCritical});
        return;
    }
    if (n > 0)
        Redimensionar(n, p.GruposEditados);
}

// Names from column 1, limited to rows the table really has.
void PasoDigital::ListarGrupos()
{
    const TemplateState& p = Plantillas();
    Grupos.clear();
    const std::int32_t n = std::min(NumeroGrupos(), p.GruposEdicion.Rows());
    for (std::int32_t g = 1; g <= n; ++g)
        Grupos << p.GruposEdicion(g, 1);
}

void PasoDigital::LimpiarCasillas()
{
    Casillas = SelectorCasillas(kCasillas);
}

// Only ever reached through GuardarGrupo, so any store marks the pass's groups as edited.
void PasoDigital::CompactarCasillas()
{
    Plantillas().GruposEditados = true;
    std::int32_t libre = 1;
    // Filled slots move up in order: A in 2 and B in 4 end up in 1 and 2. The slot is cleared
    // before being written, so when libre equals i the slot keeps its content.
    for (std::int32_t i = 1; i <= kCasillas; ++i) {
        const SelectorCasillas::Casilla c = Casillas(i);
        if (c.Nombre.isEmpty() && c.Numero.isEmpty())
            continue;
        Casillas(i) = {};
        Casillas(libre++) = c;
    }
    for (std::int32_t i = 1; i <= kCasillas; ++i)
        Casillas.PintarMarcador(i, kMarcadorLibre);
}

// A group out of range clears the name box, which warns 182 when a name was showing. Otherwise the
// slots 1..k are filled from columns 3..k+2 of both tables.
void PasoDigital::MostrarGrupo(std::int32_t g, std::vector<AvisoPaso>& avisos)
{
    const TemplateState& p = Plantillas();
    LimpiarCasillas();
    if (g < 1 || g > p.GruposEdicion.Rows()) {
        PonerNombre({}, avisos);
        return;
    }
    PonerNombre(p.GruposEdicion(g, 1), avisos);
    const std::int32_t k = std::min(CuentaCelda(p.GruposEdicion(g, 2)), kCasillas);
    for (std::int32_t c = 1; c <= k; ++c)
        Casillas(c) = {p.GruposEdicion(g, c + 2), TextoCanal(p.CanalesEdicion(g, c + 2))};
}

// Puts the stored name of the current group back into the name box.
void PasoDigital::DevolverNombre(std::vector<AvisoPaso>& avisos)
{
    const TemplateState& p = Plantillas();
    if (GrupoActual >= 1 && GrupoActual <= p.GruposEdicion.Rows())
        PonerNombre(p.GruposEdicion(GrupoActual, 1), avisos);
}

// `salvo` is the 1-based group left out of the comparison; 0, as Anadir passes, compares against
// every group.
bool PasoDigital::NombreDeOtroGrupo(std::int32_t salvo) const
{
    for (qsizetype g = 0; g < Grupos.size(); ++g) {
        // Names are compared as written, case included: "ZONA*" is no
        // pattern that "ZONA 3" would match.
        if (g + 1 != salvo && Nombre == Grupos.at(g))
            return true;
    }
    return false;
}

bool PasoDigital::NombreRepetido(std::int32_t salvo, std::vector<AvisoPaso>& avisos)
{
    if (!NombreDeOtroGrupo(salvo))
        return false;
    avisos.push_back({kTextoGrupoRepetido, vbCritical});
    DevolverNombre(avisos);
    return true;
}

// False only for a duplicate name; a group out of range, an unchanged name or an emptied box lets
// the caller go on.
bool PasoDigital::ConfirmarNombre(std::vector<AvisoPaso>& avisos)
{
    TemplateState& p = Plantillas();
    const auto n = static_cast<std::int32_t>(Grupos.size());
    if (GrupoActual < 1 || GrupoActual > std::min(n, p.GruposEdicion.Rows()))
        return true;
    if (Nombre == p.GruposEdicion(GrupoActual, 1))
        return true;
    // A group cannot lose its name: the box gets it back.
    if (Nombre.isEmpty()) {
        DevolverNombre(avisos);
        return true;
    }
    if (NombreRepetido(GrupoActual, avisos))
        return false;
    p.GruposEdicion(GrupoActual, 1) = Nombre;
    Grupos[GrupoActual - 1] = Nombre;
    return true;
}

// Members keep only their filled slots, compacted. A slot with no channel is skipped, so e.g. A/5,
// B/"", C/7 stores A and C in columns 3 and 4, channels 5 and 7, warns 139 for B, and writes "2"
// into column 2. Cells past the count are not cleared; the count alone says how many are valid.
void PasoDigital::GuardarGrupo(std::int32_t g, bool conNombre, std::vector<AvisoPaso>& avisos)
{
    CompactarCasillas();
    if (g < 1)
        return;
    TemplateState& p = Plantillas();
    // Tables grown, keeping their rows, when group g has no row or a table has another column
    // count.
    if (p.GruposEdicion.Rows() < g || p.GruposEdicion.Cols() != kColumnas || p.CanalesEdicion.Rows() < g ||
        p.CanalesEdicion.Cols() != kColumnas)
        Redimensionar(std::max(g, p.GruposEdicion.Rows()), true);
    if (conNombre)
        p.GruposEdicion(g, 1) = Nombre;
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= kCasillas; ++i) {
        const SelectorCasillas::Casilla& c = Casillas(i);
        if (c.Nombre.isEmpty())
            continue;
        const std::int32_t canal = EnteroCelda(c.Numero).value_or(0);
        if (canal < 1) {
            // A member needs its channel: left out, and the user told.
            avisos.push_back({139, vbInformation, c.Nombre});
            continue;
        }
        ++k;
        p.GruposEdicion(g, k + 2) = c.Nombre;
        p.CanalesEdicion(g, k + 2) = canal;
    }
    p.GruposEdicion(g, 2) = QString::number(k);
}

std::vector<AvisoPaso> PasoDigital::Cargar()
{
    TemplateState& p = Plantillas();
    RecordModel& r = Registro();
    std::vector<AvisoPaso> avisos;
    GrupoActual = 1;
    LimpiarCasillas();
    Nombre.clear();
    Cuenta.clear();
    Grupos.clear();
    Seleccion = -1;
    Lista.clear();

    // The offered signals, by the first rule that holds.
    const bool abierto = r.RegistroAbierto;
    // Sets NumDigitalesOfrecidos to the number of status signals loaded, and lists at most as many
    // as EstadosModelo holds.
    const auto delModelo = [&] {
        // The model taken in this pass, whatever the identifier has become;
        // else the one the identifier names (a template modified later).
        const QString modelo = p.ModeloElegido.isEmpty() ? p.IdentificadorPlantilla : p.ModeloElegido;
        const EstadosCargados e = CargarEstadosModelo(modelo);
        r.NumDigitalesOfrecidos = e.Numero;
        if (const auto aviso = e.Resultado.Aviso())
            avisos.push_back(*aviso);
        else if (e.Numero == 0)
            // No model to take signals from (none of that name, or no models
            // folder): said, rather than an empty list left unexplained.
            avisos.push_back({kTextoSinModeloElegido, vbInformation});
        for (std::int32_t j = 1; j <= std::min(e.Numero, p.EstadosModelo.Size()); ++j)
            Lista << p.EstadosModelo(j);
    };
    // The open record's digital names, bounded by both the offered count and the name array.
    const auto delRegistro = [&] {
        for (std::int32_t d = 1; d <= std::min(r.NumDigitalesOfrecidos, r.NombresDigitales.Size()); ++d)
            Lista << r.NombresDigitales(d);
    };
    // The first branch that holds decides; a closed record with neither a new nor a modified
    // template offers nothing.
    if ((p.PlantillaNueva || p.ModificandoPlantilla) && !abierto) {
        delModelo();
    } else if (p.ModeloCargado && abierto) {
        // A model taken in this pass offers its signals every time the step
        // is entered in it (the pass's end clears the flag).
        delModelo();
    } else if (p.ModificandoPlantilla && abierto) {
        // The record's channels only for the record the template was made
        // for.
        if (CoincideLike(QuitarBlancos(p.NombreRegistroGuardado), QuitarBlancos(p.IdentificadorPlantilla)))
            delRegistro();
    } else if (abierto) {
        delRegistro();
    }

    std::int32_t n = 0;
    if (p.GruposEditados) {
        // Entered again in the same pass: the groups as they were left.
        n = std::clamp(p.NumGruposPlantilla, 0, p.GruposEdicion.Rows());
        PonerCuenta(n, avisos);
    } else if (p.PlantillaNueva) {
        // A new template starts with no group, so the list is left empty and nothing is shown.
        PonerCuenta(0, avisos);
        return avisos;
    } else {
        // The loaded template's groups, converted into the editing tables;
        // the step keeps at most 16 and says so.
        n = std::clamp(p.NumGruposPlantilla, 0, p.GruposPlantilla.Rows());
        if (n > kMaxGrupos) {
            avisos.push_back({kTextoGruposConservados, vbInformation});
            n = kMaxGrupos;
        }
        Redimensionar(n, false);
        PonerCuenta(n, avisos);
        std::int32_t j = 0;
        for (std::int32_t g = 1; g <= n; ++g) {
            const QString nombre = p.GruposPlantilla(g, 1);
            const QString cuenta = p.GruposPlantilla(g, 2);
            const std::int32_t total = CuentaCelda(cuenta);
            std::int32_t k = std::min(total, kCasillas);
            if (total > kCasillas)
                avisos.push_back({140, vbInformation, nombre});
            // No more members than MiembrosPlantilla still holds after row j.
            k = std::min(k, std::max(p.MiembrosPlantilla.Rows() - j, 0));
            p.GruposEdicion(g, 1) = nombre;
            // The file's own count text is kept when every announced member was taken.
            p.GruposEdicion(g, 2) = k == total ? cuenta : QString::number(k);
            for (std::int32_t c = 1; c <= k; ++c) {
                p.CanalesEdicion(g, c + 2) = EnteroCelda(p.MiembrosPlantilla(j + c, 1)).value_or(0);
                p.GruposEdicion(g, c + 2) = p.MiembrosPlantilla(j + c, 2);
            }
            // Advances by the announced total, not by k, so the next group's members start at
            // their own rows even when some were dropped.
            j += total;
        }
    }
    ListarGrupos();
    if (n > 0) {
        Seleccion = 0;
        MostrarGrupo(1, avisos);
        if (!p.PlantillaNueva) {
            // The first group is stored as shown, as a click on it would.
            std::vector<AvisoPaso> ignorados;
            GuardarGrupo(1, true, avisos);
            MostrarGrupo(1, ignorados);
        }
    }
    return avisos;
}

std::vector<AvisoPaso> PasoDigital::Elegir(std::int32_t posicion)
{
    // Message 249 when there is no group count or group name to place the signal under.
    if (Cuenta.isEmpty() || Plantillas().NumGruposPlantilla == 0 || Nombre.isEmpty())
        return {{249, vbInformation}};
    if (posicion < 0 || posicion >= Lista.size())
        return {};
    (void)Casillas.Colocar(Lista.at(posicion), QString::number(posicion + 1),
                           SelectorCasillas::Repetidos::NombreYNumeroAnteriores);
    return {};
}

std::vector<AvisoPaso> PasoDigital::CambiarNombre(const QString& texto)
{
    Nombre = texto;
    if (texto.isEmpty())
        return {{182, vbCritical}};
    return AvisosTextoPlantilla(texto);
}

std::vector<AvisoPaso> PasoDigital::CambiarNombreCasilla(std::int32_t i, const QString& texto)
{
    if (i < 1 || i > kCasillas)
        return {};
    Casillas(i).Nombre = texto;
    return AvisosTextoPlantilla(texto);
}

// Accepts empty text, or 1 to 5 digits no greater than kMaxCanal: "40000" and "123456" are refused
// with 175 and the slot keeps its old number.
bool PasoDigital::CambiarNumeroCasilla(std::int32_t i, const QString& texto, std::vector<AvisoPaso>& avisos)
{
    if (i < 1 || i > kCasillas)
        return false;
    bool digitos = !texto.isEmpty() && texto.size() <= 5;
    for (const QChar ch : texto)
        digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!texto.isEmpty() && !(digitos && texto.toInt() <= kMaxCanal)) {
        avisos.push_back({175, vbCritical});
        return false;
    }
    Casillas(i).Numero = texto;
    return true;
}

std::vector<AvisoPaso> PasoDigital::ElegirGrupo(std::int32_t indice)
{
    std::vector<AvisoPaso> avisos;
    if (indice < 0 || indice >= Grupos.size())
        return avisos;
    TemplateState& p = Plantillas();
    const bool actualValido =
        GrupoActual >= 1 && GrupoActual <= std::min<std::int32_t>(Grupos.size(), p.GruposEdicion.Rows());
    if (actualValido) {
        // A name typed over the current group's renames it (the list
        // follows) and the selection stays on it; one already in the list is
        // refused and the group keeps its name.
        const QString antes = p.GruposEdicion(GrupoActual, 1);
        // A rename that took keeps the selection on the renamed group instead of the one clicked.
        if (ConfirmarNombre(avisos) && p.GruposEdicion(GrupoActual, 1) != antes)
            indice = GrupoActual - 1;
        // The current group's slots are stored before another group's are shown, as the shown
        // slots are the only copy of edits.
        GuardarGrupo(GrupoActual, false, avisos);
    }
    GrupoActual = indice + 1;
    Seleccion = indice;
    MostrarGrupo(GrupoActual, avisos);
    return avisos;
}

std::vector<AvisoPaso> PasoDigital::Anadir()
{
    std::vector<AvisoPaso> avisos;
    TemplateState& p = Plantillas();
    if (Grupos.size() >= kMaxGrupos) {
        avisos.push_back({150, vbCritical});
        DevolverNombre(avisos);
        return avisos;
    }
    if (Nombre.isEmpty())
        return avisos;
    // A name already in the list is refused and nothing changes.
    if (NombreRepetido(0, avisos))
        return avisos;
    // Storing the current group runs CompactarCasillas, which sets GruposEditados, so the
    // PonerCuenta below keeps the earlier groups' rows; with no group yet there is nothing to
    // keep.
    if (!Grupos.isEmpty()) {
        // The current group keeps its own name: the box holds the new one.
        GuardarGrupo(GrupoActual, false, avisos);
        Casillas.PintarMarcador(Casillas.Actual(), kMarcadorActual);
    }
    const auto n = static_cast<std::int32_t>(Grupos.size()) + 1;
    PonerCuenta(n, avisos);
    p.GruposEditados = true;
    p.GruposEdicion(n, 1) = Nombre;
    p.GruposEdicion(n, 2) = QStringLiteral("0");
    Grupos << Nombre;
    GrupoActual = n;
    Seleccion = n - 1;
    LimpiarCasillas();
    return avisos;
}

std::vector<AvisoPaso> PasoDigital::Eliminar()
{
    std::vector<AvisoPaso> avisos;
    if (Seleccion < 0 || Seleccion >= Grupos.size())
        return avisos;
    TemplateState& p = Plantillas();
    const std::int32_t s = Seleccion + 1;
    const auto viejo = static_cast<std::int32_t>(Grupos.size());
    // With more than one group the flag is set before PonerCuenta, so the shift below survives the
    // resize. Removing the last group gives a count of 0, which leaves the tables untouched.
    if (viejo > 1)
        p.GruposEditados = true;
    // Every later group one row down.
    const std::int32_t filas = std::min(viejo, std::min(p.GruposEdicion.Rows(), p.CanalesEdicion.Rows()));
    // The last old row stays as it was, beyond the new count.
    for (std::int32_t g = s + 1; g <= filas; ++g) {
        for (std::int32_t c = 1; c <= kColumnas; ++c) {
            p.GruposEdicion(g - 1, c) = p.GruposEdicion(g, c);
            p.CanalesEdicion(g - 1, c) = p.CanalesEdicion(g, c);
        }
    }
    Grupos.removeAt(s - 1);
    PonerCuenta(viejo - 1, avisos);
    if (!Grupos.isEmpty()) {
        GrupoActual = 1;
        Seleccion = 0;
        MostrarGrupo(1, avisos);
    } else {
        Seleccion = -1;
        GrupoActual = 1;
        LimpiarCasillas();
        PonerNombre({}, avisos);
    }
    return avisos;
}

PasoDigital::Salida PasoDigital::Guardar(bool comprobar)
{
    Salida out;
    TemplateState& p = Plantillas();
    const std::int32_t n = NumeroGrupos();
    p.NumGruposPlantilla = n;
    // `comprobar` is true for Continuar and false for Volver.
    if (n != 0 && GrupoActual >= 1 && GrupoActual <= n) {
        // A rename refused keeps continue on the step, with its message.
        if (!ConfirmarNombre(out.Avisos) && comprobar) {
            // The refusal becomes the step's message, so it is taken off the remaining warnings.
            out.Paso = SalidaPaso::Quedando(out.Avisos.front());
            out.Avisos.erase(out.Avisos.begin());
            return out;
        }
        GuardarGrupo(GrupoActual, false, out.Avisos);
    }
    std::int32_t total = 0;
    const std::int32_t filas = std::min(n, p.GruposEdicion.Rows());
    for (std::int32_t g = 1; g <= filas; ++g) {
        // Every group's members are counted, but with `comprobar` off its texts and emptiness are
        // not checked.
        const std::int32_t k = std::min(CuentaCelda(p.GruposEdicion(g, 2)), kCasillas);
        total += k;
        if (!comprobar)
            continue;
        QStringList textos{p.GruposEdicion(g, 1)};
        for (std::int32_t c = 1; c <= k; ++c)
            textos << p.GruposEdicion(g, c + 2);
        for (const QString& t : textos) {
            if (const auto a = AvisosTextoPlantilla(t); !a.empty()) {
                out.Paso = SalidaPaso::Quedando(a.front());
                return out;
            }
        }
        if (k == 0) {
            out.Paso = SalidaPaso::Quedando({179, vbCritical, QString::number(g), 0, 180});
            return out;
        }
    }
    p.NumMiembrosPlantilla = total;
    // Going back marks the step memory; with no member at all the group count becomes 0.
    if (!comprobar) {
        p.VueltaAtras = true;
        if (total == 0)
            p.NumGruposPlantilla = 0;
    }
    out.Paso = SalidaPaso::Saliendo();
    return out;
}

bool PasoDigital::VueltaSinPerdida() const
{
    // False when a filled slot lacks its name or a channel of at least 1.
    bool miembros = false;
    for (std::int32_t i = 1; i <= kCasillas; ++i) {
        const SelectorCasillas::Casilla& c = Casillas(i);
        if (c.Nombre.isEmpty() && c.Numero.isEmpty())
            continue;
        if (c.Nombre.isEmpty() || EnteroCelda(c.Numero).value_or(0) < 1)
            return false;
        miembros = true;
    }
    const TemplateState& p = Plantillas();
    const std::int32_t n = std::min(NumeroGrupos(), p.GruposEdicion.Rows());
    // With no group in range, true only when the name box and every slot are empty.
    if (n == 0 || GrupoActual < 1 || GrupoActual > n)
        return Nombre.isEmpty() && !miembros;
    if (!Nombre.isEmpty() && Nombre != p.GruposEdicion(GrupoActual, 1) && NombreDeOtroGrupo(GrupoActual))
        return false;
    // Otherwise true when the shown slots or another group hold members, and the name typed is not
    // another group's.
    for (std::int32_t g = 1; g <= n && !miembros; ++g) {
        if (g != GrupoActual)
            miembros = CuentaCelda(p.GruposEdicion(g, 2)) > 0;
    }
    return miembros;
}

PasoDigital::Salida PasoDigital::Continuar()
{
    return Guardar(true);
}

PasoDigital::Salida PasoDigital::Volver()
{
    return Guardar(false);
}

} // namespace vesdra
