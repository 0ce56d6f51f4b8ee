/*
 * Keeps a ruler's name, skills and leader, and turns the skills into the modifier the country
 * receives. Skills are drawn from the synchronised random stream, set directly or loaded from a
 * save. Ids come from one counter shared by all monarchs, which loading pushes past the ids it
 * meets. A block that repeats a registered id yields a copy, so the id must be read before the
 * leader block for the copy to keep the first ruler's leader. The modifier is not saved and has to
 * be rebuilt with UpdateModifier once the skills are known.
 */
#include "country/Monarch.h"

#include "core/SynchedRandom.h"
#include "rules/DataFile.h"
#include "rules/LeaderDatabase.h"
#include "rules/ModifierDatabase.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
constexpr int NO_RULER_SKILL = 6;
// The call site the skill draws are logged under.
constexpr int SKILL_DRAW_SITE = 23;
// The name the ruler's part of the country's modifier goes by.
const char* const MONARCH_MODIFIER_NAME = "CURRENT_MONARCH";

// One skill: the bonus, 3 and the draw modulo 6, within 3 to 9; in 64 bits so that no bonus wraps round.
int DrawSkill(int bonus)
{
	const std::int64_t draw = GetSynchedRandomLogged(SKILL_DRAW_SITE, 0);
	// The remainder keeps the draw's sign. With bonus 0 a draw of 11 gives 3 + 5 = 8, while a draw
	// of -4 gives 3 - 4 = -1, which is raised to 3.
	const std::int64_t skill = std::int64_t{bonus} + CMonarch::DEFAULT_SKILL + draw % 6;
	return static_cast<int>(std::clamp<std::int64_t>(skill, CMonarch::MIN_SKILL, CMonarch::MAX_SKILL));
}

// Returned by reference so that assigning, loading and restoring ids all change the same counter.
std::uint32_t& NextId()
{
	static std::uint32_t next = 1;
	return next;
}
}

CMonarch::CMonarch(const CCountryTag& country)
	: m_Country(country)
	, m_Modifier(MONARCH_MODIFIER_NAME)
{
}

CMonarch::CMonarch(SNoRuler)
	: m_Name("No Ruler")
	, m_DIP(NO_RULER_SKILL)
	, m_MIL(NO_RULER_SKILL)
	, m_ADM(NO_RULER_SKILL)
	, m_Placeholder(true)
	, m_Modifier(MONARCH_MODIFIER_NAME)
{
}

const CMonarch& CMonarch::GetNoRuler()
{
	static const CMonarch noRuler{SNoRuler()};
	return noRuler;
}

std::uint32_t CMonarch::GetNextId()
{
	return NextId();
}

void CMonarch::SetNextId(std::uint32_t id)
{
	NextId() = id;
}

void CMonarch::AssignNextId()
{
	// The counter moves on after its value is taken: at 7, this monarch gets 7 and the next one 8.
	Create(CIdPair(ID_TYPE, NextId()++));
}

void CMonarch::Randomise(const std::string& name, int bonus)
{
	m_Name = name;
	// Each draw advances the shared stream, so another order would give the same draws to
	// different skills.
	m_DIP = DrawSkill(bonus);
	m_ADM = DrawSkill(bonus);
	m_MIL = DrawSkill(bonus);
}

void CMonarch::UpdateModifier(CFixedPoint diplomaticSkill)
{
	// Without this a second call would add the new parts on top of the old ones.
	m_Modifier.Clear();
	AddScaledModifier("monarch_adm", CFixedPoint(m_ADM));
	// The country's skill counts here alone and leaves m_DIP as it was: DIP 5 with a skill of 1
	// scales by 6.
	AddScaledModifier("monarch_dip", CFixedPoint(m_DIP) + diplomaticSkill);
	AddScaledModifier("monarch_mil", CFixedPoint(m_MIL));
	// The parts were temporary; the sum is the ruler's own.
	m_Modifier.GetContributors().ListClear();
}

void CMonarch::AddScaledModifier(const char* name, CFixedPoint factor)
{
	const CNamedModifier* model = CModifierDatabase::GetInstance()->GetModifier(name);
	if (model == nullptr)
		return;
	// Scaling works on a copy, since the database's entry serves every ruler.
	CModifier scaled(*model);
	scaled.Scale(factor);
	m_Modifier.Add(scaled);
}

