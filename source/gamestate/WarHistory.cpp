/*
 * Builds a war's event list from script and keeps it in step with a shared root that lists the
 * same entries without owning them. ReadKeyword makes an entry for each key it knows and gives it
 * to the container, which may be this root or a block within it. Whatever the root itself takes
 * also goes into the shared root, so entries must leave the shared root before they are deleted.
 */
#include "gamestate/WarHistory.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "diplomacy/War.h"
#include "gamestate/WarHistoryEntry.h"
#include "rules/BattleResult.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <vector>

WarHistory::WarHistory(CWar* owner, WarHistory* shared) : CHistoryRoot(owner != nullptr), m_Owner(owner), m_Shared(shared)
{
}

int WarHistory::GetType() const
{
	return KEYWORD_ACTIVE_WAR;
}

void WarHistory::TakeEntry(CHistoryEntry* child)
{
	// The war's root takes the entry first; the shared root then only lists the same pointer at
	// its sorted place.
	CHistoryRoot::TakeEntry(child);
	if (m_Shared != nullptr)
		m_Shared->InsertSorted(child);
}

void WarHistory::ReadKeyword(CHistoryEntry& container, CScriptReader& reader)
{
	const int keyword = reader.GetKeyType();
	const std::string value = reader.GetValue().text;
	const bool block = reader.GetValueType() == TOKEN_OPEN_BRACE;
	// A braced value goes to the default case whatever its key, so "name" followed by a block is
	// not taken for a name.
	switch (block ? -1 : keyword)
	{
	case KEYWORD_NAME:
	{
		auto* entry = new CWarHistoryEntry(m_Owner, keyword);
		entry->SetText(value);
		container.TakeEntry(entry);
		return;
	}
	case KEYWORD_ADD_ATTACKER:
	case KEYWORD_REM_ATTACKER:
	case KEYWORD_ADD_DEFENDER:
	case KEYWORD_REM_DEFENDER:
	{
		const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(value);
		// An unknown tag is logged but still makes an entry; a negative index is replaced by the
		// default tag.
		if (tag.GetIndex() <= 0 || tag.HasInvalidLetters())
			CLog("warhistory", __LINE__, LOG_ERROR) << "Unknown countrytag for " << value << " " << reader.GetKey().text
													<< " in " << m_Owner->GetName() << std::endl;
		auto* entry = new CWarHistoryEntry(m_Owner, keyword);
		entry->SetTag(tag.GetIndex() < 0 ? CCountryTag() : tag);
		container.TakeEntry(entry);
		return;
	}
	default:
		if (block && keyword == KEYWORD_BATTLE)
		{
			ReadBattle(container, reader);
			return;
		}
		// Other keys say nothing of a war. A block under another key is passed over whole, and said so.
		if (block)
			CLog("warhistory", __LINE__, LOG_ERROR) << "Unknown History Command ==>'" << reader.GetKey().text
													<< "'<==  for war: " << reader.GetFileName() << std::endl;
		// The contents must be skipped, or they would be read as keys of the container. A plain
		// value under an unknown key is dropped without a message.
		if (block)
			reader.SkipValue();
		return;
	}
}

void WarHistory::ReadBattle(CHistoryEntry& container, CScriptReader& reader)
{
	auto battle = std::make_unique<CBattleResult>();
	reader.ReadObject(*battle);
	if (!battle->HasReadLocation())
		CLog("warhistory", __LINE__, LOG_ERROR) << "Battleresult missing location for " << battle->GetName() << std::endl;
	auto* entry = new CWarHistoryEntry(m_Owner, KEYWORD_BATTLE);
	entry->SetBattle(std::move(battle));
	container.TakeEntry(entry);
}

void WarHistory::RemoveAfter(const CDate& date)
{
	// Collected first, because RemoveChild changes the list being walked. The comparison is
	// strict, so an event dated on the day itself stays.
	std::vector<CHistoryEntry*> later;
	for (CHistoryEntry* event : GetChildren())
	{
		if (date < event->GetDate())
			later.push_back(event);
	}
	for (CHistoryEntry* event : later)
	{
		// Both roots let go of the event before it is deleted, so neither keeps a pointer to freed
		// memory.
		if (m_Shared != nullptr)
			m_Shared->RemoveChild(event);
		RemoveChild(event);
		delete event;
	}
}

void WarHistory::LeaveSharedRoot()
{
	if (m_Shared == nullptr)
		return;
	for (CHistoryEntry* event : GetChildren())
		m_Shared->RemoveChild(event);
	// Entries taken from now on stay out of the shared root, and a second call does nothing. The
	// war still owns its events.
	m_Shared = nullptr;
}
