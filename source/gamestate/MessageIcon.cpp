/*
 * Keeps its own copy of a message and its action while the icon waits. Opening and expiry only set
 * the removed flag, which stays set; the object does not delete itself, so its owner has to ask
 * IsActive.
 */
#include "gamestate/MessageIcon.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageType.h"

CMessageIcon::CMessageIcon(const CMessageValue& message, CMessageAction action)
	: m_Message(message)
	, m_Action(std::move(action))
	, m_IconFrame(message.GetType()->GetCategoryInfo().iconFrame)
	, m_ExpiryDate(CGameState::GetInstance()->GetDate().GetHours() + LIFETIME_HOURS)
{
}

const char* CMessageIcon::GetIconGroup() const
{
	return m_Message.GetType()->GetCategoryInfo().iconGroup;
}

CCountryTag CMessageIcon::GetFlagTag() const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const CCountryTag& first = m_Message.GetFirstCountry();
	if (first.IsValid() && !(first == player))
		return first;
	const CCountryTag& second = m_Message.GetSecondCountry();
	return second.IsValid() ? second : player;
}

std::string CMessageIcon::GetFlagText() const
{
	return std::string("@") + GetFlagTag().GetLetters();
}

void CMessageIcon::Open()
{
	CGameState::GetInstance()->GetIdler()->AddMessagePopup(m_Message, m_Action);
	m_Removed = true;
}

void CMessageIcon::AdvanceFrame()
{
	// The comparison is strict: an icon made at hour 1000 still stands at hour 3160 and goes after
	// it.
	if (m_ExpiryDate < CGameState::GetInstance()->GetDate())
		m_Removed = true;
}
