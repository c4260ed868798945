// The shell's state, its hooks and the registry of views, in every test
// program that links the shell library.
#include "common/process_state.h"
#include "shell/frm_plantilla.h"
#include "shell/open_hooks.h"
#include "shell/shell_hooks.h"
#include "shell/shell_state.h"
#include "shell/view_services.h"

namespace vesdra::test {
namespace {

#define FIELD(S, f) Field(#f, &S::f)

// Each field is named with the ShellState prefix spelled out instead of a local alias; the
// fingerprint reads through a const reference, so taking it leaves the shell untouched.
const bool kShell = GuardState({
    QStringLiteral("the shell (Shell())"),
    [] {
        const ShellState& s = Shell();
        StateFingerprint f;
        f.Members(s, FIELD(ShellState, TextosIdioma), FIELD(ShellState, Idioma),
                  FIELD(ShellState, FicheroIdioma), FIELD(ShellState, CarpetaIni),
                  FIELD(ShellState, DirOscilos), FIELD(ShellState, DirPlantillas),
                  FIELD(ShellState, DirAplicaciones), FIELD(ShellState, CancelarImpresion),
                  FIELD(ShellState, RutaConversor), FIELD(ShellState, ModoAnadirTool));
        return f;
    },
    [] { return [copy = Shell()] { Shell() = copy; }; },
});

// One guard covers three separate hook structs, so a test that changes any of them is caught under
// a single label, and restoring puts all three back together.
const bool kHooks = GuardState({
    QStringLiteral("the shell's hooks (Hooks(), AperturaHooks(), Asistente())"),
    [] {
        const ShellHooks& h = Hooks();
        const OpenHooks& a = AperturaHooks();
        StateFingerprint f;
        // Members returns something chainable, so the three structs feed one fingerprint in the
        // order ShellHooks, OpenHooks, Asistente(). Asistente() is passed straight in, and its
        // fields carry the accessor in their names because no local alias names it.
        f.Members(h, FIELD(ShellHooks, MostrarMenu), FIELD(ShellHooks, OcultarMenu),
                  FIELD(ShellHooks, MostrarVentana), FIELD(ShellHooks, MostrarProgresoOndas),
                  FIELD(ShellHooks, ValorProgresoOndas), FIELD(ShellHooks, CerrarProgresoOndas))
            .Members(a, FIELD(OpenHooks, RegistroMostrado), FIELD(OpenHooks, RegistroQuitado),
                     FIELD(OpenHooks, ReiniciarVistas), FIELD(OpenHooks, MostrarPlantilla),
                     FIELD(OpenHooks, MostrarPoscamb), FIELD(OpenHooks, PulsarSalir),
                     FIELD(OpenHooks, GeometriaPrincipal), FIELD(OpenHooks, GeometriaMenu))
            .Members(Asistente(), Field("Asistente().MostrarPaso1", &AsistenteHooks::MostrarPaso1),
                     Field("Asistente().Descargar", &AsistenteHooks::Descargar));
        return f;
    },
    [] {
        // All three copies are taken when the snapshot is made, before any is written back, so the
        // restore brings back one consistent moment of the hooks.
        return [h = Hooks(), a = AperturaHooks(), w = Asistente()] {
            Hooks() = h;
            AperturaHooks() = a;
            Asistente() = w;
        };
    },
});

// The test programs start with every view service a harmless stub (the
// program starts with none): a test that needs a view puts its own in, and
// the program's registration is tested by itself.
const bool kStubs = (RestablecerVistas(), true);

// decltype on a non-static member, in an unevaluated context, yields each family's struct type, so
// the pointer to member can be formed without naming that type; the label stringises to
// family.entry, for example "Ondas.AbrirDialogo".
#define SERVICE(family, entry) Field(#family "." #entry, &decltype(ServiciosVistas::family)::entry)

// This guard is defined after kStubs in the same translation unit, so within this file's dynamic
// initialisation the stubs are installed before it is registered. The registry it first sees is
// therefore the stubbed one.
const bool kViews = GuardState({
    QStringLiteral("the views' registry (Vistas())"),
    [] {
        const ServiciosVistas& v = Vistas();
        StateFingerprint f;
        // Seven service families are covered, each through its own Part, with every entry labelled
        // family.entry by SERVICE.
        f.Members(v,
                  Part(&ServiciosVistas::Ondas, SERVICE(Ondas, AbrirDialogo), SERVICE(Ondas, CerrarVentanas),
                       SERVICE(Ondas, CerrarTodo), SERVICE(Ondas, Reiniciar), SERVICE(Ondas, Descargar),
                       SERVICE(Ondas, DescargarDialogo), SERVICE(Ondas, LadoCambiado)),
                  Part(&ServiciosVistas::Fasores, SERVICE(Fasores, Calcular), SERVICE(Fasores, AbrirDialogo),
                       SERVICE(Fasores, CerrarFases), SERVICE(Fasores, CerrarSecuencias),
                       SERVICE(Fasores, Reiniciar), SERVICE(Fasores, Descargar),
                       SERVICE(Fasores, DescargarDialogo)),
                  Part(&ServiciosVistas::Composicion, SERVICE(Composicion, AbrirDialogo),
                       SERVICE(Composicion, CerrarVentanas), SERVICE(Composicion, Reiniciar),
                       SERVICE(Composicion, Descargar), SERVICE(Composicion, DescargarDialogo),
                       SERVICE(Composicion, LadoCambiado)),
                  Part(&ServiciosVistas::Digital, SERVICE(Digital, AbrirGrupos), SERVICE(Digital, AbrirGrid),
                       SERVICE(Digital, CerrarVista), SERVICE(Digital, CerrarGrid),
                       SERVICE(Digital, Reiniciar), SERVICE(Digital, Descargar),
                       SERVICE(Digital, DescargarDialogos), SERVICE(Digital, LadoCambiado)),
                  Part(&ServiciosVistas::Informe, SERVICE(Informe, Abrir), SERVICE(Informe, Cerrar),
                       SERVICE(Informe, Descargar)),
                  Part(&ServiciosVistas::Herramientas, SERVICE(Herramientas, AbrirAnadir),
                       SERVICE(Herramientas, AbrirBorrar), SERVICE(Herramientas, AbrirDirectorios),
                       SERVICE(Herramientas, Descargar)),
                  Part(&ServiciosVistas::Conversion, SERVICE(Conversion, MostrarPoscamb),
                       SERVICE(Conversion, Descargar)));
        return f;
    },
    [] { return [copy = Vistas()] { Vistas() = copy; }; },
});

} // namespace
} // namespace vesdra::test
