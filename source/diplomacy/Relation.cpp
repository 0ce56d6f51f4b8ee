/*
 * Keeps one country's view of another, saves and loads it, and answers which way round their
 * agreements run. The agreements and the war are plain pointers set from outside; they are neither
 * saved nor deleted here. Direction is read by comparing an agreement's first or second country
 * with the index of the other country, so that index must be set before any such question is
 * asked. Truces and campaigns are dates compared with the game's current date, so they run out
 * without an update.
 */
#include "diplomacy/Relation.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/Diplomacy.h"
#include "gamestate/GameState.h"
#include "rules/Defines.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Token.h"

#include <algorithm>
#include <string>

namespace
{
// A minimum above the maximum lets the maximum win: a clamp must not fail on bad defines.
template <typename T>
T Clamp(T value, T minimum, T maximum)
{
	// With value 5, minimum 10 and maximum 0, the inner step gives 10 and the outer one 0.
	return std::min(std::max(value, minimum), maximum);
}

bool IsSet(const CDate& date)
{
	// A date in year 1 or earlier counts as not set, so WriteMembers leaves it out.
	return date.GetYear() > 1;
}

// The whole number stays under "value", as every reader of a save expects; the thousandths that monthly drift
// leaves behind go under their own key, so a loaded game keeps the exact relation it was saved with.
const char* const VALUE_FRACTION_KEYWORD = "value_fraction";

// Registered with the game state (RegisterSavedKeywords) and only looked up: the state's writers run on worker
// threads too.
int ValueFractionKeyword()
{
	return FindRegisteredKeyword(VALUE_FRACTION_KEYWORD);
}

const CDate& Now()
{
	return CGameState::GetInstance()->GetDate();
}

CCountry* CountryAt(int index)
{
	const CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	const std::vector<CCountry*>* countries = database != nullptr ? &database->GetCountries() : nullptr;
	// A negative index, such as the -1 of a relation not set up yet, gives null, as does a
	// database that doesn't exist yet.
	if (countries == nullptr || index < 0 || static_cast<std::size_t>(index) >= countries->size())
		return nullptr;
	return (*countries)[static_cast<std::size_t>(index)];
}
}

void CRelation::WriteMembers(CScriptWriter& writer) const
{
	// Division and remainder both round towards zero and share the sign: -12.345 is saved as -12
	// and -0.345, which add up to the same value again. The whole number must be written first,
	// because ReadMember adds the fraction to a value already read.
	writer.WriteInt(KEYWORD_VALUE, m_Value.GetRaw() / 1000);
	if (const int fraction = m_Value.GetRaw() % 1000; fraction != 0 && m_Value != UNSET_VALUE)
		writer.WriteFixedPoint(ValueFractionKeyword(), CFixedPoint::FromRaw(fraction));
	if (m_Trust > 0)
		writer.WriteInt(KEYWORD_TRUST, m_Trust);
	if (m_Distrust > 0)
		writer.WriteInt(KEYWORD_DISTRUST, m_Distrust);
	if (m_MilitaryAccess)
		writer.WriteKeywordValue(KEYWORD_MILITARY_ACCESS, KEYWORD_YES);
	if (IsSet(m_LastSendDiplomat))
		writer.WriteString(KEYWORD_LAST_SEND_DIPLOMAT, m_LastSendDiplomat.ToString());
	if (IsSet(m_LastWar))
		writer.WriteString(KEYWORD_LAST_WAR, m_LastWar.ToString());
	if (IsIncreaseRelationActive())
		writer.WriteString(KEYWORD_INCREASE_RELATION_ACTION, m_IncreaseUntil.ToString());
	if (IsDecreaseRelationActive())
		writer.WriteString(KEYWORD_DECREASE_RELATION_ACTION, m_DecreaseUntil.ToString());
}

void CRelation::AppendWrittenValues(std::vector<std::int64_t>& values) const
{
	// Must follow WriteMembers: a member saved there but missing here could change without the
	// comparison noticing. A campaign that has run out gives -1, so its key vanishing from the
	// save shows up as a change.
	values.insert(values.end(), {m_Value.GetRaw(), m_Trust, m_Distrust, m_MilitaryAccess ? 1 : 0, m_LastSendDiplomat.GetHours(),
		m_LastWar.GetHours(), IsIncreaseRelationActive() ? m_IncreaseUntil.GetHours() : -1,
		IsDecreaseRelationActive() ? m_DecreaseUntil.GetHours() : -1});
}

