#include "rules/ModSoundDefinition.h"

#include "core/Log.h"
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
	CLexer& lexer = reader.GetLexer();
	while (!reader.IsStopped() && lexer.Peek() && lexer.GetToken().type != TOKEN_END)
	{
		if (!reader.ReadStatement())
			break;
		CModSoundDefinition definition(reader.GetKey().text);
		reader.ReadObject(definition);
		// A value that is no block never reaches the definition's own error report.
		if (!reader.IsOk())
		{
			CLog("persistent", __LINE__, LOG_VANTOR_ERROR) << "Error: \"" << reader.GetErrorText() << "\" in file: \""
				<< reader.GetFileName() << "\" near line: " << reader.GetLine() << std::endl;
			reader.ClearErrors();
		}
	}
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
