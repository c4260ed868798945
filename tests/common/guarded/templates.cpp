// The template state, in every test program that links the template library.
#include "common/process_state.h"
#include "templates/template_state.h"

namespace vesdra::test::fingerprint {
template <> struct Hasher<ValorCampo> {
    // Tipo and Texto are mixed first, then Numero is folded into that result.
    static std::size_t Get(const ValorCampo& v) { return Mix(Mix(Of(v.Tipo), Of(v.Texto)), Of(v.Numero)); }
};
template <> struct Hasher<TablaModelo> {
    // Campos goes through Qt's qHash rather than Of, so its type needs a qHash overload; Filas is
    // mixed in after it.
    static std::size_t Get(const TablaModelo& t) { return Mix(qHash(t.Campos), Of(t.Filas)); }
};
} // namespace vesdra::test::fingerprint

namespace vesdra::test {
namespace {

// #f turns the member name into the label, so FIELD(S, RutaPlantilla) becomes
// Field("RutaPlantilla", &S::RutaPlantilla).
#define FIELD(S, f) Field(#f, &S::f)

// As in the other guarded files, the label names the accessor and the fingerprint reads through a
// const reference. The snapshot's init-capture takes a full copy of TemplateState, and the
// returned closure copy-assigns it back into Plantillas().
const bool kTemplates = GuardState({
    QStringLiteral("the templates (Plantillas())"),
    [] {
        const TemplateState& t = Plantillas();
        using S = TemplateState;
        StateFingerprint f;
        f.Members(t, FIELD(S, RutaPlantilla), FIELD(S, VersionPlantilla), FIELD(S, IdentificadorPlantilla),
                  FIELD(S, NumAnalogicosPlantilla), FIELD(S, AnalogicosPlantilla),
                  FIELD(S, NumTrifasicosPlantilla), FIELD(S, TrifasicosPlantilla),
                  FIELD(S, NumMiembrosPlantilla), FIELD(S, NumGruposPlantilla), FIELD(S, GruposPlantilla),
                  FIELD(S, MiembrosPlantilla), FIELD(S, GruposEdicion), FIELD(S, CanalesEdicion),
                  FIELD(S, ConjuntosEdicion), FIELD(S, EstadosModelo), FIELD(S, IndiceModelos),
                  FIELD(S, RutaIndiceLeido), FIELD(S, RutaPlantillaAplicada),
                  FIELD(S, VersionPlantillaActiva), FIELD(S, NumCanalesTabla), FIELD(S, NumTrifasicos),
                  FIELD(S, TablaTrifasicos), FIELD(S, NumMiembrosDigitales), FIELD(S, NumGruposDigitales),
                  FIELD(S, TablaGruposDigitales), FIELD(S, TablaMiembrosDigitales),
                  FIELD(S, PlantillaAplicada), FIELD(S, PlantillaNoEncaja), FIELD(S, ModificandoPlantilla),
                  FIELD(S, PlantillaNueva), FIELD(S, AsistenteAbortado), FIELD(S, GruposEditados),
                  FIELD(S, VueltaAtras), FIELD(S, ModeloCargado), FIELD(S, ModeloElegido),
                  FIELD(S, NombreRegistroGuardado), FIELD(S, Edicion));
        return f;
    },
    [] { return [copy = Plantillas()] { Plantillas() = copy; }; },
});

} // namespace
} // namespace vesdra::test