void CRelation::RegisterSavedKeywords()
{
	RegisterDynamicKeyword(VALUE_FRACTION_KEYWORD, true);
}

void CRelation::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_VALUE:
	{
		// Saved as a whole number (in the binary form too); a text value with a fraction is still taken.
		int whole = 0;
		int raw = 0;
		CFixedPoint value;
		if (CToken::ParseInt(reader.GetValueText(), whole))
			value = CFixedPoint(whole);
		else if (CToken::ParseFixedPoint(reader.GetValueText(), raw))
			value = CFixedPoint::FromRaw(raw);
		else
		{
			reader.ReportMalformed();
			break;
		}
		// A relation nobody has set yet stays unset: the clamp would make it a real value.
		if (value == UNSET_VALUE)
			m_Value = UNSET_VALUE;
		else
			SetValue(value);
		break;
	}
	case KEYWORD_TRUST:
		reader.ReadInt(m_Trust);
		break;
	case KEYWORD_DISTRUST:
		reader.ReadInt(m_Distrust);
		break;
	case KEYWORD_MILITARY_ACCESS:
		m_MilitaryAccess = reader.GetValueText() == "yes";
		reader.SkipValue();
		break;
	case KEYWORD_LAST_WAR:
	{
		// The truce end isn't saved; going through SetLastWar derives it again from the date.
		CDate date = CDate::InitNull();
		reader.ReadDate(date);
		SetLastWar(date);
		break;
	}
	case KEYWORD_LAST_SEND_DIPLOMAT:
		reader.ReadDate(m_LastSendDiplomat);
		break;
	case KEYWORD_INCREASE_RELATION_ACTION:
		reader.ReadDate(m_IncreaseUntil);
		break;
	case KEYWORD_DECREASE_RELATION_ACTION:
		reader.ReadDate(m_DecreaseUntil);
		break;
	default:
		// A save read before the key was registered lexes it as a plain word: it is known by its text.
		if ((keyword != 0 && keyword == FindKeyword(VALUE_FRACTION_KEYWORD)) || reader.GetKey().text == VALUE_FRACTION_KEYWORD)
		{
			// Only a fraction of one point is taken, and only on top of a value already read.
			CFixedPoint fraction;
			if (reader.ReadFixedPoint(fraction) && m_Value != UNSET_VALUE && fraction.GetRaw() > -1000 &&
				fraction.GetRaw() < 1000)
				SetValue(CFixedPoint::FromRaw(m_Value.GetRaw() + fraction.GetRaw()));
			break;
		}
		reader.SkipValue();
		break;
	}
}

void CRelation::SetValue(CFixedPoint value)
{
	// The flag is raised even when the clamped value equals the old one.
	m_Value = Clamp(value, NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX);
	m_Changed = true;
}

void CRelation::SetTrust(int trust)
{
	// Unlike SetValue, this doesn't raise the changed flag; the same holds for distrust.
	m_Trust = Clamp(trust, NDiplomacy::TRUST_MIN, NDiplomacy::TRUST_MAX);
}

void CRelation::SetDistrust(int distrust)
{
	m_Distrust = Clamp(distrust, NDiplomacy::TRUST_MIN, NDiplomacy::TRUST_MAX);
}

void CRelation::AddTrust(int delta)
{
	SetTrust(m_Trust + delta);
}

void CRelation::AddDistrust(int delta)
{
	SetDistrust(m_Distrust + delta);
}

void CRelation::SetWar(CWar* war)
{
	m_War = war;
	m_Changed = true;
}

void CRelation::SetGuaranteeAgreement(CAgreement* agreement)
{
	m_Guarantee = agreement;
	m_Changed = true;
}

void CRelation::SetVassalAgreement(CAgreement* agreement)
{
	m_Vassal = agreement;
	m_Changed = true;
}

