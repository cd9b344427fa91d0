#include "core/support/ScopedDefaults.h"

// Registered before main() runs the tests: no test of this program writes the real defaults file.
static const bool kMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
