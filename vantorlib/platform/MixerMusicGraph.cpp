/*
 * Drives music through a single streaming voice that each Open replaces. Volume and balance are
 * kept here as well as in the voice, so they can be set before a file is open and carry over to
 * the next one. Without a voice, the transport calls answer false.
 */
#include "platform/MixerMusicGraph.h"

#include "platform/Mixer.h"
#include "platform/MixerVoice.h"
#include "platform/MusicDecoder.h"

#include <algorithm>

CMixerMusicGraph::CMixerMusicGraph(std::shared_ptr<CMixer> mixer)
	: m_Mixer(std::move(mixer))
{
}

// Members go in reverse order, so the voice is destroyed while the mixer it unregisters from still
// exists.
CMixerMusicGraph::~CMixerMusicGraph() = default;

bool CMixerMusicGraph::Open(const std::string& path)
{
	// The old voice goes first, so a failed Open leaves no music at all.
	m_Voice.reset();
	m_Voice = m_Mixer->CreateStream(CMusicDecoder::Open(path));
	if (m_Voice == nullptr)
	{
		return false;
	}
	m_Voice->SetVolume(m_Volume);
	m_Voice->SetPan(m_Balance);
	return true;
}

bool CMixerMusicGraph::Run()
{
	// Never looped, so reaching the end raises the completion event.
	return m_Voice != nullptr && m_Voice->Play(false);
}

bool CMixerMusicGraph::Pause()
{
	return m_Voice != nullptr && m_Voice->Stop();
}

bool CMixerMusicGraph::Stop()
{
	// Same as Pause: the cursor stays where it is, and going back to the start takes SeekToStart.
	return m_Voice != nullptr && m_Voice->Stop();
}

bool CMixerMusicGraph::SeekToStart()
{
	return m_Voice != nullptr && m_Voice->SetPosition(0);
}

bool CMixerMusicGraph::SetVolume(std::int32_t attenuation)
{
	m_Volume = std::clamp(attenuation, -10000, 0);
	if (m_Voice != nullptr)
	{
		m_Voice->SetVolume(m_Volume);
	}
	return true;
}

bool CMixerMusicGraph::GetVolume(std::int32_t& attenuation) const
{
	attenuation = m_Volume;
	return true;
}

bool CMixerMusicGraph::SetBalance(std::int32_t balance)
{
	m_Balance = std::clamp(balance, -10000, 10000);
	if (m_Voice != nullptr)
	{
		m_Voice->SetPan(m_Balance);
	}
	return true;
}

bool CMixerMusicGraph::GetBalance(std::int32_t& balance) const
{
	balance = m_Balance;
	return true;
}

bool CMixerMusicGraph::TakeCompletionEvent()
{
	return m_Voice != nullptr && m_Voice->TakeEnded();
}
