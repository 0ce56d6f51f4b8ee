/*
 * Reads and writes a pair of integer options as script text, either inside a larger script or as a
 * settings file of their own. Load and Save wrap the object in a small adapter that adds the outer
 * block, then hand over to the same ReadMember and WriteMembers. Both ask GetFileName for the
 * path, so they follow the current mod.
 */
#include "gamestate/GameplaySettings.h"

#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "gamestate/SaveGameFiles.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/SystemSettings.h"
#include "script/TextLexer.h"

namespace
{
const char* const SETTINGS_FILE = "gameplaysettings.txt";

// The settings file holds the gameplay settings as the one statement a saved game writes them with.
class CSettingsFile : public CPersistent
{
public:
	explicit CSettingsFile(CGameplaySettings& settings) : m_Settings(settings) {}

	void WriteMembers(CScriptWriter& writer) const override { writer.WriteObject(KEYWORD_GAMEPLAYSETTINGS, m_Settings); }
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		// A value that is not a block, or one under another key, is still consumed, so reading
		// goes on at the next key.
		if (keyword == KEYWORD_GAMEPLAYSETTINGS && reader.GetValueType() == TOKEN_OPEN_BRACE)
			reader.ReadObject(m_Settings);
		else
			reader.SkipValue();
	}

private:
	CGameplaySettings& m_Settings;
};
}

void CGameplaySettings::SetOptions(const std::vector<int>& options)
{
	if (options.size() > 0)
		m_First = options[0];
	if (options.size() > 1)
		m_Second = options[1];
}

void CGameplaySettings::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteIntList(KEYWORD_SETGAMEPLAYOPTIONS, {m_First, m_Second}, true);
}

void CGameplaySettings::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_SETGAMEPLAYOPTIONS || reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return;
	}
	// A short list changes only what it holds: with the values at 2 and 0, { 5 } gives 5 and 0.
	std::vector<int> options;
	reader.ReadIntList(options);
	SetOptions(options);
}

std::string CGameplaySettings::GetFileName()
{
	const CSystemSettings* settings = GetSystemSettings();
	const std::string modName = settings != nullptr ? settings->GetModName() : std::string();
	// The mod's path is returned even when no such file exists. Load then keeps the current values
	// and does not fall back to the shared file.
	if (!modName.empty())
		return "mod/" + modName + "/" + SETTINGS_FILE;
	const std::string shared = std::string("mod/") + SETTINGS_FILE;
	return CVirtualFileSystem::FileExists(shared) ? shared : SETTINGS_FILE;
}

void CGameplaySettings::Load()
{
	if (!CVirtualFileSystem::IsStarted())
		return;
	const std::string fileName = GetFileName();
	if (!CVirtualFileSystem::FileExists(fileName))
		return;
	CScriptReader reader(new CTextLexer(fileName), "UNNAMED_SESSION", true);
	CSettingsFile file(*this);
	file.Read(reader);
}

bool CGameplaySettings::Save(std::string& error) const
{
	// The adapter needs a non-const reference because it can also read, so this const method gives
	// it a copy.
	CGameplaySettings copy = *this;
	return CWholeFile::Write(GetFileName(), CSaveGameFiles::WriteText(CSettingsFile(copy)), error);
}
