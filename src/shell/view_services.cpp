/*
 * Keeps the registry of view services and runs its entries, singly or in fixed groups for closing
 * a record, changing the side in force, unloading dialogs and program end. The registry is one
 * function-local static shared by every caller. ServiciosConNombre pairs each entry's dotted name
 * with a pointer into that registry. Llamar runs an entry; when the entry is empty it looks the
 * entry up in that list by address to name it in the error. Each grouped helper runs its entries
 * through Llamar, so the first empty or throwing entry stops the rest of its group.
 */
#include "shell/view_services.h"

#include <QString>
#include <functional>
#include <initializer_list>

#include "platform/base/vb_error.h"

namespace vesdra {

namespace {

// The entries, in the order given.
void LlamarEnOrden(std::initializer_list<std::reference_wrapper<const Servicio>> servicios)
{
    // The wrappers hold references, not copies, so each entry reaches Llamar at its own address in
    // the registry and an empty one can still be named.
    for (const Servicio& s : servicios)
        Llamar(s);
}

} // namespace

// Adjacent literals join into a name such as "Ondas.AbrirDialogo", paired with the address of that
// same member of v.
#define VESDRA_SERVICIO(familia, entrada)                                                                    \
    ServicioConNombre                                                                                        \
    {                                                                                                        \
#familia "." #entrada, &v.familia.entrada                                                            \
    }

std::vector<ServicioConNombre> ServiciosConNombre(ServiciosVistas& v)
{
    // An entry not listed here is left out by RestablecerVistas and would be reported as "?" by
    // Llamar.
    std::vector<ServicioConNombre> lista{
        VESDRA_SERVICIO(Ondas, AbrirDialogo),
        VESDRA_SERVICIO(Ondas, CerrarVentanas),
        VESDRA_SERVICIO(Ondas, CerrarTodo),
        VESDRA_SERVICIO(Ondas, Reiniciar),
        VESDRA_SERVICIO(Ondas, Descargar),
        VESDRA_SERVICIO(Ondas, DescargarDialogo),
        VESDRA_SERVICIO(Ondas, LadoCambiado),
        VESDRA_SERVICIO(Fasores, Calcular),
        VESDRA_SERVICIO(Fasores, AbrirDialogo),
        VESDRA_SERVICIO(Fasores, CerrarFases),
        VESDRA_SERVICIO(Fasores, CerrarSecuencias),
        VESDRA_SERVICIO(Fasores, Reiniciar),
        VESDRA_SERVICIO(Fasores, Descargar),
        VESDRA_SERVICIO(Fasores, DescargarDialogo),
        VESDRA_SERVICIO(Composicion, AbrirDialogo),
        VESDRA_SERVICIO(Composicion, CerrarVentanas),
        VESDRA_SERVICIO(Composicion, Reiniciar),
        VESDRA_SERVICIO(Composicion, Descargar),
        VESDRA_SERVICIO(Composicion, DescargarDialogo),
        VESDRA_SERVICIO(Composicion, LadoCambiado),
        VESDRA_SERVICIO(Digital, AbrirGrupos),
        VESDRA_SERVICIO(Digital, AbrirGrid),
        VESDRA_SERVICIO(Digital, CerrarVista),
        VESDRA_SERVICIO(Digital, CerrarGrid),
        VESDRA_SERVICIO(Digital, Reiniciar),
        VESDRA_SERVICIO(Digital, Descargar),
        VESDRA_SERVICIO(Digital, DescargarDialogos),
        VESDRA_SERVICIO(Digital, LadoCambiado),
        VESDRA_SERVICIO(Informe, Abrir),
        VESDRA_SERVICIO(Informe, Cerrar),
        VESDRA_SERVICIO(Informe, Descargar),
        VESDRA_SERVICIO(Herramientas, AbrirAnadir),
        VESDRA_SERVICIO(Herramientas, AbrirBorrar),
        VESDRA_SERVICIO(Herramientas, AbrirDirectorios),
        VESDRA_SERVICIO(Herramientas, Descargar),
        VESDRA_SERVICIO(Conversion, MostrarPoscamb),
        VESDRA_SERVICIO(Conversion, Descargar),
    };
    return lista;
}

#undef VESDRA_SERVICIO

void Llamar(const Servicio& s)
{
    if (s) {
        s();
        return;
    }
    // Named as the registry names it: the entry a start-up left out.
    QString nombre = QStringLiteral("?");
    // Matching is by address, so only an entry inside the registry itself gets its name; an empty
    // Servicio held anywhere else is reported as "?".
    for (const ServicioConNombre& e : ServiciosConNombre(Vistas()))
        if (e.Entrada == &s)
            nombre = QString::fromLatin1(e.Nombre);
    throw VbError::Bilingual(vberr::InternalError,
                             QStringLiteral("The view service %1 is not registered.").arg(nombre),
                             QStringLiteral("El servicio de vistas %1 no está registrado.").arg(nombre));
}

ServiciosVistas& Vistas()
{
    // Built on first use with every entry empty, until start-up or a test fills it in.
    static ServiciosVistas vistas;
    return vistas;
}

void RestablecerVistas()
{
    ServiciosVistas& v = Vistas();
    // Registered functions are replaced too, not only empty entries.
    for (const ServicioConNombre& e : ServiciosConNombre(v))
        *e.Entrada = [] {};
}

void ReiniciarSeleccionesVistas()
{
    const ServiciosVistas& v = Vistas();
    LlamarEnOrden({v.Ondas.Reiniciar, v.Fasores.Reiniciar, v.Composicion.Reiniciar, v.Digital.Reiniciar});
}

void LadoCambiadoVistas()
{
    const ServiciosVistas& v = Vistas();
    LlamarEnOrden({v.Ondas.LadoCambiado, v.Composicion.LadoCambiado, v.Digital.LadoCambiado});
}

void DescargarDialogosVistas()
{
    Llamar(Vistas().Conversion.Descargar);
    // The conversion windows go before the choice dialogs. If that call throws, no choice dialog
    // is unloaded.
    DescargarDialogosEleccion();
}

void DescargarDialogosEleccion()
{
    const ServiciosVistas& v = Vistas();
    LlamarEnOrden({v.Ondas.DescargarDialogo, v.Composicion.DescargarDialogo, v.Fasores.DescargarDialogo,
                   v.Digital.DescargarDialogos});
}

void DescargarVistas()
{
    const ServiciosVistas& v = Vistas();
    // If an entry throws, the families after it in this order are not unloaded.
    LlamarEnOrden({v.Conversion.Descargar, v.Digital.Descargar, v.Informe.Descargar, v.Composicion.Descargar,
                   v.Herramientas.Descargar, v.Fasores.Descargar, v.Ondas.Descargar});
}

} // namespace vesdra
