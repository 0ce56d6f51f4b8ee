/*
 * Keeps the one settings object of the program and moves its values between memory and a script
 * file. Load remembers the file name, has ReadFile parse an existing file through ReadMember, and
 * ends in FinishLoad, which may write a first file through TrySave, Save and WriteMembers. The
 * keys written and the keys read have to stay in step, or a saved setting is lost on the next
 * start.
 */
#include "script/SystemSettings.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "core/SystemReport.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"
#include "script/Token.h"

#include <memory>

namespace
{
	std::unique_ptr<CSystemSettings> s_Settings;
}

// The pointer is borrowed and lasts until SetSystemSettings installs another object. After null
// has been installed, the next call here makes a fresh object with default values.
CSystemSettings* GetSystemSettings()
{
	if (!s_Settings)
		s_Settings = std::make_unique<CSystemSettings>();
	return s_Settings.get();
}

void SetSystemSettings(CSystemSettings* settings)
{
	// Resetting a unique_ptr to the pointer it already holds would delete the object and keep the
	// dead pointer.
	if (settings != s_Settings.get())
		s_Settings.reset(settings);
}

CSystemSettings::CSystemSettings() = default;

// Repeats the initial values of the members in the class, so a changed default must be changed in
// both places. Nothing is saved here.
void CSystemSettings::ResetToDefaults()
{
	m_MasterVolume = 100.0f;
	m_SoundFxVolume = 100.0f;
	m_MusicVolume = 100.0f;
	m_AmbientVolume = 50.0f;
	m_ScrollSpeed = 50.0f;
	m_CameraRotationSpeed = 50.0f;
	m_ZoomSpeed = 50.0f;
	m_MouseSpeed = 50.0f;
	m_PauseOnEvent = true;
}

void CSystemSettings::SetScrollSpeed(float speed)
{
	// Keeps the speed at 5 or more: 3 becomes 5 and 7.5 stays. A NaN fails the comparison and
	// becomes 5 as well.
	m_ScrollSpeed = speed > 5.0f ? speed : 5.0f;
}

void CSystemSettings::SetZoomSpeed(float speed)
{
	m_ZoomSpeed = speed > 1.0f ? speed : 1.0f;
}

bool CSystemSettings::Load(const std::string& fileName)
{
	m_FileName = fileName;
	// Cleared here because a missing file never reaches ReadFile, and the problem of an earlier
	// load would otherwise remain.
	m_LoadProblem.clear();
	const bool exists = !fileName.empty() && CVirtualFileSystem::FileExists(fileName);
	// Stopping before FinishLoad also means that a file which could not be followed is not
	// overwritten.
	if (exists && !ReadFile())
		return false;
	// A file is written only when a name was given and nothing exists under it; an empty name just
	// keeps the settings as they stand.
	FinishLoad(!exists && !fileName.empty());
	return true;
}

void CSystemSettings::LoadDefaults(const std::string& fileName)
{
	m_FileName = fileName;
	m_LoadProblem.clear();
	FinishLoad(false);
}

// Success is judged by the problem text alone: empty means the file was read to the reader's
// satisfaction.
bool CSystemSettings::ReadFile()
{
	try
	{
		CScriptReader reader(new CTextLexer(new CVfsFile(m_FileName, FILE_TEXT, false, "r"), true), "UNNAMED_SESSION", true);
		m_LoadProblem = reader.ReadTopLevel(*this);
	}
	catch (const CFileException& exception)
	{
		// A file there that cannot be read, a folder of that name too.
		m_LoadProblem = exception.GetDescription();
	}
	return m_LoadProblem.empty();
}

void CSystemSettings::FinishLoad(bool writeFile)
{
	CSystemReport::Write(CSystemReport::Gather());
	// Comes before the save, so a newly written file holds the graphics settings as Detect leaves
	// them.
	m_Graphics.Detect();
	// A player finds a settings file to edit after the first start; a user folder that cannot be
	// written only costs that file.
	if (writeFile)
		TrySave();
}

