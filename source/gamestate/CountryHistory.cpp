/*
 * Turns the statements of a country's history into entries that can later be applied, undone and
 * written. ReadKeyword chooses by keyword how the value is read, resolves names through the
 * databases and hands the finished entry to the container. A name that cannot be resolved is
 * logged and its entry is still added with the value it was built with; a key that is neither a
 * known command nor an idea adds no entry.
 */
#include "gamestate/CountryHistory.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/GovernmentDatabase.h"
#include "country/IdeaDatabase.h"
#include "country/Monarch.h"
#include "gamestate/CountryHistoryEntry.h"
#include "military/Leader.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/LeaderDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
// The culture of the name for an entry of the keyword, or null with the line that says why there is none.
const CCulture* FindCulture(int keyword, const std::string& value, const CCountry& country)
{
	// Only an added accepted culture must also be valid; for a primary or a removed one it is
	// enough that the database returns a culture.
	const CCulture* culture = CultureDatabase::GetInstance()->GetCulture(value);
	if (culture != nullptr && (keyword != KEYWORD_ADD_ACCEPTED_CULTURE || culture->IsValid()))
		return culture;
	const char* what = keyword == KEYWORD_PRIMARY_CULTURE	   ? "Unknown primary culture "
					   : keyword == KEYWORD_ADD_ACCEPTED_CULTURE ? "Unknown add-culture "
																 : "Unknown rem-culture ";
	CLog("countryhistory", __LINE__, LOG_ERROR) << what << value << " in " << country.GetName() << std::endl;
	return nullptr;
}

std::unique_ptr<CMonarch> ReadMonarch(CScriptReader& reader, const CCountry& country)
{
	auto monarch = std::make_unique<CMonarch>(country.GetTag());
	reader.ReadObject(*monarch);
	// A ruler without an id takes the next one; one that names the id of a ruler read before stays its copy.
	if (monarch->GetPair().IsNull())
		monarch->AssignNextId();
	return monarch;
}
}

CountryHistory::CountryHistory(CCountry* owner, bool ownsChildren) : CHistoryRoot(ownsChildren), m_Owner(owner)
{
}

int CountryHistory::GetType() const
{
	return KEYWORD_COUNTRY;
}

void CountryHistory::ReadKeyword(CHistoryEntry& container, CScriptReader& reader)
{
	const int keyword = reader.GetKeyType();
	const std::string key = reader.GetKey().text;
	const std::string value = reader.GetValue().text;
	const bool block = reader.GetValueType() == TOKEN_OPEN_BRACE;
	CCountry& country = *m_Owner;
	auto entry = std::make_unique<CCountryHistoryEntry>(m_Owner, keyword);
	// Only a ruler or a leader may be a block. For any other key, such as capital = { ... }, the
	// switch gets -1 and ends in the default case, which reports the key and skips the block.
	switch (block ? (keyword == KEYWORD_MONARCH || keyword == KEYWORD_LEADER ? keyword : -1) : keyword)
	{
	case KEYWORD_PRIMARY_CULTURE:
	case KEYWORD_ADD_ACCEPTED_CULTURE:
	case KEYWORD_REMOVE_ACCEPTED_CULTURE:
		if (const CCulture* culture = FindCulture(keyword, value, country))
			entry->SetCulture(culture);
		break;
	case KEYWORD_CAPITAL:
	case KEYWORD_IDEA_POINTS:
		// A value that does not start with a number gives 0.
		entry->SetInt(std::atoi(value.c_str()));
		break;
	case KEYWORD_GOVERNMENT:
		if (const CGovernment* government = GovernmentDatabase::GetInstance()->GetGovernment(value))
			entry->SetGovernment(government);
		else
			CLog("countryhistory", __LINE__, LOG_ERROR)
				<< "Unknown government " << value << " in " << country.GetName() << std::endl;
		break;
	case KEYWORD_MONARCH:
		entry->SetMonarch(ReadMonarch(reader, country));
		break;
	case KEYWORD_LEADER:
	{
		auto leader = std::make_unique<CLeader>();
		reader.ReadObject(*leader);
		// The leader goes into the leader database and the entry keeps what AddLeader returns,
		// whereas a ruler belongs to its entry.
		entry->SetLeader(CLeaderDatabase::GetInstance()->AddLeader(std::move(leader)));
		break;
	}
	case KEYWORD_PRESTIGE:
		// Parse gives thousandths, while prestige is kept a hundred times finer: "0.25" parses to
		// raw 250, and 250 * 100000 / 1000 makes 25000. The product needs 64 bits, since from raw
		// 21475 up it no longer fits in 32. CCountryHistoryEntry::Write divides by 100 to get
		// back.
		entry->SetFixed(CFixedPoint::FromRaw(
			static_cast<std::int32_t>(std::int64_t{CFixedPoint::Parse(value).GetRaw()} * 100000 / 1000)));
		break;
	case KEYWORD_SET_COUNTRY_FLAG:
	case KEYWORD_CLR_COUNTRY_FLAG:
	case KEYWORD_SET_GLOBAL_FLAG:
	case KEYWORD_CLR_GLOBAL_FLAG:
	case KEYWORD_DECISION:
	case KEYWORD_OOB:
		entry->SetText(value);
		break;
	case KEYWORD_HISTORICAL_FRIEND:
	case KEYWORD_CHANGED_TAG_FROM:
	{
		const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(value);
		// A tag with invalid letters is taken even without an index above 0; any other tag without
		// one is logged, and the entry keeps its default tag.
		if (tag.GetIndex() > 0 || tag.HasInvalidLetters())
			entry->SetTag(tag);
		else
			CLog("countryhistory", __LINE__, LOG_ERROR)
				<< "Unknown country tag for " << value
				<< (keyword == KEYWORD_HISTORICAL_FRIEND ? " historical friend change for " : " tag change for ")
				<< country.GetName() << std::endl;
		break;
	}
	default:
	{
		// A key that no case above handles may be the name of an idea, with yes to adopt it and
		// any other value to lower it. A block is never looked up as an idea.
		const CIdea* idea = block ? nullptr : IdeaDatabase::GetInstance()->GetIdea(key);
		if (idea == nullptr)
		{
			CLog("countryhistory", __LINE__, LOG_ERROR) << "Unknown History Command ==>'" << key << "'<==  for Country. "
														<< reader.GetFileName() << " line: " << reader.GetLine() << std::endl;
			// The block must be read past, or its contents would be taken for further statements
			// of the history.
			if (block)
				reader.SkipValue();
			return;
		}
		// The entry is built anew under KEYWORD_IDEA because Apply and Write choose by keyword and
		// have no case for the names of single ideas.
		entry = std::make_unique<CCountryHistoryEntry>(m_Owner, KEYWORD_IDEA);
		entry->SetIdea(idea, IsYesValue(reader.GetValue()));
		break;
	}
	}
	// The container takes over the entry; on the early return above, the unique_ptr frees it
	// instead.
	container.TakeEntry(entry.release());
}
