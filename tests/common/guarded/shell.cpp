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

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kShell = GuardState({
    QStringLiteral("the shell (Shell())"),
    [] {
        const ShellState& s = Shell();
        StateFingerprint f;
        f.FIELD(s, TextosIdioma)
            .FIELD(s, Idioma)
            .FIELD(s, FicheroIdioma)
            .FIELD(s, CarpetaIni)
            .FIELD(s, DirOscilos)
            .FIELD(s, DirPlantillas)
            .FIELD(s, DirAplicaciones)
            .FIELD(s, CancelarImpresion)
            .FIELD(s, RutaConversor)
            .FIELD(s, ModoAnadirTool);
        return f;
    },
    [] { return [copy = Shell()] { Shell() = copy; }; },
});

const bool kHooks = GuardState({
    QStringLiteral("the shell's hooks (Hooks(), AperturaHooks(), Asistente())"),
    [] {
        const ShellHooks& h = Hooks();
        const OpenHooks& a = AperturaHooks();
        StateFingerprint f;
        f.FIELD(h, MostrarMenu)
            .FIELD(h, OcultarMenu)
            .FIELD(h, MostrarVentana)
            .FIELD(h, MostrarProgresoOndas)
            .FIELD(h, ValorProgresoOndas)
            .FIELD(h, CerrarProgresoOndas)
            .FIELD(a, RegistroMostrado)
            .FIELD(a, RegistroQuitado)
            .FIELD(a, ReiniciarVistas)
            .FIELD(a, MostrarPlantilla)
            .FIELD(a, MostrarPoscamb)
            .FIELD(a, PulsarSalir)
            .FIELD(a, GeometriaPrincipal)
            .FIELD(a, GeometriaMenu)
            .Add(QStringLiteral("Asistente().MostrarPaso1"), Asistente().MostrarPaso1)
            .Add(QStringLiteral("Asistente().Descargar"), Asistente().Descargar);
        return f;
    },
    [] {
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

#define SERVICE(family, entry) Add(QStringLiteral(#family "." #entry), v.family.entry)

const bool kViews = GuardState({
    QStringLiteral("the views' registry (Vistas())"),
    [] {
        const ServiciosVistas& v = Vistas();
        StateFingerprint f;
        f.SERVICE(Ondas, AbrirDialogo)
            .SERVICE(Ondas, CerrarVentanas)
            .SERVICE(Ondas, CerrarTodo)
            .SERVICE(Ondas, Reiniciar)
            .SERVICE(Ondas, Descargar)
            .SERVICE(Ondas, DescargarDialogo)
            .SERVICE(Ondas, LadoCambiado)
            .SERVICE(Fasores, Calcular)
            .SERVICE(Fasores, AbrirDialogo)
            .SERVICE(Fasores, CerrarFases)
            .SERVICE(Fasores, CerrarSecuencias)
            .SERVICE(Fasores, Reiniciar)
            .SERVICE(Fasores, Descargar)
            .SERVICE(Fasores, DescargarDialogo)
            .SERVICE(Composicion, AbrirDialogo)
            .SERVICE(Composicion, CerrarVentanas)
            .SERVICE(Composicion, Reiniciar)
            .SERVICE(Composicion, Descargar)
            .SERVICE(Composicion, DescargarDialogo)
            .SERVICE(Composicion, LadoCambiado)
            .SERVICE(Digital, AbrirGrupos)
            .SERVICE(Digital, AbrirGrid)
            .SERVICE(Digital, CerrarVista)
            .SERVICE(Digital, CerrarGrid)
            .SERVICE(Digital, Reiniciar)
            .SERVICE(Digital, Descargar)
            .SERVICE(Digital, DescargarDialogos)
            .SERVICE(Digital, LadoCambiado)
            .SERVICE(Informe, Abrir)
            .SERVICE(Informe, Cerrar)
            .SERVICE(Informe, Descargar)
            .SERVICE(Herramientas, AbrirAnadir)
            .SERVICE(Herramientas, AbrirBorrar)
            .SERVICE(Herramientas, AbrirDirectorios)
            .SERVICE(Herramientas, Descargar)
            .SERVICE(Conversion, MostrarPoscamb)
            .SERVICE(Conversion, Descargar);
        return f;
    },
    [] { return [copy = Vistas()] { Vistas() = copy; }; },
});

} // namespace
} // namespace vesdra::test
