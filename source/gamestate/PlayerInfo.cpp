#include "gamestate/PlayerInfo.h"

#include "core/InlineCodes.h"
#include "core/StringUtils.h"

namespace
{
	bool IsNameBlank(char c)
	{
		return c == ' ' || c == '\xA0';
	}

	// A soft hyphen shows nothing, and 0x98 is a control character wherever the text is read as Latin-1 and a
	// barely visible tilde where it is not: two names that differ only by them would look alike.
	bool IsUnseenByte(char c)
	{
		return c == '\xAD' || c == '\x98';
	}

	bool IsNameByte(char c)
	{
		return c != '\xA7' && !IsUnseenByte(c) && IsPrintableWindows1252(static_cast<unsigned char>(c));
	}

	// The letter a lower-case letter stands for where the game's fonts draw it like another: I, l, | and 1 are
	// one stroke, O and 0 one ring.
	char FoldLookAlike(char c)
	{
		switch (c)
		{
		case 'i':
		case '|':
		case '1':
			return 'l';
		case '0':
			return 'o';
		default:
			return c;
		}
	}

	// The name as two names are compared: lower case, the look-alike letters folded into one, without blanks,
	// colour codes, inline code openers and the bytes no screen shows.
	std::string ComparableName(std::string_view name)
	{
		std::string comparable;
		for (std::size_t i = 0; i < name.size(); ++i)
		{
			if (name[i] == '\xA7')
				++i;
			else if (!IsNameBlank(name[i]) && !CInlineCodes::OpensCode(name[i]) && !IsUnseenByte(name[i]))
				comparable += name[i];
		}
		StringToLower(comparable);
		for (char& c : comparable)
			c = FoldLookAlike(c);
		return comparable;
	}
}

CPlayerInfo::CPlayerInfo(std::string name, int32_t machineId)
	: m_Name(std::move(name))
	, m_MachineId(machineId)
{
}

bool CPlayerInfo::IsValidName(std::string_view name)
{
	if (name.empty() || name.size() > MAX_NAME || IsNameBlank(name.front()) || IsNameBlank(name.back()))
		return false;
	for (const char c : name)
	{
		if (!IsNameByte(c))
			return false;
	}
	return true;
}

bool CPlayerInfo::IsSameName(std::string_view first, std::string_view second)
{
	return ComparableName(first) == ComparableName(second);
}

std::string CPlayerInfo::MakeValidName(std::string_view typed)
{
	std::string name;
	for (const char c : typed)
	{
		if (IsNameByte(c) && (!name.empty() || !IsNameBlank(c)))
			name += c;
	}
	if (name.size() > MAX_NAME)
		name.resize(MAX_NAME);
	while (!name.empty() && IsNameBlank(name.back()))
		name.pop_back();
	return name;
}
