/*
 * Builds an event window's texts and buttons once, in the constructor, and then turns either a
 * click or the passing of the expiry date into one choice. Both ways go through PostChoice and
 * clear m_Active, which keeps a second choice from being sent. AdvanceFrame has to be called
 * regularly, since it alone enables the buttons and notices the expiry. The title, description and
 * button texts are not rebuilt afterwards.
 */
#include "effects/EventWindow.h"

#include "country/Country.h"
#include "effects/Event.h"
#include "effects/EventText.h"
#include "effects/SelectEventOptionCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "network/Session.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

namespace
{
const char* const MISSING_LOCALISATION = "Missing Localisation!";
// The message log's word that the window chose by itself.
const char* const LAPSED_MESSAGE = "EVENTLAPSED";

// The text of the key for the scope; a key without a text shows as missing.
std::string EventText(const std::string& key, const CScriptScope& scope)
{
	const std::string text = ReplaceEventTextVariables(key, scope, CCountryTag());
	return text == key ? std::string(MISSING_LOCALISATION) : text;
}

int CapitalIdOf(const CCountryTag& tag)
{
	const CCountry* country = tag.IsValid() ? tag.GetCountry() : nullptr;
	return country != nullptr ? country->GetCapital() : 0;
}
}

CEventWindow::CEventWindow(CEvent& event, const CScriptScope& scope, float openTime)
	: m_Event(&event)
	, m_Scope(scope)
	, m_OpenTime(openTime)
{
	m_Scope.MakeRoot();
	const CDate& today = CGameState::GetInstance()->GetDate();
	m_Title = EventText(event.GetTitle(), m_Scope);
	m_Description = EventText(event.GetDescription(), m_Scope);
	const std::string immediate = event.DescribeOption(m_Scope, CEvent::IMMEDIATE);
	// A description of one character or none counts as empty and adds no paragraph.
	if (immediate.size() > 1)
		m_Description += "\n\n\xA7W" + immediate;
	m_DateText = DateToShortText(today);
	if (const CProvince* location = CGameState::GetInstance()->FindProvince(FindLocation()))
		m_Location = location->GetName();
	for (int index = 0; index < event.GetNumOptions(); ++index)
	{
		const CEventOption& option = *event.GetOption(index);
		if (!option.EvaluateTrigger(m_Scope))
			continue;
		SButton button;
		// Elements are numbered by the buttons already made, not by option: if only options 0 and
		// 2 are offered, they get event_option0 and event_option1, while button.option keeps 0 and
		// 2.
		button.element = "event_option" + std::to_string(m_Buttons.size());
		// Event 100, option 2, seed 7, province 0 and FROM province 5 give 100_2_7_0_5.
		button.name = std::to_string(event.GetEventId()) + "_" + std::to_string(index) + "_" +
					  std::to_string(m_Scope.GetSeed()) + "_" + std::to_string(m_Scope.GetProvinceId()) + "_" +
					  std::to_string(m_Scope.GetFromProvince());
		button.text = EventText(option.GetName(), m_Scope);
		button.option = index;
		m_Buttons.push_back(std::move(button));
	}
	m_Expiry = today;
	m_Expiry.AddMonths(EXPIRY_MONTHS);
}

int CEventWindow::FindLocation() const
{
	for (int id : {m_Scope.GetProvinceId(), m_Scope.GetFromProvince(), CapitalIdOf(m_Scope.GetFromCountry()),
			 CapitalIdOf(m_Scope.GetThisCountry())})
	{
		if (id > 0)
			return id;
	}
	return 0;
}

void CEventWindow::AdvanceFrame(float now)
{
	m_ButtonsEnabled = now - m_OpenTime >= CLICK_DELAY;
	if (CGameState::GetInstance()->GetDate() > m_Expiry)
	{
		// The buttons show what was offered at the opening, months ago, so the triggers are tested
		// again instead of taking the first button.
		int choice = 0;
		for (int index = 0; index < m_Event->GetNumOptions(); ++index)
		{
			if (m_Event->GetOption(index)->EvaluateTrigger(m_Scope))
			{
				choice = index;
				break;
			}
		}
		// The date stays past the expiry on later frames, so without this check the choice would
		// be posted again each frame.
		if (m_Active)
		{
			PostChoice(choice);
			ReportLapse(choice);
		}
		m_Active = false;
	}
}

void CEventWindow::OnOptionClicked(int button)
{
	// A negative button has to be refused here, because the cast below would turn it into a huge
	// index.
	if (!m_Active || !m_ButtonsEnabled || button < 0 || button >= static_cast<int>(m_Buttons.size()))
		return;
	PostChoice(m_Buttons[static_cast<std::size_t>(button)].option);
	m_Active = false;
}

void CEventWindow::ReportLapse(int option) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	// An event without options still arrives here with option 0, hence the null check before the
	// name is read.
	const CEventOption* chosen = m_Event->GetOption(option);
	if (handler == nullptr || chosen == nullptr)
		return;
	CMessageParameterList parameters;
	parameters.Add("EVENT", m_Title);
	parameters.Add("OPTION", EventText(chosen->GetName(), m_Scope));
	handler->DisplayMessage(CMessageValue(handler->GetMessageType(LAPSED_MESSAGE), parameters, m_Scope.GetThisCountry(), 0,
		CGameState::GetInstance()->FindProvince(FindLocation()), CCountryTag(), 0, std::string()));
}

void CEventWindow::PostChoice(int option)
{
	if (CSession* session = CGameState::GetInstance()->GetIdler()->GetSession())
		session->PostCommand(new CSelectEventOptionCommand(*m_Event, m_Scope, option));
}
