/*
 * Keeps a pointer to the device installed for the current run, without owning it; `Current` throws
 * rather than dereference null.
 */
#include "engine/platform/Device.h"

#include <stdexcept>

#include "engine/base/PerRun.h"

namespace Velmora {
namespace {
PerRun<Device*> installed;
}

Device& Device::Current() {
    if (!Exists()) throw std::logic_error("No device is installed.");
    return **installed;
}

bool Device::Exists() {
    return *installed != nullptr;
}

void Device::Install(Device& device) {
    *installed = &device;
}

}  // namespace Velmora