std::string CMonarch::GetScaledText(const char* name, int skill)
{
	const CNamedModifier* model = CModifierDatabase::GetInstance()->GetModifier(name);
	if (model == nullptr)
		return std::string();
	CModifier scaled(*model);
	scaled.Scale(CFixedPoint(skill));
	return scaled.GetDescription(2);
}

std::string CMonarch::GetADMText() const
{
	return GetScaledText("monarch_adm", m_ADM);
}

std::string CMonarch::GetDIPText() const
{
	return GetScaledText("monarch_dip", m_DIP);
}

std::string CMonarch::GetMILText() const
{
	return GetScaledText("monarch_mil", m_MIL);
}

// The values are stored as given, without the 3 to 9 limits of drawn skills.
void CMonarch::SetSkills(int dip, int mil, int adm)
{
	m_DIP = dip;
	m_MIL = mil;
	m_ADM = adm;
}

void CMonarch::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_DIP, m_DIP);
	writer.WriteInt(KEYWORD_ADM, m_ADM);
	writer.WriteInt(KEYWORD_MIL, m_MIL);
	if (m_Female)
		writer.WriteKeywordValue(KEYWORD_FEMALE, KEYWORD_YES);
	CId::WriteMembers(writer);
	if (m_Leader != nullptr)
		writer.WriteObject(KEYWORD_LEADER, *m_Leader);
	if (m_BirthDate.GetYear() > 2)
		writer.WriteString(KEYWORD_BIRTH_DATE, m_BirthDate.ToString());
	writer.WriteString(KEYWORD_MONARCH_PICTURE, m_MonarchPicture);
}

void CMonarch::ReadMember(CScriptReader& reader, int keyword)
{
	// Handled ahead of the block check below, because a leader is a block that must be read.
	if (keyword == KEYWORD_LEADER)
	{
		ReadLeader(reader);
		return;
	}
	if (keyword != KEYWORD_ID && SkipBlockValue(reader))
		return;
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_DIP:
		reader.ReadInt(m_DIP);
		break;
	case KEYWORD_MIL:
		reader.ReadInt(m_MIL);
		break;
	case KEYWORD_ADM:
		reader.ReadInt(m_ADM);
		break;
	case KEYWORD_FEMALE:
		m_Female = reader.GetValue().type == KEYWORD_YES;
		break;
	case KEYWORD_BIRTH_DATE:
		reader.ReadDate(m_BirthDate);
		break;
	case KEYWORD_MONARCH_PICTURE:
		reader.ReadString(m_MonarchPicture);
		break;
	case KEYWORD_DYNASTY:
		break;
	case KEYWORD_ID:
		ReadId(reader);
		break;
	default:
		CId::ReadMember(reader, keyword);
		break;
	}
}

void CMonarch::ReadId(CScriptReader& reader)
{
	CId::ReadMember(reader, KEYWORD_ID);
	const CIdPair pair = GetPair();
	if (pair.IsNull())
		return;
	// A copy keeps the pair without taking the entry of the monarch it copies.
	const CMonarch* existing = dynamic_cast<const CMonarch*>(FindObjectById(pair));
	// Copying replaces what was read before the id; keys that follow it still apply to the copy.
	if (existing != nullptr && existing != this)
		CopyValues(*existing);
	else
		Create(pair);
	// Keeps later new monarchs off loaded ids: reading id 40 with the counter at 12 moves it to
	// 41.
	if (pair.type == ID_TYPE && pair.id >= NextId())
		NextId() = pair.id + 1;
}

void CMonarch::ReadLeader(CScriptReader& reader)
{
	// A copy of a ruler already leads as the leader the block describes again.
	if (m_Leader != nullptr)
	{
		reader.SkipValue();
		return;
	}
	auto leader = std::make_unique<CLeader>();
	reader.ReadObject(*leader);
	leader->SetCountry(m_Country);
	// The database takes ownership, and the ruler keeps a plain pointer.
	m_Leader = CLeaderDatabase::GetInstance()->AddLeader(std::move(leader));
}

// The leader is shared with the other ruler, not duplicated, and m_Modifier is left for
// UpdateModifier to rebuild.
void CMonarch::CopyValues(const CMonarch& other)
{
	m_Name = other.m_Name;
	m_DIP = other.m_DIP;
	m_MIL = other.m_MIL;
	m_ADM = other.m_ADM;
	m_Female = other.m_Female;
	m_Country = other.m_Country;
	m_BirthDate = other.m_BirthDate;
	m_Leader = other.m_Leader;
	m_MonarchPicture = other.m_MonarchPicture;
}
