#include "core/support/ScopedDefaults.h"

// No test of the account screens writes the real defaults file.
static const bool kAccountMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
