#include "core/support/ScopedDefaults.h"

// No test of the request screens writes the real defaults file.
static const bool kRequestsMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
