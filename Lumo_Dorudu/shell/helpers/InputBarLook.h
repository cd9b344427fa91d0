#pragma once

#include "platform/ui/components/DockedInputBar.h"
#include "shell/theme/AppColor.h"

namespace lumo {

/// The look every docked "Send" bar of the application shares: white text and send title on the
/// lighter primary colour, "Send" in the interface language; `background` behind the text box.
ui::InputBarAppearance sendBarAppearance(AppColor background = AppColor::primaryLighter);

} // namespace lumo
