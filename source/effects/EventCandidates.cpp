/*
 * Converts the event manager's candidate lists and awaited choices to and from saved blocks.
 * Events are written as bare ids and looked up again with CEvent::Find, so the events, countries
 * and provinces must be in place before reading. The key alone tells the three kinds of block
 * apart: the event keyword, a number for a province, otherwise a country tag.
 */
#include "effects/EventCandidates.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Token.h"

#include <string>
#include <vector>

namespace
{
// One list: "id = n" for each event in order.
class CCandidateList : public CPersistent
{
public:
	// The pointer serves writing only and must then be set; a list built for reading has none and
	// fills "read" instead.
	explicit CCandidateList(const std::vector<CEvent*>* events = nullptr) : m_Events(events) {}

	void WriteMembers(CScriptWriter& writer) const override
	{
		for (const CEvent* event : *m_Events)
			writer.WriteInt(KEYWORD_ID, event->GetEventId());
	}
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		// The order of the ids is kept, since the pulse draws a random number per candidate in
		// list order. An id that does not parse or names no event leaves no gap.
		int id = 0;
		if (keyword == KEYWORD_ID && CToken::ParseInt(reader.GetValueText(), id))
		{
			if (CEvent* event = CEvent::Find(id))
				read.push_back(event);
		}
		reader.SkipValue();
	}

	std::vector<CEvent*> read;

private:
	const std::vector<CEvent*>* m_Events;
};

void WriteList(CScriptWriter& writer, const std::string& key, const std::vector<CEvent*>& events)
{
	// An empty list is not written, so reading leaves that country's or province's list in the
	// manager as it stands.
	if (!events.empty())
		writer.WriteNamedObject(key, CCandidateList(&events));
}

// One awaited choice: "id", "date" and "scope".
class CAwaitedChoiceBlock : public CPersistent
{
public:
	// As with the lists, the choice is needed for writing only; reading fills the public members
	// below.
	explicit CAwaitedChoiceBlock(const CEventManager::SAwaitedChoice* choice = nullptr) : m_Choice(choice) {}

	void WriteMembers(CScriptWriter& writer) const override
	{
		writer.WriteInt(KEYWORD_ID, m_Choice->event->GetEventId());
		writer.WriteString(KEYWORD_DATE, m_Choice->fired.ToString());
		writer.WriteObject(KEYWORD_SCOPE, m_Choice->scope);
	}
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		switch (keyword)
		{
		case KEYWORD_ID:
			reader.ReadInt(id);
			break;
		case KEYWORD_DATE:
			reader.ReadDate(fired);
			break;
		case KEYWORD_SCOPE:
			reader.ReadObject(scope);
			break;
		default:
			reader.SkipUnexpected();
			break;
		}
	}

	// A key the block lacks leaves its default, so a block without "id" looks up event 0.
	int id = 0;
	CDate fired;
	CScriptScope scope;

private:
	const CEventManager::SAwaitedChoice* m_Choice;
};
}

void CEventCandidates::WriteMembers(CScriptWriter& writer) const
{
	const CEventManager& manager = *CEventManager::GetInstance();
	const CGameState& state = *CGameState::GetInstance();
	for (int index = 0; index < state.GetNumCountries(); ++index)
	{
		// Country slots can be null and are passed over; the tag is saved rather than the index.
		if (const CCountry* country = state.GetCountries()[static_cast<std::size_t>(index)])
			WriteList(writer, country->GetTag().GetText(), manager.GetCountryCandidates(index));
	}
	for (std::size_t id = 0; id < state.GetProvinces().size(); ++id)
		WriteList(writer, std::to_string(id), manager.GetProvinceCandidates(static_cast<int>(id)));
	for (const CEventManager::SAwaitedChoice& choice : manager.GetAwaitedChoices())
		writer.WriteObject(KEYWORD_EVENT, CAwaitedChoiceBlock(&choice));
}

void CEventCandidates::ReadMember(CScriptReader& reader, int keyword)
{
	// Copied now, because reading the block moves the reader on to other keys.
	const std::string key = reader.GetKey().text;
	if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		return;
	if (keyword == KEYWORD_EVENT)
	{
		CAwaitedChoiceBlock block;
		block.Read(reader);
		// The block has been read to its end by now, so dropping an unknown event does not disturb
		// the statements after it.
		if (CEvent* event = CEvent::Find(block.id))
			CEventManager::GetInstance()->AddAwaitedChoice(*event, block.scope, block.fired);
		return;
	}
	CCandidateList list;
	list.Read(reader);
	std::vector<CEvent*> events = std::move(list.read);
	CEventManager& manager = *CEventManager::GetInstance();
	int province = 0;
	// Tried before the tag lookup: "12" is province 12, while a key that is no number goes on to
	// the countries.
	if (CToken::ParseInt(key, province))
	{
		// The upper bound matters here, as SetProvinceCandidates would grow its table to fit any
		// id from 0 up.
		if (province >= 0 && province < static_cast<int>(CGameState::GetInstance()->GetProvinces().size()))
			manager.SetProvinceCandidates(province, std::move(events));
		return;
	}
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(key.c_str());
	// Index 0 is refused as well as those past the last country.
	if (tag.GetIndex() > 0 && tag.GetIndex() < CGameState::GetInstance()->GetNumCountries())
		manager.SetCountryCandidates(tag.GetIndex(), std::move(events));
}
