/*
 * Drops two effective capabilities in the constructor and writes the saved sets back in the
 * destructor if that worked.
 */
#include "heldtopermissions.h"

#include <sys/syscall.h>
#include <unistd.h>

HeldToPermissions::HeldToPermissions()
{
    constexpr unsigned OVERRIDES = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
    if (::syscall(SYS_capget, &header, saved) == 0 && (saved[0].effective & OVERRIDES) != 0) {
        __user_cap_data_struct without[2] = {saved[0], saved[1]};
        // The permitted bits stay, or the destructor could not raise these again.
        without[0].effective &= ~OVERRIDES;
        lowered = ::syscall(SYS_capset, &header, without) == 0;
    }
    held = lowered || ::geteuid() != 0;
}

HeldToPermissions::~HeldToPermissions()
{
    if (lowered)
        ::syscall(SYS_capset, &header, saved);
}
