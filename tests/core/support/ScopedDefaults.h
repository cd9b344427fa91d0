#pragma once

#include "platform/store/DefaultsStore.h"

namespace lumo::test {

/// Installs a fresh in-memory defaults store for the lifetime of the object.
class ScopedDefaults {
public:
    ScopedDefaults() { DefaultsStore::install(&m_store); }
    ~ScopedDefaults() { DefaultsStore::install(nullptr); }
    MemoryDefaultsStore &store() { return m_store; }

private:
    MemoryDefaultsStore m_store;
};

} // namespace lumo::test
