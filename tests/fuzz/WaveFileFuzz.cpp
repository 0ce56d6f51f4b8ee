// Fuzz target for the sound files (RIFF WAVE): whatever the bytes, finding the chunks, making the
// mixer's voice and mixing it play ends without a crash.

#include "core/DirectSoundSystem.h"
#include "core/NullLogger.h"
#include "core/SoundBuffer.h"
#include "platform/Mixer.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static bool ready = [] {
		SetLogger(new CNullLogger());
		return true;
	}();
	(void)ready;
	CMixer mixer(44100);
	std::unique_ptr<CSoundBuffer> voice = CDirectSoundSystem::CreateWaveBuffer(mixer, data, static_cast<uint32_t>(size));
	if (!voice)
		return 0;
	voice->Play(false);
	std::vector<int16_t> output(2 * 2048);
	mixer.Mix(output.data(), 2048);
	voice->SetFrequency(96000);
	mixer.Mix(output.data(), 2048);
	return 0;
}
