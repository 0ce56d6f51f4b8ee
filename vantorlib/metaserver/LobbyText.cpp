#include "metaserver/LobbyText.h"

#include "script/ScriptReader.h"

namespace
{
	// Control characters, DEL, the colour escape and the bytes Windows-1252 leaves undefined.
	bool IsLobbyNameByte(unsigned char byte)
	{
		switch (byte)
		{
		case 0x7F:
		case 0x81:
		case 0x8D:
		case 0x8F:
		case 0x90:
		case 0x9D:
		case 0xA7:
			return false;
		default:
			return byte >= 0x20;
		}
	}
}

bool ReadLobbyText(CScriptReader& reader, std::string& out)
{
	const bool read = reader.ReadString(out);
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
		if (!IsLobbyNameByte(static_cast<unsigned char>(c)))
			return false;
	}
	return true;
}
