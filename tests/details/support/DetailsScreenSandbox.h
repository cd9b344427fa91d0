#pragma once

// The title-details service behind a phone window, for the screens that ask the service: the
// connectivity probe is pointed at the service too, so that the screens find the network
// reachable without the public internet.

#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

namespace lumo::test {

class DetailsScreenSandbox : public DetailsSandbox<ScreenFixture> {
protected:
    void SetUp() override
    {
        DetailsSandbox<ScreenFixture>::SetUp();
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("LUMO_PROBE_URL");
        DetailsSandbox<ScreenFixture>::TearDown();
    }
};

} // namespace lumo::test
