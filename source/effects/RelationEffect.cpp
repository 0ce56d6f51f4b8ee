/*
 * Reads another country and an amount, then changes the relation between that country and the
 * scope's country, or describes the change. Both paths find the other country through GetOther.
 */
#include "effects/RelationEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextObject.h"
#include "script/Token.h"

void CRelationEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_VALUE)
		reader.ReadFixedPoint(m_Value);
	else if (keyword == KEYWORD_WHO)
	{
		const CToken& value = reader.GetValue();
		// At most one of the three flags is set. A keyword leaves the stored tag empty, and
		// anything else is read as a tag.
		m_WhoThis = value.IsType(KEYWORD_THIS);
		m_WhoFrom = !m_WhoThis && value.IsType(KEYWORD_FROM);
		m_LeagueLeader = !m_WhoThis && !m_WhoFrom && value.IsType(KEYWORD_LEAGUE_LEADER);
		m_Who = m_WhoThis || m_WhoFrom || m_LeagueLeader ? CCountryTag() : ReadTagValue(value);
	}
	// Reached for each key, including the two that were just read.
	reader.SkipValue();
}

CCountryTag CRelationEffect::GetOther(const CScriptScope& scope) const
{
	return ResolveCountryValue(scope, m_Who, m_WhoThis, m_WhoFrom);
}

void CRelationEffect::Execute(CScriptScope& scope, int)
{
	CCountry* other = GetOther(scope).GetCountry();
	if (other != nullptr && scope.FindCountry() != nullptr)
		other->ChangeRelation(scope.GetCountry(), m_Value);
}

std::string CRelationEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	// The raw value counts thousandths and the division drops the fraction: -2500 shows as -2. The
	// sign comes from the raw value, so 500 shows as 0 but still has the colour of a gain.
	const int whole = m_Value.GetRaw() / 1000;
	const int sign = m_Value.GetRaw() > 0 ? 1 : (m_Value.GetRaw() < 0 ? -1 : 0);
	CTextObject text("RELATION_CHANGE");
	text.AddVariable("PASSIVE", GetOther(scope).GetName());
	text.AddVariable("ACTIVE", scope.GetCountry().GetName());
	text.AddVariable("MUCH", GetColour(sign) + std::to_string(whole) + "\xA7W");
	return Line(LocaliseText(text));
}
