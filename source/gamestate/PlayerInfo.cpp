#include "gamestate/PlayerInfo.h"

#include "core/InlineCodes.h"
#include "core/StringUtils.h"

namespace
{
	bool IsNameBlank(char c)
	{
		return c == ' ' || c == '\xA0';
	}

	bool IsNameByte(char c)
	{
		return c != '\xA7' && IsPrintableWindows1252(static_cast<unsigned char>(c));
	}

	// The name as two names are compared: lower case, without blanks, colour codes and inline code openers.
	std::string ComparableName(std::string_view name)
	{
		std::string comparable;
		for (std::size_t i = 0; i < name.size(); ++i)
		{
			if (name[i] == '\xA7')
				++i;
			else if (!IsNameBlank(name[i]) && !CInlineCodes::OpensCode(name[i]))
				comparable += name[i];
		}
		StringToLower(comparable);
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
