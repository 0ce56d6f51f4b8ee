// One voice of the sound device: a piece of PCM data with its own cursor, volume, pan, rate and play state.
#pragma once

#include <cstdint>

class CSoundBuffer
{
public:
	virtual ~CSoundBuffer() = default;

	// True while the voice sounds, looping or not.
	virtual bool IsPlaying() const = 0;
	virtual bool IsLooping() const = 0;
	// Attenuation in hundredths of a decibel, -10000 (silent) to 0 (full).
	virtual bool SetVolume(std::int32_t attenuation) = 0;
	virtual std::int32_t GetVolume() const = 0;
	// -10000 (left) to 10000 (right).
	virtual bool SetPan(std::int32_t pan) = 0;
	// Playback rate in Hz; the data is resampled to it.
	virtual bool SetFrequency(std::int32_t hertz) = 0;
	// Position in sample frames from the start of the data.
	virtual bool SetPosition(std::uint32_t frame) = 0;
	virtual std::uint32_t GetPosition() const = 0;
	// Plays on from the current position.
	virtual bool Play(bool loop) = 0;
	// Stops and keeps the position.
	virtual bool Stop() = 0;
};