void CRelation::SetMilitaryAccess(bool access)
{
	m_MilitaryAccess = access;
	m_Changed = true;
}

void CRelation::SetHasCore(bool core)
{
	m_CoreClaim = core;
	m_Changed = true;
}

bool CRelation::IsGuaranteeing() const
{
	// An agreement's first country is the one that guarantees. If that isn't the other country, it
	// is the owner of this relation.
	return m_Guarantee != nullptr && m_Guarantee->GetFirst().GetIndex() != m_Other.m_Index;
}

bool CRelation::IsGuaranteedBy() const
{
	return m_Guarantee != nullptr && m_Guarantee->GetFirst().GetIndex() == m_Other.m_Index;
}

bool CRelation::IsVassal() const
{
	// The first country is the overlord and the second the vassal. The type is checked too, so
	// another kind of agreement in this slot makes neither side a vassal, though HasAccess still
	// counts it.
	return m_Vassal != nullptr && m_Vassal->GetType() == KEYWORD_VASSAL && m_Vassal->GetSecond().GetIndex() == m_Other.m_Index;
}

bool CRelation::IsOverlord() const
{
	return m_Vassal != nullptr && m_Vassal->GetType() == KEYWORD_VASSAL && m_Vassal->GetFirst().GetIndex() == m_Other.m_Index;
}

bool CRelation::GivesSubsidies() const
{
	// The first country pays and the second is paid, so the owner pays when the other country
	// stands second.
	return m_Subsidies != nullptr && m_Subsidies->GetSecond().GetIndex() == m_Other.m_Index;
}

bool CRelation::ReceivesSubsidies() const
{
	return m_Subsidies != nullptr && m_Subsidies->GetSecond().GetIndex() != m_Other.m_Index;
}

void CRelation::SetLastWar(const CDate& date)
{
	m_LastWar = date;
	m_TruceEnd = date;
	m_TruceEnd.AddMonths(NDiplomacy::TRUCE_MONTHS);
}

bool CRelation::HasTruce() const
{
	// The end date itself is already free of the truce, since the comparison is strict.
	return m_War == nullptr && Now() < m_TruceEnd;
}

void CRelation::ExtendIncreaseRelation(const CDate& until)
{
	m_IncreaseUntil = std::max(m_IncreaseUntil, until);
}

void CRelation::ExtendDecreaseRelation(const CDate& until)
{
	m_DecreaseUntil = std::max(m_DecreaseUntil, until);
}

bool CRelation::IsIncreaseRelationActive() const
{
	return Now() < m_IncreaseUntil;
}

bool CRelation::IsDecreaseRelationActive() const
{
	return Now() < m_DecreaseUntil;
}

void CRelation::Reset()
{
	const CDate increase = m_IncreaseUntil;
	const CDate decrease = m_DecreaseUntil;
	*this = CRelation();
	m_IncreaseUntil = increase;
	m_DecreaseUntil = decrease;
}

void CRelation::SetClaims(bool core, bool cultureGroup, bool borderFriction, bool temporary)
{
	m_CoreClaim = core;
	m_CultureGroupClaim = cultureGroup;
	m_BorderFrictionClaim = borderFriction;
	m_TempClaim = temporary;
	m_Changed = true;
}

void CRelation::MonthlyUpdate()
{
	CDiplomacy& diplomacy = CGameState::GetInstance()->GetDiplomacy();
	if (m_Subsidies != nullptr)
	{
		// Subsidies are meant for a payee at war with somebody else, so they stop when it has
		// peace, when it fights its payer, or when it can't be found.
		const CCountry* payee = CountryAt(m_Subsidies->GetSecond().GetIndex());
		const bool fighting = m_War != nullptr;
		if (m_Subsidies->IsExpired() || payee == nullptr || !payee->IsAtWar() || fighting)
			diplomacy.EndAgreement(m_Subsidies);
	}
	// Of the pair's two relations, the one held by the guaranteed country ends the guarantee; the
	// guarantor's own relation leaves it alone.
	if (m_Guarantee != nullptr && m_Guarantee->GetFirst().GetIndex() == m_Other.m_Index && m_Guarantee->IsExpired())
		diplomacy.EndAgreement(m_Guarantee);
}
