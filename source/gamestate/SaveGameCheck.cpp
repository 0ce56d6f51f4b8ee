/*
 * Reads a saved game's text once without building any game objects, and reports the first thing
 * that would not fit the running game. Check drives the read: the reader calls ReadMember for each
 * top-level statement, which sorts the key into the game's own values, provinces or countries.
 * Blocks with values to check are read through CInnerBlock, which reports back to the same check
 * object. During the read, keys, provinces, countries and ids are marked as seen; what is missing
 * can only be told afterwards. A found problem does not stop the read, it only blocks later ones
 * from being recorded.
 */
#include "gamestate/SaveGameCheck.h"

#include "core/Date.h"
#include "core/IdPair.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "military/Leader.h"
#include "rules/RebelTypeDatabase.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <algorithm>
#include <cctype>

namespace
{
// The game's own values that every save holds, with what their values are.
enum EValueKind
{
	VALUE_DATE,
	// Any whole number, also one below 0.
	VALUE_NUMBER,
	// A number that counts: never below 0.
	VALUE_COUNT,
	// Only the opening brace is asked for; what the block holds is passed over.
	VALUE_BLOCK,
};

struct SOwnKey
{
	int keyword;
	EValueKind kind;
	// Check reports a required key that never came; the others may be absent.
	bool required;
	// The key stands once for each of its objects.
	bool repeated = false;
};

// When several required keys are missing, the first in this table is the one reported.
const SOwnKey OWN_KEYS[] = {
	{KEYWORD_DATE, VALUE_DATE, true},
	{KEYWORD_MONARCH, VALUE_NUMBER, true},
	{KEYWORD_LEADER, VALUE_COUNT, true},
	{KEYWORD_UNIT, VALUE_COUNT, true},
	{KEYWORD_REBEL, VALUE_COUNT, false},
	{KEYWORD_FLAGS, VALUE_BLOCK, true},
	{KEYWORD_GAMEPLAYSETTINGS, VALUE_BLOCK, true},
	{KEYWORD_START_DATE, VALUE_DATE, true},
	{KEYWORD_SEED, VALUE_NUMBER, true},
	{KEYWORD_COUNT, VALUE_COUNT, true},
	{KEYWORD_AI_SEED, VALUE_NUMBER, false},
	{KEYWORD_ID, VALUE_BLOCK, false, true},
	{KEYWORD_REBEL_FACTION, VALUE_BLOCK, false, true},
	{KEYWORD_INCOME_STATISTICS, VALUE_BLOCK, true},
	{KEYWORD_NATION_SIZE_STATISTICS, VALUE_BLOCK, true},
};

// The rebel type a faction's block names; the rest of the block is passed over.
class CFactionTypeName : public CPersistent
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		// The name is taken before the value is skipped. If the type stands twice, the last one
		// counts.
		if (keyword == KEYWORD_TYPE && reader.GetValueType() != TOKEN_OPEN_BRACE)
			name = reader.GetValueText();
		reader.SkipValue();
	}

	std::string name;
};

const SOwnKey* FindOwnKey(int keyword)
{
	const auto found = std::find_if(std::begin(OWN_KEYS), std::end(OWN_KEYS), [keyword](const SOwnKey& key) { return key.keyword == keyword; });
	return found != std::end(OWN_KEYS) ? found : nullptr;
}

