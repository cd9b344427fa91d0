#include "shell/root/RootLookups.h"

// Linked into every program that links the composition layer (not archived with it, where an
// unreferenced object would be dropped), so the screens find their seams filled before main().
namespace {
[[maybe_unused]] const bool installed = (lumo::installShellSeams(), true);
} // namespace
