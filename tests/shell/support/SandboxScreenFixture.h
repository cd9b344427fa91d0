#pragma once

// A phone window over a fresh local content service of the test's own; the connectivity probe is
// pointed at the service too, so that the screens find the network reachable without the public
// internet.

#include "shell/support/ScreenFixture.h"
#include "shell/support/ShellSandbox.h"

#include <QtCore/QtGlobal>

namespace lumo::test {

class SandboxScreenFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_TRUE(sandbox.start()) << sandbox.process().output().toStdString();
        qputenv("LUMO_PROBE_URL", (sandbox.base() + "probe").toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("LUMO_PROBE_URL");
        ScreenFixture::TearDown();
    }

    ShellSandbox sandbox;
};

} // namespace lumo::test
