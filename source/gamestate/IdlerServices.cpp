/*
 * Gives the default answers of a state that shows nothing: information popups and diplomatic
 * requests become lines of the game log, windows and icons are dropped, and map calls do nothing.
 */
#include "gamestate/IdlerServices.h"

#include "core/Log.h"
#include "effects/EventWindow.h"
#include "diplomacy/DiplomaticAction.h"
#include "gamestate/MessageIcon.h"
#include "rules/Defines.h"
#include "rules/Localise.h"

void CIdlerServices::AddInfoPopup(const std::string& title, const std::string& description)
{
	CLog("idlerservices", __LINE__, LOG_GAME) << ToPlainText(title) << ": " << ToPlainText(description) << std::endl;
}

// The unnamed parameter owns the window, so the window is destroyed when the call ends.
void CIdlerServices::AddEventWindow(std::unique_ptr<CEventWindow>)
{
}

void CIdlerServices::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	// The request must not be null here; it is freed on return, unanswered.
	CLog("idlerservices", __LINE__, LOG_GAME) << "Diplomatic request " << ToPlainText(request->GetTitle()) << " from "
		<< request->GetActor().GetText() << " to " << request->GetRecipient().GetText() << std::endl;
}

void CIdlerServices::AddMessagePopup(const CMessageValue&, const CMessageAction&)
{
}

void CIdlerServices::AddMessageIcon(std::unique_ptr<CMessageIcon>)
{
}

bool CIdlerServices::AddLogMessage(const CMessageValue&)
{
	// The message counts as taken although nothing keeps it.
	return true;
}

void CIdlerServices::ShowMessageMapText(const CProvince&, const std::string&)
{
}

void CIdlerServices::ShowCombatMapText(const CProvince&, int, const std::string&)
{
}

void CIdlerServices::CenterMapOn(const CProvince&)
{
}

void CIdlerServices::GotoUnit(CId&)
{
}

CDate CIdlerServices::GetEndCheckDate() const
{
	return NBase::END_DATE;
}
