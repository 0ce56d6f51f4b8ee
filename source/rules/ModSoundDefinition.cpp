#include "rules/ModSoundDefinition.h"

#include "core/SoundSystem.h"
#include "core/VirtualFileSystem.h"
#include "rules/DirectorySettings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
const char* const SOUND_FOLDER = "sound";
}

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
	const CDirectorySettings* settings = CDirectorySettings::GetInstance();
	if (settings == nullptr)
		return std::string(SOUND_FOLDER) + "/" + name;
	const std::string basePath = settings->GetBasePath(CONTENT_SOUND) + "/" + name;
	const std::string modPath = settings->GetModPath(CONTENT_SOUND) + "/" + name;
	switch (settings->GetMode(CONTENT_SOUND))
	{
	case DIRECTORY_REPLACE:
		return modPath;
	case DIRECTORY_EXTEND:
		return CVirtualFileSystem::FileExists(modPath) ? modPath : basePath;
	default:
		return basePath;
	}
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
	if (reader.ReadString(name))
		m_Path = GetSoundPath(name);
}

void CModSoundDefinition::PostRead()
{
	GetSoundSystem()->AddSoundDefinition(GetName(), m_Path, IsMultiVoice(), GetVolume(), GetPitch(), GetPan());
}
