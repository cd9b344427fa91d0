#pragma once

#include "platform/store/DefaultsStore.h"

#include <gtest/gtest.h>

namespace lumo::test {

/// Installs a fresh in-memory defaults store for the lifetime of the object,
/// then puts back the store that was in force before.
class ScopedDefaults {
public:
    ScopedDefaults() : m_previous(&DefaultsStore::standard()) { DefaultsStore::install(&m_store); }
    ~ScopedDefaults() { DefaultsStore::install(m_previous); }
    ScopedDefaults(const ScopedDefaults &) = delete;
    ScopedDefaults &operator=(const ScopedDefaults &) = delete;
    MemoryDefaultsStore &store() { return m_store; }

private:
    MemoryDefaultsStore m_store;
    DefaultsStore *m_previous;
};

/// Keeps a whole test program away from the user's real defaults file.
class MemoryDefaultsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { DefaultsStore::install(&m_store); }
    void TearDown() override { DefaultsStore::install(nullptr); }

private:
    MemoryDefaultsStore m_store;
};

} // namespace lumo::test
