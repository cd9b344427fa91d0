#include "account/AccountSeams.h"

namespace lumo {

AccountSeams &AccountSeams::shared()
{
    static AccountSeams seams;
    return seams;
}

} // namespace lumo
