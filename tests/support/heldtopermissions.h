#pragma once

#include <linux/capability.h>

// Root reads any file whatever its permission bits; without its two
// capabilities that override them it is held to the bits like anyone else.
// For the life of the object those are out of effect on the calling thread,
// and come back at the end. Anyone else is held to them anyway.
class HeldToPermissions {
public:
    HeldToPermissions();
    ~HeldToPermissions();
    HeldToPermissions(const HeldToPermissions&) = delete;
    HeldToPermissions& operator=(const HeldToPermissions&) = delete;

    // False when the thread still reads every file: root that may not set its capabilities aside.
    bool Held() const { return held; }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool lowered = false;
    bool held = false;
};
