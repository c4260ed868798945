// The template state, in every test program that links the template library.
#include "common/process_state.h"
#include "templates/template_state.h"

namespace vesdra::test::fingerprint {
template <> struct Hasher<ValorCampo> {
    static std::size_t Get(const ValorCampo& v) { return Mix(Mix(Of(v.Tipo), Of(v.Texto)), Of(v.Numero)); }
};
template <> struct Hasher<TablaModelo> {
    static std::size_t Get(const TablaModelo& t) { return Mix(qHash(t.Campos), Of(t.Filas)); }
};
} // namespace vesdra::test::fingerprint

namespace vesdra::test {
namespace {

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kTemplates = GuardState({
    QStringLiteral("the templates (Plantillas())"),
    [] {
        const TemplateState& t = Plantillas();
        StateFingerprint f;
        f.FIELD(t, RutaPlantilla)
            .FIELD(t, VersionPlantilla)
            .FIELD(t, IdentificadorPlantilla)
            .FIELD(t, NumAnalogicosPlantilla)
            .FIELD(t, AnalogicosPlantilla)
            .FIELD(t, NumTrifasicosPlantilla)
            .FIELD(t, TrifasicosPlantilla)
            .FIELD(t, NumMiembrosPlantilla)
            .FIELD(t, NumGruposPlantilla)
            .FIELD(t, GruposPlantilla)
            .FIELD(t, MiembrosPlantilla)
            .FIELD(t, GruposEdicion)
            .FIELD(t, CanalesEdicion)
            .FIELD(t, ConjuntosEdicion)
            .FIELD(t, EstadosModelo)
            .FIELD(t, IndiceModelos)
            .FIELD(t, RutaIndiceLeido)
            .FIELD(t, RutaPlantillaAplicada)
            .FIELD(t, VersionPlantillaActiva)
            .FIELD(t, NumCanalesTabla)
            .FIELD(t, NumTrifasicos)
            .FIELD(t, TablaTrifasicos)
            .FIELD(t, NumMiembrosDigitales)
            .FIELD(t, NumGruposDigitales)
            .FIELD(t, TablaGruposDigitales)
            .FIELD(t, TablaMiembrosDigitales)
            .FIELD(t, PlantillaAplicada)
            .FIELD(t, PlantillaNoEncaja)
            .FIELD(t, ModificandoPlantilla)
            .FIELD(t, PlantillaNueva)
            .FIELD(t, AsistenteAbortado)
            .FIELD(t, GruposEditados)
            .FIELD(t, VueltaAtras)
            .FIELD(t, ModeloCargado)
            .FIELD(t, NombreRegistroGuardado)
            .FIELD(t, Edicion);
        return f;
    },
    [] { return [copy = Plantillas()] { Plantillas() = copy; }; },
});

} // namespace
} // namespace vesdra::test
