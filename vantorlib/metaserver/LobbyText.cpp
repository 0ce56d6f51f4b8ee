/*
 * Cuts client text to the lobby's limit and tests user names; lengths count bytes.
 */
#include "metaserver/LobbyText.h"

#include "core/StringUtils.h"
#include "script/ScriptReader.h"

bool ReadLobbyText(CScriptReader& reader, std::string& out)
{
	const bool read = reader.ReadString(out);
	// The cut comes even when the read fails, so out keeps the limit either way.
	out = CapLobbyText(std::move(out));
	return read;
}

std::string CapLobbyText(std::string text)
{
	if (text.size() > MAX_LOBBY_TEXT)
		text.resize(MAX_LOBBY_TEXT);
	return text;
}

bool IsValidLobbyUserName(std::string_view name)
{
	if (name.empty() || name.size() > MAX_LOBBY_USER_NAME)
		return false;
	for (const char c : name)
	{
		if (c == '\xA7' || !IsPrintableWindows1252(static_cast<unsigned char>(c)))
			return false;
	}
	return true;
}
