/*
 * Reads a rebel type from script and answers what a movement of that type asks of it: which
 * brigades and leader it raises, how it values moves, and what a won siege does. ReadMember fills
 * the object keyword by keyword. Brigade names and the friend tag are resolved while reading, so
 * those databases must be filled first, whereas leaders stay plain ids until PickLeader looks them
 * up. The chance, trigger and effect blocks are optional, and their getters supply a fallback when
 * one is absent.
 */
#include "rules/RebelType.h"

#include "country/CountryDatabase.h"
#include "effects/Effect.h"
#include "effects/MeanTimeToHappen.h"
#include "military/Leader.h"
#include "rules/BrigadeDatabase.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/Token.h"
#include "triggers/AndTrigger.h"

#include <string_view>

namespace
{
// A word that matches none of the three, misspelt ones included, gives AREA_ALL without a report.
int ReadArea(std::string_view word)
{
	if (word == "nation")
		return CRebelType::AREA_NATION;
	if (word == "culture")
		return CRebelType::AREA_CULTURE;
	if (word == "nation_culture")
		return CRebelType::AREA_NATION_CULTURE;
	return CRebelType::AREA_ALL;
}

int ReadGovernment(std::string_view word)
{
	if (word == "republic")
		return CRebelType::GOVERNMENT_REPUBLIC;
	if (word == "monarchy")
		return CRebelType::GOVERNMENT_MONARCHY;
	if (word == "anti")
		return CRebelType::GOVERNMENT_ANTI;
	return CRebelType::GOVERNMENT_ANY;
}

const CBrigade* PickFrom(const std::vector<const CBrigade*>& brigades, int random)
{
	// Besides giving a fallback, this keeps the modulo below from dividing by zero.
	if (brigades.empty())
		return CBrigadeDatabase::GetInstance()->GetDefaultBrigade();
	const auto count = static_cast<unsigned>(brigades.size());
	// The unsigned cast keeps a negative random in range: with four brigades, -1 becomes
	// 4294967295 and picks index 3, where a signed modulo would give -1.
	return brigades[static_cast<unsigned>(random) % count];
}

// A block read fresh into a new object, which replaces the old one.
template <class T>
void ReadBlock(CScriptReader& reader, std::unique_ptr<T>& block)
{
	// A value that is no block is skipped, and whatever block was read before stays in place.
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	block = std::make_unique<T>();
	reader.ReadObject(*block);
}
}

CRebelType::CRebelType(const std::string& name, int index)
	: m_Name(name)
	, m_Index(index)
{
}

// Defaulted here because destroying the owned blocks needs their complete types, which the
// includes above bring in.
CRebelType::~CRebelType() = default;
CRebelType::CRebelType(CRebelType&& other) noexcept = default;
CRebelType& CRebelType::operator=(CRebelType&& other) noexcept = default;

void CRebelType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_AREA:
		m_Area = ReadArea(reader.GetValueText());
		break;
	case KEYWORD_GOVERNMENT:
		m_Government = ReadGovernment(reader.GetValueText());
		break;
	case KEYWORD_FRIEND:
		m_Friend = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		break;
	case KEYWORD_GENERAL:
		ReadFlag(reader, m_General);
		break;
	case KEYWORD_DISBAND_ON_LEADER_DEATH:
		ReadFlag(reader, m_DisbandOnLeaderDeath);
		break;
	case KEYWORD_RESILIENT:
		ReadFlag(reader, m_Resilient);
		break;
	case KEYWORD_SMART:
		ReadFlag(reader, m_Smart);
		break;
	case KEYWORD_UNIT_TRANSFER:
		ReadFlag(reader, m_UnitTransfer);
		break;
	case KEYWORD_REINFORCING:
		reader.ReadFixedPoint(m_Reinforcing);
		break;
	case KEYWORD_SPAWN_CHANCE:
		ReadBlock(reader, m_SpawnChance);
		break;
	case KEYWORD_MOVEMENT_EVALUATION:
		ReadBlock(reader, m_MovementEvaluation);
		break;
	case KEYWORD_SIEGE_WON_TRIGGER:
		ReadBlock(reader, m_SiegeWonTrigger);
		break;
	case KEYWORD_SIEGE_WON_EFFECT:
		ReadBlock(reader, m_SiegeWonEffect);
		break;
	case KEYWORD_BRIGADES:
		ReadBrigades(reader, true);
		break;
	case KEYWORD_SECONDARY:
		ReadBrigades(reader, false);
		break;
	case KEYWORD_LEADERS:
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadIntList(m_Leaders);
		else
			reader.SkipUnexpected();
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