// Nine digits at most keep the number within an int, as 999999999 is below 2147483647, so
// CheckProvince can call std::stoi without an overflow. A sign is refused too.
bool IsAllDigits(const std::string& text)
{
	return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(std::string_view text)
{
	std::string quoted(1, '"');
	quoted.append(text);
	quoted += '"';
	return quoted;
}

// Only the shape of a tag is tested, so a three-letter word of the script language passes as well;
// CheckCountry tells the two apart. The cast is needed because isalnum is undefined for negative
// char values.
bool IsCountryKey(const std::string& text)
{
	return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The kinds of block inside a province's or a country's block that the check reads.
enum EInnerKind
{
	INNER_PROVINCE,
	INNER_COUNTRY,
	INNER_UNIT,
	INNER_SUB_UNIT,
	INNER_LEADER,
};

bool IsSubUnitKey(int keyword)
{
	return keyword == KEYWORD_CENTER || keyword == KEYWORD_LEFT || keyword == KEYWORD_RIGHT || keyword == KEYWORD_RESERVES ||
		keyword == KEYWORD_BRIGADE || keyword == KEYWORD_SQUADRON;
}
}

// One class serves all the nested blocks, and the kind decides which keys matter. It keeps no
// results of its own: problems and seen ids go to the check, so ids are compared across the whole
// save.
class CSaveGameCheck::CInnerBlock : public CPersistent
{
public:
	CInnerBlock(CSaveGameCheck& check, int kind) : m_Check(check), m_Kind(kind) {}

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		switch (m_Kind)
		{
		case INNER_PROVINCE:
			if (keyword == KEYWORD_OWNER || keyword == KEYWORD_CONTROLLER || keyword == KEYWORD_CORE)
				m_Check.CheckCountryTag(reader);
			break;
		case INNER_COUNTRY:
			// ReadInnerBlock consumes the value itself, hence the return: going on to the skip
			// below would consume it twice. The tag and location checks only look at the value and
			// do need that skip.
			if (keyword == KEYWORD_ARMY || keyword == KEYWORD_NAVY || keyword == KEYWORD_GARRISON_UNIT)
				return m_Check.ReadInnerBlock(reader, INNER_UNIT);
			if (keyword == KEYWORD_LEADER)
				return m_Check.ReadInnerBlock(reader, INNER_LEADER);
			break;
		case INNER_UNIT:
			if (keyword == KEYWORD_LOCATION)
				m_Check.CheckLocation(reader);
			else if (IsSubUnitKey(keyword))
				return m_Check.ReadInnerBlock(reader, INNER_SUB_UNIT);
			break;
		default:
			break;
		}
		if (keyword == KEYWORD_ID && (m_Kind == INNER_UNIT || m_Kind == INNER_SUB_UNIT || m_Kind == INNER_LEADER))
			ReadOwnId(reader);
		else
			reader.SkipValue();
	}

private:
	void ReadOwnId(CScriptReader& reader)
	{
		// A leader's id may stand as its bare number.
		int number = 0;
		CIdPair pair;
		// A leader's bare 12 becomes the pair of the leader type and 12, so it clashes with a
		// block that gives the same type and number.
		if (reader.GetValueType() == TOKEN_OPEN_BRACE)
			reader.ReadId(pair);
		else if (m_Kind == INNER_LEADER && CToken::ParseInt(reader.GetValueText(), number) && number > 0)
			pair = CIdPair(CLeader::ID_TYPE, static_cast<std::uint32_t>(number));
		else
			reader.SkipValue();
		m_Check.CheckOwnId(reader, pair);
	}

	CSaveGameCheck& m_Check;
	int m_Kind;
};

// The tag found must spell the key exactly; a match in any other spelling counts as none.
CCountry* CSaveGameCheck::FindCountry(const std::string& key)
{
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(key);
	return tag.IsValid() && tag.GetText() == key ? tag.GetCountry() : nullptr;
}

// The counts are raised to at least 0 first, as a negative one would turn into a huge size in the
// cast.
CSaveGameCheck::CSaveGameCheck(int provinceCount, int countryCount)
	: m_ProvinceCount(provinceCount)
	, m_ProvincesSeen(static_cast<std::size_t>(std::max(provinceCount, 0)), false)
	, m_CountriesSeen(static_cast<std::size_t>(std::max(countryCount, 0)), false)
{
}

