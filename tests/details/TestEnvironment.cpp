#include "core/support/ScopedDefaults.h"

// No test of title details writes the real defaults file.
static const bool kDetailsMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
