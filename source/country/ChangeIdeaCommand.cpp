/*
 * Gives a country a new idea in return for idea points. The idea travels by its script name and is
 * looked up in the idea database on reading. IsValid has to pass before Execute, which uses the
 * country and the idea without testing them. Execute changes the country first, then reports the
 * change through the message handler and, for the local player, refreshes the open panel.
 */
#include "country/ChangeIdeaCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// What adopting an idea costs.
const CFixedPoint IDEA_COST = CFixedPoint(200);
// The ideas page of the country panel.
constexpr int IDEAS_PAGE = 2;
}

CChangeIdeaCommand::CChangeIdeaCommand()
	: CCountryCommand(KEYWORD_CHANGEIDEA, CCountryTag())
{
}

CChangeIdeaCommand::CChangeIdeaCommand(const CCountryTag& country, const CIdea* idea)
	: CCountryCommand(KEYWORD_CHANGEIDEA, country)
	, m_Idea(idea)
{
}

void CChangeIdeaCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	if (m_Idea != nullptr)
		writer.WriteString(KEYWORD_IDEA, m_Idea->GetScriptName());
}

void CChangeIdeaCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_IDEA:
		m_Idea = IdeaDatabase::GetInstance()->GetIdea(std::string(reader.GetValueText()));
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CChangeIdeaCommand::IsValid() const
{
	const CCountry* country = NCommandFields::FindCountry(GetCountry());
	// The null tests stand first because the later ones dereference both pointers. Exactly 200
	// points are enough, as only a smaller sum is refused.
	if (m_Idea == nullptr || !m_Idea->IsReal() || country == nullptr || country->HasIdea(*m_Idea) ||
		country->GetIdeaPoints() < IDEA_COST)
		return false;
	return m_Idea->GetGroup() != nullptr && m_Idea->GetGroup()->IsAllowed(GetCountry());
}

void CChangeIdeaCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	country.AddIdea(m_Idea);
	// A country with 350 points keeps 150. The floor of zero keeps the points from going negative
	// if Execute meets a smaller sum.
	country.SetIdeaPoints(std::max(country.GetIdeaPoints() - IDEA_COST, CFixedPoint()));
	// The idea has to be added before this, so that the rebuilt modifiers take it in.
	country.UpdateModifiers();
	country.UpdateMaxManpower();
	CGameState* state = CGameState::GetInstance();
	const bool player = state->GetPlayerTag() == GetCountry();
	// Without a handler only the message is left out; the country has already been changed.
	if (CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated())
	{
		CMessageParameterList parameters;
		// The country refills and returns one list of its own on each call, so the extra entries
		// go into a local copy.
		parameters.Assign(country.GetMessageParameters());
		parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_CHAN"));
		parameters.Add("IDEA", m_Idea->GetName());
		parameters.Add("COUNTRY", country.GetName());
		const CMessageValue message(handler->GetMessageType(player ? "NEWIDEAWE" : "NEWIDEAOTHER"), parameters, GetCountry(),
			0, nullptr, CCountryTag(), 0, std::string());
		handler->DisplayMessage(message);
	}
	if (player)
		state->GetIdler()->RefreshCountryPanel(IDEAS_PAGE);
}

CCommand* CChangeIdeaCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
