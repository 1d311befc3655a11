#pragma once

/// A listener that was enabled before sound started, or restarted, would never be registered.
namespace Velmora::Audio::ListenerRegistrationFix {

/// Before the first scene loads. Installing twice is installing once.
void Install();
void RegisterListeners();

}  // namespace Velmora::Audio::ListenerRegistrationFix
