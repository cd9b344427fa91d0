#include "core/support/ScopedDefaults.h"

// No test of the wall writes the real defaults file.
static const bool kWallMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
