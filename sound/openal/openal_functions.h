// OpenAL Soft, loaded when the audio output is first opened: its functions,
// under their own names, so that the code calls them as it would the library.
#pragma once

#define AL_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace sound {

// Loads the library and every function below, once; false when it cannot.
bool LoadOpenAl();

#define GEOMETRIE_OPENAL_FUNCTIONS(X)                          \
  X(LPALGENSOURCES, alGenSources)                              \
  X(LPALDELETESOURCES, alDeleteSources)                        \
  X(LPALSOURCEI, alSourcei)                                    \
  X(LPALSOURCEF, alSourcef)                                    \
  X(LPALSOURCE3F, alSource3f)                                  \
  X(LPALSOURCEPLAY, alSourcePlay)                              \
  X(LPALSOURCESTOP, alSourceStop)                              \
  X(LPALSOURCEREWIND, alSourceRewind)                          \
  X(LPALGETSOURCEI, alGetSourcei)                              \
  X(LPALSOURCEQUEUEBUFFERS, alSourceQueueBuffers)              \
  X(LPALSOURCEUNQUEUEBUFFERS, alSourceUnqueueBuffers)          \
  X(LPALGENBUFFERS, alGenBuffers)                              \
  X(LPALDELETEBUFFERS, alDeleteBuffers)                        \
  X(LPALBUFFERDATA, alBufferData)                              \
  X(LPALGETERROR, alGetError)                                  \
  X(LPALCOPENDEVICE, alcOpenDevice)                            \
  X(LPALCCLOSEDEVICE, alcCloseDevice)                          \
  X(LPALCCREATECONTEXT, alcCreateContext)                      \
  X(LPALCDESTROYCONTEXT, alcDestroyContext)                    \
  X(LPALCMAKECONTEXTCURRENT, alcMakeContextCurrent)            \
  X(LPALCGETCURRENTCONTEXT, alcGetCurrentContext)              \
  X(LPALCLOOPBACKOPENDEVICESOFT, alcLoopbackOpenDeviceSOFT)    \
  X(LPALCRENDERSAMPLESSOFT, alcRenderSamplesSOFT)              \
  X(LPALCDEVICEPAUSESOFT, alcDevicePauseSOFT)                  \
  X(LPALCDEVICERESUMESOFT, alcDeviceResumeSOFT)

#define GEOMETRIE_DECLARE_FUNCTION(type, name) extern type name;
GEOMETRIE_OPENAL_FUNCTIONS(GEOMETRIE_DECLARE_FUNCTION)
#undef GEOMETRIE_DECLARE_FUNCTION

}  // namespace sound