// Exactly "yes" sets the flag; any other word clears it, even after an earlier "yes".
void CRebelType::ReadFlag(CScriptReader& reader, bool& flag)
{
	flag = reader.GetValueText() == "yes";
}

// Primary brigades go into both lists, secondary ones into m_AllBrigades alone. Lists add up over
// repeated blocks, and a name given twice is twice as likely to be picked.
void CRebelType::ReadBrigades(CScriptReader& reader, bool primary)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	std::vector<std::string> names;
	reader.ReadStringList(names);
	const CBrigadeDatabase* database = CBrigadeDatabase::GetInstance();
	for (const std::string& name : names)
	{
		const CBrigade* brigade = database->GetBrigade(name);
		// An unknown name finds the default template, which no list takes.
		if (brigade == database->GetDefaultBrigade())
			continue;
		if (primary)
			m_Brigades.push_back(brigade);
		m_AllBrigades.push_back(brigade);
	}
}

CFixedPoint CRebelType::GetSpawnChance(CScriptScope& scope) const
{
	return m_SpawnChance != nullptr ? m_SpawnChance->GetValue(scope) : CFixedPoint();
}

CFixedPoint CRebelType::GetMovementEvaluation(CScriptScope& scope) const
{
	return m_MovementEvaluation != nullptr ? m_MovementEvaluation->GetValue(scope) : CFixedPoint();
}

// Without a trigger the condition counts as met, so a type with just an effect applies it
// unconditionally.
bool CRebelType::IsSiegeWonTriggerTrue(CScriptScope& scope) const
{
	return m_SiegeWonTrigger == nullptr || m_SiegeWonTrigger->Evaluate(scope);
}

void CRebelType::ExecuteSiegeWonEffect(CScriptScope& scope) const
{
	if (m_SiegeWonEffect != nullptr)
		m_SiegeWonEffect->Execute(scope, 0);
}

std::string CRebelType::GetSiegeWonEffectText(CScriptScope& scope) const
{
	return m_SiegeWonEffect != nullptr ? m_SiegeWonEffect->Describe(scope, 0, std::string(), 0) : std::string();
}

const CBrigade* CRebelType::PickBrigade(int random) const
{
	return PickFrom(m_Brigades, random);
}

// Draws from primary and secondary brigades together: with two primary and one secondary, random 5
// gives index 2, the secondary one if it was read last.
const CBrigade* CRebelType::PickSecondaryBrigade(int random) const
{
	return PickFrom(m_AllBrigades, random);
}

// The pick reserves nothing: a leader is passed over only once GetUnit() reports a unit, so attach
// it before picking again.
CLeader* CRebelType::PickLeader(int random) const
{
	const int count = static_cast<int>(m_Leaders.size());
	if (count == 0)
		return CLeader::GetNoLeader();
	const int start = static_cast<int>(static_cast<unsigned>(random) % static_cast<unsigned>(count));
	const CLeaderDatabase* database = CLeaderDatabase::GetInstance();
	int position = start;
	// Each position once: in steps of two, and, back where the walk began, on to the next one.
	int walkStart = start;
	for (int tries = 0; tries < count; ++tries)
	{
		const int id = m_Leaders[static_cast<std::size_t>(position)];
		CLeader* leader = database->GetLeader(id);
		// Only a leader filed under the listed id: the stand-in for unknown ids never leads rebels.
		const bool listed = leader != nullptr && leader->GetPair() == CIdPair(CLeader::ID_TYPE, static_cast<uint32_t>(id));
		if (listed && leader->IsReal() && leader->IsEnabled() && leader->GetUnit() == nullptr)
			return leader;
		// With five leaders from 1 the walk is 1, 3, 0, 2, 4. With four it returns to 1 after 1,
		// 3, so it shifts to 2 and goes on 2, 0; without the shift the other half would never be
		// tried.
		position = (position + 2) % count;
		if (position == walkStart)
		{
			position = (position + 1) % count;
			walkStart = position;
		}
	}
	return CLeader::GetNoLeader();
}

std::string CRebelType::GetTitle() const
{
	return LocaliseKey(m_Name + "_title");
}
