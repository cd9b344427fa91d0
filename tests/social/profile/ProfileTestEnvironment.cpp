#include "core/support/ScopedDefaults.h"

// No test of the profile screens writes the real defaults file.
static const bool kProfileMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
