/*
 * Turns the entries of a sound list into definitions with a resolved file path and registers them
 * with the sound system. ReadMember takes the file name and leaves the other keys to the base
 * class; PostRead hands over the collected values, so it must run after them.
 */
#include "rules/ModSoundDefinition.h"

#include "core/SoundSystem.h"
#include "rules/DirectorySettings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CModSoundDefinition::CModSoundDefinition(std::string name) : CSoundDefinition(std::move(name))
{
}

void CModSoundDefinition::ReadSounds(CScriptReader& reader)
{
	LoadSounds(reader, [](std::string name) -> std::unique_ptr<CSoundDefinition> {
		return std::make_unique<CModSoundDefinition>(std::move(name));
	});
}

std::string CModSoundDefinition::GetSoundPath(const std::string& name)
{
	return CDirectorySettings::GetCurrent().GetFilePath(CONTENT_SOUND, "/" + name);
}

void CModSoundDefinition::WriteMembers(CScriptWriter&) const
{
}

void CModSoundDefinition::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_FILE)
	{
		CSoundDefinition::ReadMember(reader, keyword);
		return;
	}
	std::string name;
	// A failed read leaves the path as it was.
	if (reader.ReadString(name))
		m_Path = GetSoundPath(name);
}

void CModSoundDefinition::PostRead()
{
	GetSoundSystem()->AddSoundDefinition(GetName(), m_Path, IsMultiVoice(), GetVolume(), GetPitch(), GetPan());
}
