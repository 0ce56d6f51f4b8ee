/*
 * Holds the part common to agreements: the two countries, the dates, and their reading and writing
 * as script. Init or ReadMember fills the object; the two relation getters then look the countries
 * up afresh on each call, once per direction. What follows from being in force is left to the pure
 * virtual Apply and Remove.
 */
#include "diplomacy/Agreement.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <string>

namespace
{
CRelation* RelationBetween(const CCountryTag& from, const CCountryTag& to)
{
	// Invalid tags, a database not yet created and an unknown country all give null, so callers
	// must test the result.
	if (!from.IsValid() || !to.IsValid())
		return nullptr;
	const CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	CCountry* country = database != nullptr ? database->GetCountry(from) : nullptr;
	return country != nullptr ? country->GetRelation(to.GetIndex()) : nullptr;
}
}

CAgreement::CAgreement() : m_StartDate(CDate::InitNull()), m_EndDate(CDate::InitNull())
{
}

void CAgreement::Init(const CCountryTag& first, const CCountryTag& second, const CDate& startDate)
{
	m_First = first;
	m_Second = second;
	m_StartDate = startDate;
}

CRelation* CAgreement::GetFirstRelation() const
{
	return RelationBetween(m_First, m_Second);
}

CRelation* CAgreement::GetSecondRelation() const
{
	return RelationBetween(m_Second, m_First);
}

void CAgreement::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_FIRST, m_First.GetText());
	writer.WriteString(KEYWORD_SECOND, m_Second.GetText());
	if (m_Cancel)
		writer.WriteKeywordValue(KEYWORD_CANCEL, KEYWORD_YES);
	else
		writer.WriteString(KEYWORD_START_DATE, m_StartDate.ToString());
}

void CAgreement::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FIRST:
		m_First = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		break;
	case KEYWORD_SECOND:
		m_Second = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		break;
	case KEYWORD_START_DATE:
		reader.ReadDate(m_StartDate);
		break;
	case KEYWORD_END_DATE:
		reader.ReadDate(m_EndDate);
		break;
	case KEYWORD_CANCEL:
		m_Cancel = reader.GetValueText() == "yes";
		break;
	default:
		// Skipping the value keeps the reader in step for the next key.
		reader.SkipValue();
		break;
	}
}
