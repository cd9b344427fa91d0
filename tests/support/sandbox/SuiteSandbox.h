#pragma once

#include "support/sandbox/SandboxProcess.h"

#include <gtest/gtest.h>

namespace lumo::test {

/// A fixture base with one local content service for the whole suite, put back to its default
/// answers (and an empty request log) before each test.
template <class Base = ::testing::Test>
class SuiteSandbox : public Base {
protected:
    static void SetUpTestSuite()
    {
        sandbox = new SandboxProcess;
        ASSERT_TRUE(sandbox->start()) << sandbox->output().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(sandbox && sandbox->running());
        ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    }

    static inline SandboxProcess *sandbox = nullptr;
};

} // namespace lumo::test
