// The music output the music player drives: one decoded file at a time, run, paused, stopped, with volume, balance and an end-of-track event.
#pragma once

#include <cstdint>
#include <string>

class CMusicGraph
{
public:
	virtual ~CMusicGraph() = default;

	// Replaces the current source with the file at the given disc path, stopped at its start;
	// false when the file cannot be decoded (there is then no source).
	virtual bool Open(const std::string& path) = 0;
	virtual bool Run() = 0;
	virtual bool Pause() = 0;
	virtual bool Stop() = 0;
	virtual bool SeekToStart() = 0;
	// Attenuation in hundredths of a decibel, -10000 to 0.
	virtual bool SetVolume(std::int32_t attenuation) = 0;
	virtual bool GetVolume(std::int32_t& attenuation) const = 0;
	// -10000 (left) to 10000 (right).
	virtual bool SetBalance(std::int32_t balance) = 0;
	virtual bool GetBalance(std::int32_t& balance) const = 0;
	// True once for each time the source played to its end; the event is then consumed.
	virtual bool TakeCompletionEvent() = 0;
};
