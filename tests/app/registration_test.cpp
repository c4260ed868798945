#include <gtest/gtest.h>

#include "app/registro_vistas.h"
#include "common/process_state.h"
#include "shell/view_services.h"

namespace vesdra {
namespace {

// The program's registration, from the registry as the program starts it
// (every entry empty), leaves no view service empty: no menu command, close
// button or reset of the program reaches a service that is not there.
TEST(RegistroVistas, TheProgramsRegistrationFillsEveryService)
{
    test::ScopedProgramState programa;
    Vistas() = ServiciosVistas{};
    RegistrarVistas();
    for (const ServicioConNombre& e : ServiciosConNombre(Vistas()))
        EXPECT_TRUE(static_cast<bool>(*e.Entrada)) << e.Nombre << " is not registered";
}

} // namespace
} // namespace vesdra
