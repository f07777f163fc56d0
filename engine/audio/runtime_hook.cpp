// The audio system's place in the runtime's step.
#include "engine/audio/audio_system.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

void AudioSystem::attachTo(Runtime& runtime) {
  runtimeHook_.remove();
  runtimeClockMs_ = runtime.elapsedMs();
  // The runtime may copy its pumps, so the clock we follow lives here, not in the function.
  runtimeHook_ = runtime.addCompletionPump([this, &runtime] {
    // Headless, sound keeps time with the stepped clock; a sound that ends within this step is
    // reported in this step.
    advance(runtime.elapsedMs() - runtimeClockMs_);
    runtimeClockMs_ = runtime.elapsedMs();
    mixer_->dispatchCompletions();
  });
  suspendHook_.remove();
  suspendHook_ = runtime.addSuspendListener([this](bool suspended) { setPaused(suspended); });
}

}  // namespace engine
