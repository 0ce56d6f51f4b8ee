// The audio device the mixer plays through: SDL's audio thread pulls the mixed stereo stream from the mixer.
#pragma once

#include <cstdint>
#include <memory>

class CMixer;

class CSdlAudioOutput
{
public:
	// Opens the default audio device at the mixer's rate and starts it; throws CSoundException when there is none.
	explicit CSdlAudioOutput(std::shared_ptr<CMixer> mixer);
	~CSdlAudioOutput();
	CSdlAudioOutput(const CSdlAudioOutput&) = delete;
	CSdlAudioOutput& operator=(const CSdlAudioOutput&) = delete;

	const std::shared_ptr<CMixer>& GetMixer() const { return m_Mixer; }

private:
	static void Callback(void* user, std::uint8_t* stream, int length);

	std::shared_ptr<CMixer> m_Mixer;
	std::uint32_t m_Device = 0;
};
