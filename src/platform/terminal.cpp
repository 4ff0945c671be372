#include "platform/terminal.h"

#include <stdexcept>

namespace vedo {

std::unique_ptr<Backend> MakeTerminalBackend() { throw std::runtime_error("no terminal backend yet"); }
void SetEmergencyHook(std::function<void()>) {}

}  // namespace vedo
