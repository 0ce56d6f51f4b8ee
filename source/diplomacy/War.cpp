#include "diplomacy/War.h"

#include "ai/AIEventTable.h"
#include "ai/AIObject.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "gamestate/HistoryDateBlock.h"
#include "gamestate/WarHistory.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
bool Contains(const std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	return std::find(side.begin(), side.end(), tag) != side.end();
}

// The relation of the first country towards the second; null when either is no country of the database.
CRelation* RelationOf(const CCountryTag& from, const CCountryTag& to)
{
	CCountry* country = from.GetCountry();
	return country != nullptr ? country->GetRelation(to.GetIndex()) : nullptr;
}

void SetCoBelligerent(const CCountryTag& a, const CCountryTag& b, bool value)
{
	for (CRelation* relation : {RelationOf(a, b), RelationOf(b, a)})
	{
		if (relation != nullptr)
			relation->SetCoBelligerent(value);
	}
}

// Both relations of the pair hold the war (or none), and both countries' war state follows.
void Link(const CCountryTag& a, const CCountryTag& b, CWar* war)
{
	for (CRelation* relation : {RelationOf(a, b), RelationOf(b, a)})
	{
		if (relation != nullptr)
			relation->SetWar(war);
	}
	for (const CCountryTag& tag : {a, b})
	{
		if (CCountry* country = tag.GetCountry())
			country->UpdateWarState();
	}
}
}

CWar::CWar(const CCountryTag& attacker, const CCountryTag& defender)
	: m_OriginalAttacker(attacker)
	, m_OriginalDefender(defender)
	, m_History(std::make_unique<WarHistory>(this, nullptr))
{
}

CWar::CWar() : m_History(std::make_unique<WarHistory>(this, nullptr))
{
}

CWar::~CWar()
{
	m_History->LeaveSharedRoot();
}

void CWar::AddHistoryEntry(CHistoryEntry* entry, const CDate& date)
{
	auto* block = new CHistoryDateBlock(CHistoryEntry::FAMILY_WAR, KEYWORD_ACTIVE_WAR, *m_History);
	block->SetDate(date);
	block->TakeEntry(entry);
	m_History->SetOwnDate(date);
	m_History->TakeEntry(block);
	block->SetDate(date);
}

CDate CWar::GetStartDate() const
{
	for (const CHistoryEntry* event : m_History->GetChildren())
	{
		if (event->GetDate().GetYear() > 1)
			return event->GetDate();
	}
	return CDate::InitNull();
}

CDate CWar::GetEndDate() const
{
	for (auto* node = m_History->GetChildren().GetTail(); node != nullptr; node = node->m_Prev)
	{
		if (node->m_Value->GetDate().GetYear() > 1)
			return node->m_Value->GetDate();
	}
	return CDate::InitNull();
}

void CWar::PrepareFromHistory(const CDate& date)
{
	m_History->RemoveAfter(date);
}

void CWar::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	if (!m_History->GetChildren().IsEmpty())
		writer.WriteObject(KEYWORD_HISTORY, *m_History);
	for (const CCountryTag& tag : m_Attackers)
		writer.WriteString(KEYWORD_ATTACKER, tag.GetText());
	for (const CCountryTag& tag : m_Defenders)
		writer.WriteString(KEYWORD_DEFENDER, tag.GetText());
	writer.WriteString(KEYWORD_ORIGINAL_ATTACKER, m_OriginalAttacker.GetText());
	writer.WriteString(KEYWORD_ORIGINAL_DEFENDER, m_OriginalDefender.GetText());
	writer.WriteString(KEYWORD_ACTION, m_ActionDate.ToString());
}

void CWar::ReadMember(CScriptReader& reader, int keyword)
{
	const CCountryTag tag = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_HISTORY:
		reader.ReadObject(*m_History);
		break;
	case KEYWORD_ATTACKER:
	case KEYWORD_DEFENDER:
		if (!tag.IsValid())
		{
			CLog("war", __LINE__, LOG_ERROR) << "Unknown country tag for " << reader.GetKey().text << " "
											 << reader.GetValueText() << " in war - " << m_Name << std::endl;
			break;
		}
		if (keyword == KEYWORD_ATTACKER)
			AddAttacker(tag);
		else
			AddDefender(tag);
		break;
	case KEYWORD_ORIGINAL_ATTACKER:
		m_OriginalAttacker = tag;
		break;
	case KEYWORD_ORIGINAL_DEFENDER:
		m_OriginalDefender = tag;
		break;
	case KEYWORD_ACTION:
		reader.ReadDate(m_ActionDate);
		break;
	default:
		CLog("war", __LINE__, LOG_ERROR) << "Unknown statement " << reader.GetKey().text << " in war -" << m_Name << std::endl;
		reader.SkipValue();
		break;
	}
}

void CWar::ReplaceCountry(const CCountryTag& from, const CCountryTag& to)
{
	for (auto* side : {&m_Attackers, &m_Defenders})
	{
		for (CCountryTag& tag : *side)
		{
			if (tag.GetIndex() == from.GetIndex())
				tag = to;
		}
	}
	for (CCountryTag* original : {&m_OriginalAttacker, &m_OriginalDefender})
	{
		if (original->GetIndex() == from.GetIndex())
			*original = to;
	}
}

bool CWar::IsParticipant(const CCountryTag& tag) const
{
	return Contains(m_Attackers, tag) || Contains(m_Defenders, tag);
}

bool CWar::IsAttacker(const CCountryTag& tag) const
{
	return Contains(m_Attackers, tag);
}

void CWar::AddAttacker(const CCountryTag& tag)
{
	Join(m_Attackers, m_Defenders, tag);
}

void CWar::AddDefender(const CCountryTag& tag)
{
	Join(m_Defenders, m_Attackers, tag);
}

void CWar::RemoveAttacker(const CCountryTag& tag)
{
	Leave(m_Attackers, m_Defenders, tag);
}

void CWar::RemoveDefender(const CCountryTag& tag)
{
	Leave(m_Defenders, m_Attackers, tag);
}

void CWar::Join(std::vector<CCountryTag>& side, const std::vector<CCountryTag>& enemies, const CCountryTag& tag)
{
	if (IsParticipant(tag))
		return;
	side.push_back(tag);
	for (const CCountryTag& member : side)
		SetCoBelligerent(tag, member, true);
	for (const CCountryTag& enemy : enemies)
	{
		Link(tag, enemy, this);
		CAIEventTable::GetInstance().Notify(CAIEventTable::ROW_WAR_JOINED, &CAIObject::OnWarJoined, tag, enemy);
	}
}

void CWar::Leave(std::vector<CCountryTag>& side, const std::vector<CCountryTag>& enemies, const CCountryTag& tag)
{
	if (!Contains(side, tag))
		return;
	std::erase(side, tag);
	for (const CCountryTag& member : side)
		SetCoBelligerent(tag, member, false);
	for (const CCountryTag& enemy : enemies)
	{
		Link(tag, enemy, nullptr);
		CAIEventTable::GetInstance().Notify(CAIEventTable::ROW_WAR_LEFT, &CAIObject::OnWarLeft, tag, enemy);
	}
}
