/*
 * Starts the game's audio and keeps its volumes in step with the settings. Install chooses between
 * real and silent players, LoadSoundEffects reads the effect list, and PumpFrame then runs once a
 * frame. PumpFrame passes on only volumes that differ from the last ones sent, so a player
 * installed after the first frame would not hear them until one changes; Install therefore belongs
 * first.
 */
#include "application/ApplicationSound.h"

#include "core/DirectSoundSystem.h"
#include "core/DxMusicPlayer.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/NullMusicPlayer.h"
#include "core/NullSoundSystem.h"
#include "core/SoundException.h"
#include "platform/Mixer.h"
#include "platform/MixerMusicGraph.h"
#include "platform/SdlAudioOutput.h"
#include "rules/ModSoundDefinition.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
	constexpr std::int32_t OUTPUT_RATE = 44100;
}

CApplicationSound::CApplicationSound() = default;

// Defined here, where CSdlAudioOutput is a complete type, because the unique_ptr member has to
// delete one.
CApplicationSound::~CApplicationSound() = default;

void CApplicationSound::Install(float masterVolume)
{
	CLog("application", __LINE__, LOG_SETUP) << "Sound..." << std::endl;
	// Zero still installs the real players and only mutes them through PumpFrame.
	if (masterVolume < -0.01f)
	{
		CLog("application", __LINE__, LOG_SETUP)
			<< "Sound disabled (mastervolume is set to a negative value in settings.txt)." << std::endl;
		SetMusicPlayer(new CNullMusicPlayer);
		SetSoundSystem(new CNullSoundSystem);
		return;
	}
	try
	{
		// The output, the music and the effects share this one mixer; m_Output keeps the output
		// alive after the method returns.
		auto mixer = std::make_shared<CMixer>(OUTPUT_RATE);
		m_Output = std::make_unique<CSdlAudioOutput>(mixer);
		SetMusicPlayer(new CDxMusicPlayer(std::make_unique<CMixerMusicGraph>(mixer)));
		SetSoundSystem(new CDirectSoundSystem(mixer));
	}
	catch (const CSoundException& exception)
	{
		CLog("application", __LINE__, LOG_SETUP) << exception.GetText() << std::endl;
		SetSoundSystem(new CNullSoundSystem);
		CLog("application", __LINE__, LOG_SETUP) << "Failed to initialize sound. Sound card not installed." << std::endl;
	}
}

std::string CApplicationSound::LoadSoundEffects()
{
	const std::string fileName = "interface/sound.sfx";
	try
	{
		CScriptReader reader(new CTextLexer(fileName), fileName, true);
		CModSoundDefinition::ReadSounds(reader);
		return reader.GetFirstProblem();
	}
	catch (const CFileException& exception)
	{
		CLog("application", __LINE__, LOG_VANTOR_ERROR) << exception.GetText() << std::endl;
		return exception.GetDescription();
	}
}

void CApplicationSound::PumpFrame(float masterVolume, float effectsVolume, float musicVolume, float time)
{
	// Percentages become factors: effects 50 with master 80 gives 0.5 * 0.8 = 0.4.
	const float master = masterVolume * 0.01f;
	const float effects = effectsVolume * 0.01f * master;
	const float music = musicVolume * 0.01f * master;
	// The stored value starts at -1, which volumes of zero or more cannot produce, so the first
	// frame passes them on.
	if (effects != m_LastEffectsVolume)
	{
		m_LastEffectsVolume = effects;
		GetSoundSystem()->SetEffectsVolume(effects);
	}
	if (music != m_LastMusicVolume)
	{
		m_LastMusicVolume = music;
		GetMusicPlayer()->SetVolume(music);
	}
	GetSoundSystem()->Update(time);
}
