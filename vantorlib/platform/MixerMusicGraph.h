// Music played as one streaming voice of the software mixer, decoded from Ogg Vorbis or MP3 as it plays.
#pragma once

#include "core/MusicGraph.h"

#include <memory>

class CMixer;
class CMixerVoice;

class CMixerMusicGraph : public CMusicGraph
{
public:
	explicit CMixerMusicGraph(std::shared_ptr<CMixer> mixer);
	~CMixerMusicGraph() override;

	bool Open(const std::string& path) override;
	bool Run() override;
	bool Pause() override;
	bool Stop() override;
	bool SeekToStart() override;
	bool SetVolume(std::int32_t attenuation) override;
	bool GetVolume(std::int32_t& attenuation) const override;
	bool SetBalance(std::int32_t balance) override;
	bool GetBalance(std::int32_t& balance) const override;
	bool TakeCompletionEvent() override;

	// The voice of the current file, or null.
	CMixerVoice* GetVoice() const { return m_Voice.get(); }

private:
	std::shared_ptr<CMixer> m_Mixer;
	std::unique_ptr<CMixerVoice> m_Voice;
	std::int32_t m_Volume = 0;
	std::int32_t m_Balance = 0;
};
