// What a country keeps in a saved game of the values its passes work out, so that a loaded game goes on exactly as
// the running one: the values a running game keeps between their rebuilds, and the losses not yet charged.
#include "country/Country.h"

#include "gamestate/GameState.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// The keys of these values, registered with the game state (RegisterKeptFigureKeywords) and only looked up: the
// state's writers run on worker threads too. A save read before they are registered lexes them as plain words.
struct SSaveKey
{
	const char* text;

	int GetKeyword() const { return FindRegisteredKeyword(text); }
	bool Is(const CScriptReader& reader, int keyword) const
	{
		return (keyword != 0 && keyword == FindKeyword(text)) || reader.GetKey().text == text;
	}
};

const SSaveKey CASUALTIES{"accumulated_casualties"};
const SSaveKey DOMINANCE{"dominance_standing"};
const SSaveKey LAND_SHARE{"land_share"};
const SSaveKey NAVAL_SHARE{"naval_share"};
const SSaveKey OVERALL_SHARE{"overall_share"};
const SSaveKey STALE{"figures_stale"};

// The dominance a country held at its last count, read as a block of its own.
class CDominanceStanding : public CPersistent
{
public:
	explicit CDominanceStanding(CCountry::SDominance& standing) : m_Standing(standing) {}

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == KEYWORD_LAND)
			reader.ReadBool(m_Standing.land);
		else if (keyword == KEYWORD_NAVAL)
			reader.ReadBool(m_Standing.naval);
		else if (LAND_SHARE.Is(reader, keyword))
			reader.ReadFixedPoint(m_Standing.landShare);
		else if (NAVAL_SHARE.Is(reader, keyword))
			reader.ReadFixedPoint(m_Standing.navalShare);
		else if (OVERALL_SHARE.Is(reader, keyword))
			reader.ReadFixedPoint(m_Standing.overallShare);
		else
			reader.SkipValue();
	}

private:
	CCountry::SDominance& m_Standing;
};
}

void CCountry::RegisterKeptFigureKeywords()
{
	for (const SSaveKey* key : {&CASUALTIES, &DOMINANCE, &LAND_SHARE, &NAVAL_SHARE, &OVERALL_SHARE, &STALE})
		RegisterDynamicKeyword(key->text, true);
}

void CCountry::WriteKeptFigures(CScriptWriter& writer) const
{
	m_Modifier.WriteSummed(writer, m_ModifierSum);
	if (m_AccumulatedCasualties != 0)
		writer.WriteInt(CASUALTIES.GetKeyword(), m_AccumulatedCasualties);
	const SDominance standing = GetDominanceStanding();
	if (standing.land || standing.naval || standing.landShare != CFixedPoint() || standing.navalShare != CFixedPoint() ||
		standing.overallShare != CFixedPoint())
	{
		writer.WriteKey(DOMINANCE.GetKeyword());
		writer.BeginBlock(false);
		writer.WriteBool(KEYWORD_LAND, standing.land);
		writer.WriteBool(KEYWORD_NAVAL, standing.naval);
		writer.WriteFixedPoint(LAND_SHARE.GetKeyword(), standing.landShare);
		writer.WriteFixedPoint(NAVAL_SHARE.GetKeyword(), standing.navalShare);
		writer.WriteFixedPoint(OVERALL_SHARE.GetKeyword(), standing.overallShare);
		writer.EndBlock(false);
	}
	if (m_CachedDataDirty)
		writer.WriteBool(STALE.GetKeyword(), true);
}

bool CCountry::ReadKeptFigure(CScriptReader& reader, int keyword)
{
	if (m_Modifier.ReadSummed(reader, keyword))
		m_ModifierFromSave = true;
	else if (CASUALTIES.Is(reader, keyword))
		reader.ReadInt(m_AccumulatedCasualties);
	else if (DOMINANCE.Is(reader, keyword) && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		SDominance standing;
		CDominanceStanding block(standing);
		reader.ReadObject(block);
		SetDominanceStanding(standing);
		m_DominanceFromSave = true;
	}
	else if (STALE.Is(reader, keyword))
		reader.ReadBool(m_CachedDataDirty);
	else
		return false;
	return true;
}

CCountry::SDominance CCountry::GetDominanceStanding() const
{
	return SDominance{m_LandDominance, m_NavalDominance, m_LandDominanceShare, m_NavalDominanceShare, m_OverallDominanceShare};
}

void CCountry::SetDominanceStanding(const SDominance& standing)
{
	m_LandDominance = standing.land;
	m_NavalDominance = standing.naval;
	m_LandDominanceShare = standing.landShare;
	m_NavalDominanceShare = standing.navalShare;
	m_OverallDominanceShare = standing.overallShare;
}

void CCountry::EstimateMonthlyExpenses()
{
	const CLedger::ExpenseTable& expense = m_Ledger.GetLastMonthExpense();
	m_EstimatedMonthlyExpenses = expense[EXPENSE_TOTAL];
	for (int category : {EXPENSE_LAND_RECRUITMENT, EXPENSE_NAVAL_RECRUITMENT, EXPENSE_BUILDINGS, EXPENSE_BUILDINGS_OTHER,
			 EXPENSE_REPAID_LOANS, EXPENSE_EVENTS, EXPENSE_PEACE})
		m_EstimatedMonthlyExpenses -= expense[static_cast<std::size_t>(category)];
}
