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

	// Marks that stand alone and barely show beside a letter: the full stop and comma, the grave, the apostrophe and
	// the single quotation marks, the cedilla, the acute, the diaeresis, the macron, the circumflex and the middle dot.
	bool IsLoneMark(char c)
	{
		switch (c)
		{
		case '.':
		case ',':
		case '`':
		case '\'':
		case '\x82':
		case '\x88':
		case '\x91':
		case '\x92':
		case '\xA8':
		case '\xAF':
		case '\xB4':
		case '\xB7':
		case '\xB8':
			return true;
		default:
			return false;
		}
	}

	// The letter a lower-case letter without accent stands for where the game's fonts draw it like another: I, l, |,
	// the broken bar and 1 are one stroke, O and 0 one ring. The accented small letters Windows-1252 has beyond Latin-1
	// become their plain letters here.
	char FoldLookAlike(char c)
	{
		switch (c)
		{
		case 'i':
		case '|':
		case '\xA6':
		case '1':
			return 'l';
		case '0':
			return 'o';
		case '\x9A':
			return 's';
		case '\x9E':
			return 'z';
		default:
			return c;
		}
	}

	// Whether a byte of a compared name is a letter or a digit: what may follow another player's name in a name of
	// its own. Blanks, marks, signs and brackets are not.
	bool IsLetterOrDigit(char c)
	{
		const auto byte = static_cast<unsigned char>(c);
		if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
			return true;
		return c == '\x83' || c == '\x9C' || c == '\xB5' || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
	}

	// The name as two names are compared: lower case, accents folded away, the look-alike letters folded into one,
	// without blanks, colour codes, inline code openers, the bytes no screen shows and the marks that stand alone.
	std::string ComparableName(std::string_view name)
	{
		std::string comparable;
		for (std::size_t i = 0; i < name.size(); ++i)
		{
			if (name[i] == '\xA7')
				++i;
			else if (!IsNameBlank(name[i]) && !CInlineCodes::OpensCode(name[i]) && !IsUnseenByte(name[i]) && !IsLoneMark(name[i]))
				comparable += name[i];
		}
		StringToLower(comparable);
		StringFoldAccents(comparable);
		for (char& c : comparable)
			c = FoldLookAlike(c);
		return comparable;
	}

	// The compared name without what follows its last letter or digit: a name that is another's followed by signs
	// alone reads as that name. A name of signs alone stays whole.
	std::string NameCore(std::string_view name)
	{
		std::string core = ComparableName(name);
		std::size_t end = core.size();
		while (end > 0 && !IsLetterOrDigit(core[end - 1]))
			--end;
		if (end > 0)
			core.resize(end);
		return core;
	}

	// The position of a blank that a bracket follows, as the player list writes a name and its country
	// ("Name (Country)"), once the inline code openers the list strips are gone; npos without one.
	std::size_t FindListForm(std::string_view name)
	{
		std::size_t blank = std::string_view::npos;
		for (std::size_t i = 0; i < name.size(); ++i)
		{
			if (CInlineCodes::OpensCode(name[i]))
				continue;
			if (name[i] == '(' && blank != std::string_view::npos)
				return blank;
			blank = IsNameBlank(name[i]) ? i : std::string_view::npos;
		}
		return std::string_view::npos;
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
	// A name holding the list's own form would draw as another player's entry.
	return FindListForm(name) == std::string_view::npos;
}

bool CPlayerInfo::IsSameName(std::string_view first, std::string_view second)
{
	return NameCore(first) == NameCore(second);
}

std::string CPlayerInfo::MakeValidName(std::string_view typed)
{
	std::string name;
	for (const char c : typed)
	{
		if (IsNameByte(c) && (!name.empty() || !IsNameBlank(c)))
			name += c;
	}
	for (std::size_t blank = FindListForm(name); blank != std::string::npos; blank = FindListForm(name))
		name.erase(blank, 1);
	if (name.size() > MAX_NAME)
		name.resize(MAX_NAME);
	while (!name.empty() && IsNameBlank(name.back()))
		name.pop_back();
	return name;
}
