#include "core/support/ScopedDefaults.h"

// No test of the social screens writes the real defaults file.
static const bool kSocialMemoryDefaults =
    (::testing::AddGlobalTestEnvironment(new lumo::test::MemoryDefaultsEnvironment), true);
