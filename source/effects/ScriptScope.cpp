/*
 * Carries the country, province, FROM values, seed and generator that scripts work with. Lookups
 * go from the stored tag or id to the game object at each call, so a scope holds no pointer to a
 * country or province. It does hold a pointer to its root, which copying leaves aimed at the
 * original root. Saving keeps the names and the seed, but neither the generator's state nor the
 * root.
 */
#include "effects/ScriptScope.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
CCountryTag ReadTag(CScriptReader& reader)
{
	return CountryDatabase::GetInstance()->FindTag(reader.GetValue().text);
}

// A block where a single value belongs is reported and skipped whole, so that its statements stay in it.
bool IsSingleValue(CScriptReader& reader)
{
	if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		return true;
	reader.ReportMalformed();
	reader.SkipValue();
	return false;
}
}

CScriptScope::CScriptScope(int seed) : m_GeneratorSeed(seed), m_Seed(seed), m_Root(this)
{
	m_Generator.seed = static_cast<uint32_t>(seed);
}

CProvince* CScriptScope::FindProvince() const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state ? state->FindProvince(m_Province) : nullptr;
}

CCountry* CScriptScope::FindCountry() const
{
	return CountryDatabase::GetInstance()->GetCountry(m_Country);
}

CCountryTag CScriptScope::GetThisCountry() const
{
	const CScriptScope& root = *m_Root;
	// A root with neither country nor province returns its invalid tag at once. With country "---"
	// and province 5, the answer is whoever owns province 5 now, so it can change while the script
	// runs.
	if (root.m_Country.IsValid() || root.m_Province == 0)
		return root.m_Country;
	const CProvince* province = root.FindProvince();
	return province ? province->GetOwner() : CCountryTag();
}

CCountryTag CScriptScope::GetCountryOrProvinceOwner() const
{
	if (m_Country.IsValid())
		return m_Country;
	const CProvince* province = FindProvince();
	return province != nullptr ? province->GetOwner() : CCountryTag();
}

void CScriptScope::ResetRandom()
{
	// Setting or reading a seed changes m_Seed alone, so the generator goes on from its old state
	// until this is called.
	m_Generator.seed = static_cast<uint32_t>(m_Seed);
	m_GeneratorSeed = m_Seed;
}

void CScriptScope::BindToFlank(CCombatFlank* flank)
{
	// The country, the FROM country and both seeds are left as they were, so the caller's choice
	// of country survives the binding.
	m_Province = 0;
	m_FromProvince = 0;
	m_RebelFaction = CIdPair();
	m_UnknownKey = false;
	m_Root = this;
	m_Combat = CCombatContext();
	m_Combat.flank = flank;
}

bool CScriptScope::NamesSameAs(const CScriptScope& other) const
{
	// The persistent seed is compared and not the generator, so copies still match after one of
	// them has drawn numbers.
	return m_Country == other.m_Country && m_Province == other.m_Province && m_FromCountry == other.m_FromCountry &&
		m_FromProvince == other.m_FromProvince && m_RebelFaction == other.m_RebelFaction && m_Seed == other.m_Seed;
}

void CScriptScope::WriteMembers(CScriptWriter& writer) const
{
	// Empty members are left out, and reading leaves a member without a key unchanged, so a
	// freshly built scope gets its defaults back. The seed is written even when it is 0.
	if (m_Country.IsValid())
		writer.WriteString(KEYWORD_COUNTRY, m_Country.GetLetters());
	if (m_Province != 0)
		writer.WriteInt(KEYWORD_PROVINCE, m_Province);
	if (m_FromCountry.IsValid())
		writer.WriteString(KEYWORD_FROM_COUNTRY, m_FromCountry.GetLetters());
	if (m_FromProvince != 0)
		writer.WriteInt(KEYWORD_FROM_PROVINCE, m_FromProvince);
	if (!m_RebelFaction.IsNull())
		writer.WriteId(KEYWORD_REBEL_FACTION, m_RebelFaction);
	writer.WriteInt(KEYWORD_SEED, m_Seed);
}

void CScriptScope::Read(CScriptReader& reader)
{
	CPersistent::Read(reader);
	// The root is not among the written keys, so a scope read over an older one would otherwise
	// keep that one's root as THIS.
	MakeRoot();
}

void CScriptScope::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COUNTRY:
		if (IsSingleValue(reader))
			m_Country = ReadTag(reader);
		break;
	case KEYWORD_PROVINCE:
		if (IsSingleValue(reader))
			reader.ReadInt(m_Province);
		break;
	case KEYWORD_FROM_COUNTRY:
		if (IsSingleValue(reader))
			m_FromCountry = ReadTag(reader);
		break;
	case KEYWORD_FROM_PROVINCE:
		if (IsSingleValue(reader))
			reader.ReadInt(m_FromProvince);
		break;
	case KEYWORD_REBEL_FACTION:
		reader.ReadId(m_RebelFaction);
		break;
	case KEYWORD_SEED:
		if (IsSingleValue(reader))
			reader.ReadInt(m_Seed);
		break;
	default:
		// Other keys are passed over without a word, a block value whole.
		reader.SkipValue();
		break;
	}
}
