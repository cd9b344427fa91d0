#include "core/support/ScopedDefaults.h"

// No test of the shell writes the real defaults file.
static const bool kShellMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
