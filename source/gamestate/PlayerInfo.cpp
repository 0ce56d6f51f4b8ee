#include "gamestate/PlayerInfo.h"

#include "core/InlineCodes.h"
#include "core/StringUtils.h"

#include <algorithm>
#include <vector>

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

	// The letter a lower-case letter without accent stands for where the game's fonts draw it like another: I, l, |,
	// the broken bar, 1 and the superscript one are one stroke, O, 0 and the masculine ordinal one ring, 5 an S. The
	// accented small letters Windows-1252 has beyond Latin-1, the feminine ordinal and the other superscript digits
	// become their plain letters and digits here.
	char FoldLookAlike(char c)
	{
		switch (c)
		{
		case 'i':
		case '|':
		case '\xA6':
		case '1':
		case '\xB9':
			return 'l';
		case '0':
		case '\xBA':
			return 'o';
		case '\xAA':
			return 'a';
		case '\xB2':
			return '2';
		case '\xB3':
			return '3';
		case '\x83':
			return 'f';
		case '5':
		case '\x9A':
			return 's';
		case '\x9E':
			return 'z';
		default:
			return c;
		}
	}

	// The letter a sign stands for inside a word ("W!llem", "$am"); other bytes stay as they are.
	char SignAsLetter(char c)
	{
		switch (c)
		{
		case '!':
			return 'l';
		case '$':
			return 's';
		default:
			return c;
		}
	}

	// Adds a folded letter as the skeleton spells it: the letters two others side by side draw like, as Unicode's
	// confusable skeletons spell them (m as rn, w as vv, d as cl), and every other letter as itself.
	void AddSpelledLetter(std::string& skeleton, char letter)
	{
		switch (letter)
		{
		case 'm':
			skeleton += "rn";
			break;
		case 'w':
			skeleton += "vv";
			break;
		case 'd':
			skeleton += "cl";
			break;
		default:
			skeleton += letter;
		}
	}

	// Whether a byte of a folded name is a letter or a digit: all that two names are compared by.
	bool IsLetterOrDigit(char c)
	{
		const auto byte = static_cast<unsigned char>(c);
		if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
			return true;
		return c == '\x9C' || c == '\xB5' || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
	}

	// The skeleton of a name: its letters and digits alone, in lower case, accents folded away, the letters the
	// fonts draw alike folded into one and those two others draw like spelled as the two. Blanks, marks, signs
	// (unless read as the letters they stand for), brackets, colour codes (0xA7 and the byte after it), inline code
	// openers and the bytes no screen shows are all left out. A name without a letter or a digit is its own skeleton.
	std::string NameSkeleton(std::string_view name, bool signsAsLetters)
	{
		std::string folded;
		for (std::size_t i = 0; i < name.size(); ++i)
		{
			if (name[i] == '\xA7')
				++i;
			else
				folded += name[i];
		}
		StringToLower(folded);
		StringFoldAccents(folded);
		std::string skeleton;
		for (const char c : folded)
		{
			if (const char letter = FoldLookAlike(signsAsLetters ? SignAsLetter(c) : c); IsLetterOrDigit(letter))
				AddSpelledLetter(skeleton, letter);
		}
		return skeleton.empty() ? std::string(name) : skeleton;
	}

	bool IsOpeningBracket(char c)
	{
		return c == '(' || c == '[' || c == '{' || c == '<' || c == '\x8B' || c == '\xAB';
	}

	// How a name may read to another player: its skeleton, and the skeleton of what comes before its first opening
	// bracket, since the player list writes a country in brackets after a name ("Ilse(Frankmark)" reads as Ilse's);
	// each with its signs left out ("Ilse!" as Ilse) and read as the letters they stand for ("Il!se" as Illse).
	std::vector<std::string> NameReadings(std::string_view name)
	{
		std::vector<std::string> readings;
		const std::size_t bracket = std::find_if(name.begin(), name.end(), IsOpeningBracket) - name.begin();
		for (const bool signsAsLetters : {false, true})
		{
			readings.push_back(NameSkeleton(name, signsAsLetters));
			if (bracket > 0 && bracket < name.size())
			{
				std::string before = NameSkeleton(name.substr(0, bracket), signsAsLetters);
				if (std::any_of(before.begin(), before.end(), IsLetterOrDigit))
					readings.push_back(std::move(before));
			}
		}
		return readings;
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
	const std::vector<std::string> others = NameReadings(second);
	for (const std::string& reading : NameReadings(first))
	{
		if (std::find(others.begin(), others.end(), reading) != others.end())
			return true;
	}
	return false;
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
