/*
 * Keeps the player's preferences and exchanges them with the settings script. The constructor and
 * member defaults give a complete set, ReadMember overrides the values whose keys appear, and
 * WriteMembers puts them all back. Keys not handled here go to the base class, which also writes
 * its own part first. GetInstance shares one object with the engine through the system settings
 * pointer.
 */
#include "rules/Settings.h"

#include <algorithm>

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// The position of a text is its EAutosave value, so the order must match the enum and
// AUTOSAVE_COUNT the length.
const char* const AUTOSAVE_TEXTS[] = {"NEVER", "MONTHLY", "HALFYEAR", "YEARLY", "FIVE_YEAR"};
const int AUTOSAVE_COUNT = 5;
const int OUTLINER_SECTIONS = 15;
// The name by which the local machine reaches itself; never a lobby server.
const char* const LOOPBACK_HOST = "localhost";

// Limits a value to 5 to 100: 3 becomes 5 and 250 becomes 100.
float ClampCameraValue(float value)
{
	if (value < CSettings::MIN_CAMERA_VALUE)
		return CSettings::MIN_CAMERA_VALUE;
	if (value > CSettings::MAX_CAMERA_VALUE)
		return CSettings::MAX_CAMERA_VALUE;
	return value;
}
}

const char* const CSettings::DEFAULT_SERVER_ADDRESS = "lobby.kestrun.net";

int AutosaveFromText(const std::string& text)
{
	for (int i = 0; i < AUTOSAVE_COUNT; ++i)
	{
		if (text == AUTOSAVE_TEXTS[i])
			return i;
	}
	return -1;
}

std::string AutosaveToText(int autosave)
{
	return autosave >= 0 && autosave < AUTOSAVE_COUNT ? AUTOSAVE_TEXTS[autosave] : "";
}

CSettings::CSettings() : m_ServerAddress(DEFAULT_SERVER_ADDRESS)
{
	// The default outliner order is 1 to 15, used until a file supplies its own list.
	for (int section = 1; section <= OUTLINER_SECTIONS; ++section)
		m_Outliner.push_back(section);
}

bool CSettings::IsHintSeen(const std::string& name) const
{
	return std::find(m_SeenHints.begin(), m_SeenHints.end(), name) != m_SeenHints.end();
}

void CSettings::SetHintSeen(const std::string& name)
{
	// Keeps each name once, however often its hint is closed.
	if (!IsHintSeen(name))
		m_SeenHints.push_back(name);
}

CSettings* CSettings::GetInstance()
{
	// The cast yields null both when nothing is installed and when the installed object is of
	// another type; either way a new one is installed, so that later calls find it.
	if (CSettings* settings = dynamic_cast<CSettings*>(GetSystemSettings()))
		return settings;
	CSettings* settings = new CSettings();
	SetSystemSettings(settings);
	return settings;
}

void CSettings::WriteMembers(CScriptWriter& writer) const
{
	CSystemSettings::WriteMembers(writer);
	writer.WriteObject(KEYWORD_MAPRENDERINGOPTIONS, m_MapRenderingOptions);
	writer.WriteString(KEYWORD_LASTPLAYER, m_LastPlayer);
	writer.WriteString(KEYWORD_LASTHOST, m_LastHost);
	writer.WriteString(KEYWORD_SERVERADRESS, m_ServerAddress);
	// An interval outside 0 to 4 is written as an empty text, which ReadMember ignores.
	writer.WriteString(KEYWORD_AUTOSAVE, AutosaveToText(m_Autosave));
	writer.WriteIntList(KEYWORD_OUTLINER, m_Outliner, false);
	writer.WriteBool(KEYWORD_SHORTCUT, m_Shortcut);
	writer.WriteFloat(KEYWORD_CAMERA_SPEED, m_CameraSpeed);
	writer.WriteFloat(KEYWORD_CAMERA_TILT, m_CameraTilt);
	writer.WriteBool(KEYWORD_CENTERED_ZOOM_IN, m_CenteredZoomIn);
	writer.WriteFloat(KEYWORD_WINDOWMOVETIME, m_WindowMoveTime);
	writer.WriteFloat(KEYWORD_RADIALSTAYTIME, m_RadialStayTime);
	writer.WriteBool(KEYWORD_HINTS, m_Hints);
	writer.WriteBool(KEYWORD_EXCLAMATION, m_Exclamation);
	// With no hints seen, the key is left out altogether.
	if (!m_SeenHints.empty())
		writer.WriteStringList(KEYWORD_DISABLED_HINTS, m_SeenHints, true);
	writer.WriteString(KEYWORD_DUMMY, m_LobbyPreview);
}

void CSettings::ReadMember(CScriptReader& reader, int key)
{
	switch (key)
	{
	case KEYWORD_MAPRENDERINGOPTIONS:
		reader.ReadObject(m_MapRenderingOptions);
		break;
	case KEYWORD_LASTPLAYER:
		reader.ReadString(m_LastPlayer);
		break;
	case KEYWORD_LASTHOST:
		reader.ReadString(m_LastHost);
		break;
	case KEYWORD_SERVERADRESS:
	{
		std::string address;
		// Read into a local first, so a failed read or the loopback name keeps the address already
		// set.
		if (reader.ReadString(address) && address != LOOPBACK_HOST)
			m_ServerAddress = address;
		break;
	}
	case KEYWORD_AUTOSAVE:
	{
		std::string text;
		reader.ReadString(text);
		if (text.empty())
			break;
		// A text that names no interval keeps the interval in force.
		const int autosave = AutosaveFromText(text);
		if (autosave >= 0)
			m_Autosave = autosave;
		break;
	}
	case KEYWORD_OUTLINER:
		// Checked before clearing, so a value that is no list keeps the current order.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.ReportMalformed();
			break;
		}
		// Removes the constructor's 1 to 15, so an empty list in the file leaves the outliner
		// empty.
		m_Outliner.clear();
		reader.ReadIntList(m_Outliner);
		break;
	case KEYWORD_SHORTCUT:
		reader.ReadBool(m_Shortcut);
		break;
	case KEYWORD_CENTERED_ZOOM_IN:
		reader.ReadBool(m_CenteredZoomIn);
		break;
	case KEYWORD_HINTS:
		reader.ReadBool(m_Hints);
		break;
	case KEYWORD_EXCLAMATION:
		reader.ReadBool(m_Exclamation);
		break;
	case KEYWORD_DUMMY:
		reader.ReadString(m_LobbyPreview);
		break;
	case KEYWORD_DISABLED_HINTS:
		// As with the outliner, a malformed value must not wipe the hints already recorded.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.ReportMalformed();
			break;
		}
		m_SeenHints.clear();
		reader.ReadStringList(m_SeenHints);
		break;
	case KEYWORD_WINDOWMOVETIME:
		reader.ReadFloat(m_WindowMoveTime);
		break;
	case KEYWORD_RADIALSTAYTIME:
		reader.ReadFloat(m_RadialStayTime);
		break;
	case KEYWORD_CAMERA_SPEED:
		// Clamped only after a successful read; the window timings above are taken unclamped.
		if (reader.ReadFloat(m_CameraSpeed))
			m_CameraSpeed = ClampCameraValue(m_CameraSpeed);
		break;
	case KEYWORD_CAMERA_TILT:
		if (reader.ReadFloat(m_CameraTilt))
			m_CameraTilt = ClampCameraValue(m_CameraTilt);
		break;
	default:
		CSystemSettings::ReadMember(reader, key);
		break;
	}
}
