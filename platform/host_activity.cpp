/*
 * Keeps the single installed host activity as a non-owning pointer; Install returns the old one
 * for later restoring.
 */
#include "platform/host_activity.h"

namespace moonhop {

namespace {
HostActivity* installed = nullptr;
}  // namespace

HostActivity* HostActivity::Current() { return installed; }

HostActivity* HostActivity::Install(HostActivity* activity) {
    HostActivity* previous = installed;
    installed = activity;
    return previous;
}

}  // namespace moonhop