// One object serves one text: the seen marks and the problem are not cleared here, so a second
// call would find everything there twice.
bool CSaveGameCheck::Check(std::string_view text, const std::string& fileName, std::string& error)
{
	CScriptReader reader(new CTextLexer(text, fileName), fileName, true);
	reader.EndOnStopRequest();
	Read(reader);
	CLexer& lexer = reader.GetLexer();
	// A closing brace that closes no block ends the read of the top level before the text does.
	if (m_Problem.empty() && lexer.Next())
		Fail(reader, "a closing brace closes no block");
	// The reader's own problem is used only if the check found none. m_Key still holds the last
	// top-level key, which tells where it happened.
	if (m_Problem.empty() && !reader.GetFirstProblem().empty())
		m_Problem = reader.GetFirstProblem() + (m_Key.empty() ? "" : " (in the block of \"" + m_Key + "\")");
	for (const SOwnKey& own : OWN_KEYS)
	{
		if (m_Problem.empty() && own.required && std::find(m_KeysSeen.begin(), m_KeysSeen.end(), own.keyword) == m_KeysSeen.end())
			m_Problem = fileName + ": the save has no \"" + GetKeywordText(own.keyword) + "\": it is cut short or no saved game";
	}
	// Slot 0 stands for no province. With a province count of 4, blocks 1, 2 and 3 must have been
	// seen.
	for (std::size_t id = 1; id < m_ProvincesSeen.size() && m_Problem.empty(); ++id)
	{
		if (!m_ProvincesSeen[id])
			m_Problem = fileName + ": the save has no block of province " + std::to_string(id) + ": it is cut short or of another map";
	}
	const CountryDatabase* countries = CountryDatabase::GetInstance();
	for (std::size_t index = 1; index < m_CountriesSeen.size() && m_Problem.empty(); ++index)
	{
		if (!m_CountriesSeen[index])
			m_Problem = fileName + ": the save has no block of the country " + countries->GetCountries()[index]->GetTag().GetText() +
						": it is cut short or of another world";
	}
	// On success this empties the caller's text.
	error = m_Problem;
	return m_Problem.empty();
}

// The line is where the reader stands now, so callers report before they skip or read the value.
void CSaveGameCheck::Fail(CScriptReader& reader, const std::string& what)
{
	if (m_Problem.empty())
		m_Problem = reader.GetFileName() + ":" + std::to_string(reader.GetLine()) + ": key \"" + m_Key + "\": " + what;
}

void CSaveGameCheck::FailInside(CScriptReader& reader, const std::string& key, const std::string& what)
{
	if (m_Problem.empty())
		m_Problem = reader.GetFileName() + ":" + std::to_string(reader.GetLine()) + ": key \"" + key + "\" in the block of \"" +
			m_Key + "\": " + what;
}

void CSaveGameCheck::ReadMember(CScriptReader& reader, int keyword)
{
	// Set before anything else, since the failure texts and the checks for provinces and countries
	// all read it. Statements inside blocks leave it alone.
	m_Key = reader.GetKey().text;
	// The game's own keys come first, so one with the shape of a tag would not be taken for a
	// country.
	if (const SOwnKey* own = FindOwnKey(keyword))
	{
		if (!own->repeated && std::find(m_KeysSeen.begin(), m_KeysSeen.end(), keyword) != m_KeysSeen.end())
			Fail(reader, "the key is there twice");
		m_KeysSeen.push_back(keyword);
		if (keyword == KEYWORD_REBEL_FACTION)
			CheckRebelFaction(reader);
		else
			CheckValue(reader, own->kind);
	}
	else if (keyword == TOKEN_INT)
		CheckProvince(reader);
	else if (IsCountryKey(m_Key))
		CheckCountry(reader, keyword);
	else
		// Keys of blocks this game does not keep (yet) are passed over.
		reader.SkipValue();
}

// The kind is an EValueKind, passed as int because that type is local to this source file. As an
// example, -1 passes as a number but fails as a count.
void CSaveGameCheck::CheckValue(CScriptReader& reader, int kind)
{
	const std::string_view value = reader.GetValueText();
	switch (kind)
	{
	case VALUE_DATE:
		if (!CDate::IsValidText(value))
			Fail(reader, Quoted(value) + " is no date of the calendar");
		break;
	case VALUE_NUMBER:
	case VALUE_COUNT:
	{
		int number = 0;
		if (reader.GetValueType() == TOKEN_OPEN_BRACE || !CToken::ParseInt(value, number) || (kind == VALUE_COUNT && number < 0))
			Fail(reader, Quoted(value) + (kind == VALUE_COUNT ? " is no count" : " is no number"));
		break;
	}
	default:
		CheckBlock(reader);
		// CheckBlock has dealt with the value already, so the skip at the end must not run.
		return;
	}
	reader.SkipValue();
}

void CSaveGameCheck::CheckBlock(CScriptReader& reader)
{
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		Fail(reader, "the value is no block");
		return;
	}
	reader.SkipValue();
}