bool CSystemSettings::TrySave()
{
	try
	{
		Save();
		return true;
	}
	catch (const CFileException& exception)
	{
		CLog("systemsettings", __LINE__, LOG_VANTOR_ERROR) << exception.GetText() << "\n";
		return false;
	}
}

void CSystemSettings::Save()
{
	std::string error;
	const auto write = [this](CFile& file) {
		CScriptWriter writer(&file, false);
		WriteMembers(writer);
	};
	// The lambda produces the content when WriteThrough hands it a file. A failure comes back as
	// text in error and is turned into the exception that TrySave catches.
	if (!CWholeFile::WriteThrough(m_FileName, FILE_TEXT, write, error))
		throw CFileException("systemsettings", __LINE__, error);
}

void CSystemSettings::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteObject(KEYWORD_GUI, m_Gui);
	writer.WriteObject(KEYWORD_GRAPHICS, m_Graphics);
	writer.WriteFloat(KEYWORD_SOUND_FX_VOLUME, m_SoundFxVolume);
	writer.WriteFloat(KEYWORD_MUSIC_VOLUME, m_MusicVolume);
	writer.WriteFloat(KEYWORD_SCROLL_SPEED, m_ScrollSpeed);
	writer.WriteFloat(KEYWORD_CAMERA_ROTATION_SPEED, m_CameraRotationSpeed);
	writer.WriteFloat(KEYWORD_ZOOM_SPEED, m_ZoomSpeed);
	writer.WriteFloat(KEYWORD_MOUSE_SPEED, m_MouseSpeed);
	writer.WriteFloat(KEYWORD_MASTER_VOLUME, m_MasterVolume);
	writer.WriteFloat(KEYWORD_AMBIENT_VOLUME, m_AmbientVolume);
	// Written only when it differs from the default true; a new settings object reading a file
	// without this key therefore ends up with true.
	if (!m_PauseOnEvent)
		writer.WriteBool(KEYWORD_PAUSE_ON_EVENT, false);
}

// Each known key is read straight into its member, so a setting the file leaves out keeps the
// value it had before.
void CSystemSettings::ReadMember(CScriptReader& reader, int key)
{
	switch (key)
	{
	case KEYWORD_GUI:
		reader.ReadObject(m_Gui);
		break;
	case KEYWORD_GRAPHICS:
		reader.ReadObject(m_Graphics);
		break;
	case KEYWORD_SOUND_FX_VOLUME:
		reader.ReadFloat(m_SoundFxVolume);
		break;
	case KEYWORD_MUSIC_VOLUME:
		reader.ReadFloat(m_MusicVolume);
		break;
	case KEYWORD_SCROLL_SPEED:
		reader.ReadFloat(m_ScrollSpeed);
		break;
	case KEYWORD_CAMERA_ROTATION_SPEED:
		reader.ReadFloat(m_CameraRotationSpeed);
		break;
	case KEYWORD_ZOOM_SPEED:
		reader.ReadFloat(m_ZoomSpeed);
		break;
	case KEYWORD_MOUSE_SPEED:
		reader.ReadFloat(m_MouseSpeed);
		break;
	case KEYWORD_MASTER_VOLUME:
		reader.ReadFloat(m_MasterVolume);
		break;
	case KEYWORD_AMBIENT_VOLUME:
		reader.ReadFloat(m_AmbientVolume);
		break;
	case KEYWORD_PAUSE_ON_EVENT:
		reader.ReadBool(m_PauseOnEvent);
		break;
	default:
		// Keys of other versions are passed over whole, blocks included, so the settings after them load;
		// a word that stands alone, without "=", belongs to no version.
		if (!reader.HasEquals() && reader.GetValue().type != TOKEN_OPEN_BRACE)
			reader.SkipUnexpected();
		else
			reader.SkipValue();
		break;
	}
}
