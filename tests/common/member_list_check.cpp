// Compiled on its own by the test ProcessGuard.AMemberLeftOutOfAGuardListStopsTheBuild
// (tests/CMakeLists.txt): a guarded struct's list binds the struct to as
// many names as it lists, so a list that misses a member does not compile.
#include "common/struct_members.h"

// A guarded struct, as one with a member added since its list was written.
struct Estado {
    int Contador{0};
    bool Abierto{false};
    double Factor{1.0};
};

void ListaDeEstado(const Estado& e)
{
#ifdef VESDRA_MEMBER_LEFT_OUT
    vesdra::test::ExactMembers<2>(e);
#else
    vesdra::test::ExactMembers<3>(e);
#endif
}
