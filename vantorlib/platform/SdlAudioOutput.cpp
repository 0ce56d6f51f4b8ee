/*
 * Opens SDL's audio device for 16-bit stereo and lets its callback pull frames from the shared
 * mixer until destruction.
 */
#include "platform/SdlAudioOutput.h"

#include "core/SoundException.h"
#include "platform/Mixer.h"

#include <SDL.h>

#include <string>

CSdlAudioOutput::CSdlAudioOutput(std::shared_ptr<CMixer> mixer)
	: m_Mixer(std::move(mixer))
{
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
	{
		throw CSoundException("sdlaudiooutput", __LINE__, std::string("No audio: ") + SDL_GetError());
	}
	SDL_AudioSpec wanted{};
	wanted.freq = m_Mixer->GetOutputRate();
	wanted.format = AUDIO_S16SYS;
	wanted.channels = 2;
	wanted.samples = 1024;
	wanted.callback = &CSdlAudioOutput::Callback;
	wanted.userdata = this;
	SDL_AudioSpec obtained{};
	m_Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
	if (m_Device == 0)
	{
		// Copied before the shutdown can replace it. The destructor does not run when a
		// constructor throws, so the subsystem is closed here.
		const std::string reason = SDL_GetError();
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		throw CSoundException("sdlaudiooutput", __LINE__, "Cannot open the audio device: " + reason);
	}
	SDL_PauseAudioDevice(m_Device, 0);
}

CSdlAudioOutput::~CSdlAudioOutput()
{
	// Closing the device ends the callbacks before the mixer pointer is released.
	SDL_CloseAudioDevice(m_Device);
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CSdlAudioOutput::Callback(void* user, std::uint8_t* stream, int length)
{
	auto* output = static_cast<CSdlAudioOutput*>(user);
	// A stereo frame takes 2 * 2 = 4 bytes, so 4096 bytes ask for 1024 frames.
	output->m_Mixer->Mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
}