void CSaveGameCheck::CheckRebelFaction(CScriptReader& reader)
{
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		Fail(reader, "the value is no block");
		reader.SkipValue();
		return;
	}
	// The line is noted before the block is read, because afterwards the reader stands past it.
	// That is also why the problem is put together here and not by Fail.
	const int line = reader.GetLine();
	CFactionTypeName type;
	reader.ReadObject(type);
	// A faction without a type name is let through.
	if (!type.name.empty() && CRebelTypeDatabase::GetInstance()->GetRebelType(type.name) == nullptr)
	{
		if (m_Problem.empty())
			m_Problem = reader.GetFileName() + ":" + std::to_string(line) + ": key \"" + m_Key +
				"\": no rebel type of this game is called " + type.name;
	}
}

void CSaveGameCheck::CheckProvince(CScriptReader& reader)
{
	if (!IsAllDigits(m_Key))
	{
		Fail(reader, "no province id");
		reader.SkipValue();
		return;
	}
	const int id = std::stoi(m_Key);
	// With a count of 4, ids 1 to 3 are accepted. A refused id is not marked as seen, but its
	// block is still read so that the reader goes on at the next statement.
	if (id < 1 || id >= m_ProvinceCount)
		Fail(reader, "province " + m_Key + " is out of range (1 to " + std::to_string(m_ProvinceCount - 1) + ")");
	else if (m_ProvincesSeen[static_cast<std::size_t>(id)])
		Fail(reader, "province " + m_Key + " is there twice");
	else
		m_ProvincesSeen[static_cast<std::size_t>(id)] = true;
	if (reader.GetValueType() == TOKEN_OPEN_BRACE)
		ReadInnerBlock(reader, INNER_PROVINCE);
	else
		CheckBlock(reader);
}

void CSaveGameCheck::CheckCountry(CScriptReader& reader, int keyword)
{
	const CCountry* country = FindCountry(m_Key);
	const int index = country != nullptr ? country->GetTag().GetIndex() : 0;
	if (country == nullptr && keyword >= TOKEN_FIRST_KEYWORD)
	{
		// A word of the language, not a tag: the key of a block this game does not keep.
		reader.SkipValue();
		return;
	}
	// The size test guards the vector access in the next branch, for a country whose index lies
	// beyond the count given to the constructor.
	if (country == nullptr || index >= static_cast<int>(m_CountriesSeen.size()))
		Fail(reader, "no country of this game has the tag " + m_Key);
	else if (m_CountriesSeen[static_cast<std::size_t>(index)])
		Fail(reader, "the country " + m_Key + " is there twice");
	else
		m_CountriesSeen[static_cast<std::size_t>(index)] = true;
	if (reader.GetValueType() == TOKEN_OPEN_BRACE)
		ReadInnerBlock(reader, INNER_COUNTRY);
	else
		CheckBlock(reader);
}

// Blocks nest through this method: a country's block leads to its units, and a unit's block to its
// sub-units.
void CSaveGameCheck::ReadInnerBlock(CScriptReader& reader, int kind)
{
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return;
	}
	CInnerBlock block(*this, kind);
	reader.ReadObject(block);
}

// The value is only looked at; CInnerBlock skips it afterwards.
void CSaveGameCheck::CheckCountryTag(CScriptReader& reader)
{
	const std::string_view value = reader.GetValueText();
	if (reader.GetValueType() == TOKEN_OPEN_BRACE || !CountryDatabase::GetInstance()->FindTag(std::string(value)).IsValid())
		FailInside(reader, reader.GetKey().text, Quoted(value) + " is no country of this game");
}

void CSaveGameCheck::CheckLocation(CScriptReader& reader)
{
	int id = 0;
	if (reader.GetValueType() == TOKEN_OPEN_BRACE || !CToken::ParseInt(reader.GetValueText(), id) || id < 1 || id >= m_ProvinceCount)
		FailInside(reader, reader.GetKey().text,
			Quoted(reader.GetValueText()) + " is no province of this map (1 to " + std::to_string(m_ProvinceCount - 1) + ")");
}

void CSaveGameCheck::CheckOwnId(CScriptReader& reader, const CIdPair& pair)
{
	if (pair.IsNull())
		return;
	// The type fills the upper 32 bits and the id the lower ones: type 4 with id 7 gives
	// 17179869191. The same id under another type is therefore no clash. The insert reports false
	// when the number was already in the set.
	if (!m_OwnIds.insert((std::uint64_t{pair.type} << 32) | pair.id).second)
		FailInside(reader, GetKeywordText(KEYWORD_ID), "the id " + std::to_string(pair.id) + " of type " + std::to_string(pair.type) +
			" is there twice: no two units, regiments, ships or leaders may share one");
}
