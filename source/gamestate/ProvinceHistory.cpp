/*
 * Turns the statements of a province's history file into entries that can later be applied and
 * undone. For each statement the key picks a branch, which builds a CProvinceHistoryEntry for the
 * owning province, fills in its value and hands it to the container. Nothing touches the province
 * here; that happens when an entry's Apply runs. An unknown tag, culture or key is logged and
 * reading goes on, so one bad statement does not stop the rest.
 */
#include "gamestate/ProvinceHistory.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <string>

namespace
{
// The line that names a tag no country has, by keyword.
void ReportUnknownTag(int keyword, const std::string& value, const std::string& province)
{
	CLog log("provincehistory", __LINE__, LOG_ERROR);
	switch (keyword)
	{
	case KEYWORD_OWNER:
		log << "Unknown countrytag for " << value << " owner-change in " << province << std::endl;
		break;
	case KEYWORD_CONTROLLER:
		log << "Unknown countrytag " << value << " for control-change in " << province << std::endl;
		break;
	case KEYWORD_ADD_CORE:
		log << "Unknown countrytag " << value << " for add-core in " << province << std::endl;
		break;
	// ReadKeyword calls this for four keywords only, so what is left here is remove-core.
	default:
		log << "Unknown countrytag " << value << " for remove-core in " << province << std::endl;
		break;
	}
}

// A statement the reader does not take: its block value is skipped whole.
void SkipValueOf(CScriptReader& reader)
{
	if (reader.GetValueType() == TOKEN_OPEN_BRACE)
		reader.SkipValue();
}
}

// The province is kept as a plain pointer and never deleted here, so it must outlive the history.
ProvinceHistory::ProvinceHistory(CProvince* owner, bool ownsChildren) : CHistoryRoot(ownsChildren), m_Owner(owner)
{
}

int ProvinceHistory::GetType() const
{
	return KEYWORD_PROVINCE;
}

void ProvinceHistory::ReadKeyword(CHistoryEntry& container, CScriptReader& reader)
{
	const int keyword = reader.GetKeyType();
	const std::string key = reader.GetKey().text;
	const std::string value = reader.GetValue().text;
	const std::string& name = m_Owner->GetName();
	switch (keyword)
	{
	// These keys are known but make no entry, so they pass without the error that ends this
	// method.
	case KEYWORD_IS_PORT:
	case KEYWORD_PORT_INCOME:
	case KEYWORD_VICTORY_VALUE:
	// Risings need the rebel types, which the game does not load yet: the statement applies no revolt.
	case KEYWORD_REVOLT:
		SkipValueOf(reader);
		return;
	case KEYWORD_OWNER:
	case KEYWORD_CONTROLLER:
	case KEYWORD_ADD_CORE:
	case KEYWORD_REMOVE_CORE:
	{
		auto* entry = new CProvinceHistoryEntry(m_Owner, keyword);
		const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(value);
		// An owner or controller may be "XXX" or nobody ("---", as a province left empty is saved).
		const bool keepsXXX = keyword == KEYWORD_OWNER || keyword == KEYWORD_CONTROLLER;
		// Index 0 is no country. So "---" is kept as an owner, but as a core it is reported as
		// unknown. The entry goes to the container in both cases.
		if (tag.GetIndex() > 0 || (keepsXXX && (tag.HasInvalidLetters() || value == "---")))
			entry->SetTag(tag);
		else
			ReportUnknownTag(keyword, value, name);
		container.TakeEntry(entry);
		return;
	}
	case KEYWORD_CULTURE:
	{
		auto* entry = new CProvinceHistoryEntry(m_Owner, keyword);
		if (const CCulture* culture = CultureDatabase::GetInstance()->GetCulture(value))
			entry->SetCulture(culture);
		else
			CLog("provincehistory", __LINE__, LOG_ERROR)
				<< "Unknown Culture in ProvinceHistory ==>'" << value << "'<==  for " << name << std::endl;
		container.TakeEntry(entry);
		return;
	}
	case KEYWORD_BASE_TAX:
	case KEYWORD_MANPOWER:
	case KEYWORD_REVOLT_RISK:
	{
		auto* entry = new CProvinceHistoryEntry(m_Owner, keyword);
		CFixedPoint number;
		reader.ReadFixedPoint(number);
		entry->SetFixed(number);
		container.TakeEntry(entry);
		return;
	}
	case KEYWORD_CITY:
	{
		auto* entry = new CProvinceHistoryEntry(m_Owner, keyword);
		entry->SetFlag(IsYesValue(reader.GetValue()));
		container.TakeEntry(entry);
		return;
	}
	default:
		break;
	}
	// Capital, name, the two flag keywords and decision get here, all kept as plain text. One of
	// them with a block as its value falls through to the error below.
	if (CProvinceHistoryEntry::IsProvinceKeyword(keyword) && reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		auto* entry = new CProvinceHistoryEntry(m_Owner, keyword);
		entry->SetText(value);
		container.TakeEntry(entry);
		return;
	}
	// Buildings have no keyword of their own in a file: the key is the building's name and the
	// value says whether it is built or removed. The lookup comes last, so a keyword handled above
	// wins over a building of the same name.
	const CBuilding* building = BuildingDatabase::GetInstance()->GetBuilding(key);
	if (building != nullptr && building->IsValid() && reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		auto* entry = new CProvinceHistoryEntry(m_Owner, KEYWORD_BUILDING);
		entry->SetBuilding(building, IsYesValue(reader.GetValue()));
		container.TakeEntry(entry);
		return;
	}
	CLog("provincehistory", __LINE__, LOG_ERROR) << "Unknown History Command ==>'" << key << "'<==  for province: "
												 << reader.GetFileName() << std::endl;
	SkipValueOf(reader);
}
